/*
 * Scales the turn by the frame's time, so speed does not follow frame rate.
 */
#include "training/MovePoint.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace rp {

void MovePoint::OnFrame() { transform().Rotate(glm::vec3(kSpinX, kSpinY, kSpinZ) * Time::deltaTime); }

}  // namespace rp
