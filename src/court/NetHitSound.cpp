#include "court/NetHitSound.h"

#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace rp {

void NetHitSound::OnCollisionEnter(Collision& collision) { Touched(collision.tag()); }

void NetHitSound::Touched(const std::string& otherTag) {
  if (otherTag != "Shuttle") return;
  if (netSound) netSound->Play();
  if (shuttle) shuttle->SetVelocity(shuttle->velocity() * 0.5f);
}

}  // namespace rp
