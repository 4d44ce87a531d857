/*
 * Builds a small scene in which one keeper component is wired to bare objects, then checks frame
 * by frame that the shadow is active just while the shuttle is. Loading the scene runs the
 * callback that fills the fixture's pointers, and the test moves the shuttle through them and
 * reads the results after RunFrame.
 */
#include <gtest/gtest.h>

#include "court/ShuttleShadow.h"
#include "platform/core/Engine.h"
#include "setup/Register.h"

using namespace rp;

namespace {

class ShuttleShadowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetRegisterForTests();
    engine.scenes().Register(1, "shadow", [this](Scene& s) {
      shuttle = &s.CreateObject("Shuttle", "Shuttle");
      shadow = &s.CreateObject("Shadow");
      auto& keeper = s.CreateObject("ShadowKeeper").AddComponent<ShuttleShadow>();
      keeper.shuttle = shuttle;
      keeper.shuttleTransform = &shuttle->transform;
      keeper.shadow = shadow;
      keeper.shadowTransform = &shadow->transform;
      // The order of these names must match the indexes below, since glows[0] becomes redGlow and
      // glows[3] greenGlow.
      for (const char* name : {"RedGlow", "BlueGlow", "YellowGlow", "GreenGlow"})
        glows.push_back(&s.CreateObject(name).transform);
      keeper.redGlow = glows[0];
      keeper.blueGlow = glows[1];
      keeper.yellowGlow = glows[2];
      keeper.greenGlow = glows[3];
    });
    engine.LoadSceneNow(1);
  }
  Engine engine;
  Object* shuttle = nullptr;
  Object* shadow = nullptr;
  std::vector<Transform*> glows;
};

TEST_F(ShuttleShadowTest, FollowsTheFlyingShuttleOnTheFloorAndHidesWithIt) {
  shuttle->SetActive(false);
  engine.RunFrame();
  EXPECT_FALSE(shadow->activeSelf());

  shuttle->SetActive(true);
  shuttle->transform.SetPosition({-3.0f, 2.5f, 1.25f});
  engine.RunFrame();
  EXPECT_TRUE(shadow->activeSelf());
  // The shadow drops the height, 2.5 to 0, while the glows keep it.
  EXPECT_EQ(shadow->transform.position(), glm::vec3(-3.0f, 0.0f, 1.25f));
  for (Transform* glow : glows) EXPECT_EQ(glow->position(), glm::vec3(-3.0f, 2.5f, 1.25f));

  shuttle->SetActive(false);
  engine.RunFrame();
  EXPECT_FALSE(shadow->activeSelf());
}

}  // namespace
