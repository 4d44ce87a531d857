#pragma once
// The game's side of the rooms service: connect, the lobby and its room list, rooms and
// their players, the master client, scene loads for the whole room, and room messages with
// a type byte and a payload on a reliable or an unreliable channel. Nothing blocks: each
// call queues its message, and Service() (once a frame) sends, receives and tells the
// listeners. A connection that cannot be made within the connect timeout, or that drops,
// is reported through OnConnectionFailed.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/net/NetListener.h"
#include "platform/net/NetTypes.h"
#include "platform/net/Traffic.h"

namespace rp::net {

enum class ClientState { Disconnected, Connecting, ConnectedToMaster };

struct CurrentRoom {
  std::string name;
  int maxPlayers = 0;
  bool open = true;
  bool visible = true;
  ClientId master = kNoClient;
  std::vector<RoomPlayer> players;  // in join order
};

class NetClient {
 public:
  NetClient();
  ~NetClient();
  NetClient(const NetClient&) = delete;
  NetClient& operator=(const NetClient&) = delete;

  // Starts connecting; the answer comes as OnConnectedToMaster or OnConnectionFailed.
  // A client already connected or connecting is disconnected first.
  void Connect(const std::string& host, std::uint16_t port);
  // Hangs up (politely, without waiting for the server).
  void Disconnect();
  // Sends what is queued, handles what arrived, tells the listeners. Never waits.
  void Service();
  // The socket the client's traffic arrives on, for a caller that waits on many clients at
  // once (poll or epoll, readable: Service it); -1 while there is none. It changes when the
  // client moves to another server.
  int socketHandle() const;

  ClientState state() const;
  bool IsConnectedAndReady() const { return state() == ClientState::ConnectedToMaster; }
  // The short region name of the server, once connected.
  const std::string& CloudRegion() const;
  // "host:port" of the last Connect.
  const std::string& serverAddress() const;
  std::uint32_t connectTimeoutMs = 5000;

  // Automatic scene synchronisation: when on, a level the room's master loads is loaded
  // here too, through the scene loader.
  bool automaticallySyncScene = false;
  void SetSceneLoader(std::function<void(int buildIndex)> loader);

  // The name shown to others. A name the naming rules refuse is kept locally, logged, and
  // not sent; the next connection's hello carries the last name they accepted.
  void SetLocalName(const std::string& name);
  const std::string& LocalName() const;
  // The name the server holds (or will, at the next hello): the last one the rules accepted.
  const std::string& helloName() const;
  ClientId localId() const;

  void JoinLobby();
  void LeaveLobby();
  bool InLobby() const;

  void CreateRoom(const std::string& name, const RoomOptions& options);
  void JoinRoom(const std::string& name);
  void LeaveRoom();
  bool InRoom() const;
  // The room this client is in (nothing when in none).
  const CurrentRoom* currentRoom() const;
  // Only the master's change reaches the server; on anyone else it is ignored.
  void SetRoomOpen(bool open);
  // On the master: gives the master's part to another player of the room. Ignored elsewhere.
  void HandMasterTo(ClientId player);
  const std::vector<RoomPlayer>& PlayerList() const;
  bool IsMasterClient() const;
  // On the master: loads the scene here (through the scene loader) and on every client of
  // the room that synchronises scenes. Ignored elsewhere.
  void LoadLevel(int buildIndex);

  // A message to the others in the room (target kNoClient), or to one of them. The payload
  // is at most kMaxRoomPayload bytes; longer ones are refused (false, logged).
  bool SendRoomMessage(std::uint8_t type, std::span<const std::uint8_t> payload, Delivery delivery,
                       ClientId target = kNoClient);

  // Everything this client has sent and received since it was made, over every connection:
  // message bytes and the transport's datagram bytes (see Traffic.h).
  TrafficCounters traffic() const;

  void AddListener(NetListener* listener);
  void RemoveListener(NetListener* listener);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace rp::net
