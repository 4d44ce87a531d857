// A court-player class is a profile plus its own statics: the core reads and writes the
// class's statics, whichever of them the class keeps.
#include <gtest/gtest.h>

#include "players/ComputerController.h"
#include "players/CourtPlayer.h"
#include "setup/Register.h"

using namespace rp;

namespace {

constexpr CourtPlayerProfile kProbeProfile{
    .className = "BackgroundBot2",
    .slot = 2,
    .mirror = -1.0f,
    .hitterName = "bot2",
    .opponentName = "bot1",
    .inputPlayer = 1,
    .servesWhen = 0,
    .serveOffset = {-0.5f, 0.5f, 0.0f},
    .soundVolume = 1.0f,
    .overheadTag = "p2_Overhead",
    .driveTag = "p2_Drive",
    .liftTag = "p2_Lift",
    .bodyTag = "BotCollision",
    .writesAimPoint = true,
};

// The menu rally's slot-2 statics: no energy, and allowMovement and delayStarted as statics.
class MenuRallyProbe : public CourtPlayer<BackgroundBot2Statics>, public BackgroundBot2Statics {
 public:
  MenuRallyProbe() : CourtPlayer(kProbeProfile) {}
  void EndSwingLock() { SetAllowMovement(true); }
  std::unique_ptr<CourtPlayerController> Computer() const {
    return std::make_unique<ComputerController>(statics_.delayStarted);
  }
};

}  // namespace

TEST(CourtPlayerBinding, TheClassStaticsAreTheCoresState) {
  ResetRegisterForTests();
  MenuRallyProbe probe;
  EXPECT_FALSE(probe.HasEnergy()) << "a class without energy statics has no budget";
  EXPECT_FLOAT_EQ(probe.energy(), 0.0f);

  BackgroundBot2Statics::allowMovement = false;
  EXPECT_FALSE(probe.AllowMovement());
  probe.EndSwingLock();
  EXPECT_TRUE(BackgroundBot2Statics::allowMovement) << "the swing-lock flag is the class's static";
  EXPECT_FALSE(BackgroundBot1Statics::allowMovement) << "and not the other slot's";

  auto computer = probe.Computer();
  auto& rules = static_cast<ComputerController&>(*computer);
  BackgroundBot2Statics::delayStarted = true;
  EXPECT_TRUE(rules.delayStarted());
  rules.delayStarted() = false;
  EXPECT_FALSE(BackgroundBot2Statics::delayStarted) << "the reaction-delay flag is the class's static";

  // A class that keeps no such statics keeps its own flag per controller.
  ComputerController own;
  BackgroundBot2Statics::delayStarted = true;
  EXPECT_FALSE(own.delayStarted());
  ResetRegisterForTests();
}
