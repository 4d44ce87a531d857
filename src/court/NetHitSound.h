#pragma once
// On the net: a shuttle that touches it loses half its speed and the net sound plays. The
// rally goes on; the shuttle is judged where it lands.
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
  // A shuttle that has come to rest on the tape (a contact seen at a corner may not push it
  // off) is rolled off here.
  void OnFixedStep() override;
  // The contact by the other collider's tag.
  void Touched(const std::string& otherTag);
};

}  // namespace rp
