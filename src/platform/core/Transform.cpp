/*
 * Stores each pose relative to the parent and derives world values on demand. Setters write the
 * local fields and take a fresh stamp; readers compare the newest stamp in the parent chain with
 * the one their cache was built at, and rebuild on a difference. A change therefore never has to
 * visit the children, at the price of a walk up the chain on reads. World setters first convert
 * their value into the parent's space.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Object.h"

namespace rp {
namespace {

// fmod keeps the sign, so -30 stays -30 and becomes 330.
float Wrap360(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  // A tiny negative such as -1e-9 rounds to exactly 360 in the addition above; this brings it to 0
  // and keeps the range half-open.
  if (wrapped >= 360.0f) wrapped -= 360.0f;
  return wrapped;
}

}  // namespace

Transform* Transform::parent() const {
  Object* p = owner_.parent();
  return p ? &p->transform : nullptr;
}

glm::quat Transform::FromEuler(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  // The rightmost factor acts first, so z turns before x, and x before y.
  return glm::normalize(qy * qx * qz);
}

glm::vec3 Transform::ToEuler(const glm::quat& q) {
  // Inverse of FromEuler: R = Ry * Rx * Rz.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // m[col][row]; element (row 1, col 2) = -sin(x).
  const float sinX = glm::clamp(-m[2][1], -1.0f, 1.0f);
  // asin covers only -90 to 90, so a pitch of 100 comes back as 80 with y and z each turned by
  // 180: the same rotation in other angles. The clamp above keeps rounding from pushing the input
  // past 1, where asin gives NaN.
  float x = std::asin(sinX);
  float y, z;
  if (std::abs(sinX) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: put the whole turn into y.
    y = std::atan2(-m[0][2], m[0][0]);
    // Here y and z turn about the same axis and only their combination is known: (90, 50, 20)
    // comes back as about (90, 30, 0).
    z = 0.0f;
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

// Two cache levels: the world matrix is good while the chain stamp is unchanged, the local one
// while this transform's own stamp is. The parent's matrix comes from its own cache, so siblings
// share that work.
glm::mat4 Transform::localToWorld() const {
  const std::uint64_t stamp = ChainStamp();
  if (stamp == cachedStamp_) return cachedWorld_;
  if (cachedLocalStamp_ != stamp_) {
    cachedLocal_ = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                   glm::scale(glm::mat4(1.0f), localScale_);
    cachedLocalStamp_ = stamp_;
  }
  cachedWorld_ = parent() ? parent()->localToWorld() * cachedLocal_ : cachedLocal_;
  cachedStamp_ = stamp;
  return cachedWorld_;
}

// The maximum is enough because each new stamp exceeds all earlier ones. With own stamp 12, parent
// 7 and grandparent 9 the result is 12; moving the parent gives it, say, 13, and the result
// becomes 13.
std::uint64_t Transform::ChainStamp() const {
  std::uint64_t newest = stamp_;
  for (const Transform* p = parent(); p; p = p->parent()) newest = std::max(newest, p->stamp_);
  return newest;
}

glm::mat4 Transform::worldToLocal() const {
  const std::uint64_t stamp = ChainStamp();
  if (stamp != cachedInverseStamp_) {
    cachedInverse_ = glm::inverse(localToWorld());
    cachedInverseStamp_ = stamp;
  }
  return cachedInverse_;
}

glm::vec3 Transform::position() const {
  if (const Transform* p = parent()) return p->TransformPoint(localPosition_);
  return localPosition_;
}

// The bit comparison happens after the conversion to parent space, so under a moved parent the
// same world point still counts as a change.
void Transform::SetPosition(const glm::vec3& world) {
  SetLocalPositionBits(parent() ? parent()->InverseTransformPoint(world) : world);
}

// Setting the very position it has (to the bit) changes nothing: caches of it and its
// children stay good, and systems mirroring it have nothing to redo. A player standing
// still is put back where it stands every frame.
void Transform::SetLocalPositionBits(const glm::vec3& local) {
  // Comparing bits rather than values makes 0.0 and -0.0 differ, while a NaN with the same bits
  // counts as unchanged.
  if (std::bit_cast<std::array<std::uint32_t, 3>>(local) == std::bit_cast<std::array<std::uint32_t, 3>>(localPosition_))
    return;
  localPosition_ = local;
  Touch();
}

// Combines rotations alone, so scales in the chain have no effect on the result. Normalizing at
// each level keeps rounding errors from building up.
glm::quat Transform::rotation() const {
  const Transform* p = parent();
  if (!p) return localRotation_;
  const std::uint64_t stamp = ChainStamp();
  if (stamp != cachedRotationStamp_) {
    cachedRotation_ = glm::normalize(p->rotation() * localRotation_);
    cachedRotationStamp_ = stamp;
  }
  return cachedRotation_;
}

// World rotation is parent times local, so the parent's inverse goes on the left. Unlike a
// position, an equal rotation still takes a new stamp.
void Transform::SetRotation(const glm::quat& world) {
  if (const Transform* p = parent())
    localRotation_ = glm::normalize(glm::inverse(p->rotation()) * world);
  else
    localRotation_ = glm::normalize(world);
  Touch();
}

glm::vec3 Transform::eulerAngles() const { return ToEuler(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(FromEuler(degrees)); }

void Transform::SetLocalPosition(const glm::vec3& local) { SetLocalPositionBits(local); }

void Transform::SetLocalRotation(const glm::quat& local) {
  localRotation_ = glm::normalize(local);
  Touch();
}

glm::vec3 Transform::localEulerAngles() const { return ToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(FromEuler(degrees)); }

void Transform::SetLocalScale(const glm::vec3& scale) {
  localScale_ = scale;
  Touch();
  // Must follow Touch, which takes the new stamp copied here.
  scaleStamp_ = stamp_;
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

// Builds right, up and forward axes and turns them into a rotation. For a target along +z with up
// +y, r = y cross z = +x and u = z cross x = +y, which is the identity.
void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
  glm::vec3 f = worldTarget - position();
  // A target closer than about 1e-6 gives no usable direction, so the rotation is left as it is.
  if (glm::dot(f, f) < 1e-12f) return;
  f = glm::normalize(f);
  glm::vec3 r = glm::cross(worldUp, f);
  if (glm::dot(r, r) < 1e-12f) r = glm::cross(glm::vec3(0, 0, 1), f);  // looking straight up or down
  // Reached when worldUp and the view direction both lie along z, so that neither cross product
  // gives a right axis.
  if (glm::dot(r, r) < 1e-12f) r = glm::vec3(1, 0, 0);
  r = glm::normalize(r);
  // Already of unit length, since f and r are perpendicular unit vectors.
  const glm::vec3 u = glm::cross(f, r);
  SetRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

// A Self displacement is rotated but not scaled: moving by 2 covers 2 world units whatever the
// object's scale.
void Transform::Translate(const glm::vec3& delta, Space space) {
  SetPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

// Multiplying on the right turns about the object's own axes, on the left about the world's.
void Transform::Rotate(const glm::vec3& eulerDegrees, Space space) {
  const glm::quat turn = FromEuler(eulerDegrees);
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * turn);
  else
    SetRotation(turn * rotation());
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(worldToLocal() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return rotation() * local; }

// The newest scale stamp serves as the key. Stamps start at 1, so 0 is free to mean a scale that
// is not uniform.
std::uint64_t Transform::uniformScaleKey() const {
  std::uint64_t newest = 0;
  for (const Transform* t = this; t; t = t->parent()) {
    const glm::vec3& s = t->localScale_;
    if (s.x != s.y || s.y != s.z) return 0;
    newest = std::max(newest, t->scaleStamp_);
  }
  return newest;
}

// A sum, because counts are kept per transform: with own count 5 and parent 2, a parent move takes
// the total from 7 to 8, while a maximum would stay at 5.
std::uint64_t Transform::changeCount() const {
  std::uint64_t total = changes_;
  for (const Transform* p = parent(); p; p = p->parent()) total += p->changes_;
  return total;
}

}  // namespace rp
