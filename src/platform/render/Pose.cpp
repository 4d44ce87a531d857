/*
 * Maps joints to and from their names in animation data, and turns Euler poses into quaternions
 * that can be blended joint by joint.
 */
#include "platform/render/Pose.h"

#include "platform/core/Transform.h"

namespace rp {
namespace {

// Indexed by Joint, so the order must follow the enum.
constexpr std::array<std::string_view, kJointCount> kNames = {
    "hips", "spine", "head", "shoulderL", "elbowL", "shoulderR", "elbowR", "hipL", "kneeL", "hipR", "kneeR"};

}  // namespace

std::string_view JointName(Joint joint) { return kNames[static_cast<std::size_t>(joint)]; }

std::optional<Joint> JointFromName(std::string_view name) {
  for (int j = 0; j < kJointCount; ++j)
    if (kNames[static_cast<std::size_t>(j)] == name) return static_cast<Joint>(j);
  return std::nullopt;
}

PoseRotations PoseRotations::From(const Pose& pose) {
  PoseRotations r;
  for (int j = 0; j < kJointCount; ++j)
    r.rotations[static_cast<std::size_t>(j)] = Transform::FromEuler(pose.angles[static_cast<std::size_t>(j)]);
  r.offset = pose.offset;
  return r;
}

// t is not clamped: 0 gives a and 1 gives b. Rotations use slerp, which takes the shorter way
// round; the offset is mixed linearly.
PoseRotations PoseRotations::Blend(const PoseRotations& a, const PoseRotations& b, float t) {
  PoseRotations r;
  for (std::size_t j = 0; j < static_cast<std::size_t>(kJointCount); ++j)
    r.rotations[j] = glm::slerp(a.rotations[j], b.rotations[j], t);
  r.offset = glm::mix(a.offset, b.offset, t);
  return r;
}

}  // namespace rp
