#include "court/ResetShuttle.h"

#include "platform/core/Object.h"
#include "platform/physics/Rigidbody.h"

namespace rp {

namespace {
// Height above the slot-1 background player where the relaunched shuttle hangs (units).
constexpr float kRelaunchHeight = 3.0f;
}  // namespace

void ResetShuttle::OnFrame() {
  if (!landed) return;
  landed = false;
  if (!shuttle || !bot1 || !shuttleObject) return;
  shuttleObject->SetActive(false);
  BackgroundBot1Statics::lastHitter = "bot2";
  BackgroundBot1Statics::delayStarted = true;
  shuttle->SetPosition(bot1->position() + glm::vec3(0.0f, kRelaunchHeight, 0.0f));
  if (auto* body = shuttleObject->GetComponent<Rigidbody>()) body->SetVelocity(glm::vec3(0.0f));
  shuttleObject->SetActive(true);
  if (relaunched) relaunched();
}

}  // namespace rp
