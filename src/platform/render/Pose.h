#pragma once
// The joints of the stylised figure and a pose: a rotation per joint plus the hips' offset.
//
// Joint angles are Euler degrees [x, y, z] in the engine's convention, relative to the joint's
// rest (arms and legs hanging straight down, the figure facing +z). For a limb hanging down:
// negative x swings it forward and up, positive x backward; positive z swings it toward +x
// (the figure's right).
#include <array>
#include <optional>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace rp {

enum class Joint {
  Hips,
  Spine,
  Head,
  ShoulderL,
  ElbowL,
  ShoulderR,
  ElbowR,
  HipL,
  KneeL,
  HipR,
  KneeR,
  Count
};

inline constexpr int kJointCount = static_cast<int>(Joint::Count);

// The name used in animation data: "hips", "spine", "head", "shoulderL", ...
std::string_view JointName(Joint joint);
std::optional<Joint> JointFromName(std::string_view name);

struct Pose {
  std::array<glm::vec3, kJointCount> angles{};  // Euler degrees per joint
  glm::vec3 offset{0.0f};                       // hips moved from rest (metres of the figure)
};

// Rotations and offset of a pose, ready to blend and apply.
struct PoseRotations {
  std::array<glm::quat, kJointCount> rotations;
  glm::vec3 offset{0.0f};

  static PoseRotations From(const Pose& pose);
  static PoseRotations Blend(const PoseRotations& a, const PoseRotations& b, float t);
};

}  // namespace rp
