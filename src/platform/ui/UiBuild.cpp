/*
 * Builds menu objects in a scene from UiPlace values. CreateElement is the common step: it makes
 * the child object and copies the place into its RectTransform, and the widget builders then add
 * and set up their component on that object. Buttons and toggles also get a child Text for their
 * caption. Each builder returns a reference to what it made, so the caller can go on configuring
 * it.
 */
#include "platform/ui/UiBuild.h"

#include <utility>

#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/TouchButton.h"
#include "platform/ui/TouchJoystick.h"

namespace rp {

UiPlace UiPlace::At(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) { return At(anchor, position, size, anchor); }

UiPlace UiPlace::At(glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec2 pivot) {
  UiPlace p;
  p.anchorMin = p.anchorMax = anchor;
  p.pivot = pivot;
  p.position = position;
  p.size = size;
  return p;
}

UiPlace UiPlace::Fill(glm::vec4 margins) {
  UiPlace p;
  p.anchorMin = {0.0f, 0.0f};
  p.anchorMax = {1.0f, 1.0f};
  p.pivot = {0.5f, 0.5f};
  // With both anchors stretched, size is the difference from the parent's size and position moves
  // the centre. Margins (10, 20, 30, 40) give size (-40, -60) and position (-10, -10): in a 400 x
  // 300 parent the element spans 10 to 370 across and 20 to 260 up.
  p.size = {-(margins.x + margins.z), -(margins.y + margins.w)};
  p.position = {(margins.x - margins.z) * 0.5f, (margins.y - margins.w) * 0.5f};
  return p;
}

namespace ui {

Object& CreateCanvas(Scene& scene, const std::string& name, int sortOrder) {
  Object& o = scene.CreateObject(name);
  o.AddComponent<Canvas>().sortOrder = sortOrder;
  return o;
}

Object& CreateElement(Scene& scene, Object& parent, const std::string& name, const UiPlace& place) {
  Object& o = scene.CreateObject(name, "Untagged", &parent);
  auto& rt = o.AddComponent<RectTransform>();
  rt.anchorMin = place.anchorMin;
  rt.anchorMax = place.anchorMax;
  rt.pivot = place.pivot;
  rt.anchoredPosition = place.position;
  rt.sizeDelta = place.size;
  return o;
}

Image& CreatePanel(Scene& scene, Object& parent, const std::string& name, const UiPlace& place, glm::vec4 color,
                   float rounding) {
  auto& image = CreateElement(scene, parent, name, place).AddComponent<Image>();
  image.color = color;
  image.rounding = rounding;
  image.outlineColor = theme::kPanelBorder;
  image.outlineWidth = 2.0f;
  return image;
}

Text& CreateText(Scene& scene, Object& parent, const std::string& name, const UiPlace& place, const std::string& text,
                 float fontSize, FontStyle style, TextAlignment alignment) {
  auto& t = CreateElement(scene, parent, name, place).AddComponent<Text>();
  t.text = text;
  t.fontSize = fontSize;
  t.style = style;
  t.alignment = alignment;
  return t;
}

Button& CreateButton(Scene& scene, Object& parent, const std::string& name, const UiPlace& place,
                     const std::string& caption, float fontSize) {
  Object& o = CreateElement(scene, parent, name, place);
  // This reference is returned after CreateText has added another object to the scene, so it must
  // stay valid while the scene grows.
  auto& button = o.AddComponent<Button>();
  CreateText(scene, o, "Text", UiPlace::Fill({12, 0, 12, 0}), caption, fontSize, FontStyle::Bold);
  return button;
}

Dropdown& CreateDropdown(Scene& scene, Object& parent, const std::string& name, const UiPlace& place,
                         std::vector<std::string> options) {
  auto& d = CreateElement(scene, parent, name, place).AddComponent<Dropdown>();
  d.SetOptions(std::move(options));
  return d;
}

InputField& CreateInputField(Scene& scene, Object& parent, const std::string& name, const UiPlace& place,
                             const std::string& placeholder, std::size_t characterLimit) {
  auto& field = CreateElement(scene, parent, name, place).AddComponent<InputField>();
  field.placeholder = placeholder;
  field.SetCharacterLimit(characterLimit);
  return field;
}

Toggle& CreateToggle(Scene& scene, Object& parent, const std::string& name, const UiPlace& place,
                     const std::string& caption, bool isOn) {
  Object& o = CreateElement(scene, parent, name, place);
  auto& toggle = o.AddComponent<Toggle>();
  // The starting state is not a change made by the player, so it raises no event.
  toggle.SetIsOnWithoutNotify(isOn);
  // Right of the box: the box is 0.62 of the height with as much margin on each side.
  const float h = place.size.y;
  // For a height of 50 the box spans 9.5 to 40.5 and the caption starts at 55. This needs a place
  // with a fixed height, as UiPlace::At gives: with anchors stretched vertically, size.y is a
  // difference from the parent and not the height.
  CreateText(scene, o, "Text", UiPlace::Fill({h * 1.1f, 0, 12, 0}), caption, theme::kFontSize, FontStyle::Regular,
             TextAlignment::MiddleLeft);
  return toggle;
}

TouchJoystick& CreateTouchJoystick(Scene& scene, Object& parent, const std::string& name, const UiPlace& place,
                                   int player) {
  auto& stick = CreateElement(scene, parent, name, place).AddComponent<TouchJoystick>();
  // Must be 0 to 3; for other players TouchInputState logs an error and ignores the stick.
  stick.player = player;
  return stick;
}

TouchButton& CreateTouchButton(Scene& scene, Object& parent, const std::string& name, const UiPlace& place,
                               int player, const std::string& action, const std::string& label) {
  auto& b = CreateElement(scene, parent, name, place).AddComponent<TouchButton>();
  b.player = player;
  // Must match a name in TouchInputState::kButtons exactly, including case, or each press is
  // logged as an error and ignored.
  b.action = action;
  // Painted by the TouchButton itself, so unlike CreateButton no child Text is made.
  b.label = label;
  return b;
}

}  // namespace ui
}  // namespace rp
