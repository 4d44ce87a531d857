/*
 * Checks object lookup in a scene, building objects from a template, and random draws. Lookup
 * works on a bare Scene, while the template test needs an Engine with a loaded scene, because it
 * reaches the scene through SceneManager::Active(). The random tests draw from one shared
 * generator through static calls, so each seeds it first.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"

using namespace rp;

TEST(SceneFind, ByNameAndTagSeesOnlyActiveObjects) {
  Scene scene(0, "s");
  Object& a = scene.CreateObject("Shuttle", "Shuttle");
  scene.CreateObject("In", "In");
  scene.CreateObject("In", "In");
  EXPECT_EQ(scene.Find("Shuttle"), &a);
  EXPECT_EQ(scene.FindAllWithTag("In").size(), 2u);
  a.SetActive(false);
  EXPECT_EQ(scene.Find("Shuttle"), nullptr);
  EXPECT_EQ(scene.FindWithTag("Shuttle"), nullptr);
  // Still found by name, so the two nullptrs above come from the object being inactive, not gone.
  EXPECT_EQ(scene.FindAny("Shuttle"), &a);
}

namespace {
struct Counter : Component {
  // Static, so one count covers all Counters and outlives a test; the test zeroes it before
  // instantiating.
  static inline int wakes = 0;
  void OnWake() override { ++wakes; }
};
}  // namespace

TEST(SceneTemplates, InstantiateBuildsAFreshWokenObjectEachTime) {
  Engine engine;
  engine.scenes().Register(0, "s", [](Scene&) {});
  engine.LoadSceneNow(0);
  Counter::wakes = 0;
  const Template ball = [](Scene& s) -> Object& {
    Object& o = s.CreateObject("Ball");
    o.AddComponent<Counter>();
    return o;
  };
  Object& first = SceneManager::Active()->Instantiate(ball);
  Object& second = SceneManager::Active()->Instantiate(ball);
  EXPECT_NE(&first, &second);
  EXPECT_EQ(Counter::wakes, 2);
}

TEST(RandomDraws, IntegerExcludesUpperFloatIncludesBoth) {
  Random::Seed(7);
  bool sawLow = false, sawTop = false;
  for (int i = 0; i < 5000; ++i) {
    const int n = Random::Range(0, 3);
    ASSERT_GE(n, 0);
    ASSERT_LT(n, 3);
    // The bounds are 8 float steps apart (2^-20 against a step of 2^-23), so rounding past the top
    // would soon show.
    const float f = Random::Range(1.0f, 1.0f + 1.0f / (1 << 20));
    ASSERT_GE(f, 1.0f);
    ASSERT_LE(f, 1.0f + 1.0f / (1 << 20));
    sawLow |= n == 0;
    sawTop |= n == 2;
  }
  EXPECT_TRUE(sawLow && sawTop);
  // An empty integer range gives its lower bound.
  EXPECT_EQ(Random::Range(5, 5), 5);
  // Reversed bounds are the same interval; a point interval gives the point.
  for (int i = 0; i < 1000; ++i) {
    const float f = Random::Range(2.0f, -2.0f);
    ASSERT_GE(f, -2.0f);
    ASSERT_LE(f, 2.0f);
  }
  EXPECT_EQ(Random::Range(0.25f, 0.25f), 0.25f);
}

TEST(RandomDraws, SameSeedSameSequence) {
  Random::Seed(99);
  const int a = Random::Range(0, 1000);
  const float b = Random::Range(0.0f, 1.0f);
  Random::Seed(99);
  EXPECT_EQ(Random::Range(0, 1000), a);
  EXPECT_EQ(Random::Range(0.0f, 1.0f), b);
}
