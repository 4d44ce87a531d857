// Game controllers through SDL's virtual joysticks: no display and no real device needed.
#include <deque>

#include <gtest/gtest.h>

#include "InputRig.h"
#include "platform/input/sdl/DeviceInput.h"

using namespace rp;
using namespace rp::test;

namespace {

// A virtual controller the test can press and push.
struct VirtualPad {
  // The instance id stays with the device for as long as it is attached, while device indices
  // shift as others come and go. This is why players are looked up by id.
  SDL_JoystickID id = -1;
  SDL_Joystick* handle = nullptr;

  // The index from SDL is used at once to get the lasting id and is then dropped. The checks are
  // EXPECT, not ASSERT, because a function that returns a value cannot use gtest's fatal
  // assertions.
  static VirtualPad Attach() {
    VirtualPad pad;
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    EXPECT_GE(index, 0) << SDL_GetError();
    pad.id = SDL_JoystickGetDeviceInstanceID(index);
    pad.handle = SDL_JoystickOpen(index);
    EXPECT_NE(pad.handle, nullptr) << SDL_GetError();
    return pad;
  }

  // SDL detaches by device index, which may have changed since Attach(), so the current one is
  // searched for by instance id. The null handle tells TearDown that this pad is already dealt
  // with.
  void Detach() {
    SDL_JoystickClose(handle);
    handle = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
  }

  // SDL only stores the new state here and reports it at its next joystick update, so a press
  // becomes visible when the next frame runs.
  void Button(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(handle, button, down ? SDL_PRESSED : SDL_RELEASED);
  }
  // −1..1 of full travel.
  void Axis(SDL_GameControllerAxis axis, float value) {
    // Scaling by 32767 keeps both ends inside Sint16: 1 gives 32767 and -1 gives -32767. Fractions
    // are cut off, so 0.8 gives 26213.
    SDL_JoystickSetVirtualAxis(handle, axis, static_cast<Sint16>(value * 32767.0f));
  }
};

class Gamepads : public ::testing::Test {
 protected:
  void SetUp() override {
    // The hints are set before SDL_Init because SDL reads them while its drivers start. The dummy
    // driver needs no display.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    // With no focused window SDL would drop controller input otherwise.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
    ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    // A skip in SetUp leaves out the test body, but TearDown still runs, at that point with no rig
    // and no pads.
    if (SDL_NumJoysticks() > 0) GTEST_SKIP() << "a real joystick is attached; the player order would differ";
    rig = std::make_unique<InputRig>();
  }
  void TearDown() override {
    // The input system goes first, while SDL is still running, and the pads follow before
    // SDL_Quit. Pads with a null handle were detached, or freed with SDL, by the test itself.
    rig.reset();
    for (auto& pad : pads)
      if (pad.handle) pad.Detach();
    SDL_Quit();
  }

  VirtualPad& Attach() {
    pads.push_back(VirtualPad::Attach());
    return pads.back();
  }
  // Gives -1 for a pad that holds no player, whether it is waiting for one or gone.
  int PlayerOf(const VirtualPad& pad) const { return GamepadsOf(rig->input).PlayerOfPad(pad.id); }

  std::unique_ptr<InputRig> rig;
  std::deque<VirtualPad> pads;  // a deque, as tests keep references across Attach()
};

TEST_F(Gamepads, JoinInConnectionOrderAndHotPlugTakesTheLowestFreePlayer) {
  VirtualPad& first = Attach();
  VirtualPad& second = Attach();
  rig->engine.RunFrame();
  EXPECT_EQ(PlayerOf(first), 0);
  EXPECT_EQ(PlayerOf(second), 1);

  VirtualPad& third = Attach();
  rig->engine.RunFrame();
  EXPECT_EQ(PlayerOf(third), 2);

  first.Detach();
  rig->engine.RunFrame();
  EXPECT_EQ(PlayerOf(first), -1);
  EXPECT_EQ(PlayerOf(second), 1);  // the others keep their players
  EXPECT_EQ(PlayerOf(third), 2);

  VirtualPad& fourth = Attach();
  rig->engine.RunFrame();
  EXPECT_EQ(PlayerOf(fourth), 0);  // the freed player, not the next number

  // Players 0, 1 and 2 are held by the fourth, second and third pad, so only player 3 is left for
  // these two.
  VirtualPad& fifth = Attach();
  VirtualPad& sixth = Attach();
  rig->engine.RunFrame();
  EXPECT_EQ(PlayerOf(fifth), 3);
  EXPECT_EQ(PlayerOf(sixth), -1);  // four play, the sixth waits ...
  second.Detach();
  rig->engine.RunFrame();
  EXPECT_EQ(PlayerOf(sixth), 1);  // ... and takes the first player freed
  // Six pads were attached and two detached. The remaining four hold players 2, 0, 3 and 1, in the
  // order they were attached.
  EXPECT_EQ(GamepadsOf(rig->input).pads().size(), 4u);
}

TEST_F(Gamepads, ButtonsReachTheActionsOfTheirOwnPlayer) {
  VirtualPad& first = Attach();
  VirtualPad& second = Attach();
  rig->engine.RunFrame();

  second.Button(SDL_CONTROLLER_BUTTON_X, true);  // Drop
  second.Button(SDL_CONTROLLER_BUTTON_A, true);  // Jump
  rig->engine.RunFrame();
  EXPECT_TRUE(rig->last(1).dropDown);
  EXPECT_TRUE(rig->last(1).jumpHeld);
  EXPECT_FALSE(rig->last(0).dropDown);
  EXPECT_FALSE(rig->last(0).jumpHeld);
  rig->engine.RunFrame();
  EXPECT_FALSE(rig->last(1).dropDown);  // pressed in one frame only
  EXPECT_TRUE(rig->last(1).dropHeld);
  second.Button(SDL_CONTROLLER_BUTTON_X, false);
  second.Button(SDL_CONTROLLER_BUTTON_A, false);
  rig->engine.RunFrame();
  EXPECT_FALSE(rig->last(1).dropHeld);
  EXPECT_FALSE(rig->last(1).jumpHeld);

  // A press and release before the next frame still counts once.
  first.Button(SDL_CONTROLLER_BUTTON_Y, true);
  // Makes SDL take in the press before the release is stored. Without this the release would
  // overwrite the press, and SDL would see no change at all.
  SDL_JoystickUpdate();
  first.Button(SDL_CONTROLLER_BUTTON_Y, false);
  rig->engine.RunFrame();
  EXPECT_TRUE(rig->last(0).clearDown);
  // The button is already up when the frame samples it, so only the pressed edge is left to
  // report.
  EXPECT_FALSE(rig->last(0).clearHeld);
  rig->engine.RunFrame();
  EXPECT_FALSE(rig->last(0).clearDown);
}

TEST_F(Gamepads, SticksHaveARoundDeadZoneAndUpIsPositive) {
  VirtualPad& pad = Attach();
  rig->engine.RunFrame();
  ASSERT_EQ(PlayerOf(pad), 0);
  const float deadZone = rig->input.bindings().deadZone;
  struct Case {
    const char* name;
    float x, y;  // stick deflection, SDL's y grows downward
    float horizontal, vertical;
  };
  // The travel beyond the dead zone is stretched to 0..1, so the value does not jump at the edge.
  // With a dead zone of 0.2, a push of 0.6 would give (0.6 - 0.2) / (1 - 0.2) = 0.5.
  const float half = (0.6f - deadZone) / (1.0f - deadZone);
  // The dead zone is measured on the stick's length, not per axis. The diagonal case has length
  // 0.6 * sqrt(2) = 0.85 dead zones and reads as centred. The down-left case has length 1 (0.36 +
  // 0.64), so rescaling leaves its two parts as they are apart from their signs.
  const Case cases[] = {
      {"centred", 0, 0, 0, 0},
      {"inside the dead zone", deadZone * 0.9f, 0, 0, 0},
      {"diagonal inside the dead zone", deadZone * 0.6f, -deadZone * 0.6f, 0, 0},
      // "Move Horizontal" grows toward the picture's left: the stick's x is inverted.
      {"full right", 1, 0, -1, 0},
      {"full up", 0, -1, 0, 1},
      {"full down left", -0.6f, 0.8f, 0.6f, -0.8f},
      {"part way right, rescaled past the dead zone", 0.6f, 0, -half, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, c.x);
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, c.y);
    rig->engine.RunFrame();
    // The tolerance covers the rounding to whole axis steps when the deflection is turned into a
    // Sint16.
    EXPECT_NEAR(rig->last().horizontal, c.horizontal, 1e-3);
    EXPECT_NEAR(rig->last().vertical, c.vertical, 1e-3);
  }
  // The d-pad is a digital stick.
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
  // With the stick centred, only the d-pad can cause the readings. Left gives +1 because the
  // horizontal axis grows to the left, and the two directions together each keep their full 1
  // instead of being shortened to a unit diagonal.
  pad.Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  pad.Button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
  rig->engine.RunFrame();
  EXPECT_FLOAT_EQ(rig->last().horizontal, 1.0f);
  EXPECT_FLOAT_EQ(rig->last().vertical, 1.0f);
}

TEST_F(Gamepads, UserBindingsApplyToControllersToo) {
  InputBindings b = InputBindings::BuiltIn();
  // The leading true marks the code as an axis, so the trigger acts as a button. Assigning the
  // whole list also removes the buttons bound before.
  b.of(0, Action::Clear).padButtons = {PadButton{true, SDL_CONTROLLER_AXIS_TRIGGERRIGHT}};
  b.of(0, Action::MoveHorizontal).padAxis = SDL_CONTROLLER_AXIS_RIGHTX;
  rig->input.SetBindings(b);
  VirtualPad& pad = Attach();
  rig->engine.RunFrame();
  // The built-in inputs, Y and the left stick, are used first and must do nothing, which shows
  // that the new bindings replace the old ones and are not added to them.
  pad.Button(SDL_CONTROLLER_BUTTON_Y, true);
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 1);
  rig->engine.RunFrame();
  EXPECT_FALSE(rig->last().clearHeld);
  EXPECT_FLOAT_EQ(rig->last().horizontal, 0.0f);
  pad.Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.8f);
  pad.Axis(SDL_CONTROLLER_AXIS_RIGHTX, -1);
  rig->engine.RunFrame();
  EXPECT_TRUE(rig->last().clearDown);
  EXPECT_FLOAT_EQ(rig->last().horizontal, 1.0f) << "the other stick, inverted like the left one";
}

// A stick pushed one way past half way works as a button; the other way, or less far, not.
TEST_F(Gamepads, AStickDirectionActsAsAButton) {
  InputBindings b = InputBindings::BuiltIn();
  // SDL's y grows downward, so the minus direction of the right stick is up. The name has to
  // resolve, as the optional is dereferenced directly.
  b.of(0, Action::Drop).padButtons = {*PadButtonFromName("righty-")};
  rig->input.SetBindings(b);
  VirtualPad& pad = Attach();
  rig->engine.RunFrame();
  struct Case {
    float push;
    bool held;
  };
  // The pushes run one after another on the same rig, so the final 0 also checks that a held
  // direction lets go when the stick returns to the centre.
  for (const Case c : {Case{0.4f, false}, Case{0.8f, false}, Case{-0.4f, false}, Case{-0.8f, true}, Case{0.0f, false}}) {
    pad.Axis(SDL_CONTROLLER_AXIS_RIGHTY, c.push);
    rig->engine.RunFrame();
    EXPECT_EQ(rig->last().dropHeld, c.held) << c.push;
  }
}

TEST_F(Gamepads, PadsConnectedBeforeTheInputSystemAreOpenedToo) {
  // Drops the rig made by SetUp, so that no input system is there to notice the pads being
  // attached.
  rig.reset();
  VirtualPad& first = Attach();
  VirtualPad& second = Attach();
  // Brings the waiting device events into the queue first, so that the flush below really removes
  // them.
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // their device-added events are gone
  rig = std::make_unique<InputRig>();
  // An event unrelated to controllers, so the queue is not empty when the frame runs although
  // nothing in it announces the pads.
  SDL_Event nudge{};
  nudge.type = SDL_USEREVENT;
  SDL_PushEvent(&nudge);
  rig->engine.RunFrame();
  EXPECT_EQ(PlayerOf(first), 0);
  EXPECT_EQ(PlayerOf(second), 1);
}

TEST_F(Gamepads, SdlShutDownUnderTheInputSystemIsSurvived) {
  VirtualPad& pad = Attach();
  rig->engine.RunFrame();
  ASSERT_EQ(PlayerOf(pad), 0);
  // With a null handle TearDown leaves this pad alone; closing it after the shutdown would use
  // freed memory.
  pad.handle = nullptr;  // SDL_Quit frees it
  SDL_Quit();
  rig->engine.RunFrames(2);
  EXPECT_TRUE(GamepadsOf(rig->input).pads().empty());
  EXPECT_FLOAT_EQ(rig->last().horizontal, 0.0f);
}

}  // namespace

namespace {

TEST(GamepadStart, TheInputSystemCanStartAndStopSdlsControllers) {
  SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
  // An earlier test in the process may have left SDL's video running with no focused window,
  // which drops pad events unless background events are allowed.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  // The test proves nothing if controllers already run, because the input system itself has to
  // start them here.
  ASSERT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
  {
    // The inner scope destroys the rig before the check that SDL's controllers have stopped again.
    InputRig rig;
    ASSERT_TRUE(GamepadsOf(rig.input).StartControllers());
    if (SDL_NumJoysticks() > 0) GTEST_SKIP() << "a real joystick is attached";
    VirtualPad pad = VirtualPad::Attach();
    rig.engine.RunFrame();
    EXPECT_EQ(GamepadsOf(rig.input).PlayerOfPad(pad.id), 0);
    pad.Button(SDL_CONTROLLER_BUTTON_A, true);
    rig.engine.RunFrame();
    EXPECT_TRUE(rig.last().jumpHeld);
    // There is no fixture to clean up here, so the handle is closed while the rig still keeps the
    // controllers running.
    SDL_JoystickClose(pad.handle);
  }
  // What StartControllers() started must have been stopped by the time the rig is gone.
  EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
  SDL_Quit();
}

}  // namespace
