/*
 * Runs the rooms service as state changes driven by its caller, which also supplies the time.
 * Receive charges a message to the sender's rate limits, checks the handshake and decodes it, then
 * Handle passes it to the code that changes clients_ and rooms_ and answers through out_. A room
 * lists its players by id while a client points at its room; Enter and LeaveRoom change both sides
 * together. Connect must come before Receive for an id, since messages from unknown ids are
 * ignored.
 */
#include "platform/net/ServerCore.h"

#include <algorithm>
#include <deque>
#include <utility>

#include "platform/net/NameRules.h"

namespace rp::net {

struct ServerCore::Client {
  Client(ClientId i, std::string a, double start, const ServerLimits& l)
      : id(i), address(std::move(a)), connectedAt(start), messages(l.messagesPerSecond, l.messageBurst),
        bytes(l.bytesPerSecond, l.byteBurst) {}
  ClientId id;
  std::string address;
  double connectedAt;
  RateLimiter messages;
  RateLimiter bytes;
  bool welcomed = false;
  bool inLobby = false;
  std::string name;
  // Borrowed from rooms_; null outside a room. LeaveRoom clears it before it erases an emptied
  // room, so no client is left pointing at one.
  Room* room = nullptr;
  std::deque<double> roomsMadeAt;  // seconds, within the last minute
  double now = 0.0;                // time of the message being handled
};

struct ServerCore::Room {
  std::string name;
  RoomOptions options;
  std::vector<ClientId> players;  // in join order
  ClientId master = kNoClient;
};

// faults_ reads config_.faults, not the moved-from parameter, so config_ must stay declared before
// faults_ in the class.
ServerCore::ServerCore(ServerConfig config, ServerOutput& out)
    : config_(std::move(config)), out_(out), faults_(config_.faults) {}
// Defined here because the maps' unique_ptrs need Client and Room to be complete types.
ServerCore::~ServerCore() = default;

bool ServerCore::Connect(ClientId id, const std::string& address, double now) {
  if (int(clients_.size()) >= config_.limits.maxClients) {
    out_.LogLine("refused " + address + ": the server is full");
    return false;
  }
  // The id must not belong to a client still connected: the assignment would replace that client
  // while its room kept listing the id.
  clients_[id] = std::make_unique<Client>(id, address, now, config_.limits);
  ++stats_.clientsServed;
  out_.LogLine("connect " + address + " (client " + std::to_string(id) + ")");
  return true;
}

void ServerCore::Disconnect(ClientId id) {
  auto it = clients_.find(id);
  // A client that Kick has already erased ends here, so its room is not left twice.
  if (it == clients_.end()) return;
  Client& c = *it->second;
  out_.LogLine("disconnect " + c.address + " (client " + std::to_string(id) + ")");
  LeaveRoom(c);
  clients_.erase(it);
}

void ServerCore::Tick(double now) {
  // Kick erases from clients_, which would break the loop over it, so the late ones are gathered
  // first. The pointers survive the other erasures because each Client has its own allocation.
  std::vector<Client*> late;
  for (auto& [id, c] : clients_)
    if (!c->welcomed && now - c->connectedAt > config_.limits.handshakeSeconds) late.push_back(c.get());
  for (Client* c : late) Kick(*c, DisconnectReason::HandshakeTimeout, "no hello in time");
}

void ServerCore::ReleaseDue(double now) {
  for (DueRelay& m : faults_.TakeDue(now)) {
    // A receiver that has left since is already forgotten; one that is gone is skipped by the output.
    out_.Send(m.to, m.bytes, m.delivery);
    ++stats_.messagesRelayed;
  }
}

// Destroys c, so callers must return without touching it again, and the id is copied up front. The
// client is erased before Drop, so a later Disconnect for that id finds nothing. The reason goes
// to the output, the text only to the log.
void ServerCore::Kick(Client& c, DisconnectReason reason, const std::string& why) {
  const ClientId id = c.id;
  out_.LogLine("dropped " + c.address + " (client " + std::to_string(id) + "): " + why);
  ++stats_.clientsDropped;
  LeaveRoom(c);
  clients_.erase(id);
  out_.Drop(id, reason);
}

void ServerCore::Receive(ClientId id, std::span<const std::uint8_t> bytes, Delivery delivery, double now) {
  auto it = clients_.find(id);
  if (it == clients_.end()) return;
  Client& c = *it->second;
  c.now = now;
  // Charged before decoding, so malformed messages count too. When the message allowance refuses,
  // the byte allowance is not asked.
  if (!c.messages.Take(now) || !c.bytes.Take(now, double(bytes.size()))) {
    Kick(c, DisconnectReason::Flooding, "too many messages");
    return;
  }
  if (!c.welcomed) {
    // A hello of another version may not decode here, so its version is read first and the player
    // gets an explanation instead of a Garbage drop.
    const std::optional<std::uint16_t> version = PeekHelloVersion(bytes);
    if (version && *version != kProtocolVersion) {
      msg::Refused refused{DisconnectReason::VersionMismatch, kProtocolVersion,
                           "This server speaks online version " + std::to_string(kProtocolVersion) +
                               "; the game speaks version " + std::to_string(*version) + ". Update the game."};
      SendTo(c, refused);
      Kick(c, DisconnectReason::VersionMismatch, "protocol version " + std::to_string(*version));
      return;
    }
  }
  const std::optional<ClientMessage> m = DecodeClientMessage(bytes);
  if (!m) {
    Kick(c, DisconnectReason::Garbage, "a message that does not decode");
    return;
  }
  // The hello comes first and only once.
  if (c.welcomed == std::holds_alternative<msg::Hello>(*m)) {
    // Equal flags mean the wrong order: both true is a repeated hello, both false a message sent
    // too early.
    Kick(c, DisconnectReason::Garbage, c.welcomed ? "a second hello" : "a message before hello");
    return;
  }
  Handle(c, *m, delivery);
}

void ServerCore::Handle(Client& c, const ClientMessage& m, Delivery delivery) {
  std::visit(
      [&](const auto& typed) {
        using T = std::decay_t<decltype(typed)>;
        if constexpr (std::is_same_v<T, msg::Hello>) {
          OnHello(c, typed);
        } else if constexpr (std::is_same_v<T, msg::SetName>) {
          // A refused name leaves the old one in place. An accepted one gets no reply and shows in
          // later JoinedRoom and PlayerEntered messages.
          if (auto why = CheckPlayerName(typed.name))
            SendTo(c, msg::NameRefused{*why});
          else
            c.name = typed.name;
        } else if constexpr (std::is_same_v<T, msg::JoinLobby>) {
          c.inLobby = true;
          SendRoomList(c);
        } else if constexpr (std::is_same_v<T, msg::LeaveLobby>) {
          c.inLobby = false;
        } else if constexpr (std::is_same_v<T, msg::CreateRoom>) {
          OnCreateRoom(c, typed);
        } else if constexpr (std::is_same_v<T, msg::JoinRoom>) {
          OnJoinRoom(c, typed.name);
        } else if constexpr (std::is_same_v<T, msg::LeaveRoom>) {
          LeaveRoom(c);
        } else if constexpr (std::is_same_v<T, msg::SetRoomOpen>) {
          // Only the master opens or closes its own room; anyone else is ignored (a late
          // message from a former master is no offence).
          if (!c.room || c.room->master != c.id || c.room->options.isOpen == typed.open) return;
          c.room->options.isOpen = typed.open;
          for (ClientId p : c.room->players) SendTo(*clients_.at(p), msg::RoomOpenChanged{typed.open});
          AnnounceRoom(Describe(*c.room));
        } else if constexpr (std::is_same_v<T, msg::LoadLevel>) {
          if (!c.room || c.room->master != c.id) {
            out_.LogLine("ignored a level load from client " + std::to_string(c.id) + ", not a room's master");
            return;
          }
          // Encoded once for all receivers, and sent Reliable whatever delivery the request came
          // with.
          const Bytes bytes = Encode(msg::LevelLoad{c.id, typed.buildIndex});
          for (ClientId p : c.room->players)
            if (p != c.id) Relay(c, p, bytes, Delivery::Reliable);
        } else if constexpr (std::is_same_v<T, msg::SendToRoom>) {
          OnSend(c, typed, delivery);
        }
      },
      m);
}

void ServerCore::OnHello(Client& c, const msg::Hello& m) {
  if (auto why = CheckPlayerName(m.name)) {
    SendTo(c, msg::Refused{DisconnectReason::InvalidName, kProtocolVersion, *why});
    Kick(c, DisconnectReason::InvalidName, "a name the rules refuse");
    return;
  }
  c.welcomed = true;
  c.name = m.name;
  SendTo(c, msg::Welcome{kProtocolVersion, c.id, config_.region, c.name});
}

// The checks run before anything changes, so a failed request costs only a reply and does not
// count towards the rooms-per-minute limit.
void ServerCore::OnCreateRoom(Client& c, const msg::CreateRoom& m) {
  const auto fail = [&](RoomFailure code, std::string text) { SendTo(c, msg::CreateRoomFailed{code, std::move(text)}); };
  if (c.room) return fail(RoomFailure::AlreadyInRoom, "Leave your room before making another.");
  if (auto why = CheckRoomName(m.name)) return fail(RoomFailure::InvalidName, *why);
  if (auto why = CheckRoomSize(m.options.maxPlayers)) return fail(RoomFailure::InvalidSize, *why);
  while (!c.roomsMadeAt.empty() && c.now - c.roomsMadeAt.front() > 60.0) c.roomsMadeAt.pop_front();
  // Only creations from the last 60 seconds remain in the queue. With a limit of 12 and the oldest
  // made at second 100, a thirteenth is refused at 160 and allowed just after.
  if (int(c.roomsMadeAt.size()) >= config_.limits.roomsPerClientPerMinute)
    return fail(RoomFailure::TooManyRooms, "Too many rooms made in a minute; wait a little.");
  const std::string name = m.name.empty() ? FreeRoomName() : m.name;
  if (rooms_.count(name)) return fail(RoomFailure::NameTaken, "A room with that name already exists.");
  c.roomsMadeAt.push_back(c.now);
  auto room = std::make_unique<Room>();
  room->name = name;
  room->options = m.options;
  // Taken before the move below; moving the unique_ptr hands over ownership but leaves the Room at
  // the same address.
  Room& made = *room;
  rooms_.emplace(name, std::move(room));
  ++stats_.roomsCreated;
  Enter(c, made);
}

// Visibility is not checked, so a hidden room can be joined by anyone who knows its name.
void ServerCore::OnJoinRoom(Client& c, const std::string& name) {
  const auto fail = [&](RoomFailure code, std::string text) { SendTo(c, msg::JoinRoomFailed{code, std::move(text)}); };
  if (c.room) return fail(RoomFailure::AlreadyInRoom, "You are already in a room.");
  auto it = rooms_.find(name);
  if (it == rooms_.end()) return fail(RoomFailure::NotFound, "That room is gone.");
  Room& room = *it->second;
  if (!room.options.isOpen) return fail(RoomFailure::Closed, "That room is closed.");
  if (int(room.players.size()) >= room.options.maxPlayers) return fail(RoomFailure::Full, "That room is full.");
  Enter(c, room);
}

void ServerCore::Enter(Client& c, Room& room) {
  // Added first, so the description and player list below include the newcomer. If 8 enters a room
  // of 3 and 5, it receives 3, 5, 8, and the other two receive PlayerEntered for 8.
  room.players.push_back(c.id);
  if (room.master == kNoClient) room.master = c.id;
  c.room = &room;
  msg::JoinedRoom joined{Describe(room), room.master, {}};
  for (ClientId p : room.players) joined.players.push_back({p, clients_.at(p)->name});
  SendTo(c, joined);
  for (ClientId p : room.players)
    if (p != c.id) SendTo(*clients_.at(p), msg::PlayerEntered{{c.id, c.name}});
  AnnounceRoom(Describe(room));
}

void ServerCore::LeaveRoom(Client& c) {
  // Clearing the pointer at once makes a second call do nothing, so Kick and Disconnect can call
  // this whether or not the client is in a room.
  Room* room = std::exchange(c.room, nullptr);
  if (!room) return;
  // What the relay still holds for it was meant for this room.
  faults_.Forget(c.id);
  std::erase(room->players, c.id);
  if (room->players.empty()) {
    // The last description, with no players, tells every lobby to drop the room.
    const RoomInfo gone = Describe(*room);
    // The description was copied beforehand because this destroys the Room.
    rooms_.erase(room->name);
    AnnounceRoom(gone);
    return;
  }
  // The longest-staying player becomes master.
  if (room->master == c.id) room->master = room->players.front();
  // The leaver is off the list by now and gets no notice. If master 3 leaves 3, 5, 8, then 5 and 8
  // are both told that 5 is master.
  for (ClientId p : room->players) SendTo(*clients_.at(p), msg::PlayerLeft{c.id, room->master});
  AnnounceRoom(Describe(*room));
}

void ServerCore::OnSend(Client& c, const msg::SendToRoom& m, Delivery delivery) {
  if (!c.room) return;  // a late message after leaving
  // The sender's id comes from the connection, not from the message, so a client cannot speak as
  // another.
  const Bytes bytes = Encode(msg::FromRoom{c.id, m.type, m.payload});
  for (ClientId p : c.room->players) {
    // kNoClient as target means everyone but the sender. A target outside the room matches no
    // player, so nothing is sent.
    if (p == c.id || (m.target != kNoClient && p != m.target)) continue;
    Relay(c, p, bytes, delivery);
  }
}

void ServerCore::Relay(const Client& from, ClientId to, const Bytes& bytes, Delivery delivery) {
  // Scene loads share the queue with room messages, so the master's reliable ones keep their order.
  if (faults_.settings().active()) return faults_.Push(from.id, to, bytes, delivery, from.now);
  // Counted here only for direct sends; held-back messages are counted in ReleaseDue.
  out_.Send(to, bytes, delivery);
  ++stats_.messagesRelayed;
}

void ServerCore::SendTo(const Client& c, const ServerMessage& m, Delivery delivery) {
  out_.Send(c.id, Encode(m), delivery);
}

RoomInfo ServerCore::Describe(const Room& room) const {
  return {room.name, int(room.players.size()), room.options.maxPlayers, room.options.isOpen, room.options.isVisible};
}

void ServerCore::SendRoomList(const Client& c) {
  msg::RoomList list;
  for (const auto& [name, room] : rooms_) {
    if (!room->options.isVisible) continue;
    list.rooms.push_back(Describe(*room));
    // Full batches go out as they fill. An exact multiple leaves nothing for the send after the
    // loop, and with no visible rooms only LobbyListEnd is sent.
    if (list.rooms.size() == kMaxRoomsPerUpdate) {
      SendTo(c, list);
      list.rooms.clear();
    }
  }
  if (!list.rooms.empty()) SendTo(c, list);
  SendTo(c, msg::LobbyListEnd{});
}

void ServerCore::AnnounceRoom(const RoomInfo& room) {
  if (!room.visible) return;  // hidden rooms never reach a lobby
  const Bytes bytes = Encode(msg::RoomList{{room}});
  for (auto& [id, c] : clients_)
    if (c->inLobby && c->welcomed) out_.Send(id, bytes, Delivery::Reliable);
}

std::string ServerCore::FreeRoomName() {
  std::string name;
  // The serial never goes back, so names of closed rooms are not handed out again. If it stands at
  // 4 and a player took "Room 5", the result is "Room 6".
  do name = "Room " + std::to_string(++roomSerial_);
  while (rooms_.count(name));
  return name;
}

}  // namespace rp::net
