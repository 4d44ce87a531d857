/*
 * Puts the match view together once at scene start: empty references are filled by name, the
 * current match settings become a layout, and the layout is written to the cameras, sticks and
 * labels. The lookup has to come before the layout is applied, since a reference that is still
 * null is skipped silently. Cameras and sticks are set for any layout, labels and bars just for
 * one with a phone part.
 */
#include "presentation/SinglePlayerCamera.h"

#include <glm/gtc/quaternion.hpp>

#include <utility>

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "setup/MatchConfig.h"
#include "setup/Register.h"

namespace rp {
namespace {

void SetActiveIf(Object* object, bool active) {
  if (object) object->SetActive(active);
}

void Place(Transform* at, Camera* camera, const CameraPlacement& placement) {
  if (at) {
    at->SetPosition(placement.position);
    at->SetEulerAngles(placement.eulerDegrees);
  }
  if (camera) camera->fieldOfView = placement.fieldOfView;
}

// A turn about the camera's own viewing axis (its forward, +z).
void Roll(Transform* at, float degrees) {
  if (!at || degrees == 0.0f) return;
  // Multiplying on the right turns about the camera's local axis. It has to follow Place, whose
  // SetEulerAngles would overwrite the roll.
  at->SetRotation(at->rotation() * glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f)));
}

void Move(RectTransform* rect, const LabelPlacement& to) {
  if (!rect) return;
  rect->anchoredPosition = to.anchoredPosition;
  // Anchors and pivot share one point, so the rect does not stretch with its parent.
  rect->anchorMin = rect->anchorMax = rect->pivot = to.anchor;
  // Added to the turn the rect already has, so applying the same layout twice would roll it twice.
  if (to.rollDegrees != 0.0f) rect->SetRotation(rect->rotation() + to.rollDegrees);
}

ViewportRect ToViewport(const ScreenRect& r) { return {r.x, r.y, r.width, r.height}; }

}  // namespace

CameraLayout SinglePlayerCamera::CurrentLayout() {
  const MatchConfig config = CurrentMatchConfig();
  return DecideCameraLayout(
      {SinglePlayerCameraStatics::altCamera, config.splitScreen, SinglePlayerCameraStatics::isMobile, config.doubles});
}

namespace {

template <class T>
void FindRect(Scene& scene, T*& slot, const char* name) {
  // A reference set beforehand wins over the lookup by name.
  if (slot) return;
  if (Object* found = scene.FindAny(name)) slot = found->GetComponent<T>();
}

}  // namespace

void SinglePlayerCamera::FindMissingReferences() {
  Scene& scene = object().scene();
  using N = SinglePlayerCameraNames;
  // Each pair carries the address of a member, so assigning through slot fills the member itself
  // although the pairs are copies.
  for (auto [slot, name] : {std::pair{&p1SPJoystick, N::kP1SPJoystick}, std::pair{&p1MPJoystick, N::kP1MPJoystick},
                            std::pair{&p2MPJoystick, N::kP2MPJoystick}})
    if (!*slot) *slot = scene.FindAny(name);
  FindRect(scene, p1ScoreTrans, N::kP1Score);
  FindRect(scene, p2ScoreTrans, N::kP2Score);
  FindRect(scene, p1GamesTrans, N::kP1Games);
  FindRect(scene, p2GamesTrans, N::kP2Games);
  // The same object as p1GamesTrans, this time for its Text, whose alignment Apply may change.
  FindRect(scene, p1GamesText, N::kP1Games);
  FindRect(scene, info, N::kInfo);
  FindRect(scene, gameMenu, N::kGameMenu);
  // The order must match energyBars, because Apply gives bar i the centre energyBarCentres[i].
  const char* bars[] = {N::kRedEnergy, N::kBlueEnergy, N::kRedPartnerEnergy, N::kBluePartnerEnergy};
  for (size_t i = 0; i < energyBars.size(); ++i) FindRect(scene, energyBars[i], bars[i]);
}

void SinglePlayerCamera::OnStart() {
  FindMissingReferences();
  Apply(CurrentLayout());
}

void SinglePlayerCamera::Apply(const CameraLayout& layout) {
  SetActiveIf(p1SPJoystick, false);
  SetActiveIf(p1MPJoystick, false);
  SetActiveIf(p2MPJoystick, false);
  mainCam = object().GetComponent<Camera>();
  mainCamTrans = &transform();

  Place(mainCamTrans, mainCam, layout.main);
  Place(secondCamTrans, secondCamCamera, layout.second);
  Roll(mainCamTrans, layout.mainRollDegrees);
  Roll(secondCamTrans, layout.secondRollDegrees);

  // An absent viewport or active flag leaves what the scene set up.
  if (layout.mainViewport && mainCam) mainCam->viewport = ToViewport(*layout.mainViewport);
  if (layout.secondViewport && secondCamCamera) secondCamCamera->viewport = ToViewport(*layout.secondViewport);
  if (layout.secondActive) SetActiveIf(secondCam, *layout.secondActive);

  SetActiveIf(p1SPJoystick, layout.p1SPJoystick);
  SetActiveIf(p1MPJoystick, layout.p1MPJoystick);
  SetActiveIf(p2MPJoystick, layout.p2MPJoystick);

  if (!layout.phoneUi) return;
  const PhoneUiLayout& ui = *layout.phoneUi;
  Move(p1ScoreTrans, ui.p1Score);
  Move(p2ScoreTrans, ui.p2Score);
  Move(p1GamesTrans, ui.p1Games);
  Move(p2GamesTrans, ui.p2Games);
  if (p1GamesText && ui.p1GamesTextUpperLeft) p1GamesText->alignment = TextAlignment::UpperLeft;
  if (info) info->anchoredPosition = ui.infoAnchoredPosition;
  // A width of zero keeps the size the label was built with, while its position is set regardless.
  // For the bars the same test holds back both.
  if (info && ui.infoSize.x > 0.0f) info->sizeDelta = ui.infoSize;
  for (size_t i = 0; i < energyBars.size(); ++i)
    if (energyBars[i] && ui.energyBarSize.x > 0.0f) {
      energyBars[i]->anchoredPosition = ui.energyBarCentres[i];
      energyBars[i]->sizeDelta = ui.energyBarSize;
    }
  Move(gameMenu, ui.gameMenu);
}

}  // namespace rp
