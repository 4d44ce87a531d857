#pragma once
// The result of the last match, shown by the main menu before anything else when it loads
// after a match: the score of every game and the winner, and after a match against the
// computer the experience it earned, the level and how far it is to the next one. PLAY AGAIN
// starts the same match (after an online match: asks the room for a rematch); MENU (or
// Escape) goes on to the title screen.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "scoring/MatchResult.h"

namespace rp {

class Image;
class Object;
class Text;

// The panel's texts, made from a result.
struct ResultPanelModel {
  std::string title;       // "YOU WIN THE MATCH", "RED WINS THE MATCH", ...
  std::string games;       // "21 - 15   18 - 21   21 - 19" (Red first)
  std::string experience;  // "+4.5 EXPERIENCE"; empty for two people
  std::string level;       // "LEVEL 3", "LEVEL UP! LEVEL 4"; empty for two people
  float progress = 0.0f;   // toward the next level, 0..1
  bool showsCareer = false;
  // Set when the career could not be saved at the match end.
  std::string notSaved;    // the referee's "progress not saved" message, or empty
};

ResultPanelModel MakeResultPanelModel(const MatchResult& result);

// Writes the match configuration of `setup` back, as the menu's mode and length choices
// would, and starts the match.
void PlayAgain(const MatchSetup& setup);

class ResultPanel : public Component {
 public:
  Object* screen = nullptr;  // shown by `show` when there is a result
  std::function<void()> show;
  Text* title = nullptr;
  Text* games = nullptr;
  Text* experience = nullptr;
  Text* level = nullptr;
  Text* notSaved = nullptr;
  Object* careerPart = nullptr;  // experience, level and bar
  Image* progressFill = nullptr;
  // PLAY AGAIN after an online match: the rematch in the room (the online screens set it).
  std::function<void()> playAgainOnline;

  // The result on show (empty when the menu loaded without one).
  const std::optional<MatchResult>& result() const { return result_; }
  void PlayAgain() const;

  void OnStart() override;

 private:
  std::optional<MatchResult> result_;
};

}  // namespace rp
