/*
 * Plays the recorded side of a room connection to a match, one frame at a time, and checks the
 * match's own messages against recorded checksums. Frame must open each frame: it settles the
 * sends of the frame before, then loads the state, notices, clock and inbox that the other methods
 * hand out. Send steps through the expected checksums in order.
 */
#include "replay/ReplayedLink.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace rp {

ReplayedLink::ReplayedLink(RoomPlayback playback)
    : playback_(std::move(playback)), state_(playback_.start()), clockMs_(playback_.startMs()) {}

void ReplayedLink::Diverged(const std::string& what) {
  // Later differences usually follow from the first, so only that one is kept and logged.
  if (divergence_) return;
  divergence_ = "at frame " + std::to_string(frame_) + " " + what;
  Log::Error("online replay: the match no longer plays as recorded: " + *divergence_);
}

void ReplayedLink::Frame() {
  // A missing message shows only once its frame is over. With three expected and two sent,
  // nextSent_ is 2 here, and frame_ still names the frame at fault.
  if (frame_ >= 0 && nextSent_ < expectedSent_.size()) Diverged("it did not send a message it sent when it was played");
  RoomFrame f;
  if (!playback_.Next(f)) {
    // Past the recording nothing more comes in and nothing is checked.
    pastEnd_ = true;
    inbox_.clear();
    expectedSent_.clear();
    nextSent_ = 0;
    return;
  }
  ++frame_;
  // As it was played: the rooms client's state after its service, its notices, then the
  // clock read at the frame's turn.
  if (f.state) state_ = std::move(*f.state);
  for (const RoomNotice& notice : f.notices) Tell(listeners_, notice);
  clockMs_ = f.clockMs;
  inbox_.assign(std::make_move_iterator(f.taken.begin()), std::make_move_iterator(f.taken.end()));
  expectedSent_ = std::move(f.sent);
  nextSent_ = 0;
}

void ReplayedLink::Send(std::uint8_t type, std::span<const std::uint8_t> payload, net::Delivery delivery,
                        net::ClientId) {
  if (!CheckedWhenSent(type, delivery) || pastEnd_) return;
  if (nextSent_ >= expectedSent_.size() || expectedSent_[nextSent_] != SentChecksum(type, payload)) {
    Diverged("it sent a message of type " + std::to_string(type) + " that it did not send when it was played");
    return;
  }
  ++nextSent_;
}

std::deque<net::RoomMessage> ReplayedLink::TakeInbox() {
  std::deque<net::RoomMessage> taken;
  // The swap empties the inbox, so a second call in the same frame gets nothing.
  taken.swap(inbox_);
  return taken;
}

void ReplayedLink::AddListener(net::NetListener* listener) {
  // A listener added twice is stored once and hears each notice once.
  if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) listeners_.push_back(listener);
}

void ReplayedLink::RemoveListener(net::NetListener* listener) { std::erase(listeners_, listener); }

void ReplayedLink::SetRoomOpen(bool open) {
  if (state_.room) state_.room->open = open;
}

bool ReplayedLink::ConnectAgain() {
  state_.state = net::ClientState::Connecting;
  return true;
}

void ReplayedLink::LeaveRoom() {
  state_.inRoom = false;
  state_.master = false;
  state_.room.reset();
}

void ReplayedLink::Disconnect() {
  state_ = RoomState{};
  state_.localId = net::kNoClient;
}

}  // namespace rp
