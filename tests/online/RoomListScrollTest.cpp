// The lobby's room list with more rooms than fit: it says how many there are and which show,
// and scrolls with the mouse wheel, a finger dragged over it and the keyboard's focus.
#include <gtest/gtest.h>

#include <cstdio>

#include "online/CustomMatchmakingLobbyController.h"
#include "online/OnlineMenuFixture.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollingStack.h"

namespace rp::test {
namespace {

class RoomListScroll : public OnlineMenuFixture {
 protected:
  ScrollingStack& list() { return *Find(N::kRoomsContainer).GetComponent<ScrollingStack>(); }
  std::vector<std::string> Shown() {
    std::vector<std::string> names;
    for (Object* b : Find(N::kRoomsContainer).children())
      if (!b->destroyed() && b->activeSelf()) names.push_back(b->FindChild("RoomName")->GetComponent<Text>()->text);
    return names;
  }
  glm::vec2 ListCentre() {
    UiNode node;
    EXPECT_TRUE(RectTransform::ResolveObject(Find(N::kRoomsContainer), node));
    return node.PixelCenter();
  }
  void Wheel(float lines) {
    const glm::vec2 at = ListCentre();
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = Sint32(at.x);
    e.motion.y = Sint32(at.y);
    pump->Dispatch(e);
    e = SDL_Event{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = Sint32(lines);
    pump->Dispatch(e);
    Frames(2);
  }
};

TEST_F(RoomListScroll, ManyRoomsScrollByWheelDragAndFocus) {
  for (int i = 1; i <= 12; ++i) {
    char name[8];
    std::snprintf(name, sizeof name, "R%02d", i);
    OtherInRoom(std::string("Owner ") + name, name, 2);
  }
  EnterLobby();
  ASSERT_TRUE(FramesUntil([&] { return ListedRooms().size() == 12; }));
  Frames(2);
  EXPECT_EQ(Shown().size(), kRoomsShown);
  EXPECT_EQ(Shown().front(), "R01");
  EXPECT_EQ(TextOf(N::kRoomsCaption), "ROOMS 1-7 OF 12 - SCROLL FOR MORE");

  // The wheel, turned toward the player twice, brings two more in; away, back.
  Wheel(-1);
  Wheel(-1);
  EXPECT_EQ(list().first(), 2u);
  EXPECT_EQ(Shown().front(), "R03");
  EXPECT_EQ(TextOf(N::kRoomsCaption), "ROOMS 3-9 OF 12 - SCROLL FOR MORE");
  for (int i = 0; i < 6; ++i) Wheel(1);
  EXPECT_EQ(list().first(), 0u) << "never above the first room";

  // A finger dragged up by three entries' height scrolls three down.
  const glm::vec2 from = ListCentre();
  UiNode node;
  RectTransform::ResolveObject(Find(N::kRoomsContainer), node);
  const float entry = list().step * node.pixelsPerUnit();
  events().PointerDown(1, from, true);
  for (int i = 1; i <= 6; ++i) {
    events().PointerMove(1, from - glm::vec2(0.0f, entry * 0.5f * float(i)), true);
  }
  events().PointerUp(1, from - glm::vec2(0.0f, entry * 3.0f), true);
  Frames(2);
  EXPECT_EQ(list().first(), 3u);
  EXPECT_EQ(Shown().front(), "R04");

  // The keyboard: down from the last shown entry to the end of the list.
  Object* last = nullptr;
  for (Object* b : Find(N::kRoomsContainer).children())
    if (b->activeSelf()) last = b;
  ASSERT_TRUE(events().SetSelected(last));
  for (int i = 0; i < 12; ++i) {
    Key(SDLK_DOWN);
    Frames(1);
  }
  ASSERT_NE(events().selectedObject(), nullptr);
  EXPECT_EQ(events().selectedObject()->FindChild("RoomName")->GetComponent<Text>()->text, "R12");
  EXPECT_EQ(Shown().back(), "R12");
  EXPECT_EQ(list().first(), 5u) << "the window stops at the end";
}

TEST_F(RoomListScroll, TheCaptionCountsRooms) {
  struct Case {
    std::size_t rooms, first;
    const char* caption;
  };
  const Case cases[] = {{0, 0, "NO ROOMS YET - MAKE ONE"},
                        {1, 0, "1 ROOM - PRESS ONE TO JOIN"},
                        {7, 0, "7 ROOMS - PRESS ONE TO JOIN"},
                        {9, 2, "ROOMS 3-9 OF 9 - SCROLL FOR MORE"}};
  for (const Case& c : cases)
    EXPECT_EQ(CustomMatchmakingLobbyController::RoomsCaption(c.rooms, c.first, kRoomsShown), c.caption) << c.rooms;
}

}  // namespace
}  // namespace rp::test
