#pragma once
// The on-screen controls of the phone layout: for each person a stick, the three shot buttons
// (Clear, Drive, Drop), a jump button and a menu button, all feeding that person's input
// player through the touch source of the input system.
//
// Three groups are built, all hidden: "P1SPJoystick" (one person, holding the device the
// usual way), and "P1MPJoystick" / "P2MPJoystick" (two people at the left and right edges of
// the device, each group turned to face its person, over that person's half of the screen).
// The camera set-up shows the ones the layout needs, so nothing of them appears outside the
// phone layout. On a phone the groups carry their own menu buttons and the HUD's corner
// button steps aside.
#include <array>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/ui/UiBuild.h"

namespace rp {

class InMatchMenu;
class Object;
class Scene;
class Text;

// Where a person sits: at the bottom edge of the whole screen (one person), or at the left
// or right edge of the half of the screen in front of them (two people).
enum class ControlEdge { Bottom, Left, Right };

// One control in the person's own frame: x toward their right, y away from them, the anchor
// in fractions of their part of the screen and the offset in reference units.
struct PersonSpot {
  glm::vec2 anchor{0.0f};
  glm::vec2 offset{0.0f};
  glm::vec2 size{100.0f};
};

// The same control placed on the screen for a person at `edge`: anchors, offset and the turn
// (degrees, counter-clockwise) that makes it face that person.
struct ScreenSpot {
  UiPlace place;
  float rollDegrees = 0.0f;
};
ScreenSpot PlaceForEdge(const PersonSpot& spot, ControlEdge edge);

struct PhoneControlNames {
  static constexpr const char* kStick = "Stick";
  static constexpr const char* kMenu = "Menu";
  // The button objects are named after their actions: "Clear", "Drive", "Drop", "Jump".
};

// The caption of an action's on-screen button ("Drop" → "DROP"); empty for an action that has
// no button of its own.
std::string_view PhoneButtonLabel(std::string_view action);

// Hides the HUD's corner menu button on a phone, where every person has one of their own, and
// makes the pause line name the phone's own buttons (a phone has no Escape and no Start).
class PhoneMenuButtons : public Component {
 public:
  static constexpr const char* kPhonePauseLine = "Paused - RESUME or MENU plays on";
  Object* cornerButton = nullptr;
  Text* pauseLine = nullptr;
  void OnStart() override;
};

struct PhoneControlGroups {
  Object* p1SPJoystick = nullptr;
  Object* p1MPJoystick = nullptr;
  Object* p2MPJoystick = nullptr;
};

// Builds the three groups under the HUD canvas, wires their menu buttons to `menu` (may be
// null) and lets the corner button step aside on a phone.
PhoneControlGroups AddPhoneControls(Scene& scene, Object& hudCanvas, InMatchMenu* menu, Object* cornerMenuButton);

}  // namespace rp
