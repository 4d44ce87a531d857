#pragma once
// On the net: a shuttle that touches it loses half its speed and the net sound plays. The
// rally goes on; the shuttle is judged where it lands. The tape never holds the shuttle.
#include <string>

#include "platform/core/Component.h"

namespace rp {

class AudioSource;
class Rigidbody;

class NetHitSound : public Component {
 public:
  Rigidbody* shuttle = nullptr;
  AudioSource* netSound = nullptr;

  void OnCollisionEnter(Collision& collision) override;
  // Rolls a shuttle lying on the tape off it.
  void OnFixedStep() override;
  // The contact by the other collider's tag.
  void Touched(const std::string& otherTag);
};

}  // namespace rp
