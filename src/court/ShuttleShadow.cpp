/*
 * Each frame moves the glow markers to the shuttle and, while the shuttle is active, the shadow to
 * the floor below it.
 */
#include "court/ShuttleShadow.h"

#include "platform/core/Object.h"

namespace rp {

void ShuttleShadow::OnStart() {
  if (shadow) shadow->SetActive(false);
}

void ShuttleShadow::OnFrame() {
  if (!shuttle || !shuttleTransform || !shadow || !shadowTransform) return;
  const glm::vec3 at = shuttleTransform->position();
  for (Transform* glow : {redGlow, blueGlow, yellowGlow, greenGlow})
    if (glow) glow->SetPosition(at);
  const bool flying = shuttle->activeInHierarchy();
  // Switched only on a change, so SetActive is not called every frame.
  if (shadow->activeSelf() != flying) shadow->SetActive(flying);
  // On the floor plane (y = 0), straight under the shuttle.
  if (flying) shadowTransform->SetPosition({at.x, 0.0f, at.z});
}

}  // namespace rp
