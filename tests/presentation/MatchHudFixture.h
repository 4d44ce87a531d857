#pragma once
// The real singles match scene with its HUD, plus the event pump and the UI system so tests
// can press the HUD's buttons and keys as a player would. Rallies are ended the way the
// shuttle ends them: a landing flag while the rally is live, judged by the referee in the
// next frame.
#include <SDL.h>

#include "platform/input/sdl/EventPump.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiSystem.h"
#include "players/SinglesMatchFixture.h"
#include "presentation/InMatchMenu.h"
#include "presentation/MatchHud.h"
#include "scoring/Sides.h"

namespace rp::testing {

class MatchHudTest : public SinglesMatchTest {
 protected:
  void SetUp() override {
    SinglesMatchTest::SetUp();
    pump = &engine.AddSubsystem(std::make_unique<EventPump>());
    ui = &engine.AddSubsystem(std::make_unique<UiSystem>());
  }

  // Starts the match and finds its HUD.
  void StartWithHud(int level) {
    Start(level);
    hud = FindMatchHud(*engine.scenes().active());
    ASSERT_NE(hud.canvas, nullptr);
  }

  // One rally won by `winner`, judged in this frame.
  void EndRally(Side winner) {
    match.points->lastHitter = winner == Side::Red ? "Player1" : "Player2";
    PointsStatics::gameStart = true;
    (winner == Side::Red ? PointsStatics::landedIn : PointsStatics::landedIn2) = true;
    engine.RunFrame();
  }

  // Shown on screen now: the object is active and its canvas is one the UI draws.
  static bool OnScreen(const Object* o) {
    if (!o || !o->activeInHierarchy()) return false;
    for (const Object* up = o; up; up = up->parent())
      if (auto* canvas = up->GetComponent<Canvas>()) {
        for (Canvas* drawn : Canvas::ActiveCanvases())
          if (drawn == canvas) return true;
        return false;
      }
    return false;
  }

  EventSystem& events() { return ui->events(); }
  void Dispatch(SDL_Event e) { pump->Dispatch(e); }
  void KeyPress(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    Dispatch(e);
    e.type = SDL_KEYUP;
    Dispatch(e);
  }
  void PadPress(SDL_GameControllerButton button) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = static_cast<Uint8>(button);
    Dispatch(e);
    e.type = SDL_CONTROLLERBUTTONUP;
    Dispatch(e);
  }
  // A mouse click on the middle of an element.
  void Click(Object& target) {
    const glm::vec2 px = target.GetComponent<UiBehaviour>()->node().PixelCenter();
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<Sint32>(px.x);
    e.motion.y = static_cast<Sint32>(px.y);
    Dispatch(e);
    e = SDL_Event{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<Sint32>(px.x);
    e.button.y = static_cast<Sint32>(px.y);
    Dispatch(e);
    e.type = SDL_MOUSEBUTTONUP;
    Dispatch(e);
  }

  EventPump* pump = nullptr;
  UiSystem* ui = nullptr;
  MatchHud hud;
};

}  // namespace rp::testing
