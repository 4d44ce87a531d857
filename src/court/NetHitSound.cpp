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

void NetHitSound::Touched(const std::string& otherTag) {
  if (otherTag != "Shuttle") return;
  if (netSound) netSound->Play();
  if (shuttle) shuttle->SetVelocity(shuttle->velocity() * 0.5f);
}

}  // namespace rp
