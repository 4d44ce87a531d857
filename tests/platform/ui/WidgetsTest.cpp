/*
 * Drives UI widgets as a player would, with clicks, keys and typed text, and checks what they
 * store, report and draw. The fixture supplies the canvas, its elements, the input helpers and the
 * engine. Drawing checks run a frame first and then read the draw list, while state checks read
 * the widget or the recorded callbacks straight after the input. The helpers for typed text are
 * also tested alone, without a UI.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/TypedText.h"
#include "UiFixture.h"

using namespace rp;
using rp::test::UiFixture;

namespace {

// Returns the first rectangle in drawing order, or null when the frame drew none. The pointer
// refers to the command inside the list, so callers read it before they run another frame.
const UiDrawCommand* FirstRect(const UiDrawList& list) {
  for (const auto& c : list.commands())
    if (c.kind == UiDrawCommand::Kind::Rect) return &c;
  return nullptr;
}

TEST_F(UiFixture, HalfFilledImageDrawsItsLeftHalf) {
  Object& canvas = MakeCanvas();
  // An energy bar: 400x40 with its left edge at x = 100.
  Object& bar = MakeElement(canvas, "energy", {0, 0}, {0, 0}, {100, 600}, {400, 40});
  auto& image = bar.AddComponent<Image>();
  image.color = {1.0f, 0.5f, 0.0f, 1.0f};

  // The right edge is 100 + 400 × amount, so 0.25 gives 200. Amounts are clamped first: 1.7 fills
  // like 1, while -0.2 and NaN count as empty.
  const struct {
    float amount, expectedRight;
  } cases[] = {{0.5f, 300.0f}, {1.0f, 500.0f}, {0.25f, 200.0f}, {1.7f, 500.0f}, {-0.2f, 100.0f}, {NAN, 100.0f}};
  for (const auto& c : cases) {
    image.SetFillAmount(c.amount);
    engine.RunFrame();
    const UiDrawCommand* rect = FirstRect(ui->drawList());
    // A right edge equal to the left edge marks the cases where no rectangle may be drawn at all,
    // not even one of zero width.
    if (c.expectedRight == 100.0f) {
      EXPECT_EQ(rect, nullptr) << "an empty bar draws nothing (" << c.amount << ")";
      continue;
    }
    ASSERT_NE(rect, nullptr);
    const UiRect px = ui2d::Bounds(rect->pixelFrame, rect->rect);
    EXPECT_NEAR(px.min.x, 100.0f, 1e-3f) << c.amount;
    EXPECT_NEAR(px.max.x, c.expectedRight, 1e-3f) << c.amount;
    // Layout y grows upwards and pixel y downwards: the bar covers 600 to 640 from the bottom,
    // which is 80 to 120 from the top of a 720-pixel screen.
    EXPECT_NEAR(px.min.y, 80.0f, 1e-3f) << "full height at " << c.amount;
    EXPECT_NEAR(px.max.y, 120.0f, 1e-3f);
  }
}

TEST_F(UiFixture, FillOfATurnedImageStartsAtItsOwnLeft) {
  Object& canvas = MakeCanvas();
  Object& bar = MakeElement(canvas, "bar", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 40});
  // The bar spans x 440 to 840 around its centre at 640. Filling must happen in the image's own
  // space before the turn; filling afterwards would leave 440 to 640.
  bar.GetComponent<RectTransform>()->SetRotation(180.0f);
  bar.AddComponent<Image>().SetFillAmount(0.5f);
  engine.RunFrame();
  const UiRect px = ui2d::Bounds(FirstRect(ui->drawList())->pixelFrame, FirstRect(ui->drawList())->rect);
  // Upside down, its own left is the screen's right: the right half shows.
  EXPECT_NEAR(px.min.x, 640.0f, 1e-3f);
  EXPECT_NEAR(px.max.x, 840.0f, 1e-3f);
}

TEST_F(UiFixture, ToggleFlipsOnClickAndActivation) {
  Object& canvas = MakeCanvas();
  Object& o = MakeElement(canvas, "music", {0, 0}, {0.5f, 0.5f}, {640, 360}, {300, 60});
  auto& toggle = o.AddComponent<Toggle>();
  std::vector<bool> calls;
  toggle.onValueChanged.AddListener([&](bool on) { calls.push_back(on); });
  Click(Px({640, 360}));
  EXPECT_TRUE(toggle.isOn());
  // Enter goes to the selected widget, and nothing here selects the toggle explicitly, so this
  // also relies on the click having given it the focus.
  Key(SDLK_RETURN);
  EXPECT_FALSE(toggle.isOn());
  toggle.SetIsOn(false);  // no change, no call
  // Leaves the toggle on without a third entry in the calls, so the disabled click below has a
  // value it could wrongly flip.
  toggle.SetIsOnWithoutNotify(true);
  EXPECT_EQ(calls, (std::vector<bool>{true, false}));
  toggle.SetInteractable(false);
  Click(Px({640, 360}));
  EXPECT_TRUE(toggle.isOn());
}

// One input field centred at (640, 360), covering x 440 to 840 and y 330 to 390, so a click at
// (100, 100) lands outside it. Both callbacks append to lists, which lets tests check the order
// and number of calls as well as the text.
class NameField : public UiFixture {
 protected:
  NameField() {
    Object& canvas = MakeCanvas();
    Object& o = MakeElement(canvas, "name", {0, 0}, {0.5f, 0.5f}, {640, 360}, {400, 60});
    field = &o.AddComponent<InputField>();
    field->placeholder = "ENTER NAME";
    field->onValueChanged.AddListener([this](const std::string& s) { changes.push_back(s); });
    field->onEndEdit.AddListener([this](const std::string& s) { ends.push_back(s); });
  }
  InputField* field = nullptr;
  std::vector<std::string> changes, ends;
};

TEST_F(NameField, TypingNeedsTheFocusAndKeepsEveryCharacter) {
  Type("ignored");
  EXPECT_EQ(field->text(), "");
  Click(Px({640, 360}));
  Type("Zoë");
  Type(" 100%");
  EXPECT_EQ(field->text(), "Zoë 100%");
  // The text has eight characters but nine bytes, as ë takes two in UTF-8. Six removals by
  // character leave "Zo"; by byte they would leave half of the ë behind.
  Key(SDLK_BACKSPACE);
  Key(SDLK_BACKSPACE);
  Key(SDLK_BACKSPACE);
  Key(SDLK_BACKSPACE);
  Key(SDLK_BACKSPACE);
  Key(SDLK_BACKSPACE);
  EXPECT_EQ(field->text(), "Zo") << "backspace removes whole characters";
  EXPECT_EQ(changes.back(), "Zo");
  Key(SDLK_RETURN);
  EXPECT_EQ(ends, std::vector<std::string>{"Zo"});
  Click(Px({100, 100}));
  EXPECT_EQ(ends.size(), 1u) << "leaving after Enter with no new change ends nothing more";
}

TEST_F(NameField, CharacterLimitCountsCharactersNotBytes) {
  // The first input is three characters in five bytes, so one place is left and only the "a" of
  // "ab" fits. A limit counted in bytes would already have cut the first input.
  field->SetCharacterLimit(4);
  events().SetSelected(field);
  Type("ñañ");
  Type("ab");
  EXPECT_EQ(field->text(), "ñaña");
  EXPECT_EQ(CharacterCount(field->text()), 4u);
  field->SetText("much too long");
  EXPECT_EQ(field->text(), "much");
  // Lowering the limit shortens text that is already stored, not just later input.
  field->SetCharacterLimit(2);
  EXPECT_EQ(field->text(), "mu");
}

TEST_F(NameField, ControlCharactersAndBrokenBytesAreDropped) {
  events().SetSelected(field);
  // Calls the handler directly to deliver bytes no keyboard would send. The last byte opens a
  // two-byte letter that never continues; it is dropped, not kept for the next call.
  field->OnTextInput(std::string("a\x01\tb\xC3", 5));
  field->OnTextInput("\xE2\x82");  // the first two bytes of a three-byte letter
  field->OnTextInput("c\x7F");
  EXPECT_EQ(field->text(), "abc");
}

TEST_F(NameField, LeavingAfterAChangeEndsTheEdit) {
  Click(Px({640, 360}));
  Type("Kim");
  Key(SDLK_LEFT);  // left and right belong to the field and do not move the focus
  EXPECT_TRUE(field->IsSelected());
  Click(Px({100, 100}));
  EXPECT_EQ(ends, std::vector<std::string>{"Kim"});
}

TEST_F(NameField, PlaceholderShowsOnlyWhenEmptyAndNotTyping) {
  engine.RunFrame();
  EXPECT_EQ(ui->drawList().Texts(), std::vector<std::string>{"ENTER NAME"});
  events().SetSelected(field);
  engine.RunFrame();
  // The focus alone hides the placeholder, before anything has been typed.
  EXPECT_TRUE(ui->drawList().Texts().empty());
  Type("x");
  engine.RunFrame();
  EXPECT_EQ(ui->drawList().Texts(), std::vector<std::string>{"x"});
}

TEST(TypedText, CleansAndCounts) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"plain", "plain"},
      {"%s %n %x {0} <b> [color] \\n", "%s %n %x {0} <b> [color] \\n"},
      {"line\nbreak", "linebreak"},
      {"\xC0\xAF", ""},              // overlong slash
      {"\xED\xA0\x80x", "x"},        // a lone surrogate
      {"\xF4\x90\x80\x80y", "y"},    // beyond U+10FFFF
      {"日本", "日本"},
      {"\xF0\x9F\x8F\xB8", "\xF0\x9F\x8F\xB8"},  // a four-byte emoji stays
  };
  // Percent signs, braces and a backslash followed by n are ordinary characters and stay; only
  // real control characters and invalid UTF-8 go.
  for (const auto& c : cases) EXPECT_EQ(CleanTypedText(c.in), c.out) << c.in;
  EXPECT_EQ(CharacterCount("日本a"), 3u);
  EXPECT_EQ(FirstCharacters("日本a", 1), "日");
  std::string s = "a日";
  // Edits the string in place and removes all three bytes of the last character.
  EXPECT_TRUE(RemoveLastCharacter(s));
  EXPECT_EQ(s, "a");
}

TEST_F(UiFixture, PlayerTextWithMarkupIsDrawnAsTyped) {
  const std::string typed = "%s {b}<i>[color]";
  Object& canvas = MakeCanvas();
  Object& label = MakeElement(canvas, "name", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 60});
  label.AddComponent<Text>().text = typed;
  Object& fieldObject = MakeElement(canvas, "field", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -100}, {600, 60});
  auto& field = fieldObject.AddComponent<InputField>();
  events().SetSelected(&field);
  Type(typed);
  EXPECT_EQ(field.text(), typed);
  engine.RunFrame();
  // The label and the field must both hand over the exact string: a format or markup step in
  // either would change its entry.
  EXPECT_EQ(ui->drawList().Texts(), (std::vector<std::string>{typed, typed}));
}

}  // namespace
