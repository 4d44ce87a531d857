#pragma once
// Spins a footwork cube so it catches the eye.
#include "platform/core/Component.h"

namespace rp {

class MovePoint : public Component {
 public:
  static constexpr float kSpinX = 15.0f, kSpinY = 30.0f, kSpinZ = 45.0f;  // degrees per second
  void OnFrame() override;
};

}  // namespace rp
