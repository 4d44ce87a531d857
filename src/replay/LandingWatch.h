#pragma once
// Sits on the shuttle and tells where a live rally's shuttle first came down: the first
// touch of a court floor, the out floor or a body while the rally is live (the touch the
// referee judges). The live match and its re-simulation both carry one, so the landing an
// instant replay marks is found the same way as the one that was played.
#include <functional>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace rp {

class LandingWatch : public Component {
 public:
  // Once per rally, with the shuttle's position at the touch.
  std::function<void(const glm::vec3& where)> onLanding;

  void OnFrame() override;
  void OnCollisionEnter(Collision& collision) override;

 private:
  bool landed_ = false;
};

}  // namespace rp
