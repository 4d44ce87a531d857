#pragma once
// Keeps the shadow under the shuttle and the four glow markers on it. Lives on an object
// that stays active (not on the shuttle, which is switched off between rallies, nor on the
// shadow it hides).
#include "platform/core/Component.h"

namespace rp {

class Object;
class Transform;

class ShuttleShadow : public Component {
 public:
  Object* shuttle = nullptr;
  Transform* shuttleTransform = nullptr;
  Object* shadow = nullptr;
  Transform* shadowTransform = nullptr;
  Transform* redGlow = nullptr;
  Transform* blueGlow = nullptr;
  Transform* yellowGlow = nullptr;
  Transform* greenGlow = nullptr;

  void OnStart() override;
  void OnFrame() override;
};

}  // namespace rp
