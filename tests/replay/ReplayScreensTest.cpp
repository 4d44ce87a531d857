// MATCHES, the replay scene's controls and the STATS screen, driven through the real frame
// loop of a headless game (menu, scenes and UI as a window would have them).
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "launch/GameLauncher.h"
#include "launch/HeadlessMatch.h"
#include "launch/HeadlessReplay.h"
#include "launch/LiveMatchStats.h"
#include "launch/MatchStats.h"
#include "menus/MainMenu.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UiBuild.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "presentation/MatchHud.h"
#include "replay/ReplayCompatibility.h"
#include "replay/ReplayStore.h"
#include "scenes/MatchesScreen.h"
#include "scenes/MenuScreens.h"
#include "scenes/ReplayScene.h"
#include "scenes/StatsScreen.h"
#include "scoring/MatchResult.h"
#include "scoring/Points.h"
#include "setup/Register.h"
#include "support/TempFolder.h"

using namespace rp;

namespace {

// A 7-point singles match of the autopilot against Easy, started as `rallypoint --headless
// --autopilot --match singles` starts it, so it ends on the menu as a match from the menu does.
constexpr std::uint64_t kMenuMatchSeed = 9;
void StartMenuMatch(Engine& engine) {
  LaunchOptions options;
  options.headless = true;
  options.autopilot = true;
  options.match = MatchKind::Singles;
  options.difficulty = 0;
  options.points = 7;
  options.seed = kMenuMatchSeed;
  ASSERT_TRUE(AddSubsystems(engine, options));
  RegisterGameScenes(engine.scenes(), options);
  StartFirstScene(engine, options);
}

// A short singles match recorded and kept, and what its headless re-simulation gives.
struct KeptMatch {
  Replay replay;
  std::vector<std::uint32_t> rallyEnds;  // frames played when each rally was scored
  MatchStats stats;
};

KeptMatch RecordAndKeepMatch(std::uint64_t seed) {
  KeptMatch kept;
  MatchOptions options;
  options.difficulty = 1;
  options.points = 7;
  options.seed = seed;
  std::ostringstream lines;
  options.out = &lines;
  kept.replay = NewMatchReplay(options);
  options.recordInto = &kept.replay;
  MatchSummary summary;
  EXPECT_EQ(RunHeadlessMatch(options, &summary), 0) << lines.str();
  kept.replay.result = MatchResultText(summary.redWon, summary.gameScores);
  kept.replay.recordedAt = 1798754400;  // 31 Dec 2026
  EXPECT_TRUE(KeepReplay(kept.replay));

  ResetRegisterForTests();
  MatchOptions again = MatchOptionsOf(kept.replay);
  again.out = &lines;
  again.stats = &kept.stats;
  std::uint64_t frames = 0;
  MatchObserver observer;
  observer.onFrame = [&frames] { ++frames; };
  observer.onRallyEnd = [&](const RallyEnd&) { kept.rallyEnds.push_back(std::uint32_t(frames)); };
  const MatchSummary replayed = PlayHeadlessMatch(again, observer);
  EXPECT_TRUE(replayed.finished);
  kept.stats.side(1).shots = replayed.red;
  kept.stats.side(2).shots = replayed.blue;
  ResetRegisterForTests();
  return kept;
}

// The game as `rallypoint` builds it, headless, on the main menu.
struct Game {
  Engine engine{EngineOptions{.headless = true, .seed = 3}};
  explicit Game() {
    LaunchOptions options;
    options.headless = true;
    EXPECT_TRUE(AddSubsystems(engine, options));
    RegisterGameScenes(engine.scenes(), options);
    StartFirstScene(engine, options);
  }
  Scene& scene() { return *engine.scenes().active(); }
  template <class T>
  T* Find() {
    return scene().FindComponent<T>();
  }
  Object* Named(const std::string& name) {
    for (const auto& o : scene().objects())
      if (o->name == name && !o->destroyed()) return o.get();
    return nullptr;
  }
  void Click(const std::string& name) {
    Object* o = Named(name);
    ASSERT_TRUE(o) << name;
    o->GetComponent<Button>()->onClick.Invoke();
  }
  std::string TextOf(const std::string& name) {
    Object* o = Named(name);
    return o && o->GetComponent<Text>() ? o->GetComponent<Text>()->text : "<none: " + name + ">";
  }
  // Pictures until `done`, at most `limit`.
  template <class Done>
  bool Pictures(Done done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      engine.RunPacedFrame();
    }
    return done();
  }
  void OpenMatches() {
    Find<MenuScreens>()->Show(MatchesScreen::kScreen);
    engine.RunFrame();
  }
};

std::vector<StatsRow> RowsOnScreen(Game& g) {
  std::vector<StatsRow> rows;
  for (std::size_t i = 0; i < StatsView::kRows; ++i) {
    const std::string n = std::to_string(i);
    if (g.TextOf("StatsCaption " + n).empty()) break;
    rows.push_back({g.TextOf("StatsCaption " + n), g.TextOf("StatsRed " + n), g.TextOf("StatsBlue " + n)});
  }
  return rows;
}

bool SameRows(const std::vector<StatsRow>& a, const std::vector<StatsRow>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].caption != b[i].caption || a[i].red != b[i].red || a[i].blue != b[i].blue) return false;
  return true;
}

}  // namespace

// After the menu has run its own rally, a kept match watched from MATCHES scores its rallies
// at the very frames its headless re-simulation did, its STATS are that run's figures, and
// BACK brings the menu (on MATCHES) and the game's own career values back.
TEST(ReplayScreens, MatchesPlaysAKeptMatchAsItWasAndShowsItsStats) {
  ResetRegisterForTests();
  LastMatch::toShow.reset();
  test::StoreSandbox sandbox;
  const KeptMatch kept = RecordAndKeepMatch(41);
  ASSERT_GT(kept.rallyEnds.size(), 3u);

  Game g;
  g.engine.RunFrames(240);  // the menu's background rally uses the physics world first
  PointsStatics::pointsToWin = 21;  // the game's own choice; the replay was recorded at 7
  g.OpenMatches();
  ASSERT_EQ(g.Find<MatchesScreen>()->kept().size(), 1u);
  EXPECT_EQ(g.TextOf("MatchResult"), kept.replay.result);
  g.Click("MatchEntry 0");
  g.engine.RunFrame();
  ASSERT_EQ(g.engine.scenes().activeIndex(), kReplayScene);
  // The match's own MENU (which would pause a match that is only shown) is not offered.
  ASSERT_TRUE(g.Named(MatchHudNames::kMenuButton));
  EXPECT_FALSE(g.Named(MatchHudNames::kMenuButton)->activeSelf());

  // The recorded input serves, so nobody is ever told which keys to press.
  Object* prompt = g.Named(MatchHudNames::kServePrompt);
  ASSERT_TRUE(prompt);
  int promptShown = 0;
  ASSERT_TRUE(g.Pictures(
      [&] {
        promptShown += prompt->activeSelf() ? 1 : 0;
        return g.TextOf("ReplayStatus") == "END OF THE REPLAY";
      },
      60 * 60 * 20));
  EXPECT_EQ(ReplayWatch::rallyEnds, kept.rallyEnds);
  EXPECT_EQ(promptShown, 0);

  g.Click("ReplayStats");
  g.engine.RunPacedFrame();
  const StatsScreenModel expected = MakeStatsModel("", kept.stats);
  EXPECT_TRUE(SameRows(RowsOnScreen(g), expected.rows));
  EXPECT_EQ(g.TextOf("StatsHeading"), kept.replay.players + "   " + kept.replay.result);
  const auto* map = g.Find<CourtLandingMap>();
  ASSERT_TRUE(map);
  ASSERT_EQ(map->dots.size(), kept.stats.landings.size());
  for (std::size_t i = 0; i < map->dots.size(); ++i) {
    EXPECT_EQ(map->dots[i].x, kept.stats.landings[i].x);
    EXPECT_EQ(map->dots[i].z, kept.stats.landings[i].z);
  }
  EXPECT_EQ(g.Find<RallyLengthChart>()->histogram, kept.stats.RallyHistogram());

  g.Click(StatsNames::kBack);  // closes STATS
  g.engine.RunPacedFrame();
  EXPECT_FALSE(g.Find<StatsView>()->shown());
  g.Click("ReplayBack");
  g.engine.RunPacedFrame();
  g.engine.RunFrames(2);
  ASSERT_EQ(g.engine.scenes().activeIndex(), MainMenu::kMenuScene);
  EXPECT_EQ(g.Find<MenuScreens>()->current(), MatchesScreen::kScreen);
  EXPECT_FALSE(g.engine.paced());
  EXPECT_FALSE(g.engine.GetSubsystem<InputSystem>()->playingBack());
  EXPECT_FALSE(LastMatch::toShow);
  EXPECT_EQ(PointsStatics::pointsToWin, 21);
}

// A match played from the menu keeps its figures for STATS on the result panel: every shot
// counted by kind and by how it ended, one rally length per point, the course ending on the
// final score.
TEST(ReplayScreens, ResultPanelStatsShowTheMatchJustPlayed) {
  ResetRegisterForTests();
  LastMatch::toShow.reset();
  test::StoreSandbox sandbox;
  Engine engine(EngineOptions{.headless = true, .seed = kMenuMatchSeed});
  ASSERT_NO_FATAL_FAILURE(StartMenuMatch(engine));
  ASSERT_EQ(engine.scenes().activeIndex(), MainMenu::kMatchScene);
  ASSERT_TRUE(engine.RunUntil([&] { return engine.scenes().activeIndex() == MainMenu::kMenuScene; }, 60 * 60 * 30));
  engine.RunFrames(2);
  ASSERT_TRUE(LastMatchStats::figures);
  const MatchStats& s = *LastMatchStats::figures;
  for (int side : {1, 2}) {
    int byKind = 0;
    for (int n : s.side(side).byKind) byKind += n;
    EXPECT_EQ(byKind, s.side(side).shots.shots);
    const SideShots& shots = s.side(side).shots;
    EXPECT_EQ(shots.end(ShotEnd::In) + shots.end(ShotEnd::Net) + shots.end(ShotEnd::Out) + shots.end(ShotEnd::Own),
              shots.shots);
  }
  ASSERT_EQ(s.scoreCourse.size(), 2u);  // the game, then the empty one the match end opened
  const auto final = s.scoreCourse[0].back();
  EXPECT_EQ(std::max(final.first, final.second), 7);
  EXPECT_EQ(s.rallyShots.size(), std::size_t(final.first + final.second));
  EXPECT_TRUE(s.experienceGained);

  Scene& menu = *engine.scenes().active();
  Object* entry = nullptr;
  for (const auto& o : menu.objects())
    if (o->name == "ResultScreen STATS") entry = o.get();
  ASSERT_TRUE(entry && entry->activeInHierarchy());
  entry->GetComponent<Button>()->onClick.Invoke();
  engine.RunFrame();
  StatsView* view = menu.FindComponent<StatsView>();
  ASSERT_TRUE(view && view->shown());
  const auto model = MakeStatsModel("", s);
  ASSERT_FALSE(model.rows.empty());
  EXPECT_EQ(view->red[5]->text, model.rows[5].red);  // ALL SHOTS
  EXPECT_EQ(view->captions.back()->text, "XP GAINED");
  EXPECT_EQ(view->heading->text, LastMatchStats::heading);
  // BACK returns to the panel with the focus where it was.
  Object* back = menu.Find(StatsNames::kBack);
  ASSERT_TRUE(back);
  back->GetComponent<Button>()->onClick.Invoke();
  engine.RunFrame();
  EXPECT_FALSE(view->shown());
  EXPECT_EQ(EventSystem::current()->selectedObject(), entry);
}

// A match left before its end is kept with the score it stood at, and MATCHES shows it.
TEST(ReplayScreens, MatchesShowsTheScoreOfAMatchLeftBeforeItsEnd) {
  ResetRegisterForTests();
  LastMatch::toShow.reset();
  test::StoreSandbox sandbox;
  Engine engine(EngineOptions{.headless = true, .seed = kMenuMatchSeed});
  ASSERT_NO_FATAL_FAILURE(StartMenuMatch(engine));
  const Points* points = engine.scenes().active()->FindComponent<Points>();
  ASSERT_TRUE(points);
  ASSERT_TRUE(engine.RunUntil([&] { return points->redScore() + points->blueScore() == 3; }, 60 * 60 * 10));
  const std::string standing =
      "Unfinished " + std::to_string(points->redScore()) + "-" + std::to_string(points->blueScore());
  engine.LoadSceneNow(MainMenu::kMenuScene);  // RETURN TO MENU
  engine.RunFrame();
  engine.scenes().active()->FindComponent<MenuScreens>()->Show(MatchesScreen::kScreen);
  engine.RunFrame();
  const auto& kept = engine.scenes().active()->FindComponent<MatchesScreen>()->kept();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].replay.result, standing);
  EXPECT_EQ(MakeMatchesLine(kept[0].replay).result, standing);
  Object* shown = engine.scenes().active()->Find("MatchResult");
  ASSERT_TRUE(shown && shown->GetComponent<Text>());
  EXPECT_EQ(shown->GetComponent<Text>()->text, standing);
}

// Pause holds the match, the speeds run that many recorded frames a picture, NEXT RALLY stops
// where the next rally was scored, and PREVIOUS RALLY rebuilds the match and stands at the
// serve of the rally under way; played on from there it scores the same rallies.
TEST(ReplayScreens, ControlsPauseStepRallyByRallyAndChangeSpeed) {
  ResetRegisterForTests();
  LastMatch::toShow.reset();
  test::StoreSandbox sandbox;
  const KeptMatch kept = RecordAndKeepMatch(42);
  ASSERT_GT(kept.rallyEnds.size(), 3u);
  Game g;
  g.OpenMatches();
  g.Click("MatchEntry 0");
  g.engine.RunFrame();
  ASSERT_EQ(g.engine.scenes().activeIndex(), kReplayScene);
  // The replay's clock starts with its scene: frames simulated are the recorded frames played.
  const auto frame = [] { return std::uint32_t(Time::frameCount); };
  const auto pictures = [&g](int n) {
    for (int i = 0; i < n; ++i) g.engine.RunPacedFrame();
  };

  pictures(10);
  EXPECT_EQ(frame(), 10u);
  g.Click("ReplayPause");
  pictures(30);
  EXPECT_EQ(frame(), 10u);
  EXPECT_EQ(g.TextOf("ReplayPause Label"), "PLAY");
  EXPECT_EQ(g.TextOf("ReplayStatus"), "RALLY 1   PAUSED");
  g.Click("ReplayPause");
  EXPECT_EQ(g.TextOf("ReplayPause Label"), "PAUSE");

  struct SpeedCase {
    const char* caption;
    int pictures;
    std::uint32_t frames;
  };
  // From x1, each press takes the next speed.
  for (const SpeedCase& c : {SpeedCase{"SPEED x2", 10, 20}, SpeedCase{"SPEED x4", 10, 40},
                             SpeedCase{"SPEED x1/4", 12, 3}, SpeedCase{"SPEED x1/2", 12, 6},
                             SpeedCase{"SPEED x1", 12, 12}}) {
    g.Click("ReplaySpeed");
    EXPECT_EQ(g.TextOf("ReplaySpeed Label"), c.caption);
    const std::uint32_t before = frame();
    pictures(c.pictures);
    EXPECT_EQ(frame() - before, c.frames) << c.caption;
  }
  ASSERT_LT(frame(), kept.rallyEnds[0]);

  // Paused, rally by rally.
  g.Click("ReplayPause");
  g.Click("ReplayNext");
  pictures(3);
  EXPECT_EQ(frame(), kept.rallyEnds[0]);
  g.Click("ReplayNext");
  pictures(3);
  EXPECT_EQ(frame(), kept.rallyEnds[1]);
  EXPECT_EQ(g.TextOf("ReplayStatus"), "RALLY 3   PAUSED");
  // Just at the third rally's serve: back to the second's.
  g.Click("ReplayPrevious");
  pictures(3);
  EXPECT_EQ(g.engine.scenes().activeIndex(), kReplayScene);
  EXPECT_EQ(frame(), kept.rallyEnds[0]);
  EXPECT_EQ(g.TextOf("ReplayStatus"), "RALLY 2   PAUSED");
  // NEXT RALLY now knows where the second rally ends.
  g.Click("ReplayNext");
  pictures(1);
  EXPECT_EQ(frame(), kept.rallyEnds[1]);

  // Played on from the rebuilt match at four times the speed: the same rallies and figures.
  g.Click("ReplayPause");
  g.Click("ReplaySpeed");
  g.Click("ReplaySpeed");
  ASSERT_TRUE(g.Pictures([&] { return g.TextOf("ReplayStatus") == "END OF THE REPLAY"; }, 60 * 60 * 10));
  EXPECT_EQ(ReplayWatch::rallyEnds, kept.rallyEnds);
  g.Click("ReplayStats");
  g.engine.RunPacedFrame();
  EXPECT_TRUE(SameRows(RowsOnScreen(g), MakeStatsModel("", kept.stats).rows));
}

// Known figures on the screen: every count, the fastest shot, the experience, each landing
// drawn where the court map puts it, the rally lengths and each game's course, exactly as the
// figures say (and as --stats-json writes them).
TEST(ReplayScreens, StatsScreenShowsExactlyTheFigures) {
  ResetRegisterForTests();
  test::StoreSandbox sandbox;
  MatchStats s;
  // Red: 3 clears, 1 drop, 2 long serves; Blue: 2 drives and a short serve.
  for (ShotKind k : {ShotKind::Clear, ShotKind::Clear, ShotKind::Clear, ShotKind::Drop, ShotKind::LongServe,
                     ShotKind::LongServe})
    s.Hit(1, k, 20.0f);
  s.Hit(1, ShotKind::Clear, 40.08f);  // 40.08 units/s = 30 m/s = 108 km/h
  for (ShotKind k : {ShotKind::Drive, ShotKind::Drive, ShotKind::ShortServe}) s.Hit(2, k, 13.36f);
  s.side(1).shots.shots = 7;
  s.side(1).shots.ends = {4, 1, 2, 0};
  s.side(1).shots.winners = 2;
  s.side(2).shots.shots = 3;
  s.side(2).shots.ends = {2, 0, 0, 1};
  s.side(2).shots.winners = 1;
  s.landings = {{1, 5.0f, 1.0f, ShotEnd::In}, {2, -7.5f, -2.0f, ShotEnd::In}, {1, 10.0f, 0.0f, ShotEnd::Out},
                {1, -1.0f, 0.5f, ShotEnd::Net}};
  s.Rally(1, 1, 0, false);
  s.Rally(3, 1, 1, false);
  s.Rally(3, 2, 1, true);
  s.Rally(6, 0, 1, false);
  s.experienceGained = 4.5f;

  Engine engine(EngineOptions{.headless = true, .seed = 1});
  auto& ui = engine.AddSubsystem(std::make_unique<UiSystem>());
  engine.scenes().Register(0, "stats", [](Scene&) {});
  engine.LoadSceneNow(0);
  Scene& scene = *engine.scenes().active();
  Object& canvas = ui::CreateCanvas(scene, "Canvas");
  StatsView& view = BuildStatsScreen(scene, canvas, nullptr);
  view.Show(MakeStatsModel("Red vs Blue   Red wins", s));
  engine.RunFrame();

  const std::vector<std::string> texts = ui.drawList().Texts();
  const auto row = [&](const std::string& caption) {
    const auto at = std::find(texts.begin(), texts.end(), caption);
    if (at == texts.end() || texts.end() - at < 3) return std::string("<missing " + caption + ">");
    return *(at + 1) + " " + *(at + 2);
  };
  struct Expected {
    const char* caption;
    const char* figures;  // Red, Blue
  };
  for (const Expected& e : {Expected{"CLEARS", "4 0"}, Expected{"DRIVES", "0 2"}, Expected{"DROPS", "1 0"},
                            Expected{"SHORT SERVES", "0 1"}, Expected{"LONG SERVES", "2 0"},
                            Expected{"ALL SHOTS", "7 3"}, Expected{"IN", "4 2"}, Expected{"INTO THE NET", "1 0"},
                            Expected{"OUT", "2 0"}, Expected{"WINNERS", "2 1"}, Expected{"ERRORS", "3 1"},
                            Expected{"FASTEST KM/H", "108.0 36.0"}, Expected{"XP GAINED", "+4.5 -"}})
    EXPECT_EQ(row(e.caption), e.figures) << e.caption;
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Red vs Blue   Red wins"), texts.end());
  // The same figures in the JSON.
  const std::string json = StatsJson(StatsHeader{}, s);
  EXPECT_NE(json.find("\"byKind\": {\"clear\": 4, \"drive\": 0, \"drop\": 1, \"shortServe\": 0, \"longServe\": 2}"),
            std::string::npos);
  EXPECT_NE(json.find("\"fastestKmh\": 108.0"), std::string::npos);

  // Each landing is a dot where the map places its court spot: filled when in, a ring if not.
  UiNode mapNode;
  ASSERT_TRUE(RectTransform::ResolveObject(view.map->object(), mapNode));
  std::vector<const UiDrawCommand*> circles;
  for (const UiDrawCommand& c : ui.drawList().commands())
    if (c.kind == UiDrawCommand::Kind::Circle) circles.push_back(&c);
  ASSERT_EQ(circles.size(), s.landings.size());
  for (std::size_t i = 0; i < circles.size(); ++i) {
    const glm::vec2 at = CourtLandingMap::Place(mapNode.rect, s.landings[i].x, s.landings[i].z);
    EXPECT_NEAR(circles[i]->center.x, at.x, 1e-3f);
    EXPECT_NEAR(circles[i]->center.y, at.y, 1e-3f);
    EXPECT_EQ(circles[i]->thickness > 0.0f, s.landings[i].end != ShotEnd::In);
    EXPECT_EQ(circles[i]->color, s.landings[i].side == 1 ? stats_colours::kRed : stats_colours::kBlue);
  }
  // Red's half is drawn left of the net, the far side line at the top.
  EXPECT_LT(CourtLandingMap::Place(mapNode.rect, -5.0f, 0.0f).x, CourtLandingMap::Place(mapNode.rect, 5.0f, 0.0f).x);
  EXPECT_EQ(view.lengths->histogram, (std::vector<int>{1, 0, 2, 0, 0, 1}));
  ASSERT_EQ(view.course->games.size(), 2u);
  EXPECT_EQ(view.course->games[0].back(), std::make_pair(2, 1));
  EXPECT_NE(std::find(texts.begin(), texts.end(), "GAME 1  2-1"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "GAME 2  0-1"), texts.end());
}

// MATCHES lists what can be read, newest first; a replay of another version says why on its
// line and is not started; a damaged file is left out with a line in the log.
TEST(ReplayScreens, MatchesListsTheKeptReplaysAndRefusesWhatItCannotPlay) {
  ResetRegisterForTests();
  LastMatch::toShow.reset();
  test::StoreSandbox sandbox;
  Replay older = NewReplay(ReplayKind::Singles);
  older.players = "Autopilot vs Computer (Easy)";
  older.result = "Red wins 1-0 (7-3)";
  older.recordedAt = 1798750000;
  older.gameVersion = "0.1.0";
  ASSERT_TRUE(KeepReplay(older));
  Replay newer = NewReplay(ReplayKind::Doubles);
  newer.players = "Four autopilots";
  newer.result = "Blue wins 1-0 (7-5)";
  newer.recordedAt = 1798760000;
  ASSERT_TRUE(KeepReplay(newer));
  test::WriteWholeFile(ReplayFolder() / "20261231-235959-00-singles.replay", "RPRY\x01 broken");

  Game g;
  g.OpenMatches();
  const auto& kept = g.Find<MatchesScreen>()->kept();
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_TRUE(Log::Contains("skipping the damaged replay"));
  EXPECT_EQ(kept[0].replay.players, "Four autopilots");
  const MatchesLine line = MakeMatchesLine(kept[1].replay);
  EXPECT_FALSE(line.playable);
  EXPECT_EQ(line.players, "cannot be played: " + *ReplayMismatch(kept[1].replay));
  EXPECT_EQ(MakeMatchesLine(kept[0].replay).mode, "DOUBLES");

  g.Click("MatchEntry 1");
  g.engine.RunFrames(2);
  EXPECT_EQ(g.engine.scenes().activeIndex(), MainMenu::kMenuScene);
  EXPECT_EQ(g.TextOf("MatchesStatus"), "This replay cannot be played: " + *ReplayMismatch(kept[1].replay));
}
