#include "court/NetHitSound.h"

#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace rp {
namespace {
// Sideways speed that takes a shuttle off the tape within a couple of steps (units/s).
constexpr float kRollOffSpeed = 1.0f;
// A shuttle this close above the tape (units) and slower than this (units/s) lies on it.
constexpr float kOnTapeHeight = 0.1f;
constexpr float kStillSpeed = 0.3f;
}  // namespace

void NetHitSound::OnCollisionEnter(Collision& collision) { Touched(collision.tag()); }

void NetHitSound::OnFixedStep() {
  // The tape is round and slippery, so a shuttle dropping onto it rolls off; one that lands
  // exactly on its crest would balance there for ever and the rally could never end. A
  // shuttle lying still on top of the net is therefore given a push off to the side its
  // centre lies on (the Red side when exactly above the middle).
  if (!shuttle || !shuttle->object().activeInHierarchy()) return;
  const auto* tape = object().GetComponent<CapsuleCollider>();
  if (!tape) return;
  // The tape's axis runs across the court through the object's origin.
  const glm::vec3 net = transform().position();
  const float top = net.y + tape->radius();
  const glm::vec3 at = shuttle->transform().position();
  const glm::vec3 v = shuttle->velocity();
  const bool onTape = at.y >= top && at.y <= top + kOnTapeHeight && std::fabs(at.x - net.x) <= kOnTapeHeight &&
                      std::fabs(at.z - net.z) <= 0.5f * tape->height();
  const bool still = std::fabs(v.x) < kStillSpeed && std::fabs(v.y) < kStillSpeed;
  if (!onTape || !still) return;
  const float side = at.x > net.x ? 1.0f : -1.0f;
  shuttle->SetVelocity({side * kRollOffSpeed, v.y, v.z});
}

void NetHitSound::Touched(const std::string& otherTag) {
  if (otherTag != "Shuttle") return;
  if (netSound) netSound->Play();
  if (shuttle) shuttle->SetVelocity(shuttle->velocity() * 0.5f);
}

}  // namespace rp
