#include "online/match/RemoteController.h"

#include "online/match/OnlineMessages.h"
#include "platform/core/Object.h"
#include "platform/physics/CharacterController.h"
#include "players/CourtPlayerCore.h"

namespace rp::online {

void RemoteController::Frame(CourtPlayerCore& player) {
  const auto at = motion_.At(now_());
  if (!at) return;
  // A teleport: the controller is off while the body is put down, so it sweeps nothing.
  CharacterController* body = player.characterController();
  if (body) body->SetEnabled(false);
  player.transform().SetPosition(at->position);
  if (body) body->SetEnabled(true);
  const std::string state = kAnimationStates[at->animation < kAnimationStates.size() ? at->animation : 0];
  if (state != shown_) {
    shown_ = state;
    player.RequestAnimation(state);
  }
}

}  // namespace rp::online
