#pragma once
// Caps windowed runs at 60 frames a second: phones and laptops stay cool and the frame time
// the game sees stays even. Headless runs never sleep, so the cap costs them nothing.
#include "platform/core/Component.h"

namespace rp {

class FrameLimiter : public Component {
 public:
  static constexpr int kTargetFrameRate = 60;
  void OnWake() override;
};

}  // namespace rp
