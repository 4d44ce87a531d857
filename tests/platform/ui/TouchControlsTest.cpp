/*
 * Sends made-up SDL finger, mouse and window events at an on-screen stick and button and checks
 * what the game would read from them. Each event goes through the pump to the UI, whose controls
 * write into the shared TouchInputState, and the tests read sticks, axes, holds and press counts
 * back per player. Press counts are compared as absolute numbers, so each fixture test relies on
 * starting from zero. The final test adds the input system and reads the result through Input
 * instead.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/TouchButton.h"
#include "platform/ui/TouchInputState.h"
#include "platform/ui/TouchJoystick.h"
#include "UiFixture.h"

using namespace rp;
using rp::test::UiFixture;

namespace {

// The one-person phone layout: a stick at the bottom left, a jump button at the bottom right.
class PhoneControls : public UiFixture {
 protected:
  // The base constructor has already loaded the empty scene, so objects can be created here. On
  // the 1280x720 canvas the stick covers 80 to 320 both ways around (200, 200). The button is
  // anchored at the right edge, so its centre is 1280 - 150 = 1130 across and 150 up, the point
  // the tests touch.
  PhoneControls() {
    Object& canvas = MakeCanvas();
    stickObject = &MakeElement(canvas, "p1SPJoystick", {0, 0}, {0.5f, 0.5f}, {200, 200}, {240, 240});
    stick = &stickObject->AddComponent<TouchJoystick>();
    stick->player = 0;
    stick->deadZone = 0.1f;  // radius 120 (half the side)
    Object& jumpObject = MakeElement(canvas, "jump", {1, 0}, {0.5f, 0.5f}, {-150, 150}, {120, 120});
    jump = &jumpObject.AddComponent<TouchButton>();
    jump->action = "Jump";
    jump->label = "JUMP";
  }
  // The controls write to this same instance, so the tests need no input system to see their
  // effect.
  TouchInputState& touch() { return TouchInputState::instance(); }

  // The scene owns the objects behind these pointers; they stay valid because no test on this
  // fixture loads another scene.
  Object* stickObject = nullptr;
  TouchJoystick* stick = nullptr;
  TouchButton* jump = nullptr;
};

// The name field is needed by CaseName, which builds the test's name from it.
struct DragCase {
  const char* name;
  glm::vec2 offset;  // from the stick's centre, reference units, screen axes (y up)
  // For example, 60 units left is 0.5 of the radius, so (0.5 - 0.1) / 0.9 = 0.4444. The offset
  // (10, -5) is 11.2 units long, less than the dead zone's 12, so it gives zero.
  glm::vec2 expected;
};

// Value = direction * (distance / 120 - 0.1) / 0.9, at most 1 at the rim.
const DragCase kDrags[] = {
    {"full right", {120, 0}, {1, 0}},
    {"far beyond the rim up", {0, 400}, {0, 1}},
    {"half left", {-60, 0}, {-0.4444444f, 0}},
    {"inside the dead zone", {10, -5}, {0, 0}},
    {"down-right diagonal at the rim", {84.852814f, -84.852814f}, {0.70710678f, -0.70710678f}},
    {"three quarters down", {0, -90}, {0, -0.7222222f}},
};

class JoystickDrag : public PhoneControls, public ::testing::WithParamInterface<DragCase> {};

// The finger lands on the centre and is then dragged, because the drag must begin on the stick to
// count even where it ends far outside it. The same finger id ties the three events together.
TEST_P(JoystickDrag, GivesTheExpectedAxes) {
  const DragCase& c = GetParam();
  Finger(SDL_FINGERDOWN, 7, Px({200, 200}));
  Finger(SDL_FINGERMOTION, 7, Px(glm::vec2(200, 200) + c.offset));
  EXPECT_NEAR(touch().stick(0).x, c.expected.x, 1e-4f) << c.name;
  EXPECT_NEAR(touch().Axis(0, "Move Horizontal"), -c.expected.x, 1e-4f) << c.name << ": the action grows to the left";
  EXPECT_NEAR(touch().Axis(0, "Move Vertical"), c.expected.y, 1e-4f) << c.name;
  Finger(SDL_FINGERUP, 7, Px(glm::vec2(200, 200) + c.offset));
  EXPECT_EQ(touch().stick(0), glm::vec2(0.0f)) << "letting go centres the stick";
}

// gtest refuses spaces and dashes in names, so "full right" becomes FullRight_0; the index keeps
// names unique.
INSTANTIATE_TEST_SUITE_P(Cases, JoystickDrag, ::testing::ValuesIn(kDrags), rp::test::CaseName());

// Finger ids keep the two touches apart: finger 1 steers while finger 2 presses and lifts.
TEST_F(PhoneControls, StickAndButtonWorkWithTwoFingersAtOnce) {
  Finger(SDL_FINGERDOWN, 1, Px({200, 200}));
  Finger(SDL_FINGERMOTION, 1, Px({320, 200}));
  Finger(SDL_FINGERDOWN, 2, Px({1130, 150}));
  EXPECT_TRUE(touch().Held(0, "Jump"));
  EXPECT_EQ(touch().PressCount(0, "Jump"), 1u);
  EXPECT_FLOAT_EQ(touch().Axis(0, "Move Horizontal"), -1.0f);
  // A finger that slides off the stick keeps steering it.
  Finger(SDL_FINGERMOTION, 1, Px({700, 200}));
  // 700 is 500 units right of the centre, but the value stays at the limit it reached at 320.
  EXPECT_FLOAT_EQ(touch().Axis(0, "Move Horizontal"), -1.0f);
  Finger(SDL_FINGERUP, 2, Px({1130, 150}));
  EXPECT_FALSE(touch().Held(0, "Jump"));
  EXPECT_FLOAT_EQ(touch().Axis(0, "Move Horizontal"), -1.0f) << "the button's finger does not move the stick";
}

// The pointer moves 120 units up, exactly the radius, so the axis reaches 1. Px turns canvas
// heights into SDL's downward ones.
TEST_F(PhoneControls, MouseDragsTheStickToo) {
  MouseMove(Px({200, 200}));
  MouseButton(Px({200, 200}), true);
  MouseMove(Px({200, 320}));
  EXPECT_FLOAT_EQ(touch().Axis(0, "Move Vertical"), 1.0f);
  MouseButton(Px({200, 320}), false);
  EXPECT_FLOAT_EQ(touch().Axis(0, "Move Vertical"), 0.0f);
}

// Hiding has to let go by itself, since the fingers are still down and their later events must no
// longer steer or press anything.
TEST_F(PhoneControls, HidingReleasesAndHiddenControlsTakeNoTouch) {
  Finger(SDL_FINGERDOWN, 1, Px({200, 200}));
  Finger(SDL_FINGERMOTION, 1, Px({320, 200}));
  Finger(SDL_FINGERDOWN, 2, Px({1130, 150}));
  stickObject->SetActive(false);
  jump->object().SetActive(false);
  EXPECT_EQ(touch().stick(0), glm::vec2(0.0f));
  EXPECT_FALSE(touch().Held(0, "Jump"));
  // The stick had hold of this finger before it was hidden; if it still followed it, this point
  // would read as full left.
  Finger(SDL_FINGERMOTION, 1, Px({80, 200}));
  EXPECT_EQ(touch().stick(0), glm::vec2(0.0f));
  Finger(SDL_FINGERUP, 1, Px({80, 200}));
  Finger(SDL_FINGERUP, 2, Px({1130, 150}));
  Finger(SDL_FINGERDOWN, 3, Px({1130, 150}));
  // The one press is from before hiding; finger 3 on the hidden button adds none.
  EXPECT_EQ(touch().PressCount(0, "Jump"), 1u);
}

// Held alone would miss a tap that starts and ends between two reads, so presses are counted as
// well. Using finger id 4 again must still count as a new press.
TEST_F(PhoneControls, QuickTapStillCountsAsAPress) {
  Finger(SDL_FINGERDOWN, 4, Px({1130, 150}));
  Finger(SDL_FINGERUP, 4, Px({1130, 150}));
  Finger(SDL_FINGERDOWN, 4, Px({1130, 150}));
  Finger(SDL_FINGERUP, 4, Px({1130, 150}));
  EXPECT_EQ(touch().PressCount(0, "Jump"), 2u);
  EXPECT_FALSE(touch().Held(0, "Jump"));
}

// No finger-up is sent here, so the focus event alone has to clear the stick and the button.
TEST_F(PhoneControls, LosingWindowFocusLetsGoOfEverything) {
  Finger(SDL_FINGERDOWN, 1, Px({200, 200}));
  Finger(SDL_FINGERMOTION, 1, Px({320, 200}));
  Finger(SDL_FINGERDOWN, 2, Px({1130, 150}));
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  pump->Dispatch(e);
  EXPECT_EQ(touch().stick(0), glm::vec2(0.0f));
  EXPECT_FALSE(touch().Held(0, "Jump"));
}

TEST_F(PhoneControls, TurnedStickSteersInItsOwnFrame) {
  // The two-person layout turns a player's controls toward the device's edge.
  stickObject->GetComponent<RectTransform>()->SetRotation(90.0f);
  // Changed after the component was added, so the stick must use the player set when the touch
  // comes, and leave player 0 alone.
  stick->player = 1;
  Finger(SDL_FINGERDOWN, 1, Px({200, 200}));
  // A quarter turn counterclockwise points the stick's up at screen left, so the drag of (-120, 0)
  // becomes (0, 120) in its own frame, full up.
  Finger(SDL_FINGERMOTION, 1, Px({80, 200}));  // screen left is the stick's own up
  EXPECT_NEAR(touch().Axis(1, "Move Vertical"), 1.0f, 1e-5f);
  EXPECT_NEAR(touch().Axis(1, "Move Horizontal"), 0.0f, 1e-5f);
  EXPECT_EQ(touch().stick(0), glm::vec2(0.0f));
}

TEST_F(PhoneControls, TouchOnAMenuButtonClicksIt) {
  Object& canvas = *scene().FindAny("Canvas");
  int clicks = 0;
  // The button spans 540 to 740 across and 650 to 710 up, clear of both touch controls.
  MakeButton(canvas, "pause", {640, 680}, &clicks);
  Finger(SDL_FINGERDOWN, 9, Px({640, 680}));
  Finger(SDL_FINGERUP, 9, Px({640, 680}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(PhoneControls, SdlCopiesOfTouchesAreNotCountedTwice) {
  // SDL also reports a touch as a mouse press from its touch mouse, and a mouse press as a
  // touch on its mouse touch device; each press must count once.
  Finger(SDL_FINGERDOWN, 1, Px({1130, 150}));
  // Built by hand because the MouseButton helper leaves the device id at zero, which marks a real
  // mouse.
  SDL_Event m{};
  m.type = SDL_MOUSEBUTTONDOWN;
  m.button.which = SDL_TOUCH_MOUSEID;
  m.button.button = SDL_BUTTON_LEFT;
  m.button.x = 1130;
  m.button.y = 720 - 150;
  pump->Dispatch(m);
  EXPECT_EQ(touch().PressCount(0, "Jump"), 1u);
  Finger(SDL_FINGERUP, 1, Px({1130, 150}));
  // No mouse-up follows for the copy, so a copy that had been counted would still hold the button
  // here.
  EXPECT_FALSE(touch().Held(0, "Jump"));

  // Now the other way round: a real mouse press followed by its touch copy. The count goes from 1
  // to 2, not 3.
  MouseButton(Px({1130, 150}), true);
  SDL_Event f{};
  f.type = SDL_FINGERDOWN;
  f.tfinger.touchId = SDL_MOUSE_TOUCHID;
  f.tfinger.fingerId = 0;
  // Finger positions are fractions of the window, with y downwards, so this is the same point as
  // the mouse press.
  f.tfinger.x = 1130.0f / 1280.0f;
  f.tfinger.y = (720.0f - 150.0f) / 720.0f;
  pump->Dispatch(f);
  EXPECT_EQ(touch().PressCount(0, "Jump"), 2u);
  MouseButton(Px({1130, 150}), false);
  EXPECT_FALSE(touch().Held(0, "Jump"));
}

TEST(TouchInputState, UnknownNamesAndPlayersAreHarmless) {
  // A separate object, so nothing here reaches the shared instance.
  TouchInputState state;
  state.Press(0, "Smash");
  state.Press(7, "Jump");
  state.SetStick(-1, {1, 1});
  EXPECT_FALSE(state.Held(0, "Smash"));
  EXPECT_EQ(state.Axis(0, "Move Sideways"), 0.0f);
  state.SetStick(2, {3, -3});
  // Each axis is limited on its own: (3, -3) becomes (1, -1), not a vector of length 1.
  EXPECT_EQ(state.stick(2), glm::vec2(1, -1));
  state.Press(2, "Drop");
  state.Press(2, "Drop");  // two buttons for one action
  state.Release(2, "Drop");
  EXPECT_TRUE(state.Held(2, "Drop"));
  state.Release(2, "Drop");
  // One release more than there were presses. It must not be owed to the next press, which has to
  // hold the action again.
  state.Release(2, "Drop");
  EXPECT_FALSE(state.Held(2, "Drop"));
  state.Press(2, "Drop");
  EXPECT_TRUE(state.Held(2, "Drop"));
}

}  // namespace

namespace {

// The whole path a phone player takes: finger events through the pump, the on-screen
// controls, the touch source, the input system, the named actions game code reads.
TEST(TouchThroughInput, StickAndButtonsReachTheNamedActions) {
  Engine engine;
  auto& pump = engine.AddSubsystem(std::make_unique<EventPump>());
  engine.AddSubsystem(std::make_unique<InputSystem>());
  engine.AddSubsystem(std::make_unique<UiSystem>());
  engine.scenes().Register(0, "match", [](Scene& s) {
    Object& canvas = s.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    Object& stick = s.CreateObject("stick", "Untagged", &canvas);
    auto& rt = stick.AddComponent<RectTransform>();
    rt.SetAnchor({0, 0});
    rt.anchoredPosition = {200, 200};
    rt.sizeDelta = {240, 240};
    // Both controls belong to player 1, so player 0's axis can show that nothing leaks across.
    stick.AddComponent<TouchJoystick>().player = 1;
    Object& drop = s.CreateObject("drop", "Untagged", &canvas);
    auto& dr = drop.AddComponent<RectTransform>();
    dr.SetAnchor({0, 0});
    dr.anchoredPosition = {1100, 150};
    dr.sizeDelta = {120, 120};
    auto& button = drop.AddComponent<TouchButton>();
    button.player = 1;
    button.action = "Drop";
  });
  engine.LoadSceneNow(0);
  auto finger = [&](Uint32 type, SDL_FingerID id, glm::vec2 canvasPoint) {
    SDL_Event e{};
    e.type = type;
    // Any id but SDL_MOUSE_TOUCHID will do; that one would mark the event as a copy of a mouse
    // press.
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = canvasPoint.x / 1280.0f;
    e.tfinger.y = (720.0f - canvasPoint.y) / 720.0f;
    pump.Dispatch(e);
  };
  engine.RunFrame();  // the UI finds the input system and adds its source

  finger(SDL_FINGERDOWN, 1, {200, 200});
  finger(SDL_FINGERMOTION, 1, {320, 200});
  finger(SDL_FINGERDOWN, 2, {1100, 150});
  finger(SDL_FINGERUP, 2, {1100, 150});  // a tap within one frame
  engine.RunFrame();
  EXPECT_FLOAT_EQ(Input::GetAxis(1, "Move Horizontal"), -1.0f) << "a drag to the right is a step to the right";
  EXPECT_FLOAT_EQ(Input::GetAxis(0, "Move Horizontal"), 0.0f);
  // The finger is already up when the frame runs, so only the counted press can make this true.
  EXPECT_TRUE(Input::GetButtonDown(1, "Drop"));
  engine.RunFrame();
  EXPECT_FALSE(Input::GetButtonDown(1, "Drop")) << "one press, one frame";
  finger(SDL_FINGERUP, 1, {320, 200});
  engine.RunFrame();
  EXPECT_FLOAT_EQ(Input::GetAxis(1, "Move Horizontal"), 0.0f);
}

}  // namespace
