#pragma once
// Short-hands for scene builders that make menus: each creates an object under a parent,
// places it and adds the widget with the game's look (captions as child labels).
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiTheme.h"

namespace rp {

class Object;
class Scene;
class Button;
class Dropdown;
class Image;
class InputField;
class Text;
class Toggle;
class TouchButton;
class TouchJoystick;

// Where an element goes: the RectTransform fields in one value.
struct UiPlace {
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 position{0.0f};  // anchoredPosition, reference units
  glm::vec2 size{100.0f};    // sizeDelta, reference units

  // A fixed size at one anchor point; the pivot defaults to the same point, so
  // At({0.5f, 1}, {0, -40}, ...) hangs 40 units below the top centre.
  static UiPlace At(glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
  static UiPlace At(glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec2 pivot);
  // Fills the parent, inset by margins (left, bottom, right, top).
  static UiPlace Fill(glm::vec4 margins = glm::vec4(0.0f));
};

namespace ui {

Object& CreateCanvas(Scene& scene, const std::string& name, int sortOrder = 0);
Object& CreateElement(Scene& scene, Object& parent, const std::string& name, const UiPlace& place);
Image& CreatePanel(Scene& scene, Object& parent, const std::string& name, const UiPlace& place,
                   glm::vec4 color = theme::kPanel, float rounding = 22.0f);
Text& CreateText(Scene& scene, Object& parent, const std::string& name, const UiPlace& place, const std::string& text,
                 float fontSize = theme::kFontSize, FontStyle style = FontStyle::Regular,
                 TextAlignment alignment = TextAlignment::MiddleCenter);
// The caption is a child "Text" object filling the button.
Button& CreateButton(Scene& scene, Object& parent, const std::string& name, const UiPlace& place,
                     const std::string& caption, float fontSize = 34.0f);
Dropdown& CreateDropdown(Scene& scene, Object& parent, const std::string& name, const UiPlace& place,
                         std::vector<std::string> options);
InputField& CreateInputField(Scene& scene, Object& parent, const std::string& name, const UiPlace& place,
                             const std::string& placeholder, std::size_t characterLimit = 0);
// The caption is a child "Text" object right of the check box.
Toggle& CreateToggle(Scene& scene, Object& parent, const std::string& name, const UiPlace& place,
                     const std::string& caption, bool isOn);
TouchJoystick& CreateTouchJoystick(Scene& scene, Object& parent, const std::string& name, const UiPlace& place,
                                   int player);
TouchButton& CreateTouchButton(Scene& scene, Object& parent, const std::string& name, const UiPlace& place,
                               int player, const std::string& action, const std::string& label);

}  // namespace ui
}  // namespace rp
