#pragma once
// PLAY AGAIN after an online match: a rematch in the same room. Each device that presses it
// tells the room it accepts; both see "REMATCH?" with who has accepted, and when the two
// players have, the room's master starts the match scene again for the room. When the other
// player has left (or the connection is gone) the button's caption says so and it takes
// this device back to the lobby instead. A rematch is never a local match.
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>

#include "platform/core/Component.h"
#include "platform/net/NetListener.h"
#include "platform/net/NetTypes.h"

namespace rp {

class Text;

// The room message of an acceptance: this type, a payload of the one byte kRematchAccept.
inline constexpr std::uint8_t kRematchMessageType = 50;
inline constexpr std::uint8_t kRematchAccept = 1;
// Whether a room message is a well-formed acceptance.
bool IsRematchAcceptance(std::uint8_t type, std::span<const std::uint8_t> payload);

class OnlineRematch : public Component, public net::NetListener {
 public:
  static constexpr const char* kAskLine = "REMATCH?";
  static constexpr const char* kBackToLobby = "BACK TO LOBBY";

  Text* line = nullptr;     // "REMATCH?  ANA ACCEPTED - WAITING FOR BO"
  Text* caption = nullptr;  // PLAY AGAIN's caption
  int matchScene = 0;       // build index the master loads
  // Leaves the room and shows the lobby.
  std::function<void()> toLobby;

  // PLAY AGAIN: accept, or, once the other has gone, back to the lobby.
  void PlayAgainOnClick();
  // MENU from the result: the room is left; the lobby shows.
  void LeaveOnClick();

  bool otherGone() const { return otherGone_; }
  const std::set<net::ClientId>& accepted() const { return accepted_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;

  void OnRoomMessage(const net::RoomMessage& message) override;
  void OnPlayerLeftRoom(const net::RoomPlayer& player) override;
  void OnConnectionFailed(const std::string& message) override;

 private:
  // The other player of the match: the first player other than us in join order.
  std::optional<net::RoomPlayer> Other() const;
  void Show();
  void StartIfAgreed();

  std::set<net::ClientId> accepted_;
  bool otherGone_ = false;
  bool asked_ = false;
  bool started_ = false;
};

}  // namespace rp
