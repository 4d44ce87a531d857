// The shuttle's look in a match: a model larger than life, and a short trail that follows it
// only while it flies fast, dimmer and smaller toward its end, and holds still in a pause.
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"
#include "players/SinglesMatchFixture.h"
#include "presentation/MatchDecor.h"
#include "presentation/ShuttleTrail.h"

using namespace rp;
using namespace rp::testing;

namespace {

class ShuttleLook : public SinglesMatchTest {
 protected:
  void SetUp() override {
    SinglesMatchTest::SetUp();
    Start(1);
    trail = engine.scenes().active()->FindAny(MatchDecorNames::kShuttleTrail)->GetComponent<ShuttleTrail>();
    ASSERT_NE(trail, nullptr);
  }
  void TearDown() override {
    Time::timeScale = 1.0f;
    SinglesMatchTest::TearDown();
  }
  ShuttleTrail* trail = nullptr;
};

TEST_F(ShuttleLook, TheModelIsDrawnLargerThanTheBody) {
  Object* model = match.shuttle->FindChild("ShuttleModel");
  ASSERT_NE(model, nullptr);
  EXPECT_GE(model->transform.localScale().x, 2.0f);
}

TEST_F(ShuttleLook, TheTrailFollowsAFastShuttleAndFadesAlongItsLength) {
  LiveShuttle({-3.0f, 3.0f, 0.0f}, {25.0f, 2.0f, 0.0f});
  engine.RunFrames(10);
  ASSERT_EQ(trail->shown(), trail->puffs.size()) << "a fast shuttle draws the whole trail";
  // Every puff behind the shuttle, each farther back, smaller and dimmer than the last.
  float lastX = ShuttleAt().x, lastScale = 1e9f, lastBrightness = 1e9f;
  for (const MeshRenderer* puff : trail->puffs) {
    const float x = puff->transform().position().x;
    EXPECT_LT(x, lastX);
    EXPECT_LT(puff->transform().localScale().x, lastScale);
    EXPECT_LT(puff->colour.r + puff->colour.g + puff->colour.b, lastBrightness);
    lastX = x;
    lastScale = puff->transform().localScale().x;
    lastBrightness = puff->colour.r + puff->colour.g + puff->colour.b;
  }

  // A pause holds it as it is.
  Time::timeScale = 0.0f;
  const glm::vec3 tail = trail->puffs.back()->transform().position();
  engine.RunFrames(20);
  EXPECT_EQ(trail->shown(), trail->puffs.size());
  EXPECT_EQ(trail->puffs.back()->transform().position(), tail);
  Time::timeScale = 1.0f;

  // Slow: it catches up with the shuttle and is gone.
  shuttleBody().SetVelocity({1.0f, 0.0f, 0.0f});
  engine.RunFrames(static_cast<int>(trail->puffs.size()) + 2);
  EXPECT_EQ(trail->shown(), 0u);

  // Fast again, then out of play: gone at once.
  shuttleBody().SetVelocity({25.0f, 2.0f, 0.0f});
  engine.RunFrames(5);
  EXPECT_GT(trail->shown(), 0u);
  match.shuttle->SetActive(false);
  engine.RunFrame();
  EXPECT_EQ(trail->shown(), 0u);
}

}  // namespace
