// Listeners bound to an owner: called while it lives, never after, and dropped from the list
// once it has gone, so a scene that comes and goes leaves nothing behind in an event that
// outlives it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/ui/UiEvent.h"

using namespace rp;

namespace {

TEST(UiEvent, AnOwnedListenerGoesWithItsOwner) {
  UiEvent<int> event;
  std::vector<int> heard;
  event.AddListener([&heard](int v) { heard.push_back(v); });  // for the event's whole life
  auto owner = std::make_shared<int>(0);
  event.AddListener(owner, [&heard](int v) { heard.push_back(10 * v); });
  event.Invoke(1);
  EXPECT_EQ(heard, (std::vector<int>{1, 10}));

  owner.reset();
  event.Invoke(2);
  EXPECT_EQ(heard, (std::vector<int>{1, 10, 2}));
  // Scenes coming and going: each adds one for its own owner, and the list does not grow.
  for (int scene = 0; scene < 5; ++scene) {
    auto sceneOwner = std::make_shared<int>(scene);
    event.AddListener(sceneOwner, [](int) {});
    EXPECT_EQ(event.listenerCount(), 2u);
  }
}

TEST(UiEvent, AListenerThatEndsAnotherOwnerStopsItInTheSameCall) {
  UiEvent<> event;
  auto first = std::make_shared<int>(1);
  auto second = std::make_shared<int>(2);
  int secondCalls = 0;
  event.AddListener(first, [&second] { second.reset(); });  // e.g. a click that unloads the scene
  event.AddListener(second, [&secondCalls] { ++secondCalls; });
  event.Invoke();
  EXPECT_EQ(secondCalls, 0);
}

}  // namespace
