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
namespace {

std::string GameScores(const std::vector<GameScore>& games, bool redFirst) {
  std::string text;
  for (const GameScore& g : games)
    text += (text.empty() ? "" : ", ") + std::to_string(redFirst ? g.red : g.blue) + "-" +
            std::to_string(redFirst ? g.blue : g.red);
  return text;
}

// "Blue wins 2-1 (21-15, 18-21, 21-19)": the winner's games first, each game from its side,
// as the headless runner writes a result.
std::string WonText(Side winner, const Points& referee) {
  const bool red = winner == Side::Red;
  // Counted from the finished games: by the match's end the referee's game counts are back
  // at 0-0 for the next match.
  int won = 0;
  for (const GameScore& g : referee.finishedGames()) won += (g.red > g.blue) == red ? 1 : 0;
  const int lost = int(referee.finishedGames().size()) - won;
  return std::string(red ? "Red" : "Blue") + " wins " + std::to_string(won) + "-" + std::to_string(lost) + " (" +
         GameScores(referee.finishedGames(), red) + ")";
}

// "Unfinished 3-5", or with games played "Unfinished 1-0 (21-15, 3-5)": Red first, the game
// under way last.
std::string UnfinishedText(const Points& referee) {
  const std::string now = std::to_string(referee.redScore()) + "-" + std::to_string(referee.blueScore());
  const std::vector<GameScore>& games = referee.finishedGames();
  if (games.empty()) return "Unfinished " + now;
  int red = 0;
  for (const GameScore& g : games) red += g.red > g.blue ? 1 : 0;
  return "Unfinished " + std::to_string(red) + "-" + std::to_string(int(games.size()) - red) + " (" +
         GameScores(games, true) + ", " + now + ")";
}

}  // namespace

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
    // The score as it stands, for a match left before its end (the referee may be gone by
    // the time the match is left).
    t->unfinished_ = UnfinishedText(referee);
    if (const auto* won = std::get_if<MatchWon>(&event)) {
      t->replay_.result = WonText(won->winner, referee);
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
  if (replay.result.empty()) replay.result = unfinished_;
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
