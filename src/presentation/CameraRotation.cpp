/*
 * Circles a target by facing it, then stepping along the freshly turned right axis.
 */
#include "presentation/CameraRotation.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace rp {

void CameraRotation::OnFrame() {
  if (!target) return;
  transform().LookAt(target->position());
  transform().Translate({Time::deltaTime, 0.0f, 0.0f}, Space::Self);
}

}  // namespace rp
