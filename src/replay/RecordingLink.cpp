/*
 * Wraps the link of an online match, hands calls on to it and writes what comes back into a room
 * recorder. Frame() sets the rhythm: it closes the frame before, then records the room state, the
 * notices heard since the last turn and the clock. Messages taken and checksums sent afterwards
 * belong to the frame it opened.
 */
#include "replay/RecordingLink.h"

#include <algorithm>
#include <utility>

#include "platform/core/Log.h"

namespace rp {

std::string OnlineReplayPlayers(const std::string& self, const online::MatchLink& link) {
  std::string other;
  if (const net::CurrentRoom* room = link.currentRoom()) {
    // The other player: the master when this device is not it, else the first one after it.
    for (const net::RoomPlayer& p : room->players)
      if (p.id != link.localId() && (p.id == room->master || (link.IsMasterClient() && other.empty()))) other = p.name;
  }
  // With no room, or nobody else in it yet, the text becomes "You vs a player online" for a `self`
  // of "You".
  return self + " vs " + (other.empty() ? std::string("a player online") : other);
}

// The recorder's start time is read through the member wallMs_, as the parameter has been moved
// from by then. This needs wallMs_ declared before recorder_. The inner link must outlive this
// object, whose destructor still calls it.
RecordingLink::RecordingLink(online::MatchLink& inner, std::function<std::int64_t()> wallMs)
    : inner_(inner), wallMs_(std::move(wallMs)), recorder_(wallMs_(), RoomStateOf(inner)) {
  inner_.AddListener(this);
  clockMs_ = recorder_.clockMs();  // until the first frame's turn: the recording's start
}

RecordingLink::~RecordingLink() { inner_.RemoveListener(this); }

void RecordingLink::Frame() {
  // The first turn has no frame behind it to close.
  if (framed_) recorder_.EndFrame();
  framed_ = true;
  // The exchange empties afterFrame_ before the call, so the callback may set a new one for the
  // next turn. Nothing of the new frame is recorded yet.
  if (afterFrame_) std::exchange(afterFrame_, nullptr)();
  recorder_.State(RoomStateOf(inner_));
  for (RoomNotice& n : heard_) recorder_.Notice(std::move(n));
  heard_.clear();
  // Read once a turn, so Seconds() gives the recorded time throughout the frame.
  clockMs_ = wallMs_();
  recorder_.Clock(clockMs_);
}

// During the third frame two are closed: Finish(3) closes the third in the copy, Finish(2) closes
// none. A count that still differs is logged and the bytes are returned all the same.
std::vector<std::uint8_t> RecordingLink::Finish(std::uint32_t frames) const {
  RoomRecorder closed = recorder_;
  if (framed_ && closed.frames() < frames) closed.EndFrame();
  // The frames recorded here and the input's are counted in the same turn of the frame.
  if (closed.frames() != frames)
    Log::Error("online replay: the room was recorded for " + std::to_string(closed.frames()) +
               " frames and the input for " + std::to_string(frames));
  return closed.bytes();
}

void RecordingLink::Send(std::uint8_t type, std::span<const std::uint8_t> payload, net::Delivery delivery,
                         net::ClientId target) {
  if (CheckedWhenSent(type, delivery)) recorder_.Sent(SentChecksum(type, payload));
  inner_.Send(type, payload, delivery, target);
}

std::deque<net::RoomMessage> RecordingLink::TakeInbox() {
  std::deque<net::RoomMessage> taken = inner_.TakeInbox();
  // Recorded when the game takes them, which sets the frame they act in.
  for (const net::RoomMessage& m : taken) recorder_.Taken(m);
  return taken;
}

void RecordingLink::AddListener(net::NetListener* listener) {
  if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) listeners_.push_back(listener);
}

void RecordingLink::RemoveListener(net::NetListener* listener) { std::erase(listeners_, listener); }

void RecordingLink::Heard(RoomNotice notice) {
  // Queued before the listeners run, so a notice raised from inside one of them is recorded after
  // this one.
  heard_.push_back(notice);
  Tell(listeners_, notice);
}

namespace {

RoomNotice Notice(RoomNotice::Kind kind, net::RoomPlayer player = {}, std::string message = {}) {
  RoomNotice n;
  n.kind = kind;
  n.player = std::move(player);
  n.message = std::move(message);
  return n;
}

}  // namespace

void RecordingLink::OnConnectedToMaster() { Heard(Notice(RoomNotice::Kind::ConnectedToMaster)); }
void RecordingLink::OnConnectionFailed(const std::string& message) {
  Heard(Notice(RoomNotice::Kind::ConnectionFailed, {}, message));
}
void RecordingLink::OnJoinRoomFailed(net::RoomFailure code, const std::string& message) {
  RoomNotice n = Notice(RoomNotice::Kind::JoinRoomFailed, {}, message);
  n.failure = code;
  Heard(std::move(n));
}
void RecordingLink::OnJoinedRoom() { Heard(Notice(RoomNotice::Kind::JoinedRoom)); }
void RecordingLink::OnPlayerEnteredRoom(const net::RoomPlayer& player) {
  Heard(Notice(RoomNotice::Kind::PlayerEntered, player));
}
void RecordingLink::OnPlayerLeftRoom(const net::RoomPlayer& player) { Heard(Notice(RoomNotice::Kind::PlayerLeft, player)); }
void RecordingLink::OnMasterClientSwitched(const net::RoomPlayer& newMaster) {
  Heard(Notice(RoomNotice::Kind::MasterSwitched, newMaster));
}

}  // namespace rp
