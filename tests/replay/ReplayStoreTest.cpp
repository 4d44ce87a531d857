// The kept replays: the newest twenty stay, a damaged file is passed over with a log line.
#include <gtest/gtest.h>

#include "launch/GameLauncher.h"
#include "launch/LaunchOptions.h"
#include "platform/core/Log.h"
#include "replay/ReplayCompatibility.h"
#include "replay/ReplayStore.h"
#include "setup/Register.h"
#include "support/TempFolder.h"

using namespace rp;

namespace {

// Replays with a chosen time and result go in through KeepReplay and come back through
// ListKeptReplays, newest first. Each test makes its own StoreSandbox before it touches the store,
// so the counts cover that test's replays alone. The last test plays a whole match through RunGame
// instead and expects the store to hold that match afterwards.
Replay At(std::int64_t seconds, const std::string& result) {
  Replay r = NewReplay(ReplayKind::Singles);
  r.recordedAt = seconds;
  r.result = result;
  return r;
}

TEST(ReplayStore, KeepsTheNewestTwentyNewestFirst) {
  test::StoreSandbox sandbox;
  const std::int64_t start = 1798675200;  // 2026-12-31 00:00 UTC
  // Minutes 0 to 24 give 25 replays and the extra one below makes 26, so the six oldest, match 0
  // to match 5, must go and match 6 ends the list.
  for (int i = 0; i < 25; ++i) ASSERT_TRUE(KeepReplay(At(start + 60 * i, "match " + std::to_string(i))));
  // Two in one second keep both.
  ASSERT_TRUE(KeepReplay(At(start + 60 * 24, "match 25")));
  const std::vector<KeptReplay> kept = ListKeptReplays();
  ASSERT_EQ(kept.size(), kReplaysKept);
  EXPECT_EQ(kept.front().replay.result, "match 25");
  EXPECT_EQ(kept[1].replay.result, "match 24");
  EXPECT_EQ(kept.back().replay.result, "match 6");
  // Minute 24 gives 002400 in the name, and 01 sets this replay apart from match 24, kept first in
  // the same second.
  EXPECT_EQ(kept.front().path.filename().string(), "20261231-002400-01-singles.replay");
}

TEST(ReplayStore, DamagedReplayIsSkippedWithALogLine) {
  test::StoreSandbox sandbox;
  ASSERT_TRUE(KeepReplay(At(1798675200, "good")));
  test::WriteWholeFile(ReplayFolder() / "20261231-010000-00-singles.replay", "RPRY\x01\x00garbage");
  // Cleared just before the listing, so the lines looked for below come from reading the folder
  // and not from the KeepReplay call.
  Log::Clear();
  const std::vector<KeptReplay> kept = ListKeptReplays();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].replay.result, "good");
  EXPECT_TRUE(Log::Contains("skipping the damaged replay"));
  EXPECT_TRUE(Log::Contains("20261231-010000-00-singles.replay"));
}

}  // namespace

namespace {

// A match from the command line keeps its replay in the data folder; a replay file that is
// not there is refused with status 2.
TEST(ReplayStore, CommandLineMatchKeepsItsReplay) {
  ResetRegisterForTests();
  test::StoreSandbox sandbox;
  LaunchOptions options;
  options.headless = true;
  options.autopilot = true;
  options.match = MatchKind::Singles;
  options.seed = 4;
  options.seedGiven = true;
  options.configDir = sandbox.config().string();
  options.dataDir = sandbox.data().string();
  ASSERT_EQ(RunGame(options), 0);
  const std::vector<KeptReplay> kept = ListKeptReplays();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].replay.kind, ReplayKind::Singles);
  EXPECT_EQ(kept[0].replay.seed, 4u);
  EXPECT_NE(kept[0].replay.result.find(" wins 1-0 ("), std::string::npos) << kept[0].replay.result;
  EXPECT_EQ(kept[0].replay.players, "Autopilot vs Computer (Easy)");

  // The copy keeps the other settings, so only the match and the replay path differ from the run
  // that returned 0.
  LaunchOptions replay = options;
  replay.match = MatchKind::None;
  replay.replayPath = (sandbox.data() / "no-such.replay").string();
  EXPECT_EQ(RunGame(replay), 2);
  ResetRegisterForTests();
}

}  // namespace
