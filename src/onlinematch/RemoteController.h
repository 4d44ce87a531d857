#pragma once
// The controller of a remote player's copy: it reads no input and makes no decision. Each
// frame it puts the body where the owner's smoothed messages say and shows the owner's
// animation; it never serves or hits (the owner's device sends those as hits, which the
// match applies to the shuttle).
#include <functional>
#include <string>

#include "onlinematch/RemoteMotion.h"
#include "players/CourtPlayerController.h"

namespace rp::online {

class RemoteController : public CourtPlayerController {
 public:
  // `motion` outlives the controller (the match keeps it); `now` is the clock the motion's
  // arrival times were taken on.
  RemoteController(const RemoteMotion& motion, std::function<double()> now)
      : motion_(motion), now_(std::move(now)) {}

  FrameIntent Frame(CourtPlayerCore& player) override;
  int ChooseTarget(CourtPlayerCore&, ShotKind) override { return 0; }

 private:
  const RemoteMotion& motion_;
  std::function<double()> now_;
  std::string shown_;
};

}  // namespace rp::online
