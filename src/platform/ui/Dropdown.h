#pragma once
// A drop-down list: shows the chosen option; a click or activation opens the list of
// options above everything else. In the open list the arrows or d-pad move the highlight,
// Enter or A chooses, Escape or B (or a press outside the list) closes it unchanged.
// Choosing a different entry fires onValueChanged with its index.
#include <string>
#include <vector>

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace rp {

class Dropdown : public Selectable {
 public:
  UiEvent<int> onValueChanged;
  float fontSize = theme::kFontSize;  // reference units

  const std::vector<std::string>& options() const { return options_; }
  // Replaces the entries; the value is clamped into the new list without a callback.
  void SetOptions(std::vector<std::string> options);
  int value() const { return value_; }
  // Clamped to the entries; fires onValueChanged when the value changes.
  void SetValue(int index);
  void SetValueWithoutNotify(int index);

  bool isOpen() const { return open_; }
  void Open();
  int highlighted() const { return highlight_; }

  // Entry i of the open list in the drop-down's own frame; the list hangs below the
  // drop-down, or above it when it would leave the bottom of the screen.
  UiRect ItemRect(int index) const;
  // The entry under a screen point, or -1.
  int ItemAtPixel(glm::vec2 pixel) const;

  void Paint(UiDrawList& list, const UiNode& node) override;
  void OnPointerClick(const PointerEvent&) override;
  void OnSubmit() override;
  bool OnCancel() override;
  bool OnMove(NavDirection direction) override;
  void OnDeselect() override { ClosePopup(); }

  bool popupOpen() const override { return open_; }
  bool PopupContains(glm::vec2 pixel) const override;
  void PopupPointerMove(glm::vec2 pixel) override;
  void PopupPointerDown(glm::vec2 pixel) override;
  void PopupPointerUp(glm::vec2 pixel) override;
  void ClosePopup() override;
  void PaintPopup(UiDrawList& list) override;

 private:
  int Clamp(int index) const;
  bool OpensUpward(const UiNode& node) const;
  void Choose(int index);

  std::vector<std::string> options_;
  int value_ = 0;
  bool open_ = false;
  int highlight_ = 0;
  int pressedItem_ = -1;
};

}  // namespace rp
