#pragma once
// The link of an online match being played and recorded: every call goes through to the
// game's own link, and what comes back (the clock read each frame, the connection's state,
// the rooms client's notices, the messages taken from the inbox, a checksum of each checked
// message sent) goes into a room recording (RoomRecording.h).
#include <functional>
#include <string>
#include <vector>

#include "replay/TapedLink.h"

namespace rp {

// The players of an online replay as the kept replays list them: `self` against the other
// player of the room ("You vs Guest 12"); the room's master plays the first slot.
std::string OnlineReplayPlayers(const std::string& self, const online::MatchLink& link);

class RecordingLink final : public TapedLink, public net::NetListener {
 public:
  // `wallMs`: the wall clock (ms) read at each frame's turn.
  RecordingLink(online::MatchLink& inner, std::function<std::int64_t()> wallMs);
  ~RecordingLink() override;
  RecordingLink(const RecordingLink&) = delete;
  RecordingLink& operator=(const RecordingLink&) = delete;

  void Frame() override;
  double Seconds() const override { return double(clockMs_) / 1000.0; }
  // The recording of the first `frames` frames (the frames whose input was recorded): the
  // frame under way is closed in a copy when it is one of them. Recording goes on.
  std::vector<std::uint8_t> Finish(std::uint32_t frames) const;
  // Calls `then` once at the next frame's turn, when the frame under way is wholly recorded
  // (a match kept when won keeps what its last frame still sent).
  void AfterThisFrame(std::function<void()> then) { afterFrame_ = std::move(then); }

  void Send(std::uint8_t type, std::span<const std::uint8_t> payload, net::Delivery delivery,
            net::ClientId target) override;
  std::deque<net::RoomMessage> TakeInbox() override;
  net::ClientId localId() const override { return inner_.localId(); }
  bool IsMasterClient() const override { return inner_.IsMasterClient(); }
  const net::CurrentRoom* currentRoom() const override { return inner_.currentRoom(); }
  net::ClientState state() const override { return inner_.state(); }
  bool IsConnectedAndReady() const override { return inner_.IsConnectedAndReady(); }
  bool InRoom() const override { return inner_.InRoom(); }
  void AddListener(net::NetListener* listener) override;
  void RemoveListener(net::NetListener* listener) override;
  void SetRoomOpen(bool open) override { inner_.SetRoomOpen(open); }
  void HandMasterTo(net::ClientId player) override { inner_.HandMasterTo(player); }
  bool ConnectAgain() override { return inner_.ConnectAgain(); }
  void JoinRoom(const std::string& name) override { inner_.JoinRoom(name); }
  void LeaveRoom() override { inner_.LeaveRoom(); }
  void Disconnect() override { inner_.Disconnect(); }

  // The rooms client's notices: recorded, then passed on.
  void OnConnectedToMaster() override;
  void OnConnectionFailed(const std::string& message) override;
  void OnJoinRoomFailed(net::RoomFailure code, const std::string& message) override;
  void OnJoinedRoom() override;
  void OnPlayerEnteredRoom(const net::RoomPlayer& player) override;
  void OnPlayerLeftRoom(const net::RoomPlayer& player) override;
  void OnMasterClientSwitched(const net::RoomPlayer& newMaster) override;

 private:
  void Heard(RoomNotice notice);

  online::MatchLink& inner_;
  std::function<std::int64_t()> wallMs_;
  RoomRecorder recorder_;
  std::int64_t clockMs_ = 0;
  bool framed_ = false;
  std::function<void()> afterFrame_;
  // Notices since the last turn: they belong to the frame whose turn comes next (the rooms
  // client is serviced just before it).
  std::vector<RoomNotice> heard_;
  std::vector<net::NetListener*> listeners_;
};

}  // namespace rp
