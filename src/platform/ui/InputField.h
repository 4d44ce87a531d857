#pragma once
// A one-line text box. While it is selected, typed text goes into it (up to the character
// limit, counted in characters) and Backspace removes the last character; every change
// fires onValueChanged. Enter, or leaving the field after a change, fires onEndEdit. The
// text is shown as typed.
#include <cstddef>
#include <string>

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace rp {

class InputField : public Selectable {
 public:
  InputField();

  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;
  // Enter (or the pad's A) in the field, after onEndEdit: the form's own action.
  UiEvent<const std::string&> onSubmit;
  std::string placeholder;
  float fontSize = theme::kFontSize;  // reference units

  const std::string& text() const { return text_; }
  // Cleaned and cut to the limit; fires onValueChanged when the text changes.
  void SetText(std::string_view text);
  void SetTextWithoutNotify(std::string_view text);
  // 0 means no limit.
  std::size_t characterLimit() const { return characterLimit_; }
  void SetCharacterLimit(std::size_t limit);

  bool capturesText() const override { return CanSelect() && IsSelected(); }
  void OnTextInput(std::string_view typed) override;
  void OnBackspace() override;
  void OnSubmit() override;
  void OnDeselect() override;
  void Paint(UiDrawList& list, const UiNode& node) override;

 private:
  std::string Limited(std::string_view text) const;
  void Change(std::string next);

  std::string text_;
  std::size_t characterLimit_ = 0;
  bool editedSinceEnd_ = false;
};

}  // namespace rp
