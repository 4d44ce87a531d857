#pragma once
// Menu scene only: when the background rally's shuttle lands anywhere, it is taken back and
// hung above the slot-1 background player, who serves it again.
#include <functional>

#include "platform/core/Component.h"
#include "setup/Register.h"

namespace rp {

class Object;
class Transform;

class ResetShuttle : public Component, public ResetShuttleStatics {
 public:
  Transform* shuttle = nullptr;
  Transform* bot1 = nullptr;
  Object* shuttleObject = nullptr;
  // Told after each relaunch (the headless menu run counts landings).
  std::function<void()> relaunched;

  void OnFrame() override;
};

}  // namespace rp
