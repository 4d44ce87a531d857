#pragma once
// On the net: a shuttle that touches it loses half its speed and the net sound plays. The
// rally goes on; the shuttle is judged where it lands. The tape never holds the shuttle.
#include <functional>
#include <string>

#include "platform/core/Component.h"

namespace rp {

class Rigidbody;

class NetHitSound : public Component {
 public:
  Rigidbody* shuttle = nullptr;
  // Plays the net sound; wired to the scene's audio source.
  std::function<void()> netSound;

  void OnCollisionEnter(Collision& collision) override;
  // Rolls a shuttle lying on the tape off it.
  void OnFixedStep() override;
  // The contact by the other collider's tag.
  void Touched(const std::string& otherTag);
};

}  // namespace rp
