#pragma once
// Base of the elements a player can focus and use: buttons, toggles, drop-downs, input
// fields. Each has one look per state: normal, hovered by the mouse, pressed, selected
// (keyboard or pad focus, also marked by an accent border) and disabled (not interactable).
#include <string_view>

#include <glm/glm.hpp>

#include "platform/ui/UiBehaviour.h"
#include "platform/ui/UiTheme.h"

namespace rp {

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
enum class NavDirection { Up, Down, Left, Right };

struct SelectableColors {
  glm::vec4 normal = theme::kButtonNormal;
  glm::vec4 highlighted = theme::kButtonHover;
  glm::vec4 pressed = theme::kButtonPressed;
  glm::vec4 selected = theme::kButtonSelected;
  glm::vec4 disabled = theme::kButtonDisabled;
};

class Selectable : public UiBehaviour {
 public:
  SelectableColors colors;
  float rounding = theme::kRounding;  // reference units
  bool drawBackground = true;
  // Reachable with arrows, d-pad and Tab (pointers can still select it when false).
  bool navigable = true;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool value);
  // Can take focus now: active, enabled and interactable.
  bool CanSelect() const { return interactable_ && isActiveAndEnabled(); }
  bool IsSelected() const;
  bool hovered() const { return hovered_; }
  bool pressed() const;
  // The state that decides the fill colour (a selected element that the mouse hovers
  // looks hovered; the focus border still shows that it is selected).
  SelectionState state() const;
  glm::vec4 CurrentColor() const;

  // Makes this the event system's selected element; false when it cannot take focus.
  bool Select();

  // Called by the event system.
  virtual void OnSelect() {}
  virtual void OnDeselect() {}
  // Enter, Return or the pad's A while selected.
  virtual void OnSubmit() {}
  // Escape or the pad's B while selected; true when used up here (closing a list).
  virtual bool OnCancel() { return false; }
  // A navigation step while selected; true when used up here (moving in an open list).
  virtual bool OnMove(NavDirection) { return false; }
  // Typed text reaches the selected element only while it captures text.
  virtual bool capturesText() const { return false; }
  virtual void OnTextInput(std::string_view) {}
  virtual void OnBackspace() {}

  // An open pop-up (a drop-down's list) is painted above every canvas and takes pointers first.
  virtual bool popupOpen() const { return false; }
  virtual bool PopupContains(glm::vec2 /*pixel*/) const { return false; }
  virtual void PopupPointerMove(glm::vec2 /*pixel*/) {}
  virtual void PopupPointerDown(glm::vec2 /*pixel*/) {}
  virtual void PopupPointerUp(glm::vec2 /*pixel*/) {}
  virtual void ClosePopup() {}
  virtual void PaintPopup(UiDrawList&) {}

  void Paint(UiDrawList& list, const UiNode& node) override;
  bool raycastTarget() const override { return true; }
  bool handlesPointer() const override { return true; }
  void OnPointerEnter() override { hovered_ = true; }
  void OnPointerExit() override { hovered_ = false; }
  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;
  void OnUiDisable() override;

 protected:
  void PaintBackground(UiDrawList& list, const UiNode& node) const;
  // Shows the pressed look briefly after a keyboard or pad activation (0.12 s, real time).
  void FlashPressed();

 private:
  bool interactable_ = true;
  bool hovered_ = false;
  int pointersDown_ = 0;
  double flashUntil_ = -1.0;
};

}  // namespace rp
