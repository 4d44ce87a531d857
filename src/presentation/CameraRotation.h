#pragma once
// A slowly orbiting view: every frame the camera turns to face its target and steps sideways
// along its own right axis by one unit per second, which carries it round the target.
#include "platform/core/Component.h"

namespace rp {

class CameraRotation : public Component {
 public:
  Transform* target = nullptr;

  void OnFrame() override;
};

}  // namespace rp
