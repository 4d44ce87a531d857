#pragma once
// The stand-in for the network when an online match is played again from its replay: each
// frame it gives the match the clock, the connection's state, the rooms client's notices and
// the inbox of that frame as recorded, and compares each checked message the match sends
// with the one sent then. The first difference is kept: the match no longer plays as it was
// recorded, and whoever runs it stops and says so.
#include <optional>
#include <string>
#include <vector>

#include "replay/TapedLink.h"

namespace rp {

class ReplayedLink final : public TapedLink {
 public:
  explicit ReplayedLink(RoomPlayback playback);

  void Frame() override;
  double Seconds() const override { return double(clockMs_) / 1000.0; }
  // Where the match first went otherwise than recorded ("at frame 812 it sent ..."), if it did.
  const std::optional<std::string>& divergence() const { return divergence_; }
  // Every recorded frame has had its turn.
  bool finished() const { return playback_.played() >= playback_.frames(); }

  void Send(std::uint8_t type, std::span<const std::uint8_t> payload, net::Delivery delivery,
            net::ClientId target) override;
  std::deque<net::RoomMessage> TakeInbox() override;
  net::ClientId localId() const override { return state_.localId; }
  bool IsMasterClient() const override { return state_.master; }
  const net::CurrentRoom* currentRoom() const override { return state_.room ? &*state_.room : nullptr; }
  net::ClientState state() const override { return state_.state; }
  bool IsConnectedAndReady() const override { return state_.connectedAndReady; }
  bool InRoom() const override { return state_.inRoom; }
  void AddListener(net::NetListener* listener) override;
  void RemoveListener(net::NetListener* listener) override;
  // The room controls change what the match would see at once; the recorded state of the
  // next frame says what really followed.
  void SetRoomOpen(bool open) override;
  void HandMasterTo(net::ClientId) override {}
  bool ConnectAgain() override;
  void JoinRoom(const std::string&) override {}
  void LeaveRoom() override;
  void Disconnect() override;

 private:
  void Diverged(const std::string& what);

  RoomPlayback playback_;
  RoomState state_;
  std::int64_t clockMs_ = 0;
  std::deque<net::RoomMessage> inbox_;
  std::vector<std::uint32_t> expectedSent_;
  std::size_t nextSent_ = 0;
  std::int64_t frame_ = -1;
  bool pastEnd_ = false;
  std::optional<std::string> divergence_;
  std::vector<net::NetListener*> listeners_;
};

}  // namespace rp
