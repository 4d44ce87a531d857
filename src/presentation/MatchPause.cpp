#include "presentation/MatchPause.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

namespace rp {

void MatchPause::Pause() {
  if (!allowed) return;
  if (state_ == State::CountingIn) {
    StopAllRoutines();
    ShowCount("");
    state_ = State::Paused;
    return;
  }
  if (state_ == State::Paused) return;
  savedTimeScale_ = Time::timeScale > 0.0f ? Time::timeScale : 1.0f;
  Time::timeScale = 0.0f;
  if (AudioSystem* audio = AudioSystem::Current()) audio->PauseAll();
  state_ = State::Paused;
}

void MatchPause::Resume() {
  if (state_ != State::Paused) return;
  state_ = State::CountingIn;
  StartRoutine(CountIn());
}

void MatchPause::ResumeAtOnce() {
  if (state_ == State::Running) return;
  StopAllRoutines();
  ShowCount("");
  PlayOn();
}

Routine MatchPause::CountIn() {
  for (const char* count : {"3", "2", "1"}) {
    ShowCount(count);
    co_await WaitRealtime(kCountSeconds);
  }
  ShowCount("");
  PlayOn();
}

void MatchPause::PlayOn() {
  Time::timeScale = savedTimeScale_;
  if (AudioSystem* audio = AudioSystem::Current()) audio->ResumeAll();
  state_ = State::Running;
}

void MatchPause::ShowCount(const std::string& text) {
  if (countdownText) countdownText->text = text;
  if (countdownObject) countdownObject->SetActive(!text.empty());
}

void MatchPause::OnDisable() {
  // Leaving the match while paused (RETURN TO MENU): the next scene runs in normal time. The
  // held sounds went with the scene, so nothing is left to play on.
  if (state_ == State::Running) return;
  PlayOn();
}

}  // namespace rp
