#pragma once
// Places the training scene's camera once, when it starts: from the side or from behind the
// player's baseline as the options chose, and on a phone shows the on-screen stick.
#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace rp {

class Object;
class Transform;

class CameraForTraining : public Component {
 public:
  struct Placement {
    glm::vec3 position;
    glm::vec3 eulerDegrees;
  };
  static constexpr Placement kSideView{{0.0f, 7.5f, -10.0f}, {40.0f, 0.0f, 0.0f}};
  static constexpr Placement kBackView{{-15.0f, 5.0f, 0.0f}, {15.0f, 90.0f, 0.0f}};

  Object* p1SPJoystick = nullptr;
  Transform* mainCamTrans = nullptr;  // its own transform when left empty

  // The placement for the view chosen now (SinglePlayerCamera.altCamera).
  static Placement CurrentPlacement();
  void OnStart() override;
};

}  // namespace rp
