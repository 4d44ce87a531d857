#pragma once
// Pausing a match on this device: game time stands still (no physics step, no game-time
// routine, no court player, no computer decision) and every sound playing is held. Resuming
// counts 3, 2, 1 on screen in real seconds and then plays on from exactly where it stopped.
//
// The in-match menu pauses when it opens and resumes when it closes, for a match against the
// computer and for people sharing one screen. A match that another device shares (online)
// sets `allowed` false: its menu opens over a running match.
#include <string>

#include "platform/core/Component.h"

namespace rp {

class Object;
class Text;

class MatchPause : public Component {
 public:
  // Seconds each number of the count-in shows (real time: game time is stopped).
  static constexpr double kCountSeconds = 0.8;

  bool allowed = true;
  Object* countdownObject = nullptr;  // shown during the count-in
  Text* countdownText = nullptr;      // "3", "2", "1"

  // Stops the match at once; also ends a count-in that is running.
  void Pause();
  // Counts in and then plays on; nothing when not paused.
  void Resume();
  // Plays on at once, with no count-in (back from an instant replay between rallies, when
  // nothing was moving); nothing when not paused.
  void ResumeAtOnce();

  bool paused() const { return state_ != State::Running; }
  bool countingIn() const { return state_ == State::CountingIn; }

  void OnDisable() override;

 private:
  enum class State { Running, Paused, CountingIn };
  Routine CountIn();
  void PlayOn();
  void ShowCount(const std::string& text);

  State state_ = State::Running;
  float savedTimeScale_ = 1.0f;
};

}  // namespace rp
