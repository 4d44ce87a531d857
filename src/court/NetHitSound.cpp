#include "court/NetHitSound.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace rp {
namespace {
// Sideways speed that takes a shuttle off the tape within a couple of steps (units/s).
constexpr float kRollOffSpeed = 1.0f;
}  // namespace

void NetHitSound::OnCollisionEnter(Collision& collision) {
  Touched(collision.tag());
  // A shuttle that drops onto the tape would otherwise come to rest on it and the rally
  // could never end. The tape holds nothing: roll it off to the side it lies on (the side it
  // came from when it lies exactly on the net plane). The normal points toward the net, so
  // a contact from above points down.
  if (collision.tag() != "Shuttle" || !shuttle || collision.normal.y > -0.5f) return;
  const float x = collision.object ? collision.object->transform.position().x : 0.0f;
  glm::vec3 v = shuttle->velocity();
  float side = x > 1e-3f ? 1.0f : (x < -1e-3f ? -1.0f : (v.x > 0.0f ? -1.0f : 1.0f));
  v.x = side * std::max(std::fabs(v.x), kRollOffSpeed);
  shuttle->SetVelocity(v);
}

void NetHitSound::OnFixedStep() {
  if (!shuttle || !shuttle->object().activeInHierarchy()) return;
  const auto* tape = object().GetComponent<BoxCollider>();
  if (!tape) return;
  // Resting: slow and sitting on the top of the net's box (units and units/s).
  constexpr float kRestSpeed = 0.3f;
  constexpr float kReach = 0.12f;
  const glm::vec3 netCentre = transform().position();
  const glm::vec3 halfSize = tape->size() * 0.5f;
  const glm::vec3 at = shuttle->transform().position();
  const glm::vec3 v = shuttle->velocity();
  const bool onTop = std::fabs(at.x - netCentre.x) < halfSize.x + kReach && at.y > netCentre.y + halfSize.y - kReach &&
                     at.y < netCentre.y + halfSize.y + kReach && std::fabs(at.z - netCentre.z) < halfSize.z;
  if (!onTop || glm::length(v) > kRestSpeed) return;
  const float side = at.x > netCentre.x + 1e-3f ? 1.0f : (at.x < netCentre.x - 1e-3f ? -1.0f : (v.x > 0.0f ? 1.0f : -1.0f));
  shuttle->SetVelocity({side * kRollOffSpeed, v.y, v.z});
}

void NetHitSound::Touched(const std::string& otherTag) {
  if (otherTag != "Shuttle") return;
  if (netSound) netSound->Play();
  if (shuttle) shuttle->SetVelocity(shuttle->velocity() * 0.5f);
}

}  // namespace rp
