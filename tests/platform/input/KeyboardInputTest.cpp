// The keyboard layouts, fed with synthetic key events through the event pump.
#include <gtest/gtest.h>

#include "InputRig.h"
#include "platform/core/DataPath.h"
#include "platform/input/sdl/DeviceInput.h"

using namespace rp;
using namespace rp::test;

namespace {

struct LayoutCase {
  const char* name;
  std::vector<SDL_Scancode> keys;
  int player;
  float horizontal, vertical;
  bool clear, drive, drop, jump;
};

const LayoutCase kLayouts[] = {
    {"W is up", {SDL_SCANCODE_W}, 0, 0, 1, false, false, false, false},
    {"S is down", {SDL_SCANCODE_S}, 0, 0, -1, false, false, false, false},
    // "Move Horizontal" grows toward the picture's left, so the left keys push it positive.
    {"A is left", {SDL_SCANCODE_A}, 0, 1, 0, false, false, false, false},
    {"D is right", {SDL_SCANCODE_D}, 0, -1, 0, false, false, false, false},
    {"A and D cancel", {SDL_SCANCODE_A, SDL_SCANCODE_D}, 0, 0, 0, false, false, false, false},
    {"W and D diagonal", {SDL_SCANCODE_W, SDL_SCANCODE_D}, 0, -1, 1, false, false, false, false},
    {"J K L Space", {SDL_SCANCODE_J, SDL_SCANCODE_K, SDL_SCANCODE_L, SDL_SCANCODE_SPACE}, 0, 0, 0, true, true,
     true, true},
    {"arrows", {SDL_SCANCODE_UP, SDL_SCANCODE_LEFT}, 1, 1, 1, false, false, false, false},
    {"Down and Right", {SDL_SCANCODE_DOWN, SDL_SCANCODE_RIGHT}, 1, -1, -1, false, false, false, false},
    {"keypad 1 2 3 0", {SDL_SCANCODE_KP_1, SDL_SCANCODE_KP_2, SDL_SCANCODE_KP_3, SDL_SCANCODE_KP_0}, 1, 0, 0,
     true, true, true, true},
    {"Delete End PageDown Right Ctrl",
     {SDL_SCANCODE_DELETE, SDL_SCANCODE_END, SDL_SCANCODE_PAGEDOWN, SDL_SCANCODE_RCTRL}, 1, 0, 0, true, true,
     true, true},
};

TEST(KeyboardInput, EachLayoutDrivesOnlyItsOwnPlayer) {
  for (const LayoutCase& c : kLayouts) {
    SCOPED_TRACE(c.name);
    InputRig rig;
    rig.input.LoadBindings(DataPath("input.toml"), {});
    for (SDL_Scancode key : c.keys) rig.pump.Dispatch(KeyEvent(true, key));
    rig.engine.RunFrame();
    for (int p = 0; p < kInputPlayers; ++p) {
      const bool me = p == c.player;
      const FrameReading& r = rig.last(p);
      EXPECT_FLOAT_EQ(r.horizontal, me ? c.horizontal : 0.0f) << "player " << p;
      EXPECT_FLOAT_EQ(r.vertical, me ? c.vertical : 0.0f) << "player " << p;
      EXPECT_EQ(r.clearDown, me && c.clear) << "player " << p;
      EXPECT_EQ(r.driveDown, me && c.drive) << "player " << p;
      EXPECT_EQ(r.dropDown, me && c.drop) << "player " << p;
      EXPECT_EQ(r.jumpHeld, me && c.jump) << "player " << p;
    }
    for (SDL_Scancode key : c.keys) rig.pump.Dispatch(KeyEvent(false, key));
    rig.engine.RunFrame();
    EXPECT_FLOAT_EQ(rig.last(c.player).horizontal, 0.0f);
    EXPECT_FLOAT_EQ(rig.last(c.player).vertical, 0.0f);
    EXPECT_FALSE(rig.last(c.player).jumpHeld);
  }
}

TEST(KeyboardInput, LosingFocusReleasesHeldKeys) {
  // The key-up of a key let go in another window never arrives; without this the player
  // would run and jump on by itself.
  InputRig rig;
  rig.pump.Dispatch(KeyEvent(true, SDL_SCANCODE_D));
  rig.pump.Dispatch(KeyEvent(true, SDL_SCANCODE_SPACE));
  rig.engine.RunFrame();
  ASSERT_TRUE(rig.last().jumpHeld);
  rig.pump.Dispatch(FocusEvent(false));
  rig.engine.RunFrame();
  EXPECT_FALSE(rig.last().jumpHeld);
  EXPECT_FLOAT_EQ(rig.last().horizontal, 0.0f);
  // Pressing again after focus returns is a fresh press.
  rig.pump.Dispatch(FocusEvent(true));
  rig.pump.Dispatch(KeyEvent(true, SDL_SCANCODE_SPACE));
  rig.engine.RunFrame();
  EXPECT_TRUE(rig.last().jumpDown);
}

TEST(KeyboardInput, OutOfRangeScancodesAreIgnored) {
  InputRig rig;
  rig.pump.Dispatch(KeyEvent(true, static_cast<SDL_Scancode>(SDL_NUM_SCANCODES + 5)));
  rig.engine.RunFrame();
  EXPECT_FALSE(KeyboardOf(rig.input).IsDown(static_cast<SDL_Scancode>(SDL_NUM_SCANCODES + 5)))
      << "a key event past the keyboard's codes is not a mouse button either";
  SDL_Event mouse{};
  mouse.type = SDL_MOUSEBUTTONDOWN;
  mouse.button.button = 9;  // no such button
  rig.pump.Dispatch(mouse);
  rig.engine.RunFrame();
  for (KeyCode k = kFirstMouseKey; k <= kKeyCodeEnd; ++k) EXPECT_FALSE(KeyboardOf(rig.input).IsDown(k)) << k;
  for (int p = 0; p < kInputPlayers; ++p) EXPECT_FALSE(rig.last(p).clearDown);
}

}  // namespace

namespace {

TEST(KeyboardInput, AnInputSystemMadeBeforeThePumpStillHearsIt) {
  Engine engine;
  auto& input = engine.AddSubsystem(std::make_unique<InputSystem>());
  auto& pump = engine.AddSubsystem(std::make_unique<EventPump>());
  engine.RunFrame();
  pump.Dispatch(KeyEvent(true, SDL_SCANCODE_SPACE));
  engine.RunFrame();
  EXPECT_TRUE(input.Button(0, Action::Jump));
}

TEST(KeyboardInput, ThePumpOutlivingTheInputSystemIsHarmless) {
  EventPump pump;
  {
    Engine engine;
    pump.Connect(engine.AddSubsystem(std::make_unique<InputSystem>()));
    engine.RunFrame();
  }
  int heard = 0;
  pump.AddListener([&](const SDL_Event&) { ++heard; });
  // The freed system's listener must stay quiet (ASan reports it otherwise) and must not
  // stop the event reaching the listeners after it.
  pump.Dispatch(KeyEvent(true, SDL_SCANCODE_SPACE));
  EXPECT_EQ(heard, 1);
}

}  // namespace

namespace {

TEST(KeyboardInput, KeysFromSdlsOwnQueueArriveThroughThePump) {
  // The windowed path: SDL video up (the dummy driver needs no display), events polled by
  // the pump rather than handed to Dispatch.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  {
    InputRig rig;
    SDL_Event down = KeyEvent(true, SDL_SCANCODE_K);
    SDL_Event up = KeyEvent(false, SDL_SCANCODE_K);
    ASSERT_EQ(SDL_PushEvent(&down), 1) << SDL_GetError();
    ASSERT_EQ(SDL_PushEvent(&up), 1) << SDL_GetError();
    rig.engine.RunFrame();
    EXPECT_TRUE(rig.last().driveDown);
    rig.engine.RunFrame();
    EXPECT_FALSE(rig.last().driveDown);
  }
  SDL_Quit();
}

}  // namespace
