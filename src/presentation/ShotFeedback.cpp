/*
 * Shows a short call above a player who has just hit, with one label for each side. Show writes
 * the text, restarts that side's timer and places the label at once. OnFrame then ages each
 * running call, moves its label along with the hitter, fades it out and finally hides it. Both go
 * through Place, which projects a point above the player into canvas coordinates.
 */
#include "presentation/ShotFeedback.h"

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "players/CourtPlayerCore.h"
#include "players/ShotCall.h"
#include "presentation/MatchDecor.h"

namespace rp {
namespace {

int SideIndex(const CourtPlayerCore& hitter) { return hitter.profile().mirror > 0.0f ? 0 : 1; }

Camera* CameraNamed(Scene& scene, const char* name) {
  Object* o = scene.FindAny(name);
  return o ? o->GetComponent<Camera>() : nullptr;
}

}  // namespace

void ShotFeedback::OnStart() {
  if (!mainCamera) mainCamera = CameraNamed(object().scene(), MatchDecorNames::kMainCamera);
  if (!secondCamera) secondCamera = CameraNamed(object().scene(), MatchDecorNames::kSecondCamera);
  for (const Label& label : labels)
    if (label.object) label.object->SetActive(false);
}

void ShotFeedback::Show(const CourtPlayerCore& hitter, const HitOutcome& outcome) {
  const int side = SideIndex(hitter);
  Label& label = labels[static_cast<size_t>(side)];
  if (!label.object || !label.text) return;
  const float shuttleY = hitter.shuttle ? hitter.shuttle->position().y : 0.0f;
  label.text->text = ShotCallText(hitter.currentShot, hitter.strokeState(), shuttleY, outcome.velocity);
  // A new shot by the same side replaces the call still on show and starts its time again from
  // zero.
  showing_[static_cast<size_t>(side)] = {&hitter, 0.0f};
  label.object->SetActive(true);
  Place(side);
}

std::string ShotFeedback::Shown(int side) const {
  const Label& label = labels[static_cast<size_t>(side)];
  return label.object && label.object->activeSelf() && label.text ? label.text->text : std::string();
}

const Camera* ShotFeedback::CameraFor(const CourtPlayerCore& hitter) const {
  // Blue looks through the second camera when it has one of its own.
  if (SideIndex(hitter) == 1 && secondCamera && secondCamera->object().activeInHierarchy()) return secondCamera;
  return mainCamera;
}

void ShotFeedback::Place(int side) {
  const Showing& s = showing_[static_cast<size_t>(side)];
  Label& label = labels[static_cast<size_t>(side)];
  const Camera* camera = s.hitter ? CameraFor(*s.hitter) : nullptr;
  if (!camera || !label.rect || !canvas) return;
  const glm::vec3 head = s.hitter->transform().position() + glm::vec3(0.0f, kAboveFeet, 0.0f);
  const glm::vec3 px = camera->WorldToScreenPoint(head, Canvas::screenSize());
  // A depth outside 0 to 1 means the point is not between the camera's near and far planes. Only
  // the text is disabled then; the label object stays active, so the call keeps ageing and can
  // reappear.
  const bool visible = px.z > 0.0f && px.z < 1.0f;
  if (label.text && label.text->enabled() != visible) label.text->SetEnabled(visible);
  const float scale = canvas->scaleFactor() > 0.0f ? canvas->scaleFactor() : 1.0f;
  // Screen pixels are divided by the canvas scale to get canvas units: x = 960 at a scale of 1.5
  // becomes 640. A scale of zero or less counts as 1.
  label.rect->anchoredPosition = glm::vec2(px.x, px.y) / scale;
}

void ShotFeedback::OnFrame() {
  for (int side = 0; side < 2; ++side) {
    Showing& s = showing_[static_cast<size_t>(side)];
    Label& label = labels[static_cast<size_t>(side)];
    if (!s.hitter || !label.object) continue;
    s.age += Time::deltaTime;
    if (s.age >= kShowSeconds) {
      label.object->SetActive(false);
      s.hitter = nullptr;
      continue;
    }
    Place(side);
    // The quotient stays above 1 until kFadeSeconds remain, so the cap keeps the text opaque up to
    // then; halfway through the fade the alpha is 0.5.
    const float fade = (kShowSeconds - s.age) / kFadeSeconds;
    if (label.text) label.text->color.a = fade < 1.0f ? fade : 1.0f;
  }
}

}  // namespace rp
