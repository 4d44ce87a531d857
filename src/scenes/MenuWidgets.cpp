/*
 * Turns short calls with a name, a position and a size into finished UI objects by forwarding to
 * the platform's ui builders. Elements, panels and labels go through Centred, and the button,
 * dropdown and bar builders are put together from MakeElement and MakeLabel, so positions mean the
 * same thing throughout. The composite builders return raw pointers or references to objects that
 * live in the scene, and callers use them to attach further listeners or change text later.
 */
#include "scenes/MenuWidgets.h"

#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"
#include "platform/ui/UiTheme.h"

namespace rp::widgets {

// The menus' own layout vocabulary over the UI's builders: centred pivots, positions from an anchor.
namespace {
UiPlace Centred(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  // The pivot of one half makes the position the element's centre: a width of 200 at x 0 reaches
  // from -100 to 100 around the anchor.
  return UiPlace::At(anchor, position, size, {0.5f, 0.5f});
}
}  // namespace

Object& MakeCanvas(Scene& scene, const std::string& name, int sortOrder) {
  Object& canvas = ui::CreateCanvas(scene, name, sortOrder);
  canvas.AddComponent<RectTransform>().Stretch();
  return canvas;
}

Object& MakeElement(Object& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  return ui::CreateElement(parent.scene(), parent, name, Centred(anchor, position, size));
}

Object& MakePanel(Object& parent, const std::string& name, glm::vec2 position, glm::vec2 size, glm::vec4 colour) {
  return ui::CreatePanel(parent.scene(), parent, name, Centred({0.5f, 0.5f}, position, size), colour).object();
}

Text& MakeLabel(Object& parent, const std::string& name, const std::string& caption, glm::vec2 position,
                glm::vec2 size, float fontSize, TextAlignment alignment, bool bold, glm::vec2 anchor) {
  return ui::CreateText(parent.scene(), parent, name, Centred(anchor, position, size), caption, fontSize,
                        bold ? FontStyle::Bold : FontStyle::Regular, alignment);
}

ButtonParts MakeButton(Object& parent, const std::string& name, const std::string& caption, glm::vec2 position,
                       glm::vec2 size, std::function<void()> onClick, float fontSize) {
  ButtonParts parts;
  parts.object = &MakeElement(parent, name, {0.5f, 0.5f}, position, size);
  parts.button = &parts.object->AddComponent<Button>();
  // An empty handler adds no listener, so a caller can pass nullptr and attach its own once the
  // button exists.
  if (onClick) parts.button->onClick.AddListener(std::move(onClick));
  parts.label = &MakeLabel(*parts.object, name + " Label", caption, {0, 0}, size, fontSize,
                           TextAlignment::MiddleCenter, true);
  return parts;
}

DropdownParts MakeDropdown(Object& parent, const std::string& name, const std::string& caption,
                           std::vector<std::string> options, glm::vec2 position, std::function<void(int)> onChange,
                           glm::vec2 widths) {
  constexpr float kGap = 20.0f;  // between the caption's right edge and the list
  DropdownParts parts;
  // With the default widths of 300 and 320 the caption is centred at -20 - 150 = -170 and spans
  // -320 to -20. The list is centred at 160 and spans 0 to 320, so its left edge lies exactly on
  // the given position.
  parts.caption = &MakeLabel(parent, name + " Caption", caption, position + glm::vec2(-kGap - widths.x * 0.5f, 0),
                             {widths.x, 56}, 28.0f, TextAlignment::MiddleRight);
  parts.object = &MakeElement(parent, name, {0.5f, 0.5f}, position + glm::vec2(widths.y * 0.5f, 0), {widths.y, 56});
  parts.dropdown = &parts.object->AddComponent<Dropdown>();
  parts.dropdown->fontSize = 26.0f;
  parts.dropdown->SetOptions(std::move(options));
  // Added after the options are set, so filling the list cannot reach the caller's handler.
  if (onChange) parts.dropdown->onValueChanged.AddListener(std::move(onChange));
  return parts;
}

Text& DescribeChoice(const DropdownParts& list, const std::string& name, glm::vec2 position,
                     std::string (*describe)(int), float width) {
  // The list's value at this moment gives the first text, so a stored choice should be set before
  // this call. Later changes arrive through the listener, which holds a bare pointer to the line;
  // the line must therefore live as long as the list can report changes.
  Text& line = MakeLabel(*list.object->parent(), name, describe(list.dropdown->value()), position, {width, 40},
                         19.0f, TextAlignment::MiddleLeft);
  line.color = theme::kTextDim;
  Text* shown = &line;
  list.dropdown->onValueChanged.AddListener([shown, describe](int index) { shown->text = describe(index); });
  return line;
}

Image& MakeBar(Object& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
               glm::vec4 background, glm::vec4 fill) {
  Object& back = MakeElement(parent, name, anchor, position, size);
  auto& backImage = back.AddComponent<Image>();
  backImage.color = background;
  // Half the height as the radius gives round ends: a bar 20 high gets 10.
  backImage.rounding = size.y * 0.5f;
  backImage.raycast = false;
  // The fill starts at the full size of the bar and centred on it, so the bar looks full until the
  // caller alters the returned image.
  Object& front = MakeElement(back, name + " Fill", {0.5f, 0.5f}, {0, 0}, size);
  auto& fillImage = front.AddComponent<Image>();
  fillImage.color = fill;
  fillImage.rounding = size.y * 0.5f;
  fillImage.raycast = false;
  return fillImage;
}

}  // namespace rp::widgets
