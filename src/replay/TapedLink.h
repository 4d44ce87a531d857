#pragma once
// The network of an online match as a replay sees it: a link (onlinematch/MatchLink.h) that
// either records what the room tells the match (RecordingLink) or tells it again from a
// replay (ReplayedLink), and the wall clock the match measures its network times on, read
// once a frame so that a replay can give back the very same readings.
//
// Frame() takes the frame's turn: the RoomTapePump subsystem calls it in the network's place
// in the frame, just after the rooms client was serviced.
#include <cstdint>
#include <memory>
#include <vector>

#include "onlinematch/MatchLink.h"
#include "platform/core/Component.h"
#include "platform/core/Subsystem.h"
#include "replay/RoomRecording.h"

namespace rp {

class TapedLink : public online::MatchLink {
 public:
  virtual void Frame() = 0;
  // The match clock (s): the wall clock as read at this frame's turn.
  virtual double Seconds() const = 0;
};

// What `link` says of the connection now.
RoomState RoomStateOf(const online::MatchLink& link);

// Tells each of `listeners` the notice; one that goes (or comes) while they are told is
// told only if it is still there.
void Tell(const std::vector<net::NetListener*>& listeners, const RoomNotice& notice);

// Whether a sent message is checked against the recording: the reliable messages of the
// match's rules. A seat's key is drawn afresh from the system's entropy each match, so Seat
// and Rejoin are left out; player states go unreliably 30 times a second and are left out.
bool CheckedWhenSent(std::uint8_t type, net::Delivery delivery);

// Gives the taped link of the moment its turn in each frame; add it after the online pump.
class RoomTapePump : public Subsystem {
 public:
  static inline std::weak_ptr<TapedLink> current;
  void PollEvents() override {
    if (const std::shared_ptr<TapedLink> link = current.lock()) link->Frame();
  }
  void PollEventsHeld() override {}
};

// Keeps the taped link of a match scene for as long as the scene: made before the match (the
// scene frees its objects newest first), and the pump lets go of the link when it goes.
class TapedLinkHolder : public Component {
 public:
  std::shared_ptr<TapedLink> link;
  void OnDisable() override {
    if (RoomTapePump::current.lock() == link) RoomTapePump::current.reset();
  }
};

}  // namespace rp
