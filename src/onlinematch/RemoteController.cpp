#include "onlinematch/RemoteController.h"

#include "onlinematch/OnlineMessages.h"
#include "platform/core/Object.h"
#include "platform/physics/CharacterController.h"
#include "players/CourtPlayerCore.h"

namespace rp::online {

FrameIntent RemoteController::Frame(CourtPlayerCore&) {
  // The owner's device moves the body: no movement, no gravity, no energy here.
  FrameIntent intent = FrameIntent::Still();
  const auto at = motion_.At(now_());
  if (!at) return intent;
  intent.placeAt = at->position;
  const std::string_view state = kAnimationStates[at->animation < kAnimationStates.size() ? at->animation : 0];
  if (state != shown_) {
    shown_ = state;
    intent.animation = state;
  }
  return intent;
}

}  // namespace rp::online
