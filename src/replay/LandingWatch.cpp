/*
 * Reports a rally's first qualifying touch: landed_ blocks further ones until a frame finds
 * gameStart cleared.
 */
#include "replay/LandingWatch.h"

#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "setup/Register.h"

namespace rp {

void LandingWatch::OnFrame() {
  // Between rallies: the next one may land again.
  if (!PointsStatics::gameStart) landed_ = false;
}

void LandingWatch::OnCollisionEnter(Collision& collision) {
  if (landed_ || !PointsStatics::gameStart) return;
  const std::string& tag = collision.tag();
  if (tag != "In" && tag != "In2" && tag != "Out" && tag != "BotCollision" && tag != "PlayerCollision") return;
  // Set before the callback, so the touch counts even with no listener.
  landed_ = true;
  if (onLanding) onLanding(transform().position());
}

}  // namespace rp
