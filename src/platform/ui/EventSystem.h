#pragma once
// The UI's input: one selected element (keyboard and pad focus), the mouse's hover, and
// every pointer (mouse or finger) that is down. It reads SDL events (from the EventPump,
// through the UI system) or the direct calls below (tests, tools):
//   arrows / d-pad / left stick   move the selection to the nearest element that way
//                                 (nothing happens while nothing is selected)
//   Tab, Shift+Tab                next / previous element in reading order (the first
//                                 element when nothing is selected)
//   Enter / pad A                 activate the selected element
//   Escape / pad B                close what is open, else onCancel
//   Escape / pad Start            onMenu as well (a game's own menu opens or closes)
//   mouse, touch                  hover, press, click, drag (several fingers at once)
//   mouse wheel                   onScroll at the mouse (lists that scroll listen)
// Inactive or disabled elements never take a pointer or the focus; when an element is
// hidden it loses both at once.
#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/InputNames.h"
#include "platform/input/sdl/SdlTypes.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiBehaviour.h"
#include "platform/ui/UiEvent.h"

namespace rp {

class Object;

// The next key, mouse button or pad input a person presses, for a screen that asks for one
// (rebinding). A pad's trigger or stick counts once pushed past half way from near rest.
struct CapturedPress {
  bool cancelled = false;  // Escape on the keyboard, or the pad's Back button
  bool pad = false;        // else a key or a mouse button
  KeyCode key = 0;         // the key's place (USB usage, as the bindings name keys), or a mouse button
  PadButton button;        // the pad's button, trigger or stick direction
};

class EventSystem {
 public:
  EventSystem();
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;
  ~EventSystem();

  // The event system of the running UI, or nullptr.
  static EventSystem* current();

  Selectable* selected() const { return selected_; }
  Object* selectedObject() const;
  // Nullptr clears the selection. False, and no change, when the element cannot take focus
  // (inactive, disabled or not interactable).
  bool SetSelected(Selectable* selectable);
  // The object's Selectable; nullptr or an object without one clears the selection.
  bool SetSelected(Object* object);

  // Pointers in screen pixels (y down).
  void PointerDown(PointerId pointer, glm::vec2 pixel, bool touch = false);
  void PointerMove(PointerId pointer, glm::vec2 pixel, bool touch = false);
  void PointerUp(PointerId pointer, glm::vec2 pixel, bool touch = false);
  // The mouse wheel turned by `lines` (positive: away from the player, up the list).
  void Scroll(float lines);
  // Lets go of every pointer (focus lost), so no on-screen button stays held.
  void ReleaseAllPointers();

  void Navigate(NavDirection direction);
  void NavigateNext(bool backwards);
  void Submit();
  void Cancel();
  void MenuButton();
  void TypeText(std::string_view utf8);

  // Hands the next key, mouse-button or pad press to `onPress` instead of moving the focus or
  // pressing the selected element; once only. A left click on an element of the screen still
  // works that element; any other mouse press is captured.
  void CaptureNextPress(std::function<void(const CapturedPress&)> onPress);
  void StopCapture() { capture_ = nullptr; }
  bool capturing() const { return static_cast<bool>(capture_); }
  void Backspace();

  void HandleEvent(const SDL_Event& event);
  // Window points to drawable pixels (HiDPI); the UI system sets it from the window.
  void SetPointScale(glm::vec2 pixelsPerPoint) { pointScale_ = pixelsPerPoint; }

  // Once per frame: drops a selection that can no longer hold focus and refreshes the
  // hover under a mouse that did not move while the UI did.
  void Update();
  // True from the last key or pad press that moves or uses the focus (arrows, Tab, Enter,
  // Escape, d-pad, A, B) until the next pointer press: a phone layout keeps no focus for
  // fingers but gives it back to a keyboard or pad as soon as one is used.
  bool focusKeysInUse() const { return focusKeysInUse_; }
  // True while the selected element takes typed text (the window then opens text input).
  bool wantsTextInput() const { return selected_ && selected_->capturesText(); }

  // Fired by Escape or B when no open list or field used it (menus go back with it).
  UiEvent<> onCancel;
  // Fired by Escape (after its cancel) and by the pad's Start: the in-game menu's toggle.
  // B stays out of it: in a match it is a court player's button.
  UiEvent<> onMenu;
  // A usable element was clicked or activated (the menu click sound listens here).
  UiEvent<Selectable&> onActivated;
  // The selection moved (nullptr: nothing selected now).
  UiEvent<Selectable*> onSelectionChanged;
  // The wheel turned with the mouse at `pixel` (lines, positive up).
  UiEvent<glm::vec2, float> onScroll;
  // A pressed pointer moved: where it was pressed, where it is now (pixels), and whether it
  // is a finger. Lists that scroll by dragging listen.
  UiEvent<glm::vec2, glm::vec2, bool> onDrag;

  struct Hit {
    Object* object = nullptr;        // the raycast target under the point
    UiBehaviour* handler = nullptr;  // who gets the pointer; nullptr when the target swallows it
  };
  // The topmost raycast target under a screen point.
  std::optional<Hit> Raycast(glm::vec2 pixel) const;
  UiBehaviour* hovered() const { return hovered_; }
  // Every element that can take focus now, in drawing order.
  std::vector<Selectable*> SelectableElements() const;
  // The element that a step in that direction selects from `from`, or nullptr.
  Selectable* FindNeighbour(const Selectable& from, NavDirection direction) const;

  // Called when a UI element is disabled or destroyed.
  void Forget(const UiBehaviour& element);

 private:
  // Set while a screen waits for a press (CaptureNextPress).
  std::function<void(const CapturedPress&)> capture_;
  bool Captured(const SDL_Event& e);
  // Which way each pad axis is pushed past half way (−1, +1), or 0 once back near rest.
  std::map<std::pair<SDL_JoystickID, int>, int> axisPushed_;
  // Mouse buttons whose press was captured: their release is swallowed too.
  unsigned capturedMouse_ = 0;
  struct Press {
    UiBehaviour* target = nullptr;  // nullptr: swallowed, or a pop-up press
    Selectable* popup = nullptr;    // the element whose open list took the press
    bool touch = false;
    glm::vec2 downAt{0.0f};         // pixels
  };
  void SetHovered(UiBehaviour* next);
  void RefreshHover();
  PointerEvent MakeEvent(PointerId pointer, glm::vec2 pixel, bool touch, const UiBehaviour* receiver) const;
  void StickNavigation(SDL_JoystickID pad, int axis, float value);
  glm::vec2 FingerPixel(float x, float y) const;

  Selectable* selected_ = nullptr;
  UiBehaviour* hovered_ = nullptr;
  std::optional<glm::vec2> mousePixel_;
  std::map<PointerId, Press> presses_;
  std::map<SDL_JoystickID, glm::ivec2> stickHeld_;  // direction each pad's left stick holds
  glm::vec2 pointScale_{1.0f, 1.0f};
  bool focusKeysInUse_ = false;
  EventSystem* previous_ = nullptr;
};

}  // namespace rp
