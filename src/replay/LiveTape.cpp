#include "replay/LiveTape.h"

#include <algorithm>
#include <chrono>
#include <variant>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/input/InputSystem.h"
#include "platform/core/Scene.h"
#include "replay/LandingWatch.h"
#include "replay/RecordingLink.h"
#include "replay/ReplayStore.h"
#include "scoring/Points.h"
#include "setup/Register.h"

namespace rp {

std::shared_ptr<LiveTape> LiveTape::Begin(InputSystem& input, Replay metadata) {
  auto tape = std::make_shared<LiveTape>();
  tape->replay_ = std::move(metadata);
  tape->recording_ = BeginRecording(input, tape->replay_);
  return tape;
}

void LiveTape::Attach(const std::shared_ptr<LiveTape>& tape, Scene& scene, Points& points, Object* shuttle) {
  scene.CreateObject("LiveTape").AddComponent<LiveTapeWatch>().tape = tape;
  if (shuttle) {
    std::weak_ptr<LiveTape> link = tape;
    shuttle->AddComponent<LandingWatch>().onLanding = [link](const glm::vec3& where) {
      if (auto t = link.lock()) t->OnLanding(where);
    };
  }
  std::weak_ptr<LiveTape> link = tape;
  points.Subscribe([link](const RefereeEvent& event, const Points& referee) {
    auto t = link.lock();
    if (!t) return;
    if (std::holds_alternative<PointWon>(event)) t->OnPointWon();
    if (const auto* won = std::get_if<MatchWon>(&event)) {
      t->replay_.result = std::string(won->winner == Side::Red ? "Red" : "Blue") + " wins " +
                          std::to_string(referee.redGamesWon()) + "-" + std::to_string(referee.blueGamesWon());
      // An online match's last frame may still send (the referee's call of the last point
      // follows its score): it is kept once that frame is over.
      if (t->room_)
        t->room_->AfterThisFrame([link] {
          if (auto kept = link.lock()) kept->Keep();
        });
      else
        t->Keep();
    }
  });
}

std::uint32_t LiveTape::frame() const {
  const std::uint32_t read = recording_.recorder ? recording_.recorder->frames() : 0;
  return read > 0 ? read - 1 : 0;
}

Replay LiveTape::SoFar() const {
  Replay out = replay_;
  FinishRecording(recording_, out);
  if (room_) out.room = room_->Finish(out.frames);
  return out;
}

void LiveTape::OnFrame() {
  if (!liveFrame_ && PointsStatics::gameStart) liveFrame_ = frame();
}

void LiveTape::OnLanding(const glm::vec3& where) {
  if (landingFrame_) return;
  landingFrame_ = frame();
  landing_ = where;
}

void LiveTape::OnPointWon() {
  RallyMark mark;
  const std::uint32_t live = liveFrame_.value_or(rallyFrom_);
  mark.fromFrame = std::max(rallyFrom_, live > kFramesBeforeLive ? live - kFramesBeforeLive : 0u);
  mark.judgedFrame = frame();
  mark.landingFrame = landingFrame_.value_or(mark.judgedFrame);
  mark.landing = landing_;
  rallies_.push_back(mark);
  rallyFrom_ = mark.judgedFrame + 1;
  liveFrame_.reset();
  landingFrame_.reset();
  landing_.reset();
}

void LiveTape::Keep() {
  if (kept_) return;
  kept_ = true;
  Replay replay = SoFar();
  if (replay.frames == 0) return;
  replay.recordedAt = std::chrono::duration_cast<std::chrono::seconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
  KeepReplay(replay);
}

void LiveTapeWatch::OnFrame() {
  if (tape) tape->OnFrame();
}

void LiveTapeWatch::OnDisable() {
  // Leaving the match (the menu's RETURN TO MENU, quitting): what was played is kept too,
  // and the menu that follows is not recorded.
  if (!tape) return;
  tape->Keep();
  if (Engine* engine = Engine::Current()) {
    engine->SetClockTap({});
    if (auto* input = engine->GetSubsystem<InputSystem>()) input->SetRecorder({});
  }
}

}  // namespace rp
