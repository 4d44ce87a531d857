/*
 * Rebuilds a recorded match as a live scene and lets one component decide, step by step, whether
 * the engine runs a frame unseen, draws it or holds the picture. BeginWatching fills the static
 * ReplayWatch, BuildReplayScene turns that into a scene with a ReplayDirector, and the engine then
 * asks Pace how to go on. Referee and hit callbacks leave notes, and Observe books a scored rally
 * once its frame is over. What must outlive a scene (pause, speed, known rally ends) sits in
 * ReplayWatch, because a jump back loads the scene again. The director's destructor gives the
 * engine back and, unless a rebuild is due, ends the watch.
 */
#include "scenes/ReplayScene.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <variant>

#include "launch/HeadlessMatch.h"
#include "launch/MatchStats.h"
#include "launch/MatchStatsGatherer.h"
#include "launch/ShotTally.h"
#include "menus/MainMenu.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"
#include "players/BotMovement.h"
#include "presentation/InMatchMenu.h"
#include "presentation/ServePrompt.h"
#include "players/CourtPlayerCore.h"
#include "players/PlayerMovement.h"
#include "players/doubles/DoublesPlayerCore.h"
#include "replay/ReplayCompatibility.h"
#include "replay/ReplaySession.h"
#include "replay/ReplayedLink.h"
#include "onlinematch/OnlineMatch.h"
#include "scenes/OnlineMatchScene.h"
#include "scenes/DoublesMatchScene.h"
#include "scenes/MatchesScreen.h"
#include "scenes/MenuWidgets.h"
#include "scenes/SinglesMatchScene.h"
#include "scenes/StatsScreen.h"
#include "scenes/TrainingScene.h"
#include "scoring/Points.h"

namespace rp {
namespace {

using PacedFrame = Engine::PacedFrame;

// A jump back to the rally under way, unless it began this recently; then to the one before.
constexpr std::uint32_t kRestartRallyFrames = 90;

// The index follows the order of kReplaySpeeds: 0 is 0.25, 4 is 4.0. A speed added to that array
// needs its case here, or the button shows the bare "SPEED".
const char* SpeedCaption(int speed) {
  switch (speed) {
    case 0: return "SPEED x1/4";
    case 1: return "SPEED x1/2";
    case 2: return "SPEED x1";
    case 3: return "SPEED x2";
    case 4: return "SPEED x4";
  }
  return "SPEED";
}

// Plays the replay: paces the engine, follows the rallies, gathers the statistics and answers
// the buttons.
class ReplayDirector : public Component {
 public:
  std::shared_ptr<InputPlayback> playback;
  Points* points = nullptr;
  ShotTally* tally = nullptr;
  // An online match counts its rallies' shots and time as the referee did.
  const online::OnlineMatch* online = nullptr;
  StatsView* stats = nullptr;
  Text* status = nullptr;
  Text* pauseLabel = nullptr;
  Text* speedLabel = nullptr;
  Object* statsButton = nullptr;
  MatchStats figures;
  // Writes into figures, so figures must be declared, and thus constructed, before it. Both are
  // new with each director: after a jump back the run-up gathers the statistics from frame zero
  // again instead of adding to old ones.
  MatchStatsGatherer gatherer{figures};
  std::optional<std::uint32_t> seekTo;
  std::optional<std::size_t> nextRallyAfter;  // run on until more rallies than this have ended
  // The event system outlives the scene: its listener holds only a weak link to us.
  std::shared_ptr<ReplayDirector*> self = std::make_shared<ReplayDirector*>(this);

  ~ReplayDirector() override {
    if (Engine* engine = Engine::Current()) {
      // The pacer's lambda holds a raw pointer to this director, so it must be gone before the
      // object is.
      engine->SetFramePacer(nullptr);
      engine->SetClockFeed(nullptr);  // the recorded frames' clock goes with them
      engine->SetFixedClock(false);
      if (auto* input = engine->GetSubsystem<InputSystem>()) input->SetPlayback(nullptr);
    }
    // JumpBackTo sets rebuilding before it loads the scene; the replay, the known rally ends and
    // the game's own values then have to stay for the next build.
    if (!ReplayWatch::rebuilding) EndWatching();
  }

  std::uint32_t played() const { return playback ? playback->played() : 0; }
  bool finished() const { return !playback || playback->played() >= playback->frames(); }

  void Hit(const CourtPlayerCore& hitter, const HitOutcome& outcome) {
    if (!tally) return;
    // Odd slots count as side 1 and even ones as side 2: slots 1 and 3 go to one side, 2 and 4 to
    // the other.
    tally->Hit(hitter.profile().slot % 2 == 1 ? 1 : 2);
    gatherer.Hit(hitter, outcome);
  }

  // The order matters: the last frame is booked first, then both kinds of jump get their say, and
  // pause and speed come last. So a jump also runs while the replay is paused, and the picture
  // then holds at its goal.
  PacedFrame Pace() {
    Observe();
    if (seekTo && played() < *seekTo && !finished()) return PacedFrame::Skip;
    if (seekTo) {
      seekTo.reset();
      if (ReplayWatch::openStats) {
        ReplayWatch::openStats = false;
        ShowStats();
      }
    }
    // With three rallies known the value is 3, and frames are skipped until a fourth end is noted.
    // Observe has already run in this call, so the stop falls on the very frame that ended the
    // rally.
    if (nextRallyAfter && ReplayWatch::rallyEnds.size() <= *nextRallyAfter && !finished()) return PacedFrame::Skip;
    nextRallyAfter.reset();
    Refresh();
    if (finished() || ReplayWatch::paused || (stats && stats->shown())) return PacedFrame::Hold;
    const float speed = kReplaySpeeds[ReplayWatch::speed];
    if (speed >= 1.0f) {
      // At x4 phase_ goes 1, 2, 3 with a skip each and the fourth call draws: four simulated
      // frames per picture. At x1 the first step already reaches 1, so nothing is skipped.
      if (++phase_ < int(speed)) return PacedFrame::Skip;
      phase_ = 0;
      return PacedFrame::Draw;
    }
    // At x1/4 the call that finds phase_ at 0 draws and leaves it at 1; the next three hold, and
    // the last of them reaches 4 and sets it back to 0. At x1/2 one hold follows each picture.
    if (phase_++ > 0) {
      if (phase_ >= int(1.0f / speed)) phase_ = 0;
      return PacedFrame::Hold;
    }
    return PacedFrame::Draw;
  }

  // Whether the frame just run scored a rally (told by the referee, counted once the frame is
  // over: the headless runner's own rule).
  void Observe() {
    if (!points || rallyWonBy_ == Side::None) return;
    // Cleared at once, since Pace is asked again while the picture holds and the same point would
    // be counted twice.
    rallyWonBy_ = Side::None;
    const int shots = online ? online->lastRallyShots() : tally ? tally->rallyShots() : 0;
    // Without a shot no serve has set rallyStartedAt_ for this rally, so it may still hold an
    // older rally's time; the length is then given as 0.
    const double seconds = online ? online->lastRallySeconds() : shots > 0 ? Time::time - rallyStartedAt_ : 0.0;
    gatherer.RallyScored(*points, shots);
    ++rallies_;
    // After a jump back the run-up passes rally ends that are known already. With ends 600 and
    // 1500, an end at 600 is not above 1500, so it is neither stored nor printed again. This keeps
    // the list ascending, as the binary searches need.
    if (ReplayWatch::rallyEnds.empty() || played() > ReplayWatch::rallyEnds.back()) {
      ReplayWatch::rallyEnds.push_back(played());
      std::cout << RallyLine(rallies_, shots, seconds, *points, gamesSeen_) << std::endl;
    } else {
      gamesSeen_ = points->finishedGames().size();
    }
    if (tally) tally->StartNextRally();
  }
  void Listen(Points& referee) {
    points = &referee;
    referee.Subscribe([this](const RefereeEvent& event, const Points&) {
      if (const auto* point = std::get_if<PointWon>(&event)) rallyWonBy_ = point->winner;
    });
  }
  // Must run before Hit counts the shot: a tally of 0 is what marks the serve, and its time starts
  // the rally.
  void NoteServe() {
    if (tally && tally->rallyShots() == 0) rallyStartedAt_ = Time::time;
  }

  // The rally under way now: how many known rallies ended before this frame.
  std::size_t CurrentRally() const {
    const auto& ends = ReplayWatch::rallyEnds;
    // An end equal to the current frame counts as past. With ends 600 and 1500, frame 599 gives 0,
    // frame 600 gives 1 and frame 1500 gives 2.
    return std::size_t(std::upper_bound(ends.begin(), ends.end(), played()) - ends.begin());
  }
  static std::uint32_t RallyStart(std::size_t rally) { return rally == 0 ? 0 : ReplayWatch::rallyEnds[rally - 1]; }

  void Previous() {
    const std::size_t rally = CurrentRally();
    std::uint32_t target = RallyStart(rally);
    // With ends 600 and 1500: at frame 700 the target is 600; at frame 650, inside the 90 frames,
    // it is 0, the start of the rally before.
    if (played() < target + kRestartRallyFrames && rally > 0) target = RallyStart(rally - 1);
    JumpBackTo(target);
  }
  void Next() {
    if (finished()) return;
    const auto& ends = ReplayWatch::rallyEnds;
    const auto later = std::upper_bound(ends.begin(), ends.end(), played());
    // An end ahead is known only after a jump back; its frame is then the goal. Otherwise Pace
    // runs on until one more end has been noted.
    if (later != ends.end())
      seekTo = *later;
    else
      nextRallyAfter = ends.size();
  }
  void TogglePause() {
    ReplayWatch::paused = !ReplayWatch::paused;
    Refresh();
  }
  void NextSpeed() {
    ReplayWatch::speed = (ReplayWatch::speed + 1) % int(std::size(kReplaySpeeds));
    // A count left from the old speed would spoil the first step of the new one: 3 from x1/4 would
    // make x4 draw after one frame instead of four.
    phase_ = 0;
    Refresh();
  }
  void ShowStats() {
    if (!stats || !points) return;
    if (tally) gatherer.TakeSides(*tally);
    const Replay& r = *ReplayWatch::replay;
    const std::string when = finished() && !r.result.empty()
                                 ? r.result
                                 : "after " + std::to_string(ReplayWatch::rallyEnds.empty() ? 0 : CurrentRally()) +
                                       " rallies (the replay goes on)";
    stats->Show(MakeStatsModel(r.players + "   " + when, figures));
  }
  void HideStats() {
    if (stats) stats->Hide();
    if (EventSystem* events = EventSystem::current(); events && statsButton) events->SetSelected(statsButton);
  }
  void Back() {
    if (stats && stats->shown()) return HideStats();
    if (ReplayWatch::fromMenu) {
      MatchesScreen::openOnLoad = true;
      SceneManager::LoadScene(MainMenu::kMenuScene);
    } else {
      Application::Quit(0);
    }
  }

  void Refresh() {
    if (pauseLabel) pauseLabel->text = ReplayWatch::paused ? "PLAY" : "PAUSE";
    if (speedLabel) speedLabel->text = SpeedCaption(ReplayWatch::speed);
    if (status) {
      std::string line = "RALLY " + std::to_string(CurrentRally() + 1);
      if (finished()) line = "END OF THE REPLAY";
      else if (ReplayWatch::paused) line += "   PAUSED";
      status->text = line;
    }
  }

 private:
  static void JumpBackTo(std::uint32_t frame) {
    // The new build starts at frame zero and takes this as its seekTo; 0 means no run-up at all.
    ReplayWatch::startAt = frame;
    ReplayWatch::rebuilding = true;
    SceneManager::LoadScene(kReplayScene);
  }

  Side rallyWonBy_ = Side::None;
  int rallies_ = 0;
  std::size_t gamesSeen_ = 0;
  double rallyStartedAt_ = 0.0;
  int phase_ = 0;
};

void BuildControls(Scene& scene, ReplayDirector& d, bool match) {
  Object& canvas = widgets::MakeCanvas(scene, "ReplayCanvas", 50);
  ui::CreateText(scene, canvas, "ReplayLabel", UiPlace::At({0.0f, 1.0f}, {28.0f, -20.0f}, {300.0f, 70.0f}), "REPLAY",
                 56.0f, FontStyle::Bold, TextAlignment::MiddleLeft);
  Object& bar = widgets::MakeElement(canvas, "ReplayControls", {0.5f, 0.0f}, {0, 44}, {1240, 70});
  widgets::MakePanel(bar, "ReplayControlsPanel", {0, 0}, {1240, 70}, theme::Rgb(8, 14, 28, 0.72f));
  d.status = &widgets::MakeLabel(canvas, "ReplayStatus", "", {0, 100}, {600, 34}, 24.0f, TextAlignment::MiddleCenter,
                                 true, {0.5f, 0.0f});
  d.status->shadowColor = glm::vec4(0.0f, 0.0f, 0.0f, 0.8f);
  ReplayDirector* p = &d;
  struct Entry {
    const char* name;
    const char* caption;
    float x, width;
    std::function<void()> press;
  };
  const Entry entries[] = {
      {"ReplayPrevious", "PREVIOUS RALLY", -472.0f, 236.0f, [p] { p->Previous(); }},
      {"ReplayPause", "PAUSE", -274.0f, 140.0f, [p] { p->TogglePause(); }},
      {"ReplayNext", "NEXT RALLY", -100.0f, 190.0f, [p] { p->Next(); }},
      {"ReplaySpeed", "SPEED x1", 102.0f, 196.0f, [p] { p->NextSpeed(); }},
      {"ReplayStats", "STATS", 290.0f, 160.0f, [p] { p->ShowStats(); }},
      {"ReplayBack", "BACK", 470.0f, 180.0f, [p] { p->Back(); }},
  };
  Object* first = nullptr;
  for (const Entry& e : entries) {
    widgets::ButtonParts b = widgets::MakeButton(bar, e.name, e.caption, {e.x, 0}, {e.width, 52}, e.press, 24.0f);
    if (!first) first = b.object;
    if (std::string(e.name) == "ReplayPause") {
      d.pauseLabel = b.label;
      first = b.object;
    }
    if (std::string(e.name) == "ReplaySpeed") d.speedLabel = b.label;
    if (std::string(e.name) == "ReplayStats") {
      d.statsButton = b.object;
      b.button->SetInteractable(match);
    }
  }
  d.stats = &BuildStatsScreen(scene, canvas, [p] { p->HideStats(); });
  if (EventSystem* events = EventSystem::current()) {
    events->SetSelected(first);
    // Escape closes STATS, else leaves; acted on at once, also while the picture is held.
    std::weak_ptr<ReplayDirector*> link = d.self;
    events->onCancel.AddListener(d.self, [link] {
      if (auto self = link.lock()) (*self)->Back();
    });
  }
}

}  // namespace

std::optional<std::string> ReplayUnwatchable(const Replay& replay) {
  if (auto mismatch = ReplayMismatch(replay)) return mismatch;
  return std::nullopt;
}

void BeginWatching(const Replay& replay, const std::string& file, bool fromMenu, bool stats) {
  // Taken once per watch: a second call before EndWatching would otherwise capture the recorded
  // match's values as the game's own.
  if (!ReplayWatch::own) {
    ReplayWatch::own = CaptureRegister();
    ReplayWatch::ownResultToShow = LastMatch::toShow;
  }
  ReplayWatch::replay = replay;
  ReplayWatch::file = file;
  ReplayWatch::fromMenu = fromMenu;
  ReplayWatch::startAt = stats ? replay.frames : 0;
  ReplayWatch::openStats = stats;
  ReplayWatch::paused = false;
  ReplayWatch::speed = kReplayNormalSpeed;
  ReplayWatch::rallyEnds.clear();
  ReplayWatch::rebuilding = false;
}

void EndWatching() {
  if (ReplayWatch::own) RestoreRegister(*ReplayWatch::own);
  // A replayed match's end is not this game's last match.
  if (ReplayWatch::own) LastMatch::toShow = ReplayWatch::ownResultToShow;
  ReplayWatch::own.reset();
  ReplayWatch::ownResultToShow.reset();
  ReplayWatch::replay.reset();
  ReplayWatch::rallyEnds.clear();
}

void RegisterReplayScene(SceneManager& scenes, bool) {
  scenes.Register(kReplayScene, "replay", [](Scene& s) { BuildReplayScene(s); });
}

// An empty why means that all went well so far; each step runs only then, and a failure leads back
// to the menu. Start values, clock and seed are put back first, because the match is built from
// them.
void BuildReplayScene(Scene& scene) {
  ReplayWatch::rebuilding = false;
  Engine* engine = Engine::Current();
  InputSystem* input = engine ? engine->GetSubsystem<InputSystem>() : nullptr;
  std::string why = "nothing to play";
  const Replay* replay = ReplayWatch::replay ? &*ReplayWatch::replay : nullptr;
  if (replay) {
    if (auto reason = ReplayUnwatchable(*replay)) why = *reason;
    else if (!input) why = "no input system";
    else why.clear();
  }
  if (why.empty() && !RestoreReplayStartValues(*replay, &why) && why.empty()) why = "its start values do not fit";
  std::optional<ReplayPlayback> playback;
  if (why.empty()) {
    // As a fresh engine starts: its clock at zero, its generator seeded, then the recorded state.
    Time::Reset();
    Random::Seed(replay->seed);
    playback = BeginPlayback(*input, *replay, &why);
  }
  if (!playback) {
    Log::Error("cannot play the replay " + ReplayWatch::file + ": " + why);
    // The local replay points into ReplayWatch, so it must not be used after this call.
    EndWatching();
    SceneManager::LoadScene(MainMenu::kMenuScene);
    return;
  }
  // Switched on only now, when a director is sure to follow, as its destructor switches it off
  // again. The input system was found through engine, so engine is not null here.
  engine->SetFixedClock(true);

  // Made before the match, so that with newest-first freeing it outlives the players whose
  // hitObserver points to it.
  Object& holder = scene.CreateObject("ReplayDirector");
  auto& d = holder.AddComponent<ReplayDirector>();
  d.playback = playback->playback;
  ReplayDirector* dp = &d;
  const auto hit = [dp](const CourtPlayerCore& hitter, const HitOutcome& out) {
    dp->NoteServe();
    dp->Hit(hitter, out);
  };
  bool match = true;
  if (replay->kind == ReplayKind::Singles) {
    SinglesMatchOptions o;
    o.matchEnd = MatchEndKind::Nothing;
    const SinglesMatch m = BuildSinglesMatchScene(scene, o);
    for (CourtPlayerCore* p : {static_cast<CourtPlayerCore*>(m.slot1), static_cast<CourtPlayerCore*>(m.slot2)})
      if (p) p->hitObserver = hit;
    if (m.points) d.Listen(*m.points);
    if (m.shuttle) d.tally = &m.shuttle->AddComponent<ShotTally>();
  } else if (replay->kind == ReplayKind::Doubles) {
    DoublesMatchOptions o;
    o.matchEnd = MatchEndKind::Nothing;
    const DoublesMatch m = BuildDoublesMatchScene(scene, o);
    for (DoublesPlayerCore* p : m.bySlot)
      if (p) p->hitObserver = hit;
    if (m.points) d.Listen(*m.points);
    if (m.shuttle) d.tally = &m.shuttle->AddComponent<ShotTally>();
  } else if (replay->kind == ReplayKind::Online) {
    // The device's own input as recorded, and a stand-in for the network that tells the match
    // what the room told it then. The match's own figures (its hits go to the network) are
    // not gathered: no STATS.
    std::optional<RoomPlayback> room = RoomPlayback::Decode(replay->room, replay->frames);
    auto link = std::make_shared<ReplayedLink>(room ? std::move(*room) : RoomPlayback{});
    // Made before the match: the scene frees its objects newest first.
    scene.CreateObject("RoomTape").AddComponent<TapedLinkHolder>().link = link;
    RoomTapePump::current = link;
    OnlineMatchOptions o;
    o.link = link.get();
    o.clock = [l = link.get()] { return l->Seconds(); };
    o.keepsSeat = false;
    const OnlineMatchScene m = BuildOnlineMatchScene(scene, o);
    if (m.match) {
      m.match->leaveOnEnd = false;
      m.match->leaveToLobby = nullptr;
      d.online = m.match;
    }
    if (m.points) d.Listen(*m.points);
    match = false;
  } else {
    BuildTrainingScene(scene, TrainingSceneOptions{});
    match = false;
  }
  // The match's own MENU would pause a match that is only being shown: the replay has its
  // own controls, and Escape is theirs.
  if (auto* menu = scene.FindComponent<InMatchMenu>()) {
    menu->SetEnabled(false);
    if (menu->menuButton) menu->menuButton->SetActive(false);
  }
  // Nobody serves in a replay: the recorded input does, so no one is told which keys to press.
  if (auto* prompt = scene.FindComponent<ServePrompt>()) {
    prompt->SetEnabled(false);
    if (prompt->line) prompt->line->SetActive(false);
  }
  if (d.tally) d.gatherer.Watch(*d.tally);
  if (d.points) d.gatherer.Watch(*d.points);
  BuildControls(scene, d, match);
  if (ReplayWatch::startAt > 0) d.seekTo = ReplayWatch::startAt;
  ReplayWatch::startAt = 0;
  // The captions were built as PAUSE and SPEED x1, but pause and speed carry over a jump back.
  d.Refresh();
  engine->SetFramePacer([dp] { return dp->Pace(); });
}

}  // namespace rp
