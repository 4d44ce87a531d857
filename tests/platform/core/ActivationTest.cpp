#include <gtest/gtest.h>

#include "platform/core/Engine.h"

using namespace rp;

namespace {
struct Plain : Component {
  int enables = 0;
  void OnEnable() override { ++enables; }
};

// Adds a helper component to its own object when it wakes, as a character controller adds
// its body.
struct AddsOnWake : Component {
  Plain* added = nullptr;
  void OnWake() override { added = &object().AddComponent<Plain>(); }
};
}  // namespace

// An object built inactive wakes when it is switched on; a wake that adds a component to the
// object must not upset the activation pass that is walking the object's components.
TEST(Activation, WakeThatAddsAComponentDuringActivation) {
  Engine engine;
  Object* object = nullptr;
  engine.scenes().Register(0, "activation", [&](Scene& s) {
    object = &s.CreateObject("o");
    // Four components fill the vector's capacity, so one more moves its storage.
    for (int i = 0; i < 3; ++i) object->AddComponent<Plain>();
    object->AddComponent<AddsOnWake>();
    object->SetActive(false);
  });
  engine.LoadSceneNow(0);
  object->SetActive(true);
  auto* adder = object->GetComponent<AddsOnWake>();
  ASSERT_NE(adder->added, nullptr);
  EXPECT_EQ(adder->added->enables, 1);
  EXPECT_EQ(object->GetComponents<Plain>().size(), 4u);
  for (Plain* p : object->GetComponents<Plain>()) EXPECT_EQ(p->enables, 1);
}
