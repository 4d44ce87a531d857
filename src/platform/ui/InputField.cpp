/*
 * Keeps a line of text that changes through typing, Backspace or code, and tells listeners about
 * it. Typed text and SetText pass through Limited and then Change, which stores the result and
 * fires onValueChanged only if it differs. Change also sets editedSinceEnd_, which makes
 * OnDeselect fire onEndEdit once for a run of edits.
 */
#include "platform/ui/InputField.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/ui/TypedText.h"

namespace rp {

InputField::InputField() {
  colors.normal = theme::kFieldBackground;
  colors.highlighted = theme::Rgb(14, 24, 44, 0.92f);
  colors.selected = theme::Rgb(10, 18, 34, 0.95f);
}

// Cleaning comes first, so characters it removes do not use up the limit.
std::string InputField::Limited(std::string_view text) const {
  std::string clean = CleanTypedText(text);
  if (characterLimit_ > 0 && CharacterCount(clean) > characterLimit_) return FirstCharacters(clean, characterLimit_);
  return clean;
}

void InputField::Change(std::string next) {
  if (next == text_) return;
  // Stored before the event fires, so a listener that calls text() sees the new value.
  text_ = std::move(next);
  editedSinceEnd_ = true;
  onValueChanged.Invoke(text_);
}

void InputField::SetText(std::string_view text) { Change(Limited(text)); }

void InputField::SetTextWithoutNotify(std::string_view text) { text_ = Limited(text); }

// Cuts text that is already too long without firing onValueChanged.
void InputField::SetCharacterLimit(std::size_t limit) {
  characterLimit_ = limit;
  text_ = Limited(text_);
}

void InputField::OnTextInput(std::string_view typed) {
  if (!capturesText()) return;
  // With a limit of 3, "ab" plus "cd" becomes "abc"; typing more then leaves the text equal and
  // fires nothing.
  Change(Limited(text_ + std::string(typed)));
}

void InputField::OnBackspace() {
  if (!capturesText()) return;
  std::string next = text_;
  if (RemoveLastCharacter(next)) Change(std::move(next));
}

void InputField::OnSubmit() {
  if (!CanSelect()) return;
  // Cleared before the events, so a listener that moves the focus away does not cause a second
  // onEndEdit. Submitting fires onEndEdit even when nothing was edited.
  editedSinceEnd_ = false;
  onEndEdit.Invoke(text_);
  onSubmit.Invoke(text_);
}

void InputField::OnDeselect() {
  if (!editedSinceEnd_) return;
  editedSinceEnd_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::Paint(UiDrawList& list, const UiNode& node) {
  PaintBackground(list, node);
  UiRect box = node.rect;
  box.min.x += theme::kPadding;
  box.max.x -= theme::kPadding;
  const bool editing = capturesText();
  // The caret blinks twice a second while the field takes typing.
  const bool caretOn = editing && std::fmod(Time::unscaledTime, 1.0) < 0.5;
  if (text_.empty()) {
    if (!editing) list.AddText(node.pixelFrame, box, placeholder, fontSize, theme::kPlaceholder, TextAlignment::MiddleLeft);
    // The painter draws a caret only as part of a text command, so an empty field draws its own.
    if (caretOn) {
      const float h = fontSize * 0.9f;
      const float y = box.center().y;
      list.AddRect(node.pixelFrame, UiRect{{box.min.x, y - h * 0.5f}, {box.min.x + 3.0f, y + h * 0.5f}}, theme::kAccent);
    }
    return;
  }
  if (UiDrawCommand* cmd = list.AddText(node.pixelFrame, box, text_, fontSize,
                                       interactable() ? theme::kText : theme::kTextDisabled, TextAlignment::MiddleLeft)) {
    cmd->clip = true;
    cmd->caret = caretOn;
  }
}

}  // namespace rp
