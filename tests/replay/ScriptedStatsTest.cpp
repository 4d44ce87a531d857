// A singles match played to a script (tests/support/ScriptedMatch.h), whose every shot and
// landing is known beforehand, gives exactly those figures: in the --stats-json file of a
// headless match, and on the STATS screen of the same match played in the game as a window
// plays it (read from the texts and shapes the screen draws).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "launch/GameLauncher.h"
#include "launch/HeadlessMatch.h"
#include "launch/LiveMatchStats.h"
#include "launch/MatchStats.h"
#include "menus/MainMenu.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "players/CourtPlayerCore.h"
#include "progression/Progression.h"
#include "replay/ReplayStore.h"
#include "scenes/LocalMatchScene.h"
#include "scenes/StatsScreen.h"
#include "scoring/MatchResult.h"
#include "scoring/Points.h"
#include "setup/Register.h"
#include "support/ScriptedMatch.h"
#include "support/TempFolder.h"

using namespace rp;
using namespace rp::test;

namespace {

// A MatchScript plays both sides of a singles match, and ExpectedFiguresOf works out from the same
// script what the statistics must be. One test runs the match through RunHeadlessMatch and
// searches the JSON file for those figures; the other plays it inside an Engine, opens STATS from
// the menu and reads the drawn texts, dots and charts. Both first check that the script met no
// problems and that the points went to the expected winners, since the figures mean nothing
// otherwise. Launch speeds are the exception: they are taken from the script after the match.
constexpr int kDifficulty = 2;
// Landings straight down keep their spot to the float; a shot into the net slides down the
// sheet and lands within this of kNetLandingDepth (units).
constexpr float kDropTolerance = 0.005f;
constexpr float kNetTolerance = 0.03f;

// Converts the fastest launch to km/h, with 1.336 units to the metre: 13.36 units/s is 10 m/s, or
// 36 km/h. An empty list gives 0.
float KmhOf(const std::vector<float>& launchSpeeds) {
  float fastest = 0.0f;
  for (float v : launchSpeeds) fastest = std::max(fastest, v);
  return fastest / 1.336f * 3.6f;  // units/s -> m/s -> km/h
}

// What the career gains for this match (lost by Red), by the progression's own award.
float CareerAward(int gamesPlayed) {
  using PM = PlayerMovementStatics;
  // The award works on static career values, so they are saved here and put back before returning;
  // the call leaves the career as it found it.
  const float exp = PM::playerEXP;
  const int level = PM::playerLevel;
  // Starting from zero makes the total after the award equal to the award itself.
  PM::playerEXP = 0.0f;
  PM::playerLevel = kMaxPlayerLevel;  // no level to pay for
  AwardMatchExperience(true, kDifficulty, kStatsScriptPoints, kStatsScriptGames, gamesPlayed, false);
  const float award = PM::playerEXP;
  PM::playerEXP = exp;
  PM::playerLevel = level;
  return award;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

// Writes the list the way the JSON does, with a comma and a space between numbers: 3 and 5 become
// "[3, 5]".
std::string IntList(const std::vector<int>& v) {
  std::string s;
  for (std::size_t i = 0; i < v.size(); ++i) s += (i ? ", " : "") + std::to_string(v[i]);
  return "[" + s + "]";
}

// Entry n - 1 counts the rallies of n shots, up to the longest: 1, 3, 3 gives 1, 0, 2. The list
// must not be empty and each rally needs at least one shot, or the size and the index would be
// invalid.
std::vector<int> HistogramOf(const std::vector<int>& rallyShots) {
  std::vector<int> h(std::size_t(*std::max_element(rallyShots.begin(), rallyShots.end())), 0);
  for (int n : rallyShots) ++h[std::size_t(n - 1)];
  return h;
}

// Each landing where the script sent it: the hitter, how it ended, the spot.
void ExpectLandings(const std::vector<ExpectedLanding>& expected, const std::vector<ExpectedLanding>& got,
                    const std::string& where) {
  // A different count ends this function here, before the loop could index past the shorter list.
  ASSERT_EQ(got.size(), expected.size()) << where;
  for (std::size_t i = 0; i < got.size(); ++i) {
    const ExpectedLanding& e = expected[i];
    const ExpectedLanding& g = got[i];
    const std::string what = where + " landing " + std::to_string(i + 1);
    EXPECT_EQ(g.side, e.side) << what;
    EXPECT_EQ(g.end, e.end) << what;
    // Only x gets the wider tolerance for a net shot, because the slide down the sheet changes the
    // distance from the net; z is held to the tight one for every landing.
    EXPECT_NEAR(g.x, e.x, e.end == ShotEnd::Net ? kNetTolerance : kDropTolerance) << what;
    EXPECT_NEAR(g.z, e.z, kDropTolerance) << what;
    // A net shot stays on its hitter's half.
    if (e.end == ShotEnd::Net) {
      // Side 1 is Red, whose half has negative x, so the sign of x must agree with the hitter.
      EXPECT_EQ(g.x < 0.0f, e.side == 1) << what;
    }
  }
}

// The JSON's landings, in order.
std::vector<ExpectedLanding> JsonLandings(const std::string& json) {
  // Collects the entries between the "landings" and "rallyShots" keys. An entry that can't be read
  // ends the loop, and the shorter list then fails the count check in ExpectLandings.
  std::vector<ExpectedLanding> out;
  const std::size_t start = json.find("\"landings\": [");
  const std::size_t stop = json.find("\"rallyShots\"");
  if (start == std::string::npos || stop == std::string::npos) return out;
  std::size_t at = start;
  // Searching from at + 1 steps past the entry just read; without it the same entry would be found
  // forever.
  while ((at = json.find("{\"side\": ", at + 1)) != std::string::npos && at < stop) {
    // The scan widths of 7 and 11 leave one character in each buffer for the terminating zero.
    char side[8] = {}, end[12] = {};
    float x = 0.0f, z = 0.0f;
    if (std::sscanf(json.c_str() + at, "{\"side\": \"%7[a-z]\", \"x\": %f, \"z\": %f, \"end\": \"%11[a-zA-Z]\"}", side, &x,
                    &z, end) != 4)
      break;
    const std::string e = end;
    out.push_back({std::string(side) == "red" ? 1 : 2, x, z,
                   e == "in" ? ShotEnd::In : e == "net" ? ShotEnd::Net : e == "out" ? ShotEnd::Out : ShotEnd::Own});
  }
  return out;
}

// Reads the number right after the key, stopping at the first character that can't belong to it. A
// missing key gives -1, which the checks on speed and experience can't mistake for a real figure.
float JsonNumberAfter(const std::string& json, const std::string& key, std::size_t from = 0) {
  const std::size_t at = json.find(key, from);
  return at == std::string::npos ? -1.0f : std::strtof(json.c_str() + at + key.size(), nullptr);
}

// "shots": 27, "byKind": {...}, "in": 20, ... as --stats-json writes a side, up to its fastest shot.
std::string SideJsonCounts(const ExpectedSide& s) {
  // The text ends just before the fastest speed, so the test can use it twice: as the exact counts
  // to find, and as the key after which JsonNumberAfter reads the speed.
  std::ostringstream j;
  j << "\"shots\": " << s.shots << ", \"byKind\": {\"clear\": " << s.byKind[0] << ", \"drive\": " << s.byKind[1]
    << ", \"drop\": " << s.byKind[2] << ", \"shortServe\": " << s.byKind[3] << ", \"longServe\": " << s.byKind[4]
    << "}, \"in\": " << s.in << ", \"net\": " << s.net << ", \"out\": " << s.out << ", \"ownHalf\": " << s.own
    << ", \"winners\": " << s.winners << ", \"errors\": " << s.errors() << ", \"fastestKmh\": ";
  return j.str();
}

// Nests games, then scores, then the two numbers: a game of 1-0, 1-1 followed by a game of 0-1
// becomes "[[[1, 0], [1, 1]], [[0, 1]]]".
std::string CourseJson(const std::vector<std::vector<std::pair<int, int>>>& course) {
  std::string s;
  for (std::size_t g = 0; g < course.size(); ++g) {
    s += g ? ", [" : "[";
    for (std::size_t i = 0; i < course[g].size(); ++i)
      s += (i ? ", [" : "[") + std::to_string(course[g][i].first) + ", " + std::to_string(course[g][i].second) + "]";
    s += "]";
  }
  return "[" + s + "]";
}

TEST(ScriptedStats, StatsJsonOfAHeadlessMatchHoldsExactlyTheScriptedFigures) {
  ResetRegisterForTests();
  StoreSandbox sandbox;
  TempFolder folder;
  const std::vector<ScriptedRally> rallies = StatsScript();
  const ExpectedFigures expected = ExpectedFiguresOf(rallies, kStatsScriptPoints);
  ASSERT_EQ(expected.course.size(), 2u);  // the script is two games
  MatchScript script(rallies);

  MatchOptions options;
  // With the autopilot off, the script is what steers the players.
  options.autopilot = false;
  options.difficulty = kDifficulty;
  options.points = kStatsScriptPoints;
  options.games = kStatsScriptGames;
  options.seed = 5;
  options.statsJsonPath = (folder / "stats.json").string();
  std::ostringstream lines;
  options.out = &lines;
  MatchObserver observer;
  // The script takes over as soon as the scene is built. A failed assertion in here leaves only
  // the lambda, so the match would still run; the check that the script finished comes later.
  observer.onSceneBuilt = [&script](Scene&, const LocalMatch& m) {
    ASSERT_EQ(m.players.size(), 2u);
    PlayToScript(script, m.players, *m.points);
  };
  MatchSummary summary;
  ASSERT_EQ(RunHeadlessMatch(options, &summary, observer), 0) << lines.str();
  EXPECT_TRUE(script.problems().empty()) << Joined(script.problems());
  EXPECT_TRUE(script.finished());
  EXPECT_EQ(script.pointWinners(), expected.winners);

  const std::string json = ReadWholeFile(folder / "stats.json");
  ASSERT_FALSE(json.empty());
  // The positions of these keys bound each side's entry: Red's runs up to "blue", and Blue's up to
  // "landings".
  const std::size_t red = json.find("\"red\": {"), blue = json.find("\"blue\": {");
  ASSERT_NE(red, std::string::npos);
  ASSERT_NE(blue, std::string::npos);
  // Each side's counts, in the side's own entry.
  for (const auto& [side, at, next] :
       {std::tuple{&expected.red, red, blue}, std::tuple{&expected.blue, blue, json.find("\"landings\"")}}) {
    const std::string counts = SideJsonCounts(*side);
    const std::size_t found = json.find(counts, at);
    // Finding the counts anywhere is not enough: past the bound they would belong to the other
    // side or to a later part of the file.
    EXPECT_TRUE(found != std::string::npos && found < next) << counts << "\n" << json;
    const float kmh = JsonNumberAfter(json, counts, at);
    // Half of a one-decimal step is 0.05, and the extra 0.001 leaves room for float error.
    EXPECT_NEAR(kmh, KmhOf(script.launchSpeeds(side == &expected.red ? 1 : 2)), 0.051f) << json;
    // With no launches recorded, KmhOf would give 0 and a reported 0 would match it; this makes
    // sure that a real speed was compared.
    EXPECT_GT(kmh, 1.0f);
  }
  for (const std::string& part :
       {std::string("\"finished\": true"), std::string("\"winner\": \"blue\""),
        std::string("\"games\": [{\"red\": 3, \"blue\": 7}, {\"red\": 2, \"blue\": 7}]"),
        "\"rallies\": " + std::to_string(rallies.size()), "\"rallyShots\": " + IntList(expected.rallyShots),
        "\"rallyLengthHistogram\": " + IntList(HistogramOf(expected.rallyShots)),
        "\"scoreCourse\": " + CourseJson(expected.course)})
    EXPECT_NE(json.find(part), std::string::npos) << part << "\n" << json;
  EXPECT_NEAR(JsonNumberAfter(json, "\"experienceGained\": "), CareerAward(2), 0.0005f) << json;
  ExpectLandings(expected.landings, JsonLandings(json), "json");
}

// The game as `rallypoint --match singles` builds it, headless, with the script playing both
// sides from the first frame.
struct ScriptedGame {
  // Declared first, so the engine is built before the pointers below, which refer to objects in
  // its scene.
  Engine engine{EngineOptions{.headless = true, .seed = 5}};
  Points* points = nullptr;
  std::vector<CourtPlayerCore*> players;

  explicit ScriptedGame(MatchScript& script) {
    LaunchOptions options;
    options.headless = true;
    options.autopilot = false;
    options.match = MatchKind::Singles;
    options.difficulty = kDifficulty;
    options.points = kStatsScriptPoints;
    options.games = kStatsScriptGames;
    options.seed = 5;
    // The order matters: subsystems, then the scene list, then the first scene, whose objects are
    // looked up below. EXPECT is used because a googletest ASSERT can't return from a constructor.
    EXPECT_TRUE(AddSubsystems(engine, options));
    RegisterGameScenes(engine.scenes(), options);
    StartFirstScene(engine, options);
    Scene& match = *engine.scenes().active();
    points = match.FindComponent<Points>();
    for (const auto& o : match.objects())
      if (auto* p = o->GetComponent<CourtPlayerCore>()) players.push_back(p);
    // Sorting by slot gives the script its players in a fixed order, whatever the order of the
    // scene's objects.
    std::sort(players.begin(), players.end(),
              [](const CourtPlayerCore* a, const CourtPlayerCore* b) { return a->profile().slot < b->profile().slot; });
    // If something wasn't found, the script is not attached; the test checks points and players
    // right after construction and stops there.
    if (points && players.size() == 2) PlayToScript(script, players, *points);
  }
};

TEST(ScriptedStats, StatsScreenAfterTheMatchShowsExactlyTheScriptedFigures) {
  ResetRegisterForTests();
  // Both are static and would carry a result from an earlier test into this menu, so they are
  // emptied before the game starts.
  LastMatch::toShow.reset();
  LastMatchStats::figures.reset();
  StoreSandbox sandbox;
  const std::vector<ScriptedRally> rallies = StatsScript();
  const ExpectedFigures expected = ExpectedFiguresOf(rallies, kStatsScriptPoints);
  MatchScript script(rallies);
  ScriptedGame game(script);
  ASSERT_EQ(game.engine.scenes().activeIndex(), MainMenu::kMatchScene);
  ASSERT_TRUE(game.points);
  ASSERT_EQ(game.players.size(), 2u);
  using PM = PlayerMovementStatics;
  // Read before the first frame runs, since the match changes both values when it awards
  // experience.
  const int levelBefore = PM::playerLevel;
  const float expBefore = PM::playerEXP;

  Engine& engine = game.engine;
  // The match is over once the menu scene is active; the limit of 60 * 60 * 5 = 18000 keeps a
  // stuck match from running forever. Nothing below uses game.points or game.players, which came
  // from the match scene.
  ASSERT_TRUE(engine.RunUntil([&] { return engine.scenes().activeIndex() == MainMenu::kMenuScene; }, 60 * 60 * 5));
  engine.RunFrames(2);
  EXPECT_TRUE(script.problems().empty()) << Joined(script.problems());
  EXPECT_EQ(script.pointWinners(), expected.winners);
  // What the career really gained, a level paid for included.
  const float gained = PM::playerEXP - expBefore +
                       (PM::playerLevel > levelBefore ? ExperienceToLeaveLevel(levelBefore) : 0.0f);

  Scene& menu = *engine.scenes().active();
  Object* entry = menu.Find("ResultScreen STATS");
  ASSERT_TRUE(entry && entry->activeInHierarchy());
  // The click is invoked directly, and the frame run after it lets the screen be drawn before its
  // texts are read.
  entry->GetComponent<Button>()->onClick.Invoke();
  engine.RunFrame();
  StatsView* view = menu.FindComponent<StatsView>();
  ASSERT_TRUE(view && view->shown());

  // The table as drawn: each caption, then Red's and Blue's figure.
  const std::vector<std::string> texts = engine.GetSubsystem<UiSystem>()->drawList().Texts();
  const auto row = [&](const std::string& caption) {
    const auto at = std::find(texts.begin(), texts.end(), caption);
    // A caption needs two texts after it, three entries in all. When they aren't there, the
    // returned text matches no figures and names the caption in the failure.
    if (at == texts.end() || texts.end() - at < 3) return std::string("<missing " + caption + ">");
    return *(at + 1) + " " + *(at + 2);
  };
  const ExpectedSide& r = expected.red;
  const ExpectedSide& b = expected.blue;
  const auto pair = [](int red, int blue) { return std::to_string(red) + " " + std::to_string(blue); };
  const std::pair<const char*, std::string> rows[] = {
      {"CLEARS", pair(r.byKind[0], b.byKind[0])},       {"DRIVES", pair(r.byKind[1], b.byKind[1])},
      {"DROPS", pair(r.byKind[2], b.byKind[2])},        {"SHORT SERVES", pair(r.byKind[3], b.byKind[3])},
      {"LONG SERVES", pair(r.byKind[4], b.byKind[4])},  {"ALL SHOTS", pair(r.shots, b.shots)},
      {"IN", pair(r.in, b.in)},                         {"INTO THE NET", pair(r.net, b.net)},
      {"OUT", pair(r.out, b.out)},                      {"WINNERS", pair(r.winners, b.winners)},
      {"ERRORS", pair(r.errors(), b.errors())},
  };
  for (const auto& [caption, figures] : rows) EXPECT_EQ(row(caption), figures) << caption;
  float redKmh = 0.0f, blueKmh = 0.0f;
  ASSERT_EQ(std::sscanf(row("FASTEST KM/H").c_str(), "%f %f", &redKmh, &blueKmh), 2) << row("FASTEST KM/H");
  EXPECT_NEAR(redKmh, KmhOf(script.launchSpeeds(1)), 0.051f);
  EXPECT_NEAR(blueKmh, KmhOf(script.launchSpeeds(2)), 0.051f);
  float xp = 0.0f;
  ASSERT_EQ(std::sscanf(row("XP GAINED").c_str(), "+%f -", &xp), 1) << row("XP GAINED");
  EXPECT_NEAR(xp, gained, 0.051f);  // shown to one decimal
  // The shown gain is held against two sources: the change in the career above, and the award
  // worked out separately for two games.
  EXPECT_NEAR(xp, CareerAward(2), 0.051f);
  const auto drawn = [&](const std::string& text) { return std::find(texts.begin(), texts.end(), text) != texts.end(); };
  EXPECT_TRUE(drawn("GAME 1  3-7"));
  EXPECT_TRUE(drawn("GAME 2  2-7"));
  // The match ended in two games, so no line for an unplayed third may appear.
  EXPECT_FALSE(drawn("GAME 3  0-0"));
  // The result puts the winner's points first, so Blue's 7-3 here is the same game as the 3-7
  // above, where Red comes first.
  EXPECT_NE(view->heading->text.find("Blue wins 2-0 (7-3, 7-2)"), std::string::npos) << view->heading->text;
  // The match is kept for MATCHES with the same result.
  const std::vector<KeptReplay> kept = ListKeptReplays();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].replay.result, "Blue wins 2-0 (7-3, 7-2)");

  // The map's dots, one per landing: filled when in, a ring otherwise, where it came down.
  const std::vector<LandingDot>& dots = view->map->dots;
  // Must hold before the loop, which uses one index for both lists.
  ASSERT_EQ(dots.size(), expected.landings.size());
  for (std::size_t i = 0; i < dots.size(); ++i) {
    const ExpectedLanding& e = expected.landings[i];
    EXPECT_EQ(dots[i].side, e.side) << "dot " << i + 1;
    EXPECT_EQ(dots[i].in, e.end == ShotEnd::In) << "dot " << i + 1;
    EXPECT_NEAR(dots[i].x, e.x, e.end == ShotEnd::Net ? kNetTolerance : kDropTolerance) << "dot " << i + 1;
    EXPECT_NEAR(dots[i].z, e.z, kDropTolerance) << "dot " << i + 1;
  }
  int circles = 0;
  // Counts circles over the whole draw list, so a dot missing from the drawing, or a circle drawn
  // elsewhere on the screen, would break the match with the landings.
  for (const UiDrawCommand& c : engine.GetSubsystem<UiSystem>()->drawList().commands())
    circles += c.kind == UiDrawCommand::Kind::Circle ? 1 : 0;
  EXPECT_EQ(circles, int(expected.landings.size()));
  // The two charts are checked by the data they hold, not by their drawn shapes.
  EXPECT_EQ(view->lengths->histogram, HistogramOf(expected.rallyShots));
  EXPECT_EQ(view->course->games, expected.course);
}

}  // namespace
