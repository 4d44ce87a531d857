// The background option on the real menu: a still picture and no rally, or the live rally.
#include <memory>

#include "platform/physics/PhysicsWorld.h"
#include "players/BackgroundBot.h"
#include "menus/MenuSceneFixture.h"

namespace rp::test {
namespace {

// Adds physics to the menu fixture so that the two background bots can really play, and counts
// their hits as the sign of a running rally.
class MenuBackgroundOption : public MenuSceneFixture {
 protected:
  MenuBackgroundOption() { engine.AddSubsystem(std::make_unique<PhysicsWorld>()); }

  // Call it after OpenMenu, since it looks the bots up in the active scene. The observers sit on
  // those bot objects, so a newly loaded menu needs another call.
  void CountShots() {
    for (CourtPlayerCore* p : {static_cast<CourtPlayerCore*>(scene().FindComponent<BackgroundBot1>()),
                               static_cast<CourtPlayerCore*>(scene().FindComponent<BackgroundBot2>())}) {
      ASSERT_NE(p, nullptr);
      p->hitObserver = [this](const CourtPlayerCore&, const HitOutcome&) { ++shots; };
    }
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame();
  }
  glm::vec3 Bot(int slot) {
    if (slot == 1) return scene().FindComponent<BackgroundBot1>()->transform().position();
    return scene().FindComponent<BackgroundBot2>()->transform().position();
  }

  int shots = 0;
};

TEST_F(MenuBackgroundOption, StillPictureStopsTheRallyAndLiveBringsItBackAtOnce) {
  OpenMenu();
  CountShots();
  Frames(60 * 10);
  ASSERT_GT(shots, 3) << "the live rally plays behind a fresh menu";

  Click("TitleScreen OPTIONS");
  Click("OptionsScreen BACKGROUND");
  EXPECT_TRUE(Find(MenuNames::kBackgroundPicture).activeSelf());
  EXPECT_FALSE(Find(MenuNames::kBackScene).activeSelf());
  const int stillShots = shots;
  // Taken after the click, whose own frame has already hidden the bots. From here they must not
  // move at all, hence the exact comparison.
  const glm::vec3 bot1 = Bot(1), bot2 = Bot(2);
  Frames(60 * 10);
  EXPECT_EQ(shots, stillShots) << "no rally behind the still picture";
  EXPECT_EQ(Bot(1), bot1);
  EXPECT_EQ(Bot(2), bot2);

  Click("OptionsScreen BACKGROUND");
  EXPECT_FALSE(Find(MenuNames::kBackgroundPicture).activeSelf());
  EXPECT_TRUE(Find(MenuNames::kBackScene).activeSelf());
  // Checked before more frames run: a bot hidden during its pause after a hit must be free to move
  // as soon as it returns.
  EXPECT_TRUE(BackgroundBot1Statics::allowMovement && BackgroundBot2Statics::allowMovement);
  Frames(60 * 5);
  EXPECT_GT(shots, stillShots) << "the live rally plays again";
}

}  // namespace
}  // namespace rp::test
