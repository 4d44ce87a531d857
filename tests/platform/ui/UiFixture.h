#pragma once
// A headless engine with the event pump and the UI system, one empty scene, and helpers
// that build UI objects and send the SDL events a player would cause.
#include <cctype>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/input/sdl/EventPump.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace rp::test {

// Test names from a case table's "name" field (letters and digits only, as gtest wants).
struct CaseName {
  template <class Info>
  std::string operator()(const Info& info) const {
    std::string out;
    bool upper = true;
    for (const char* c = info.param.name; *c; ++c) {
      if (std::isalnum(static_cast<unsigned char>(*c))) {
        out += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
        upper = false;
      } else {
        upper = true;
      }
    }
    return out + "_" + std::to_string(info.index);
  }
};

class UiFixture : public ::testing::Test {
 protected:
  UiFixture() {
    pump = &engine.AddSubsystem(std::make_unique<EventPump>());
    ui = &engine.AddSubsystem(std::make_unique<UiSystem>());
    engine.scenes().Register(0, "ui", [](Scene&) {});
    engine.LoadSceneNow(0);
  }

  Scene& scene() { return *engine.scenes().active(); }

  Object& MakeCanvas(const std::string& name = "Canvas") {
    Object& o = scene().CreateObject(name);
    o.AddComponent<Canvas>();
    return o;
  }

  // A fixed-size element anchored at one point of its parent.
  Object& MakeElement(Object& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position,
                      glm::vec2 size) {
    Object& o = scene().CreateObject(name, "Untagged", &parent);
    auto& rt = o.AddComponent<RectTransform>();
    rt.SetAnchor(anchor);
    rt.pivot = pivot;
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    return o;
  }

  // A 200x60 button centred at a canvas point (reference units from the bottom left).
  Button& MakeButton(Object& canvas, const std::string& name, glm::vec2 center, int* clicks = nullptr) {
    Object& o = MakeElement(canvas, name, {0.0f, 0.0f}, {0.5f, 0.5f}, center, {200.0f, 60.0f});
    auto& b = o.AddComponent<Button>();
    if (clicks) b.onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }

  // Screen pixels (y down) of a canvas point at the default 1280x720 screen.
  static glm::vec2 Px(glm::vec2 canvasPoint) { return {canvasPoint.x, 720.0f - canvasPoint.y}; }

  void MouseMove(glm::vec2 px) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<Sint32>(px.x);
    e.motion.y = static_cast<Sint32>(px.y);
    pump->Dispatch(e);
  }
  void MouseButton(glm::vec2 px, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<Sint32>(px.x);
    e.button.y = static_cast<Sint32>(px.y);
    pump->Dispatch(e);
  }
  void Click(glm::vec2 px) {
    MouseMove(px);
    MouseButton(px, true);
    MouseButton(px, false);
  }
  void Key(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    pump->Dispatch(e);
    e.type = SDL_KEYUP;
    pump->Dispatch(e);
  }
  void PadButton(SDL_GameControllerButton button) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = static_cast<Uint8>(button);
    pump->Dispatch(e);
    e.type = SDL_CONTROLLERBUTTONUP;
    pump->Dispatch(e);
  }
  void PadAxis(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    pump->Dispatch(e);
  }
  void Type(const std::string& utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, utf8.c_str(), sizeof(e.text.text));
    pump->Dispatch(e);
  }
  // A finger at screen pixels (SDL reports fractions of the window).
  void Finger(Uint32 type, SDL_FingerID finger, glm::vec2 px) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = px.x / static_cast<float>(Canvas::screenSize().x);
    e.tfinger.y = px.y / static_cast<float>(Canvas::screenSize().y);
    pump->Dispatch(e);
  }

  EventSystem& events() { return ui->events(); }

  Engine engine;
  EventPump* pump = nullptr;
  UiSystem* ui = nullptr;
};

}  // namespace rp::test
