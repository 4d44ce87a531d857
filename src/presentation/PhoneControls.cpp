#include "presentation/PhoneControls.h"

#include <string>

#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TouchButton.h"
#include "platform/ui/TouchJoystick.h"
#include "presentation/InMatchMenu.h"
#include "presentation/SinglePlayerCamera.h"
#include "setup/Register.h"

namespace rp {
namespace {

// The layout of one person's controls in their own frame (reference units): the stick under
// the left thumb, the shots in an arc around the jump button under the right thumb, the menu
// button in the near-left corner, out of the way of both thumbs. In the two-person layout a
// person's part is the screen's height across (720 units), so everything fits in 720.
const PersonSpot kStick{{0.0f, 0.0f}, {170.0f, 200.0f}, {240.0f, 240.0f}};
const PersonSpot kMenuSpot{{0.0f, 0.0f}, {50.0f, 32.0f}, {88.0f, 44.0f}};
struct ActionSpot {
  const char* action;
  const char* label;
  PersonSpot spot;
};
const std::array<ActionSpot, 4> kActions{{
    {"Jump", "JUMP", {{1.0f, 0.0f}, {-100.0f, 100.0f}, {124.0f, 124.0f}}},
    {"Clear", "CLEAR", {{1.0f, 0.0f}, {-105.0f, 262.0f}, {112.0f, 112.0f}}},
    {"Drive", "DRIVE", {{1.0f, 0.0f}, {-237.0f, 218.0f}, {112.0f, 112.0f}}},
    {"Drop", "DROP", {{1.0f, 0.0f}, {-335.0f, 95.0f}, {112.0f, 112.0f}}},
}};

// Creates the control with `make` at its place for the edge, turned to face the person.
template <class Make>
auto& PlaceControl(const PersonSpot& spot, ControlEdge edge, Make make) {
  const ScreenSpot at = PlaceForEdge(spot, edge);
  auto& control = make(at.place);
  control.object().template GetComponent<RectTransform>()->SetRotation(at.rollDegrees);
  return control;
}

Object& BuildGroup(Scene& scene, Object& canvas, const char* name, int player, ControlEdge edge, InMatchMenu* menu) {
  Object& group = ui::CreateElement(scene, canvas, name, UiPlace::Fill());
  PlaceControl(kStick, edge, [&](const UiPlace& place) -> TouchJoystick& {
    return ui::CreateTouchJoystick(scene, group, PhoneControlNames::kStick, place, player);
  });
  for (const ActionSpot& a : kActions)
    PlaceControl(a.spot, edge, [&](const UiPlace& place) -> TouchButton& {
      return ui::CreateTouchButton(scene, group, a.action, place, player, a.action, a.label);
    }).fontSize = 22.0f;
  Button& menuButton = PlaceControl(kMenuSpot, edge, [&](const UiPlace& place) -> Button& {
    return ui::CreateButton(scene, group, PhoneControlNames::kMenu, place, "MENU", 20.0f);
  });
  menuButton.navigable = false;  // the arrows belong to the players while the menu is closed
  if (menu) menuButton.onClick.AddListener([menu] { menu->Toggle(); });
  group.SetActive(false);  // the camera set-up shows what the layout needs
  return group;
}

}  // namespace

std::string_view PhoneButtonLabel(std::string_view action) {
  for (const ActionSpot& a : kActions)
    if (action == a.action) return a.label;
  return {};
}

ScreenSpot PlaceForEdge(const PersonSpot& spot, ControlEdge edge) {
  ScreenSpot out;
  glm::vec2 anchor = spot.anchor, offset = spot.offset;
  switch (edge) {
    case ControlEdge::Bottom: break;
    case ControlEdge::Left:
      // Facing +x from the left edge over the left half: their right is down the screen.
      anchor = {0.5f * spot.anchor.y, 1.0f - spot.anchor.x};
      offset = {spot.offset.y, -spot.offset.x};
      out.rollDegrees = -90.0f;
      break;
    case ControlEdge::Right:
      // Facing -x from the right edge over the right half: their right is up the screen.
      anchor = {1.0f - 0.5f * spot.anchor.y, spot.anchor.x};
      offset = {-spot.offset.y, spot.offset.x};
      out.rollDegrees = 90.0f;
      break;
  }
  // The pivot at the centre: the turn keeps the control where it was put.
  out.place = UiPlace::At(anchor, offset, spot.size, {0.5f, 0.5f});
  return out;
}

void PhoneMenuButtons::OnStart() {
  if (!SinglePlayerCameraStatics::isMobile) return;
  if (cornerButton) cornerButton->SetActive(false);
  if (pauseLine) pauseLine->text = kPhonePauseLine;
}

PhoneControlGroups AddPhoneControls(Scene& scene, Object& hudCanvas, InMatchMenu* menu, Object* cornerMenuButton) {
  using N = SinglePlayerCameraNames;
  PhoneControlGroups groups;
  groups.p1SPJoystick = &BuildGroup(scene, hudCanvas, N::kP1SPJoystick, 0, ControlEdge::Bottom, menu);
  groups.p1MPJoystick = &BuildGroup(scene, hudCanvas, N::kP1MPJoystick, 0, ControlEdge::Left, menu);
  groups.p2MPJoystick = &BuildGroup(scene, hudCanvas, N::kP2MPJoystick, 1, ControlEdge::Right, menu);
  auto& phoneMenu = hudCanvas.AddComponent<PhoneMenuButtons>();
  phoneMenu.cornerButton = cornerMenuButton;
  if (Object* panel = hudCanvas.FindChild(N::kGameMenu))
    if (Object* hint = panel->FindChild("Hint")) phoneMenu.pauseLine = hint->GetComponent<Text>();
  return groups;
}

}  // namespace rp
