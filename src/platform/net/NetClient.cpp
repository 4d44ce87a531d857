#include "platform/net/NetClient.h"

#include <enet/enet.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <set>

#include "platform/net/EnetLibrary.h"
#include "platform/net/EnetTransport.h"
#include "platform/net/Messages.h"
#include "platform/net/NameRules.h"
#include "platform/net/NetLog.h"

namespace rp::net {

struct NetClient::Impl {
  using Clock = std::chrono::steady_clock;

  EnetLibrary library;
  ENetHost* host = nullptr;
  ENetPeer* peer = nullptr;
  ClientState state = ClientState::Disconnected;
  bool transportUp = false;  // ENet connected, hello sent, welcome not yet here
  Clock::time_point connectStarted;
  std::string address;  // "host:port" of the server asked for, as the person knows it
  // Moving between the lobby and a room worker (or another server) happens out of sight: the
  // person sees one connection. `home` is the lobby this client was sent away from.
  enum class Hop { None, ToRoom, Home };
  Hop hop = Hop::None;
  std::string hopHost;  // where this connection goes now
  std::uint16_t hopPort = 0;
  std::uint64_t hopTicket = 0;
  std::string hopRoom;
  std::string homeHost;  // empty: at home
  std::uint16_t homePort = 0;
  std::string currentHost;
  std::uint16_t currentPort = 0;
  std::string region;
  std::string localName;
  // The last local name the naming rules accept: the one a hello carries, so a name being
  // typed (empty, say) never gets a reconnect refused.
  std::string helloName = "Player";
  ClientId id = kNoClient;
  bool inLobby = false;
  std::optional<CurrentRoom> room;
  std::string refusal;  // the server's last word before it hangs up
  // Rooms this client has reported as listable, and, while a lobby join is answered, the
  // rooms of that answer: a listed room missing from it has gone while we were away.
  std::map<std::string, RoomInfo, std::less<>> listed;
  std::optional<std::set<std::string, std::less<>>> freshList;
  std::function<void(int)> loader;
  // A pointer rather than a copy, so a change to the owner's flag counts from the next level
  // message on.
  const bool* syncScene = nullptr;  // the owner's automaticallySyncScene
  std::vector<NetListener*> listeners;
  TrafficCounters traffic;  // wire bytes of the open host not yet moved in

  ~Impl() { Close(); }

  // The host's 32-bit datagram totals, moved into the 64-bit ones before they wrap or go.
  void GatherWireBytes() {
    // The totals are moved, not copied: 200 bytes in the host on top of 1000 gathered give 1200
    // here and 0 there, so the next call does not count them again.
    if (!host) return;
    traffic.wireBytesSent += host->totalSentData;
    traffic.wireBytesReceived += host->totalReceivedData;
    host->totalSentData = 0;
    host->totalReceivedData = 0;
  }

  // Ends the transport only; what the person sees stays as it is.
  void CloseTransport() {
    if (host) enet_host_flush(host);  // what was just queued (a leave) goes before the goodbye
    if (peer) enet_peer_disconnect_now(peer, 0);
    peer = nullptr;
    if (host) {
      enet_host_flush(host);
      GatherWireBytes();
      enet_host_destroy(host);
    }
    host = nullptr;
    transportUp = false;
  }

  // Opens a connection to host:port; the failure text when it cannot even start.
  std::optional<std::string> OpenTransport(const std::string& hostName, std::uint16_t port) {
    if (!library.ok()) return "The network library did not start.";
    ENetAddress target{};
    target.port = port;
    // Numeric addresses never touch the resolver, so they never wait on it.
    if (enet_address_set_host_ip(&target, hostName.c_str()) != 0 && enet_address_set_host(&target, hostName.c_str()) != 0)
      return "Could not find " + hostName + ".";
    host = enet_host_create(nullptr, 1, kChannelCount, 0, 0);
    if (!host) return "Could not open a network socket.";
    LimitHost(host);
    peer = enet_host_connect(host, &target, kChannelCount, 0);
    if (!peer) return "Could not reach " + hostName + ":" + std::to_string(port) + ".";
    currentHost = hostName;
    currentPort = port;
    connectStarted = Clock::now();
    enet_host_flush(host);
    return std::nullopt;
  }

  // Goes to another server of the service for a room, or back to the lobby.
  void HopTo(Hop kind, const std::string& hostName, std::uint16_t port) {
    CloseTransport();
    hop = kind;
    hopHost = hostName;
    hopPort = port;
    if (auto why = OpenTransport(hostName, port)) Fail(*why);
  }

  void GoHome() {
    if (homeHost.empty()) return;
    const std::string h = homeHost;
    homeHost.clear();
    HopTo(Hop::Home, h, homePort);
  }

  void Close() {
    CloseTransport();
    hop = Hop::None;
    homeHost.clear();
    state = ClientState::Disconnected;
    transportUp = false;
    inLobby = false;
    room.reset();
    id = kNoClient;
    listed.clear();
    freshList.reset();
  }

  bool Ready() const { return state == ClientState::ConnectedToMaster && peer && hop == Hop::None; }

  // False when the message cannot be written in its format (a string or blob too long for
  // its length field, or more than one datagram): nothing is sent.
  bool Send(const ClientMessage& m, Delivery delivery = Delivery::Reliable) {
    if (!peer) return false;
    const Bytes bytes = Encode(m);
    if (bytes.empty()) {
      NetLogError("online: a message that does not fit its format was not sent");
      return false;
    }
    SendPacket(peer, bytes, delivery);
    ++traffic.messagesSent;
    traffic.bytesSent += bytes.size();
    return true;
  }

  // Tells each listener that is still registered when its turn comes.
  template <class Call>
  void Notify(Call call) {
    // A callback may add or remove listeners, which would break a loop over the live list. The
    // copy keeps the loop valid, and the search skips those removed meanwhile; one added during
    // the round waits for the next.
    const std::vector<NetListener*> snapshot = listeners;
    for (NetListener* l : snapshot)
      if (std::find(listeners.begin(), listeners.end(), l) != listeners.end()) call(*l);
  }

  void Fail(const std::string& message) {
    NetLogDebug("online: " + message);
    // Closing comes first so that a listener sees the disconnected state and can call Connect from
    // its callback without having the new connection closed here.
    Close();
    Notify([&](NetListener& l) { l.OnConnectionFailed(message); });
  }

  // Falls back to the bare id with an empty name when there is no room or the player is not in it.
  RoomPlayer PlayerById(ClientId who) const {
    if (room)
      for (const RoomPlayer& p : room->players)
        if (p.id == who) return p;
    return {who, {}};
  }

  void OnMessage(const ServerMessage& m, Delivery delivery);
  void OnDisconnected(std::uint32_t reasonData);
};

void NetClient::Impl::OnMessage(const ServerMessage& m, Delivery delivery) {
  std::visit(
      [&](const auto& typed) {
        using T = std::decay_t<decltype(typed)>;
        if constexpr (std::is_same_v<T, msg::Welcome>) {
          if (hop == Hop::ToRoom) {
            id = typed.you;
            if (hopTicket != 0)
              Send(msg::ClaimSeat{hopTicket});
            else
              Send(msg::JoinRoom{hopRoom});
            return;
          }
          if (hop == Hop::Home) {
            hop = Hop::None;
            id = typed.you;
            if (inLobby) {  // the lobby, as the person left it or has asked for since
              freshList.emplace();
              Send(msg::JoinLobby{});
            }
            return;
          }
          if (state != ClientState::Connecting) return;
          state = ClientState::ConnectedToMaster;
          id = typed.you;
          region = typed.region;
          Notify([](NetListener& l) { l.OnConnectedToMaster(); });
        } else if constexpr (std::is_same_v<T, msg::MoveToServer>) {
          // A move can lead on to another (another server's lobby sends the client to its worker).
          if (hop == Hop::Home || room || state != ClientState::ConnectedToMaster) return;
          if (homeHost.empty()) {
            homeHost = currentHost;
            homePort = currentPort;
          }
          hopTicket = typed.ticket;
          hopRoom = typed.room;
          HopTo(Hop::ToRoom, typed.host.empty() ? currentHost : typed.host, typed.port);
        } else if constexpr (std::is_same_v<T, msg::Refused>) {
          refusal = typed.text.empty() ? DescribeDisconnect(typed.reason) : typed.text;
        } else if constexpr (std::is_same_v<T, msg::NameRefused>) {
          Notify([&](NetListener& l) { l.OnNameRefused(typed.text); });
        } else if constexpr (std::is_same_v<T, msg::RoomList>) {
          for (const RoomInfo& r : typed.rooms) {
            if (freshList) freshList->insert(r.name);
            if (r.playerCount > 0 && r.open && r.visible)
              listed[r.name] = r;
            else
              listed.erase(r.name);
          }
          Notify([&](NetListener& l) { l.OnRoomListUpdate(typed.rooms); });
        } else if constexpr (std::is_same_v<T, msg::LobbyListEnd>) {
          if (!freshList) return;
          std::vector<RoomInfo> gone;
          for (auto it = listed.begin(); it != listed.end();) {
            if (freshList->count(it->first)) {
              ++it;
              continue;
            }
            gone.push_back(it->second);
            gone.back().playerCount = 0;
            it = listed.erase(it);
          }
          freshList.reset();
          if (!gone.empty()) Notify([&](NetListener& l) { l.OnRoomListUpdate(gone); });
        } else if constexpr (std::is_same_v<T, msg::CreateRoomFailed>) {
          const bool wasMoving = hop == Hop::ToRoom;
          Notify([&](NetListener& l) { l.OnCreateRoomFailed(typed.code, typed.text); });
          if (wasMoving) GoHome();
        } else if constexpr (std::is_same_v<T, msg::JoinRoomFailed>) {
          const bool wasMoving = hop == Hop::ToRoom;
          Notify([&](NetListener& l) { l.OnJoinRoomFailed(typed.code, typed.text); });
          if (wasMoving) GoHome();
        } else if constexpr (std::is_same_v<T, msg::JoinedRoom>) {
          if (hop == Hop::ToRoom) hop = Hop::None;
          room = CurrentRoom{typed.room.name, typed.room.maxPlayers, typed.room.open, typed.room.visible,
                             typed.master, typed.players};
          Notify([](NetListener& l) { l.OnJoinedRoom(); });
        } else if constexpr (std::is_same_v<T, msg::PlayerEntered>) {
          if (!room) return;
          room->players.push_back(typed.player);
          Notify([&](NetListener& l) { l.OnPlayerEnteredRoom(typed.player); });
        } else if constexpr (std::is_same_v<T, msg::PlayerLeft>) {
          if (!room) return;
          const RoomPlayer gone = PlayerById(typed.id);
          std::erase_if(room->players, [&](const RoomPlayer& p) { return p.id == typed.id; });
          const bool switched = room->master != typed.master;
          room->master = typed.master;
          Notify([&](NetListener& l) { l.OnPlayerLeftRoom(gone); });
          if (switched) {
            const RoomPlayer master = PlayerById(typed.master);
            Notify([&](NetListener& l) { l.OnMasterClientSwitched(master); });
          }
        } else if constexpr (std::is_same_v<T, msg::MasterChanged>) {
          if (!room || room->master == typed.master) return;
          const bool known = std::any_of(room->players.begin(), room->players.end(),
                                         [&](const RoomPlayer& p) { return p.id == typed.master; });
          if (!known) return;  // not one of the room's players: ignored
          const RoomPlayer master = PlayerById(typed.master);
          room->master = typed.master;
          Notify([&](NetListener& l) { l.OnMasterClientSwitched(master); });
        } else if constexpr (std::is_same_v<T, msg::RoomOpenChanged>) {
          if (room) room->open = typed.open;
        } else if constexpr (std::is_same_v<T, msg::LevelLoad>) {
          if (room && syncScene && *syncScene && loader) loader(typed.buildIndex);
        } else if constexpr (std::is_same_v<T, msg::FromRoom>) {
          if (!room) return;
          const RoomMessage message{typed.sender, typed.type, typed.payload, delivery};
          Notify([&](NetListener& l) { l.OnRoomMessage(message); });
        }
      },
      m);
}

// Picks the most telling reason: the server's own words, then a connection that never came up,
// then ENet's reason code, then a plain loss.
void NetClient::Impl::OnDisconnected(std::uint32_t reasonData) {
  std::string message;
  if (!refusal.empty())
    message = refusal;
  else if (!transportUp)
    message = "Could not reach " + address + ".";
  else if (reasonData != 0)
    message = DescribeDisconnect(DisconnectReason(reasonData));
  else
    message = "Lost the connection to " + address + ".";
  // Cleared before Fail, so that Close does not disconnect a peer that is already gone.
  peer = nullptr;  // ENet has already let it go
  Fail(message);
}

NetClient::NetClient() : impl_(std::make_unique<Impl>()) { impl_->syncScene = &automaticallySyncScene; }
// Defined here because unique_ptr needs the complete Impl to delete it.
NetClient::~NetClient() = default;

void NetClient::Connect(const std::string& hostName, std::uint16_t port) {
  Impl& c = *impl_;
  c.Close();
  c.address = hostName + ":" + std::to_string(port);
  c.refusal.clear();
  c.region.clear();
  if (auto why = c.OpenTransport(hostName, port)) return c.Fail(*why);
  c.state = ClientState::Connecting;
}

void NetClient::Disconnect() { impl_->Close(); }

void NetClient::Service() {
  Impl& c = *impl_;
  if (!c.host) return;
  ENetEvent event;
  // Bounded: a burst is finished in the next frame rather than stalling this one.
  for (int handled = 0; handled < 1024 && c.host && enet_host_service(c.host, &event, 0) > 0; ++handled) {
    switch (event.type) {
      case ENET_EVENT_TYPE_CONNECT:
        c.transportUp = true;
        KeepEveryPacket(c.peer);
        c.Send(msg::Hello{kProtocolMagic, kProtocolVersion, c.helloName});
        break;
      case ENET_EVENT_TYPE_RECEIVE: {
        const bool reliable = (event.packet->flags & ENET_PACKET_FLAG_RELIABLE) != 0;
        ++c.traffic.messagesReceived;
        c.traffic.bytesReceived += event.packet->dataLength;
        const std::optional<ServerMessage> m = DecodeServerMessage({event.packet->data, event.packet->dataLength});
        enet_packet_destroy(event.packet);
        if (!m) {
          NetLogError("online: dropped a message from the server that does not decode");
          break;
        }
        c.OnMessage(*m, reliable ? Delivery::Reliable : Delivery::Unreliable);
        break;
      }
      case ENET_EVENT_TYPE_DISCONNECT: c.OnDisconnected(event.data); return;
      case ENET_EVENT_TYPE_NONE: break;
    }
  }
  const bool waiting = c.state == ClientState::Connecting || (c.hop != Impl::Hop::None && !c.room);
  if (c.host && waiting && Impl::Clock::now() - c.connectStarted > std::chrono::milliseconds(connectTimeoutMs)) {
    c.Fail(c.transportUp ? "The server at " + c.address + " did not answer." : "Could not reach " + c.address + ".");
    return;
  }
  if (c.host) {
    enet_host_flush(c.host);
    c.GatherWireBytes();
  }
}

int NetClient::socketHandle() const { return impl_->host ? int(impl_->host->socket) : -1; }

ClientState NetClient::state() const { return impl_->state; }
const std::string& NetClient::CloudRegion() const { return impl_->region; }
const std::string& NetClient::serverAddress() const { return impl_->address; }
void NetClient::SetSceneLoader(std::function<void(int)> loader) { impl_->loader = std::move(loader); }

void NetClient::SetLocalName(const std::string& name) {
  Impl& c = *impl_;
  c.localName = name;
  if (auto why = CheckPlayerName(name)) {
    NetLogDebug("online: name not sent: " + *why);
    c.Notify([&](NetListener& l) { l.OnNameRefused(*why); });
    return;
  }
  c.helloName = name;
  if (c.Ready()) c.Send(msg::SetName{name});
}

const std::string& NetClient::LocalName() const { return impl_->localName; }
const std::string& NetClient::helloName() const { return impl_->helloName; }
ClientId NetClient::localId() const { return impl_->id; }

void NetClient::JoinLobby() {
  if (impl_->hop == Impl::Hop::Home) {
    impl_->inLobby = true;  // joined once the lobby has welcomed us back
    return;
  }
  if (!impl_->Ready()) return NetLogDebug("online: join lobby while not connected");
  impl_->inLobby = true;
  impl_->freshList.emplace();
  impl_->Send(msg::JoinLobby{});
}

void NetClient::LeaveLobby() {
  if (impl_->hop == Impl::Hop::Home) {
    impl_->inLobby = false;
    return;
  }
  if (!impl_->Ready() || !impl_->inLobby) return;
  impl_->inLobby = false;
  impl_->Send(msg::LeaveLobby{});
}

bool NetClient::InLobby() const { return impl_->inLobby; }

// A room name the server would refuse, or one the message cannot carry, is refused here with
// the reason, through the same call a refusal from the server comes by: the person reads why
// instead of waiting for an answer that never comes.
void NetClient::CreateRoom(const std::string& name, const RoomOptions& options) {
  if (!impl_->Ready()) return NetLogDebug("online: create room while not connected");
  Impl& c = *impl_;
  std::optional<std::string> why = CheckRoomName(name);
  if (!why && !c.Send(msg::CreateRoom{name, options})) why = "That room name cannot be sent.";
  if (!why) return;
  NetLogDebug("online: room not created: " + *why);
  c.Notify([&](NetListener& l) { l.OnCreateRoomFailed(RoomFailure::InvalidName, *why); });
}

void NetClient::JoinRoom(const std::string& name) {
  if (!impl_->Ready()) return NetLogDebug("online: join room while not connected");
  Impl& c = *impl_;
  std::optional<std::string> why = CheckRoomName(name);
  if (!why && !c.Send(msg::JoinRoom{name})) why = "That room name cannot be sent.";
  if (!why) return;
  NetLogDebug("online: room not joined: " + *why);
  c.Notify([&](NetListener& l) { l.OnJoinRoomFailed(RoomFailure::InvalidName, *why); });
}

void NetClient::LeaveRoom() {
  if (!impl_->Ready() || !impl_->room) return;
  impl_->room.reset();
  impl_->Send(msg::LeaveRoom{});
  // A room on a worker is left by going back to the lobby; the worker sees the hang-up.
  if (!impl_->homeHost.empty()) impl_->GoHome();
}

bool NetClient::InRoom() const { return impl_->room.has_value(); }
// Points into Impl, so it must not be kept once the room is left or the connection closes.
const CurrentRoom* NetClient::currentRoom() const { return impl_->room ? &*impl_->room : nullptr; }

void NetClient::SetRoomOpen(bool open) {
  // Being master implies being in a room, which makes the access below valid.
  if (!IsMasterClient()) return;
  impl_->room->open = open;
  impl_->Send(msg::SetRoomOpen{open});
}

void NetClient::HandMasterTo(ClientId player) {
  if (!IsMasterClient() || player == impl_->id || player == kNoClient) return;
  impl_->Send(msg::HandMaster{player});
}

const std::vector<RoomPlayer>& NetClient::PlayerList() const {
  // Gives the returned reference something to refer to when there is no room.
  static const std::vector<RoomPlayer> kNone;
  return impl_->room ? impl_->room->players : kNone;
}

bool NetClient::IsMasterClient() const { return impl_->room && impl_->room->master == impl_->id; }

void NetClient::LoadLevel(int buildIndex) {
  if (!IsMasterClient()) return NetLogDebug("online: only the room's master loads a level");
  // Sent before the local loader runs, so the others are not kept waiting for the send by a slow
  // load.
  impl_->Send(msg::LoadLevel{buildIndex});
  if (impl_->loader) impl_->loader(buildIndex);
}

bool NetClient::SendRoomMessage(std::uint8_t type, std::span<const std::uint8_t> payload, Delivery delivery,
                                ClientId target) {
  // The reader at the other end refuses a longer payload, so it is stopped here with an error in
  // the log.
  if (payload.size() > kMaxRoomPayload) {
    NetLogError("online: a room message of " + std::to_string(payload.size()) + " bytes is too long");
    return false;
  }
  if (!impl_->Ready() || !impl_->room) return false;
  impl_->Send(msg::SendToRoom{target, type, Bytes(payload.begin(), payload.end())}, delivery);
  return true;
}

TrafficCounters NetClient::traffic() const {
  // Adds the host's ungathered bytes to a copy and leaves both counters alone, so asking often
  // does not count anything twice.
  TrafficCounters t = impl_->traffic;
  if (impl_->host) {
    t.wireBytesSent += impl_->host->totalSentData;
    t.wireBytesReceived += impl_->host->totalReceivedData;
  }
  return t;
}

void NetClient::AddListener(NetListener* listener) {
  // A second registration is ignored, so each listener is called once per event. The pointer is
  // not owned: a listener has to be removed before it is destroyed.
  if (std::find(impl_->listeners.begin(), impl_->listeners.end(), listener) == impl_->listeners.end())
    impl_->listeners.push_back(listener);
}

void NetClient::RemoveListener(NetListener* listener) { std::erase(impl_->listeners, listener); }

}  // namespace rp::net
