#pragma once
// A short trail behind the shuttle while it flies fast, so the eye can follow a smash: a few
// puffs at the shuttle's last positions, each smaller and dimmer than the one before. It
// keeps to the frames of game time (a paused match holds it) and is gone while the shuttle
// is out of play or slow.
#include <cstddef>
#include <deque>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace rp {

class MeshRenderer;
class Object;
class Rigidbody;

class ShuttleTrail : public Component {
 public:
  // Below this speed the trail shrinks away (units/s; a clear's top is slower, a drive faster).
  static constexpr float kMinSpeed = 9.0f;

  Object* shuttle = nullptr;
  Rigidbody* body = nullptr;
  // Nearest first; each is a puff drawn at one of the last positions.
  std::vector<MeshRenderer*> puffs;
  glm::vec3 headColour{1.0f};
  glm::vec3 tailColour{0.35f, 0.42f, 0.55f};
  float headScale = 1.0f;

  // Puffs on show (for tests).
  std::size_t shown() const;

  void OnFrame() override;

 private:
  std::deque<glm::vec3> history_;  // the shuttle's recent positions, newest first
};

}  // namespace rp
