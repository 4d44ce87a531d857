#pragma once
// The match's score labels and message line as words: "Red: 3", "Blue: 2", the games each
// side has won and the referee's last message. It follows the referee's events (it is the
// referee's first subscriber, so every later one reads it already up to date); the HUD
// shows it, headless runs print it, and the online match puts its own notices on the line.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "scoring/RallyReferee.h"

namespace rp {

class Points;

class Scoreboard : public Component {
 public:
  std::string playerScoreText;   // Red's score, "Red: 3"
  std::string player2ScoreText;  // Blue's score, "Blue: 2"
  std::string playerGameText;    // games Red has won, "1"
  std::string player2GameText;
  std::string winText;  // the message line; stays until the next message

  // The scoreboard on the referee's object, or nullptr.
  static Scoreboard* Of(const Points& points);

  // Follows `points` from now on; call it before the referee starts (the match's first
  // event sets the labels to 0).
  void Follow(Points& points);
  // A message of the scene's own on the line (the online match's notices).
  void ShowMessage(std::string message);

  // Told after every change, with the texts already written.
  using Listener = std::function<void(const Scoreboard&)>;
  void OnChange(Listener listener) { listeners_.push_back(std::move(listener)); }

 private:
  void Show(const RefereeEvent& event, const RallyReferee& referee);
  void ShowScores(const RallyReferee& referee);
  void Changed();
  std::vector<Listener> listeners_;
};

}  // namespace rp
