// The menu without a window (--headless --menu): the real menu scene, its rally counted.
#include <gtest/gtest.h>

#include <sstream>

#include "launch/HeadlessMenu.h"
#include "platform/store/SettingsStore.h"
#include "setup/Register.h"
#include "support/TempFolder.h"

using namespace rp;

namespace {

// Goes through the real command-line parser, so the flags are tested along with the menu. The
// folders point into the sandbox, which must outlive the run.
LaunchOptions MenuRun(const test::StoreSandbox& sandbox, std::uint64_t frames) {
  const ParseResult parsed = ParseCommandLine({"rallypoint", "--headless", "--menu", "--frames", std::to_string(frames),
                                               "--config-dir", sandbox.config().string(), "--data-dir",
                                               sandbox.data().string()});
  EXPECT_FALSE(parsed.exitCode.has_value()) << parsed.output;
  EXPECT_TRUE(parsed.options.menu);
  return parsed.options;
}

}  // namespace

TEST(HeadlessMenu, BothPlayersKeepTheRallyGoingWithNoLongSilence) {
  ResetRegisterForTests();
  test::StoreSandbox sandbox;
  // 60 * 180 is 10,800 frames, three minutes of play at 60 frames a second.
  const MenuRallyFigures f = PlayHeadlessMenu(MenuRun(sandbox, 60 * 180), 3);
  EXPECT_EQ(f.frames, 60u * 180u);
  EXPECT_GT(f.shots[0], 40);
  EXPECT_GT(f.shots[1], 40);
  // At least two landings are required so that the zero expected on the next line is not met
  // merely because no rally ever restarted.
  EXPECT_GE(f.landings, 2);
  EXPECT_EQ(f.firstShotsAfterLandingByBot2, 0);
  EXPECT_LT(f.longestGapSeconds, 10.0);
  for (int player : {0, 1}) {
    // Totals alone could hide a player who repeats one stroke, so each of the two must show all
    // three kinds.
    const auto& kinds = f.byKind[static_cast<std::size_t>(player)];
    EXPECT_GT(kinds[static_cast<std::size_t>(MenuShotKind::Smash)], 0) << player;
    EXPECT_GT(kinds[static_cast<std::size_t>(MenuShotKind::Drop)], 0) << player;
    EXPECT_GT(kinds[static_cast<std::size_t>(MenuShotKind::Clear)], 0) << player;
  }
  ResetRegisterForTests();
}

TEST(HeadlessMenu, StoredStillBackgroundRunsNoRallyAndSaysSo) {
  ResetRegisterForTests();
  test::StoreSandbox sandbox;
  // The sandbox already exists here, so the setting is saved inside it, and it must be stored
  // before the run starts.
  SettingsStore::Instance().SetBool("staticBack", true);
  ASSERT_TRUE(SettingsStore::Instance().Save());
  std::ostringstream out;
  // A still background counts as a normal run, hence status 0 with zero shots for both players.
  EXPECT_EQ(RunHeadlessMenu(MenuRun(sandbox, 600), 1, out), 0);
  EXPECT_NE(out.str().find("the still background is on"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("BackgroundBot1: 0 shots"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("BackgroundBot2: 0 shots"), std::string::npos) << out.str();
  ResetRegisterForTests();
}
