#pragma once
// Small builders for the menus' UI objects, so a screen reads as a list of its elements.
// Positions and sizes are reference units of the 1280x720 canvas (y up from the anchor).
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/UiDrawList.h"

namespace rp {

class Button;
class Dropdown;
class Image;
class Object;
class Scene;
class Text;

namespace widgets {

Object& MakeCanvas(Scene& scene, const std::string& name, int sortOrder = 0);
// A child element anchored at `anchor` (0..1 of the parent) with its centre at `position`.
Object& MakeElement(Object& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
// A full-parent rounded panel.
Object& MakePanel(Object& parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                  glm::vec4 colour);
Text& MakeLabel(Object& parent, const std::string& name, const std::string& caption, glm::vec2 position,
                glm::vec2 size, float fontSize, TextAlignment alignment = TextAlignment::MiddleCenter,
                bool bold = false, glm::vec2 anchor = {0.5f, 0.5f});
struct ButtonParts {
  Object* object = nullptr;
  Button* button = nullptr;
  Text* label = nullptr;
};
ButtonParts MakeButton(Object& parent, const std::string& name, const std::string& caption, glm::vec2 position,
                       glm::vec2 size, std::function<void()> onClick, float fontSize = 30.0f);
struct DropdownParts {
  Object* object = nullptr;
  Dropdown* dropdown = nullptr;
  Text* caption = nullptr;
};
// A labelled list: caption on the left, the list on the right, meeting at `position`; `widths`
// are the caption's and the list's (reference units).
DropdownParts MakeDropdown(Object& parent, const std::string& name, const std::string& caption,
                           std::vector<std::string> options, glm::vec2 position, std::function<void(int)> onChange,
                           glm::vec2 widths = {300.0f, 320.0f});
// A line beside a list, under the same parent, saying what its chosen entry does; it follows
// the list's choice.
Text& DescribeChoice(const DropdownParts& list, const std::string& name, glm::vec2 position,
                     std::string (*describe)(int), float width = 490.0f);
// A horizontal bar (fill from the left); returns the fill image.
Image& MakeBar(Object& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
               glm::vec4 background, glm::vec4 fill);

}  // namespace widgets
}  // namespace rp
