#pragma once
// A stylised badminton player built of simple parts: pelvis, torso, head, upper and lower arms
// with hands, upper and lower legs with shoes, and a racquet in the right hand. Each part is a
// child object with a MeshRenderer under a joint object the Animator turns.
//
// The figure stands on its parent's origin (feet at y = 0), faces its parent's forward (+z),
// and holds the racquet on its right (+x).
#include <array>

#include <glm/glm.hpp>

#include "platform/render/Pose.h"

namespace rp {

class Animator;
class MeshRenderer;
class Object;
class Scene;

struct FigureColours {
  glm::vec3 shirt{0.8f, 0.1f, 0.1f};
  glm::vec3 shorts{0.12f, 0.12f, 0.16f};
  glm::vec3 skin{0.87f, 0.68f, 0.54f};
  glm::vec3 shoes{0.95f, 0.95f, 0.95f};
  glm::vec3 hair{0.16f, 0.11f, 0.07f};
  glm::vec3 racquet{0.15f, 0.15f, 0.18f};
};

struct FigureParts {
  Object* root = nullptr;  // carries the Animator
  Animator* animator = nullptr;
  std::array<Object*, kJointCount> joints{};
  Object* pelvis = nullptr;
  Object* torso = nullptr;
  Object* head = nullptr;
  Object* upperArmL = nullptr;
  Object* lowerArmL = nullptr;
  Object* upperArmR = nullptr;
  Object* lowerArmR = nullptr;
  Object* upperLegL = nullptr;
  Object* lowerLegL = nullptr;
  Object* upperLegR = nullptr;
  Object* lowerLegR = nullptr;
  Object* racquet = nullptr;

  Object* joint(Joint j) const { return joints[static_cast<std::size_t>(j)]; }
};

struct Figure {
  // Standing height in world units (the court frame is a regulation court scaled by 1.336).
  static constexpr float kDefaultHeight = 2.3f;
  // Segment counts follow Application::qualityLevel at the time of the call.
  static FigureParts Build(Scene& scene, Object* parent, const FigureColours& colours,
                           float height = kDefaultHeight);
};

}  // namespace rp
