// A replay re-simulated headless prints exactly what the match it recorded printed: every
// rally line, the result and the shot figures, for each kind of local match and both drills
// (the online pair is in OnlineReplayTest.cpp). The replay goes through its file bytes on
// the way, so what is tested is what is kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "launch/HeadlessReplay.h"
#include "launch/ReplayViewer.h"
#include "platform/core/Random.h"
#include "replay/RandomState.h"
#include "platform/core/DataPath.h"
#include "replay/ReplayCompatibility.h"
#include "replay/ReplayStore.h"
#include "setup/Register.h"
#include "support/TempFolder.h"

using namespace rp;

namespace {

Replay ThroughBytes(const Replay& replay) {
  std::string why;
  std::optional<Replay> again = ParseReplay(EncodeReplay(replay), &why);
  EXPECT_TRUE(again) << why;
  return again ? *again : Replay{};
}

struct MatchCase {
  const char* name;
  bool doubles;
  DoublesMode mode;
  int difficulty;
  std::uint64_t seed;
};

class ReplayOfMatch : public ::testing::TestWithParam<MatchCase> {};

TEST_P(ReplayOfMatch, PrintsTheSameLinesAsTheMatch) {
  const MatchCase& c = GetParam();
  ResetRegisterForTests();
  test::StoreSandbox sandbox;
  MatchOptions options;
  options.doubles = c.doubles;
  options.doublesMode = c.mode;
  options.difficulty = c.difficulty;
  options.seed = c.seed;
  options.autopilotSkill = 0.5f;
  std::ostringstream original;
  options.out = &original;
  Replay recorded = NewMatchReplay(options);
  options.recordInto = &recorded;
  MatchSummary played;
  ASSERT_EQ(RunHeadlessMatch(options, &played), 0) << original.str();
  ASSERT_TRUE(played.finished);
  ASSERT_GT(played.rallies, 0);
  EXPECT_EQ(recorded.frames, played.frames);

  // Another process would start with the register's initial values.
  ResetRegisterForTests();
  const Replay replay = ThroughBytes(recorded);
  EXPECT_FALSE(ReplayMismatch(replay));
  MatchOptions again = MatchOptionsOf(replay);
  std::ostringstream replayed;
  again.out = &replayed;
  EXPECT_EQ(RunHeadlessMatch(again), 0) << replayed.str();
  EXPECT_EQ(replayed.str(), original.str());
}

INSTANTIATE_TEST_SUITE_P(
    EveryLocalMode, ReplayOfMatch,
    ::testing::Values(MatchCase{"SinglesEasy", false, DoublesMode::Partner, 0, 11},
                      MatchCase{"SinglesHard", false, DoublesMode::Partner, 2, 12},
                      MatchCase{"SinglesUnbeatable", false, DoublesMode::Partner, 4, 13},
                      MatchCase{"DoublesWithPartner", true, DoublesMode::Partner, 1, 14},
                      MatchCase{"DoublesTwoPeople", true, DoublesMode::Friend, 1, 15},
                      MatchCase{"DoublesFourPeople", true, DoublesMode::Four, 1, 16}),
    [](const auto& param) { return std::string(param.param.name); });

struct DrillCase {
  const char* name;
  DrillKind drill;
};

class ReplayOfDrill : public ::testing::TestWithParam<DrillCase> {};

TEST_P(ReplayOfDrill, PrintsTheSameLinesAsTheDrill) {
  ResetRegisterForTests();
  test::StoreSandbox sandbox;
  DrillOptions options;
  options.drill = GetParam().drill;
  options.feeds = 8;
  options.smashes = false;
  options.seed = 21;
  std::ostringstream original;
  options.out = &original;
  Replay recorded = NewDrillReplay(options);
  options.recordInto = &recorded;
  ASSERT_EQ(RunHeadlessDrill(options), 0) << original.str();

  ResetRegisterForTests();
  const Replay replay = ThroughBytes(recorded);
  DrillOptions again = DrillOptionsOf(replay);
  std::ostringstream replayed;
  again.out = &replayed;
  EXPECT_EQ(RunHeadlessDrill(again), 0);
  EXPECT_EQ(replayed.str(), original.str());
  EXPECT_FALSE(again.smashes);  // the feeds chosen travel with the replay
}

INSTANTIATE_TEST_SUITE_P(BothDrills, ReplayOfDrill,
                         ::testing::Values(DrillCase{"Footwork", DrillKind::Footwork},
                                           DrillCase{"Racquet", DrillKind::Racquet}),
                         [](const auto& param) { return std::string(param.param.name); });

// The career the match was played with (its boosts change speed and aim) comes with the
// replay: a replay watched with another career still plays the recorded match.
TEST(Replay, PlaysWithTheRecordedCareerNotTheCurrentOne) {
  ResetRegisterForTests();
  test::StoreSandbox sandbox;
  PlayerMovementStatics::playerLevel = 20;
  PlayerMovementStatics::speedBoost = 30;
  PlayerMovementStatics::accuracyBoost = 30;
  PlayerMovementStatics::energyBoost = 20;
  MatchOptions options;
  options.difficulty = 1;
  options.seed = 5;
  std::ostringstream boosted;
  options.out = &boosted;
  Replay recorded = NewMatchReplay(options);
  options.recordInto = &recorded;
  ASSERT_EQ(RunHeadlessMatch(options), 0);

  // The same match without the boosts goes otherwise, so the boosts mattered ...
  ResetRegisterForTests();
  MatchOptions plain = options;
  plain.recordInto = nullptr;
  std::ostringstream unboosted;
  plain.out = &unboosted;
  ASSERT_EQ(RunHeadlessMatch(plain), 0);
  ASSERT_NE(unboosted.str(), boosted.str());

  // ... and the replay, watched with the plain career, is the boosted match.
  ResetRegisterForTests();
  const Replay replay = ThroughBytes(recorded);
  MatchOptions again = MatchOptionsOf(replay);
  std::ostringstream replayed;
  again.out = &replayed;
  ASSERT_EQ(RunHeadlessMatch(again), 0);
  EXPECT_EQ(replayed.str(), boosted.str());
}

// A replay made with other data (here players.toml changed) would play another match: it
// is refused with a one-line reason and status 2.
TEST(Replay, MadeWithOtherDataIsRefused) {
  ResetRegisterForTests();
  test::StoreSandbox sandbox;
  MatchOptions options;
  options.seed = 3;
  std::ostringstream ignored;
  options.out = &ignored;
  Replay recorded = NewMatchReplay(options);
  options.recordInto = &recorded;
  ASSERT_EQ(RunHeadlessMatch(options), 0);
  const std::optional<std::filesystem::path> kept = KeepReplay(recorded);
  ASSERT_TRUE(kept);

  test::TempFolder data;
  for (const auto& entry : std::filesystem::directory_iterator(DataPath("")))
    std::filesystem::copy_file(entry.path(), data.path() / entry.path().filename());
  std::ostringstream out, err;
  ASSERT_EQ(setenv("RALLYPOINT_DATA", data.path().c_str(), 1), 0);
  EXPECT_EQ(RunHeadlessReplay(kept->string(), out, err), 0) << err.str();  // the same data still plays
  test::WriteWholeFile(data / "players.toml", test::ReadWholeFile(data / "players.toml") + "\n# tuned\n");
  std::ostringstream out2, err2;
  const int status = RunHeadlessReplay(kept->string(), out2, err2);
  unsetenv("RALLYPOINT_DATA");
  EXPECT_EQ(status, 2);
  EXPECT_EQ(out2.str(), "");
  EXPECT_NE(err2.str().find("another data/players.toml"), std::string::npos) << err2.str();
  const std::string refusal = err2.str();
  EXPECT_EQ(std::count(refusal.begin(), refusal.end(), '\n'), 1);

  // And one made by another version of the game.
  Replay older = recorded;
  older.gameVersion = "0.1.0";
  const auto reason = ReplayMismatch(older);
  ASSERT_TRUE(reason);
  EXPECT_NE(reason->find("version 0.1.0"), std::string::npos);
}

}  // namespace

namespace {

// How things look draws from its own generator: a windowed match, with its crowd, draws the
// very numbers its headless recording drew.
TEST(Replay, LooksNeverDrawFromTheMatchGenerator) {
  Random::Seed(77);
  const std::vector<std::uint64_t> before = CaptureRandomState();
  for (int i = 0; i < 100; ++i) (void)Random::LooksRange(0.0f, 1.0f);
  EXPECT_EQ(CaptureRandomState(), before);
  // And it is seeded with the engine: seeded runs repeat their looks.
  Random::Seed(77);
  const float first = Random::LooksRange(0.0f, 1.0f);
  Random::Seed(77);
  EXPECT_EQ(Random::LooksRange(0.0f, 1.0f), first);
}

// A replay file that is not one is refused before any window opens.
TEST(Replay, WindowedViewerRefusesADamagedFile) {
  ResetRegisterForTests();
  test::StoreSandbox sandbox;
  test::TempFolder folder;
  test::WriteWholeFile(folder / "bad.replay", "RPRY\x01");
  LaunchOptions options;
  options.replayPath = (folder / "bad.replay").string();
  EXPECT_EQ(RunWindowedReplay(options), 2);
  options.replayPath = (folder / "missing.replay").string();
  EXPECT_EQ(RunWindowedReplay(options), 2);
}

}  // namespace
