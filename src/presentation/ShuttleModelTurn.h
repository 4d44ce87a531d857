#pragma once
// Turns the shuttle's model so the cork leads its flight: the model is a child of the shuttle,
// so the physics body itself is never rotated by code.
#include "platform/core/Component.h"

namespace rp {

class Rigidbody;

class ShuttleModelTurn : public Component {
 public:
  Rigidbody* body = nullptr;  // the shuttle's

  void OnFrame() override;
};

}  // namespace rp
