/*
 * Sets up one scene with four recorders, one per input player, and builds the synthetic SDL events
 * that tests feed to it. A test hands an event to the pump and runs an engine frame, in which each
 * recorder's OnFrame appends what its player read. The test then looks at those readings through
 * last() and frames().
 */
#pragma once
// A headless engine with the event pump and the input system, as a windowed run wires them,
// plus a component that records what game code read in each frame's OnFrame.
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/input/sdl/EventPump.h"

namespace rp::test {

// What one input player's actions read in one frame, from inside the frame loop.
struct FrameReading {
  float horizontal = 0, vertical = 0;
  bool clearDown = false, driveDown = false, dropDown = false, jumpDown = false;
  bool clearHeld = false, dropHeld = false, jumpHeld = false;
};

struct ActionRecorder : Component {
  // Must be set before OnStart, which uses it once to pick the player; a later change would not
  // redirect the readings.
  int playerIndex = 0;
  InputPlayer player;
  std::vector<FrameReading> frames;
  void OnStart() override { player = Input::Player(playerIndex); }
  void OnFrame() override {
    FrameReading r;
    r.horizontal = player.GetAxis("Move Horizontal");
    r.vertical = player.GetAxis("Move Vertical");
    r.clearDown = player.GetButtonDown("Clear");
    r.driveDown = player.GetButtonDown("Drive");
    r.dropDown = player.GetButtonDown("Drop");
    r.jumpDown = player.GetButtonDown("Jump");
    r.clearHeld = player.GetButton("Clear");
    r.dropHeld = player.GetButton("Drop");
    r.jumpHeld = player.GetButton("Jump");
    frames.push_back(r);
  }
};

struct InputRig {
  Engine engine;
  // The engine owns both subsystems. It is declared first because members are built in that order,
  // and these references come from calls on it.
  EventPump& pump;
  InputSystem& input;
  std::vector<ActionRecorder*> recorders;  // one per input player 0..3

  InputRig()
      : engine(EngineOptions{.headless = true, .seed = 1}),
        pump(engine.AddSubsystem(std::make_unique<EventPump>())),
        input(engine.AddSubsystem(std::make_unique<InputSystem>())) {
    // The callback captures this and appends, so the rig must stay where it was built, and a
    // second load would add four more pointers behind the first.
    engine.scenes().Register(0, "input test", [this](Scene& scene) {
      for (int p = 0; p < 4; ++p) {
        auto& rec = scene.CreateObject("reader " + std::to_string(p)).AddComponent<ActionRecorder>();
        rec.playerIndex = p;
        recorders.push_back(&rec);
      }
    });
    engine.LoadSceneNow(0);
  }

  ScriptedInput& scripted() { return input.scripted(); }
  // Needs at least one recorded frame, as back() on an empty vector is undefined.
  const FrameReading& last(int player = 0) const { return recorders[player]->frames.back(); }
  const std::vector<FrameReading>& frames(int player = 0) const { return recorders[player]->frames; }
};

// Fields not set here stay zero, keysym.sym among them, so the scancode alone identifies the key.
inline SDL_Event KeyEvent(bool down, SDL_Scancode key, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.type = e.type;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat ? 1 : 0;
  e.key.keysym.scancode = key;
  return e;
}

inline SDL_Event FocusEvent(bool gained) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
  return e;
}

}  // namespace rp::test
