// Named actions through the real frame loop: pressed-this-frame edges, the four input
// players, axis combining and clamping, and what bad names read as.
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "InputRig.h"
#include "platform/core/DataPath.h"
#include "platform/core/Log.h"
#include "platform/input/InputAction.h"

using namespace rp;
using namespace rp::test;

namespace {

// One step of a press scenario: done just before frame `frame` (0-based) runs.
using Step = std::function<void(InputRig&, int frame)>;

// One timeline. The length of the down pattern also sets how many frames the case runs, so both
// patterns need the same length.
struct PressCase {
  const char* name;
  Step before;
  // Per frame, '1' where "Drop" must read pressed-this-frame / held inside OnFrame.
  std::string down;
  // Can stay all zeros while the down pattern has a 1: a tap that ends before the frame samples it
  // is pressed but not held.
  std::string held;
};

// Turns one bool of each frame into a character, so a failed comparison prints the whole timeline
// and not just the first wrong frame.
std::string Pattern(const std::vector<FrameReading>& frames, bool FrameReading::*field) {
  std::string out;
  for (const auto& f : frames) out += (f.*field) ? '1' : '0';
  return out;
}

// Hands the event directly to the rig's pump, so it has arrived before the next RunFrame() and
// needs no window or real keyboard.
void Key(InputRig& rig, bool down, SDL_Scancode key, bool repeat = false) {
  rig.pump.Dispatch(KeyEvent(down, key, repeat));
}

// The keyboard cases use L, which is bound to Drop for input player 0, the same action and player
// the scripted cases drive. Both kinds can therefore be compared with the same reading.
const PressCase kPressCases[] = {
    {"scripted tap", [](InputRig& r, int f) { if (f == 1) r.scripted().Press(0, "Drop"); },
     "01000", "01000"},
    {"scripted hold then release",
     [](InputRig& r, int f) {
       // Held from before frame 1 until before frame 3, so frames 1 and 2 read held and only frame
       // 1 reads pressed.
       if (f == 1) r.scripted().Hold(0, "Drop");
       if (f == 3) r.scripted().Release(0, "Drop");
     },
     "01000", "01100"},
    {"scripted hold and release between two frames",
     [](InputRig& r, int f) {
       // The release comes before any frame has sampled the hold. The press must still be reported
       // once, so it has to be remembered apart from the held state.
       if (f == 1) {
         r.scripted().Hold(0, "Drop");
         r.scripted().Release(0, "Drop");
       }
     },
     "01000", "00000"},
    {"key held over frames",
     [](InputRig& r, int f) {
       if (f == 1) Key(r, true, SDL_SCANCODE_L);
       if (f == 3) Key(r, false, SDL_SCANCODE_L);
     },
     "01000", "01100"},
    {"key tapped inside one frame",
     [](InputRig& r, int f) {
       if (f == 1) {
         Key(r, true, SDL_SCANCODE_L);
         Key(r, false, SDL_SCANCODE_L);
       }
     },
     "01000", "00000"},
    {"key auto-repeat is no new press",
     [](InputRig& r, int f) {
       // The repeats before frames 2 and 3 keep the key held but add no edge. The release before
       // frame 4 ends the hold, which gives 01110.
       if (f == 1) Key(r, true, SDL_SCANCODE_L);
       if (f == 2 || f == 3) Key(r, true, SDL_SCANCODE_L, /*repeat=*/true);
       if (f == 4) Key(r, false, SDL_SCANCODE_L);
     },
     "01000", "01110"},
    {"key released and pressed again between frames",
     [](InputRig& r, int f) {
       if (f == 1) Key(r, true, SDL_SCANCODE_L);
       // At both samples the key is down, so comparing held states between frames would miss this
       // second press. It is seen only because the key events themselves are counted.
       if (f == 2) {
         Key(r, false, SDL_SCANCODE_L);
         Key(r, true, SDL_SCANCODE_L);
       }
       if (f == 3) Key(r, false, SDL_SCANCODE_L);
     },
     "01100", "01100"},
    {"key and scripted hold together are one press",
     [](InputRig& r, int f) {
       // Both sources start before the same frame, so their two presses merge into a single edge.
       if (f == 1) {
         Key(r, true, SDL_SCANCODE_L);
         r.scripted().Hold(0, "Drop");
       }
       if (f == 3) {
         Key(r, false, SDL_SCANCODE_L);
         r.scripted().Release(0, "Drop");
       }
     },
     "01000", "01100"},
    // A fresh press on a second device is a press of its own, even while the first holds.
    {"held on one source while the other takes over",
     [](InputRig& r, int f) {
       // The key presses at frame 1 and the script at frame 2, giving two edges. Releasing the key
       // before frame 3 does not end the hold, as the script keeps it until frame 4.
       if (f == 1) Key(r, true, SDL_SCANCODE_L);
       if (f == 2) r.scripted().Hold(0, "Drop");
       if (f == 3) Key(r, false, SDL_SCANCODE_L);
       if (f == 4) r.scripted().Release(0, "Drop");
     },
     "01100", "01110"},
};

TEST(InputActions, PressedThisFrameIsTrueInExactlyOneFramePerPress) {
  for (const PressCase& c : kPressCases) {
    SCOPED_TRACE(c.name);
    // A new rig for each case, so no held key or recorded frame carries over into the next one.
    InputRig rig;
    const int frames = static_cast<int>(c.down.size());
    for (int f = 0; f < frames; ++f) {
      c.before(rig, f);
      rig.engine.RunFrame();
    }
    EXPECT_EQ(Pattern(rig.frames(), &FrameReading::dropDown), c.down);
    EXPECT_EQ(Pattern(rig.frames(), &FrameReading::dropHeld), c.held);
  }
}

TEST(InputActions, PressDuringAFrameReadsInTheNextFrameOnly) {
  // The autopilot presses from inside OnFrame; the press must not be lost nor repeat.
  InputRig rig;
  struct Presser : Component {
    int frame = 0;
    void OnFrame() override {
      // The counter is raised first, so this fires in the second frame, index 1. That frame's
      // input has already been sampled, and the press shows at index 2.
      if (++frame == 2) Engine::Current()->GetSubsystem<InputSystem>()->scripted().Press(0, "Clear");
    }
  };
  rig.engine.scenes().active()->Instantiate([](Scene& s) -> Object& {
    Object& o = s.CreateObject("presser");
    o.AddComponent<Presser>();
    return o;
  });
  rig.engine.RunFrames(5);
  // Readers were created first, so they read frame 2 before the press is made.
  EXPECT_EQ(Pattern(rig.frames(), &FrameReading::clearDown), "00100");
}

TEST(InputActions, ScriptedInputReachesEachInputPlayerAndOnlyIt) {
  for (int p = 0; p < kInputPlayers; ++p) {
    SCOPED_TRACE("input player " + std::to_string(p));
    InputRig rig;
    // Differs per player, 0.2 for player 0 and 0.4 for player 1, so a value that reached the wrong
    // reader would not match by chance. It also stays below the limit of 1, where clamping would
    // hide a difference.
    const float h = 0.2f * float(p + 1);
    rig.scripted().SetAxis(p, "Move Horizontal", h);
    rig.scripted().SetAxis(p, "Move Vertical", -h);
    rig.scripted().Press(p, "Clear");
    rig.scripted().Press(p, "Drive");
    rig.scripted().Hold(p, "Jump");
    rig.engine.RunFrame();
    for (int q = 0; q < kInputPlayers; ++q) {
      const FrameReading& r = rig.last(q);
      const bool me = q == p;
      EXPECT_FLOAT_EQ(r.horizontal, me ? h : 0.0f) << "reader " << q;
      EXPECT_FLOAT_EQ(r.vertical, me ? -h : 0.0f) << "reader " << q;
      EXPECT_EQ(r.clearDown, me) << "reader " << q;
      EXPECT_EQ(r.driveDown, me) << "reader " << q;
      EXPECT_FALSE(r.dropDown) << "reader " << q;
      EXPECT_EQ(r.jumpHeld, me) << "reader " << q;
      EXPECT_EQ(r.jumpDown, me) << "reader " << q;
      // The static API reads the same as the player record.
      EXPECT_EQ(Input::GetButton(q, "Jump"), me);
      EXPECT_FLOAT_EQ(Input::GetAxis(q, "Move Horizontal"), me ? h : 0.0f);
    }
    rig.engine.RunFrame();
    // Press() lasts for one frame, while Hold() and SetAxis() stay in force until they are changed
    // or Reset() clears them.
    EXPECT_FALSE(rig.last(p).clearDown);
    EXPECT_TRUE(rig.last(p).jumpHeld);
    EXPECT_FLOAT_EQ(rig.last(p).horizontal, h);  // axes stay until changed
    rig.scripted().Reset();
    rig.engine.RunFrame();
    EXPECT_FALSE(rig.last(p).jumpHeld);
    EXPECT_FLOAT_EQ(rig.last(p).horizontal, 0.0f);
  }
}

TEST(InputActions, AxesClampAndTheLargestMagnitudeWins) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    float scripted;
    SDL_Scancode key;  // SDL_SCANCODE_UNKNOWN: no key
    float expected;
  };
  // D pushes this axis to -1 and A to +1. With D and 0.5 the key wins by size. With A and -4 the
  // result is +1, so the push must be clamped to -1 before the two are compared; otherwise its
  // larger size would win and give -1. At equal size the key is kept.
  const Case cases[] = {
      {"inside the range", 0.4f, SDL_SCANCODE_UNKNOWN, 0.4f},
      {"above the range", 3.0f, SDL_SCANCODE_UNKNOWN, 1.0f},
      {"below the range", -2.5f, SDL_SCANCODE_UNKNOWN, -1.0f},
      {"not a number", nan, SDL_SCANCODE_UNKNOWN, 0.0f},
      {"full key beats a small push the other way", 0.5f, SDL_SCANCODE_D, -1.0f},
      {"full key and an over-range push", -4.0f, SDL_SCANCODE_A, 1.0f},
      {"a larger push beats nothing on the keys", -0.7f, SDL_SCANCODE_UNKNOWN, -0.7f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InputRig rig;
    rig.scripted().SetAxis(0, "Move Horizontal", c.scripted);
    if (c.key != SDL_SCANCODE_UNKNOWN) Key(rig, true, c.key);
    rig.engine.RunFrame();
    EXPECT_FLOAT_EQ(rig.last().horizontal, c.expected);
  }
}

// Stands in for the on-screen sticks: a source added from outside the input system.
struct FakeStickSource : InputSource {
  float push = 0.0f;
  bool tapped = false;  // latched until collected
  bool holding = false;
  // Counts the calls, so the test can tell when the input system passes its bindings on.
  int bindingsApplied = 0;
  void ApplyBindings(const InputBindings&) override { ++bindingsApplied; }
  // Writes to input player 1 only, so the readings of player 0 show whether anything leaks across.
  // The tap is cleared once it is reported, otherwise it would count as a new press in each frame.
  void Collect(FrameSample& frame) override {
    frame[1].axis(Action::MoveVertical) = push;
    frame[1].heldButton(Action::Drive) = holding;
    frame[1].pressedButton(Action::Drive) = tapped;
    tapped = false;
  }
};

TEST(InputActions, AddedSourcesCombineWithTheBuiltInOnes) {
  InputRig rig;
  // The rig's input system takes ownership, and the returned reference keeps the concrete type, so
  // the test can go on setting the fields.
  auto& stick = rig.input.AddSource(std::make_unique<FakeStickSource>());
  // A source gets the current bindings as soon as it is added, and gets them again after each
  // load.
  EXPECT_EQ(stick.bindingsApplied, 1);
  rig.input.LoadBindings(DataPath("input.toml"), {});
  EXPECT_EQ(stick.bindingsApplied, 2);

  stick.push = -0.5f;
  rig.scripted().SetAxis(1, "Move Vertical", 0.3f);
  rig.engine.RunFrame();
  // -0.5 outweighs 0.3 by size. Adding the two would have given -0.2.
  EXPECT_FLOAT_EQ(rig.last(1).vertical, -0.5f);
  EXPECT_FLOAT_EQ(rig.last(0).vertical, 0.0f);

  stick.tapped = true;  // a touch shorter than a frame
  rig.engine.RunFrame();
  EXPECT_TRUE(rig.last(1).driveDown);
  rig.engine.RunFrame();
  EXPECT_FALSE(rig.last(1).driveDown);

  stick.holding = true;  // a source that reports only held still gets its press edge
  rig.engine.RunFrame();
  EXPECT_TRUE(rig.last(1).driveDown);
  rig.engine.RunFrame();
  EXPECT_FALSE(rig.last(1).driveDown);
}

TEST(InputActions, BadNamesAndPlayersReadIdleAndAreLoggedOncePerName) {
  InputRig rig;
  rig.scripted().Hold(0, "Jump");
  rig.scripted().SetAxis(0, "Move Horizontal", 1.0f);
  rig.engine.RunFrame();
  // Cleared after the first frame, so the counts below cover only the bad calls in the loop.
  Log::Clear();
  // Three rounds of the same bad calls: each must read idle every time, yet leave a single line in
  // the log.
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(Input::GetAxis(0, "Move Sideways"), 0.0f);
    EXPECT_FALSE(Input::GetButton(0, "jump"));  // names are exact
    EXPECT_FALSE(Input::GetButton(4, "Jump"));
    EXPECT_FALSE(Input::Player(-1).GetButtonDown("Clear"));
    EXPECT_FLOAT_EQ(Input::GetAxis(0, "Jump"), 0.0f);          // a button asked as an axis
    EXPECT_FALSE(Input::GetButton(0, "Move Horizontal"));      // an axis asked as a button
  }
  // Counts the error lines that contain the fragment. Log::Contains() could not tell one line from
  // three.
  auto count = [](const std::string& fragment) {
    int n = 0;
    for (const auto& line : Log::Lines())
      if (line.level == LogLevel::Error && line.text.find(fragment) != std::string::npos) ++n;
    return n;
  };
  EXPECT_EQ(count("\"Move Sideways\""), 1);
  EXPECT_EQ(count("\"jump\""), 1);
  // The blank at the end of the fragment closes the number, so a line about player 40 would not
  // match.
  EXPECT_EQ(count("input player 4 "), 1);
  EXPECT_EQ(count("input player -1 "), 1);
  EXPECT_EQ(count("\"Jump\" is a button"), 1);
  EXPECT_EQ(count("\"Move Horizontal\" is an axis"), 1);
  // The good names still read.
  EXPECT_TRUE(Input::GetButton(0, "Jump"));
  EXPECT_FLOAT_EQ(Input::GetAxis(0, "Move Horizontal"), 1.0f);
}

TEST(InputActions, ScriptedCallsWithBadNamesAreLoggedAndIgnored) {
  InputRig rig;
  Log::Clear();
  // Covers an unknown name, an axis used as a button, and player numbers past the end and below
  // zero. None of them may throw or change a reading.
  rig.scripted().Press(0, "Smash");
  rig.scripted().Press(0, "Move Vertical");
  rig.scripted().SetAxis(7, "Move Vertical", 1.0f);
  rig.scripted().Hold(-1, "Jump");
  rig.engine.RunFrame();
  EXPECT_TRUE(Log::Contains("\"Smash\"", LogLevel::Error));
  EXPECT_TRUE(Log::Contains("is an axis, not a button", LogLevel::Error));
  EXPECT_TRUE(Log::Contains("input player 7", LogLevel::Error));
  // Checks all players, because a bad index that was wrapped or clamped would show up at a valid
  // one.
  for (int p = 0; p < kInputPlayers; ++p) {
    EXPECT_FLOAT_EQ(rig.last(p).vertical, 0.0f);
    EXPECT_FALSE(rig.last(p).jumpHeld);
  }
}

TEST(InputActions, HeadlessInputNeverTouchesSdl) {
  // An earlier test of the same process may have SDL's video running (the GL tests keep one
  // window for the whole run); headless input must start no subsystem of its own.
  const Uint32 before = SDL_WasInit(SDL_INIT_EVERYTHING);
  {
    Engine engine(EngineOptions{.headless = true, .seed = 3});
    auto& input = engine.AddSubsystem(std::make_unique<InputSystem>());
    input.LoadBindings(DataPath("input.toml"), {});
    input.scripted().Press(2, "Drop");
    engine.RunFrame();
    // Asks the input system directly, as this test builds its own engine and has no rig to record
    // readings.
    EXPECT_TRUE(input.ButtonDown(2, Action::Drop));
    engine.RunFrames(3);
    EXPECT_FALSE(input.ButtonDown(2, Action::Drop));
    EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), before);
  }
  // Checked again after the engine is destroyed, so that shutting down does not stop an SDL
  // subsystem which someone else started.
  EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), before);
}

TEST(InputActions, InputWithoutAnInputSystemReadsIdle) {
  // An engine without an InputSystem: the static calls must cope with finding none and return 0 or
  // false.
  Engine engine;
  EXPECT_FLOAT_EQ(Input::GetAxis(0, "Move Vertical"), 0.0f);
  EXPECT_FALSE(Input::Player(1).GetButtonDown("Drop"));
}

}  // namespace
