#pragma once
// The real main menu scene in a headless engine with the event pump and the UI system, the
// stores in a temporary folder. Tests press its buttons as a player would: a mouse click on
// the button's rectangle, or Enter on the selected element.
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/sdl/EventPump.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "scenes/MenuScene.h"
#include "scenes/MenuScreens.h"
#include "setup/Register.h"
#include "support/TempFolder.h"

namespace rp::test {

class MenuSceneFixture : public ::testing::Test {
 protected:
  MenuSceneFixture() {
    ResetRegisterForTests();
    Log::Clear();
    pump = &engine.AddSubsystem(std::make_unique<EventPump>());
    ui = &engine.AddSubsystem(std::make_unique<UiSystem>());
    engine.scenes().Register(0, "menu", [](Scene& s) { BuildMenuScene(s); });
    engine.scenes().Register(1, "match stand-in", [](Scene& s) { s.CreateObject("Court"); });
  }
  ~MenuSceneFixture() override { ResetRegisterForTests(); }

  void OpenMenu() {
    engine.LoadSceneNow(0);
    engine.RunFrame();
  }

  Scene& scene() { return *engine.scenes().active(); }
  Object& Find(const std::string& name) {
    Object* o = scene().FindAny(name);
    EXPECT_NE(o, nullptr) << name;
    if (!o) throw std::runtime_error("no object " + name);
    return *o;
  }
  const std::string& TextOf(const std::string& name) { return Find(name).GetComponent<Text>()->text; }
  MenuScreens& screens() { return *scene().FindComponent<MenuScreens>(); }
  EventSystem& events() { return ui->events(); }

  // A mouse press and release on the middle of the element, as SDL reports them; then a frame.
  void Click(const std::string& name) {
    auto* selectable = Find(name).GetComponent<Selectable>();
    ASSERT_NE(selectable, nullptr) << name;
    ASSERT_TRUE(selectable->isActiveAndEnabled()) << name << " is not on screen";
    ClickAt(selectable->node().PixelCenter());
  }
  void ClickAt(glm::vec2 px) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<Sint32>(px.x);
    e.motion.y = static_cast<Sint32>(px.y);
    pump->Dispatch(e);
    e = SDL_Event{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<Sint32>(px.x);
    e.button.y = static_cast<Sint32>(px.y);
    pump->Dispatch(e);
    e.type = SDL_MOUSEBUTTONUP;
    pump->Dispatch(e);
    engine.RunFrame();
  }
  void Key(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    pump->Dispatch(e);
    e.type = SDL_KEYUP;
    pump->Dispatch(e);
    engine.RunFrame();
  }
  // Opens the list and clicks its entry.
  void Choose(const std::string& list, int entry) {
    Click(list);
    auto* dropdown = Find(list).GetComponent<Dropdown>();
    ASSERT_TRUE(dropdown->isOpen());
    const UiNode node = dropdown->node();
    ClickAt(ui2d::Apply(node.pixelFrame, dropdown->ItemRect(entry).center()));
  }

  StoreSandbox sandbox;
  Engine engine;
  EventPump* pump = nullptr;
  UiSystem* ui = nullptr;
};

}  // namespace rp::test
