/*
 * Applies the lobby and room protocol to client messages without opening a socket or reading a
 * clock: the caller passes in bytes and time, and what must leave goes through out_. Receive
 * meters and decodes a message, then Handle dispatches it to a handler that changes clients_,
 * rooms_ or seats_. A change to a room's listing ends in AnnounceRoom, which only records it;
 * FlushAnnouncements later sends the batch to lobby clients, and TakeRoomChanges hands over what a
 * worker gathered. The configured role decides whether a room is made here or the client is sent
 * elsewhere with a ticket. Timeouts, delayed messages and listings depend on regular calls to
 * Tick, ReleaseDue and FlushAnnouncements.
 */
#include "platform/net/ServerCore.h"

#include <algorithm>
#include <deque>
#include <utility>

#include "platform/net/NameRules.h"

namespace rp::net {

// Lives from Connect until Disconnect or Kick. It points at its room while the room refers back
// only by id, so LeaveRoom must run before a Client is destroyed.
struct ServerCore::Client {
  Client(ClientId i, std::string a, double start, const ServerLimits& l)
      : id(i), address(std::move(a)), connectedAt(start), messages(l.messagesPerSecond, l.messageBurst),
        bytes(l.bytesPerSecond, l.byteBurst), roomMoves(l.roomMovesPerSecond, l.roomMoveBurst), lastHeard(start) {}
  ClientId id;
  std::string address;
  double connectedAt;
  // Receive takes one unit per message here and the message's length from `bytes`; running out of
  // either drops the client.
  RateLimiter messages;
  RateLimiter bytes;
  // Until this is set only a hello gets through Receive, and Tick applies the handshake limit
  // instead of the idle one.
  bool welcomed = false;
  // Independent of `room`: entering a room does not clear it, so listings go on until the client
  // sends LeaveLobby.
  bool inLobby = false;
  std::string name;
  Room* room = nullptr;
  RateLimiter roomMoves;  // joins, seat claims and open/close toggles
  std::deque<double> roomsMadeAt;  // seconds, within the last minute
  double now = 0.0;                // time of the message being handled
  double lastHeard;
  bool lobbyStale = false;  // missed announcements while its queue was full: send it the whole list
  std::uint64_t listedUpTo = 0;  // announcement serial its last whole list already showed
};

// Exists only while someone is in it: MakeRoom enters the creator at once, and LeaveRoom erases
// the room with its last player.
struct ServerCore::Room {
  std::string name;
  RoomOptions options;
  std::vector<ClientId> players;  // in join order
  ClientId master = kNoClient;
};

// The fault relay reads config_ because the parameter has been moved from by then; this relies on
// config_ being declared before faults_.
ServerCore::ServerCore(ServerConfig config, ServerOutput& out)
    : config_(std::move(config)), out_(out), faults_(config_.faults) {}
// Defined here, where Client and Room are complete types, because the owning pointers need that to
// delete them.
ServerCore::~ServerCore() = default;

namespace {
// "1.2.3.4:5678" -> "1.2.3.4": connections are counted per host, whatever their port.
std::string_view HostOf(std::string_view address) {
  // The last colon is the one before the port, so "[::1]:5678" gives "[::1]". The result points
  // into the argument's memory.
  const std::size_t colon = address.rfind(':');
  return colon == std::string_view::npos ? address : address.substr(0, colon);
}
}  // namespace

// Returns false and stores nothing when a limit is reached. Both counts are taken before the
// newcomer is added: with clientsPerAddress at 4, the fourth connection sees 3 and passes, the
// fifth sees 4 and is refused.
bool ServerCore::Connect(ClientId id, const std::string& address, double now) {
  if (int(clients_.size()) >= config_.limits.maxClients) {
    out_.LogLine("refused " + address + ": the server is full");
    return false;
  }
  const std::string_view host = HostOf(address);
  int fromHost = 0;
  for (const auto& [other, c] : clients_) fromHost += HostOf(c->address) == host ? 1 : 0;
  if (fromHost >= config_.limits.clientsPerAddress) {
    out_.LogLine("refused " + address + ": " + std::to_string(fromHost) + " connections from that address already");
    return false;
  }
  // The id must not be in use: assigning over an old entry would destroy that Client without
  // LeaveRoom, leaving its id in a room's player list.
  clients_[id] = std::make_unique<Client>(id, address, now, config_.limits);
  ++stats_.clientsServed;
  return true;
}

// An unknown id is ignored, which covers a disconnect reported after Kick has already removed the
// client.
void ServerCore::Disconnect(ClientId id) {
  auto it = clients_.find(id);
  if (it == clients_.end()) return;
  LeaveRoom(*it->second);
  clients_.erase(it);
}

void ServerCore::Tick(double now) {
  // Collected first because Kick erases from clients_, which must not happen while the loop walks
  // it. A client lands in at most one list, so no pointer is used after its client is gone.
  std::vector<Client*> late, idle;
  for (auto& [id, c] : clients_) {
    if (!c->welcomed && now - c->connectedAt > config_.limits.handshakeSeconds) late.push_back(c.get());
    else if (c->welcomed && !c->room && now - c->lastHeard > config_.limits.idleSeconds) idle.push_back(c.get());
  }
  for (Client* c : late) Kick(*c, DisconnectReason::HandshakeTimeout, "no hello in time");
  for (Client* c : idle) Kick(*c, DisconnectReason::Idle, "silent outside a room for too long");
  // OnClaimSeat does not look at expiresAt, so this sweep is what ends an unclaimed ticket.
  for (auto it = seats_.begin(); it != seats_.end();) it = it->second.expiresAt < now ? seats_.erase(it) : std::next(it);
}

// Sends what Relay put in the fault queue once its time has come. Such messages count as relayed
// here, when they really go out, not when they are queued.
void ServerCore::ReleaseDue(double now) {
  for (DueRelay& m : faults_.TakeDue(now)) {
    // A receiver that has left since is already forgotten; one that is gone is skipped by the output.
    out_.Send(m.to, m.bytes, m.delivery);
    ++stats_.messagesRelayed;
  }
}

// Destroys `c`, so a caller must return without touching it again. The id is copied first for the
// same reason, and LeaveRoom runs while the client still exists so its room is told and gets a new
// master if needed.
void ServerCore::Kick(Client& c, DisconnectReason reason, const std::string& why) {
  const ClientId id = c.id;
  ++stats_.clientsDropped;
  if (std::size_t(reason) < kDisconnectReasons) ++stats_.droppedFor[std::size_t(reason)];
  LeaveRoom(c);
  clients_.erase(id);
  out_.Drop(id, reason, why);
}

void ServerCore::Receive(ClientId id, std::span<const std::uint8_t> bytes, Delivery delivery, double now) {
  auto it = clients_.find(id);
  if (it == clients_.end()) return;
  Client& c = *it->second;
  c.now = now;
  c.lastHeard = now;
  // Metered before decoding, so a flood costs no decoding work. When the message limiter refuses,
  // the byte limiter is not charged.
  if (!c.messages.Take(now) || !c.bytes.Take(now, double(bytes.size()))) {
    Kick(c, DisconnectReason::Flooding, "too many messages");
    return;
  }
  if (!c.welcomed) {
    // The version is read from the raw bytes before the full decode, since a hello of another
    // version may not decode and would then be dropped as garbage with no explanation.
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
    // Equal flags are the two wrong cases: welcomed and a hello (true, true) is a repeat; not
    // welcomed and something else (false, false) came too early.
    Kick(c, DisconnectReason::Garbage, c.welcomed ? "a second hello" : "a message before hello");
    return;
  }
  Handle(c, *m, delivery);
}

// Picks the handler by message type at compile time. OnHello may kick the client, so nothing may
// use `c` once the visit returns.
void ServerCore::Handle(Client& c, const ClientMessage& m, Delivery delivery) {
  std::visit(
      [&](const auto& typed) {
        using T = std::decay_t<decltype(typed)>;
        if constexpr (std::is_same_v<T, msg::Hello>) {
          OnHello(c, typed);
        } else if constexpr (std::is_same_v<T, msg::SetName>) {
          // CheckPlayerName returns the reason for a refusal, or nothing when the name is fine. A
          // refused name leaves the old one in place.
          if (auto why = CheckPlayerName(typed.name))
            SendTo(c, msg::NameRefused{*why});
          else
            c.name = typed.name;
        } else if constexpr (std::is_same_v<T, msg::JoinLobby>) {
          // The client gets the whole list now; afterwards FlushAnnouncements sends it only what
          // changes.
          c.inLobby = true;
          SendRoomList(c);
        } else if constexpr (std::is_same_v<T, msg::LeaveLobby>) {
          // What changed while it was there still reaches it, as it would have without the wait.
          if (c.inLobby && c.welcomed) SendPendingTo(c);
          c.inLobby = false;
        } else if constexpr (std::is_same_v<T, msg::CreateRoom>) {
          OnCreateRoom(c, typed);
        } else if constexpr (std::is_same_v<T, msg::JoinRoom>) {
          if (config_.role == ServerRole::Worker)
            SendTo(c, msg::JoinRoomFailed{RoomFailure::Unavailable, "Rooms are joined through the lobby."});
          else
            OnJoinRoom(c, typed.name);
        } else if constexpr (std::is_same_v<T, msg::LeaveRoom>) {
          LeaveRoom(c);
        } else if constexpr (std::is_same_v<T, msg::SetRoomOpen>) {
          // Only the master opens or closes its own room; anyone else is ignored (a late
          // message from a former master is no offence).
          if (!c.room || c.room->master != c.id || c.room->options.isOpen == typed.open) return;
          if (!c.roomMoves.Take(c.now)) return;  // a toggling master costs the lobby nothing more
          c.room->options.isOpen = typed.open;
          // The master is among the players, so it too hears that its toggle took effect.
          for (ClientId p : c.room->players) SendTo(*clients_.at(p), msg::RoomOpenChanged{typed.open});
          AnnounceRoom(Describe(*c.room));
        } else if constexpr (std::is_same_v<T, msg::LoadLevel>) {
          if (!c.room || c.room->master != c.id) {
            out_.LogLine("ignored a level load from client " + std::to_string(c.id) + ", not a room's master");
            return;
          }
          // Encoded once for all receivers and relayed as Reliable, whatever delivery the request
          // came with. The master itself gets no copy.
          const Bytes bytes = Encode(msg::LevelLoad{c.id, typed.buildIndex});
          for (ClientId p : c.room->players)
            if (p != c.id) Relay(c, p, bytes, Delivery::Reliable);
        } else if constexpr (std::is_same_v<T, msg::SendToRoom>) {
          OnSend(c, typed, delivery);
        } else if constexpr (std::is_same_v<T, msg::ClaimSeat>) {
          OnClaimSeat(c, typed.ticket);
        } else if constexpr (std::is_same_v<T, msg::HandMaster>) {
          OnHandMaster(c, typed.to);
        }
      },
      m);
}

// The name is checked before `welcomed` is set. Refused has to be sent before Kick, which destroys
// the client.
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

// Checks the request, then acts by role: a worker refuses, a lobby asks placement_ for a seat
// elsewhere, and otherwise the room is made here. A refused request does not count toward the
// per-minute limit, because roomsMadeAt grows only on success.
void ServerCore::OnCreateRoom(Client& c, const msg::CreateRoom& m) {
  const auto fail = [&](RoomFailure code, std::string text) { SendTo(c, msg::CreateRoomFailed{code, std::move(text)}); };
  if (c.room) return fail(RoomFailure::AlreadyInRoom, "Leave your room before making another.");
  if (auto why = CheckRoomName(m.name)) return fail(RoomFailure::InvalidName, *why);
  if (auto why = CheckRoomSize(m.options.maxPlayers)) return fail(RoomFailure::InvalidSize, *why);
  while (!c.roomsMadeAt.empty() && c.now - c.roomsMadeAt.front() > 60.0) c.roomsMadeAt.pop_front();
  // With a limit of 3 and rooms made at 0, 20 and 50 seconds, a request at 59 is refused; at 61
  // the first entry has aged out, two remain and it passes.
  if (int(c.roomsMadeAt.size()) >= config_.limits.roomsPerClientPerMinute)
    return fail(RoomFailure::TooManyRooms, "Too many rooms made in a minute; wait a little.");
  if (config_.role == ServerRole::Worker)
    return fail(RoomFailure::Unavailable, "Rooms are made through the lobby.");
  const std::string name = m.name.empty() ? FreeRoomName() : m.name;
  if (NameInUse(name)) return fail(RoomFailure::NameTaken, "A room with that name already exists.");
  if (config_.role == ServerRole::Lobby) {
    // Without a placement_ a lobby can make no room, and the client is told it is unavailable. On
    // success the client is in no room here; it enters one by claiming the ticket at the server it
    // is sent to.
    std::optional<Seat> seat = placement_ ? placement_->PlaceNewRoom(name, m.options) : std::nullopt;
    if (!seat) return fail(RoomFailure::Unavailable, "No room can be made right now; try again in a moment.");
    c.roomsMadeAt.push_back(c.now);
    ++stats_.roomsCreated;
    SendTo(c, msg::MoveToServer{seat->host, seat->port, seat->ticket, name});
    return;
  }
  c.roomsMadeAt.push_back(c.now);
  MakeRoom(c, name, m.options);
}

// The caller must have checked that the name is free: emplace would not insert a duplicate, and
// `made` would refer to a destroyed room. Rooms are held by pointer, so Client::room stays valid
// as rooms_ grows.
void ServerCore::MakeRoom(Client& c, const std::string& name, const RoomOptions& options) {
  auto room = std::make_unique<Room>();
  room->name = name;
  room->options = options;
  Room& made = *room;
  rooms_.emplace(name, std::move(room));
  if (config_.role != ServerRole::Worker) ++stats_.roomsCreated;  // a worker's rooms are counted by its lobby
  Enter(c, made);
}

// A name is taken if a room here has it, another holder has reported it, or placement_ has it
// reserved.
bool ServerCore::NameInUse(const std::string& name) const {
  return rooms_.count(name) || remote_.count(name) || (placement_ && placement_->IsReserved(name));
}

// Turns a ticket into a place in a room, either by making the room the ticket describes or by
// joining an existing one.
void ServerCore::OnClaimSeat(Client& c, std::uint64_t ticket) {
  const auto fail = [&](RoomFailure code, std::string text) { SendTo(c, msg::JoinRoomFailed{code, std::move(text)}); };
  if (c.room) return fail(RoomFailure::AlreadyInRoom, "You are already in a room.");
  if (!c.roomMoves.Take(c.now)) return fail(RoomFailure::TooManyJoins, "Too many rooms joined; wait a little.");
  auto it = seats_.find(ticket);
  if (it == seats_.end()) return fail(RoomFailure::Unavailable, "That seat is gone; join the room again.");
  // Moved out before the erase destroys the entry. The ticket is spent from here on, even if the
  // join or creation below then fails.
  const SeatTicket seat = std::move(it->second.ticket);
  seats_.erase(it);
  if (!seat.create) return OnJoinRoom(c, seat.room);
  // The name may have been taken between the issue of the ticket and its claim.
  if (rooms_.count(seat.room)) {
    SendTo(c, msg::CreateRoomFailed{RoomFailure::NameTaken, "A room with that name already exists."});
    return;
  }
  MakeRoom(c, seat.room, seat.options);
}

// Repeating a ticket number replaces the earlier entry and restarts its time.
void ServerCore::ExpectSeat(const SeatTicket& ticket, double now) {
  seats_[ticket.ticket] = {ticket, now + config_.ticketSeconds};
}

std::vector<RoomInfo> ServerCore::ListedRoomsHeldHere() const {
  std::vector<RoomInfo> listed;
  const auto listable = [](const RoomInfo& r) { return r.playerCount > 0 && r.open && r.visible; };
  for (const auto& [name, room] : rooms_)
    if (const RoomInfo r = Describe(*room); listable(r)) listed.push_back(r);
  // The rfind at position 0 is a starts-with test: rooms whose holder begins with "server " are
  // left out, so other servers' rooms are not listed as held here.
  for (const auto& [name, room] : remote_)
    if (room.holder.rfind("server ", 0) != 0 && listable(room.info)) listed.push_back(room.info);
  return listed;
}

// Takes a holder's report on one of its rooms. A player count of zero or less means the room is
// gone.
void ServerCore::UpdateRemoteRoom(const RoomInfo& room, const std::string& holder) {
  if (rooms_.count(room.name)) return;  // ours wins: a name is held once per lobby
  // The first holder keeps a name until it lets it go (two servers that made the same name
  // at the same moment: the second stays off this lobby's list).
  if (auto it = remote_.find(room.name); it != remote_.end() && it->second.holder != holder) return;
  if (room.playerCount <= 0) {
    auto it = remote_.find(room.name);
    if (it == remote_.end() || it->second.holder != holder) return;
    remote_.erase(it);
  } else {
    auto it = remote_.find(room.name);
    // A report that changes nothing stops here, so repeats cause no announcement.
    if (it != remote_.end() && it->second.holder == holder && it->second.info == room) return;
    remote_[room.name] = {room, holder};
  }
  AnnounceRoom(room);
}

// Drops all rooms of one holder and announces each as gone.
void ServerCore::ForgetRemoteRooms(const std::string& holder) {
  std::vector<RoomInfo> gone;
  for (auto it = remote_.begin(); it != remote_.end();) {
    if (it->second.holder != holder) {
      ++it;
      continue;
    }
    gone.push_back(it->second.info);
    // Zero players is how a listing says that a room no longer exists.
    gone.back().playerCount = 0;
    it = remote_.erase(it);
  }
  for (const RoomInfo& r : gone) AnnounceRoom(r);
}

// Hands over the changes since the last call and empties the store. Entries are keyed by room
// name, so three joins to one room between calls give one entry with the final count. Only a
// worker fills it.
std::vector<RoomInfo> ServerCore::TakeRoomChanges() {
  std::vector<RoomInfo> changes;
  changes.reserve(pendingReports_.size());
  for (auto& [name, room] : pendingReports_) changes.push_back(std::move(room));
  pendingReports_.clear();
  return changes;
}

// Looks among the rooms here first, then among those reported by other holders; for the latter the
// client is sent away with a ticket rather than entered.
void ServerCore::OnJoinRoom(Client& c, const std::string& name) {
  const auto fail = [&](RoomFailure code, std::string text) { SendTo(c, msg::JoinRoomFailed{code, std::move(text)}); };
  if (c.room) return fail(RoomFailure::AlreadyInRoom, "You are already in a room.");
  auto it = rooms_.find(name);
  if (it == rooms_.end()) {
    auto remote = remote_.find(name);
    if (remote == remote_.end()) return fail(RoomFailure::NotFound, "That room is gone.");
    const RoomInfo& info = remote->second.info;
    if (!info.open) return fail(RoomFailure::Closed, "That room is closed.");
    if (info.playerCount >= info.maxPlayers) return fail(RoomFailure::Full, "That room is full.");
    // Charged after the checks above, so being turned away from a closed or full room costs no
    // move, but before placement_ is asked for a seat.
    if (!c.roomMoves.Take(c.now)) return fail(RoomFailure::TooManyJoins, "Too many rooms joined; wait a little.");
    std::optional<Seat> seat = placement_ ? placement_->SeatInRoom(name, remote->second.holder) : std::nullopt;
    if (!seat) return fail(RoomFailure::Unavailable, "That room cannot be reached right now.");
    SendTo(c, msg::MoveToServer{seat->host, seat->port, seat->ticket, name});
    return;
  }
  Room& room = *it->second;
  if (!room.options.isOpen) return fail(RoomFailure::Closed, "That room is closed.");
  if (int(room.players.size()) >= room.options.maxPlayers) return fail(RoomFailure::Full, "That room is full.");
  // A claimed seat has paid already.
  if (config_.role != ServerRole::Worker && !c.roomMoves.Take(c.now))
    return fail(RoomFailure::TooManyJoins, "Too many rooms joined; wait a little.");
  Enter(c, room);
}

// Expects a client that is in no room. It is added, and made master if it is the first, before
// anything is described, so the JoinedRoom it receives includes itself and the right count.
void ServerCore::Enter(Client& c, Room& room) {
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

// Does nothing for a client in no room. The client is taken off the player list before the others
// are told, so it gets no PlayerLeft about itself.
void ServerCore::LeaveRoom(Client& c) {
  Room* room = std::exchange(c.room, nullptr);
  if (!room) return;
  // What the relay still holds for it was meant for this room.
  faults_.Forget(c.id);
  std::erase(room->players, c.id);
  if (room->players.empty()) {
    // The last description, with no players, tells every lobby to drop the room.
    const RoomInfo gone = Describe(*room);
    rooms_.erase(room->name);
    AnnounceRoom(gone);
    return;
  }
  // The longest-staying player becomes master.
  if (room->master == c.id) room->master = room->players.front();
  // The master is sent with each departure, whether or not it changed.
  for (ClientId p : room->players) SendTo(*clients_.at(p), msg::PlayerLeft{c.id, room->master});
  AnnounceRoom(Describe(*room));
}

void ServerCore::OnHandMaster(Client& c, ClientId to) {
  // Only the master gives its part away, and only to another player of its own room.
  Room* room = c.room;
  if (!room || room->master != c.id || to == c.id) return;
  if (std::find(room->players.begin(), room->players.end(), to) == room->players.end()) {
    out_.LogLine("ignored a master hand-over from client " + std::to_string(c.id) + " to one not in its room");
    return;
  }
  if (!c.roomMoves.Take(c.now)) return;
  // The order of players stays as it was, so if the new master leaves, the part goes to the
  // longest-staying player, who may be the former master. Nothing is announced because a room's
  // listing does not show its master.
  room->master = to;
  for (ClientId p : room->players) SendTo(*clients_.at(p), msg::MasterChanged{to});
}

// Relays to the others in the sender's room, or to one of them when a target is set. With players
// 1, 2 and 3, a message from 1 to target 3 reaches only 3; a target outside the room matches
// nobody. The sender's id comes from the connection, not from the message.
void ServerCore::OnSend(Client& c, const msg::SendToRoom& m, Delivery delivery) {
  if (!c.room) return;  // a late message after leaving
  const Bytes bytes = Encode(msg::FromRoom{c.id, m.type, m.payload});
  for (ClientId p : c.room->players) {
    if (p == c.id || (m.target != kNoClient && p != m.target)) continue;
    Relay(c, p, bytes, delivery);
  }
}

// Sends at once, or queues the message while fault settings are active; ReleaseDue then sends and
// counts it.
void ServerCore::Relay(const Client& from, ClientId to, const Bytes& bytes, Delivery delivery) {
  // Scene loads share the queue with room messages, so the master's reliable ones keep their order.
  if (faults_.settings().active()) return faults_.Push(from.id, to, bytes, delivery, from.now);
  out_.Send(to, bytes, delivery);
  ++stats_.messagesRelayed;
}

void ServerCore::SendTo(const Client& c, const ServerMessage& m, Delivery delivery) {
  const Bytes bytes = Encode(m);
  // An empty encoding means the message did not fit, so it is logged instead of sent.
  if (bytes.empty()) {
    out_.LogLine("a message to client " + std::to_string(c.id) + " did not fit its format and was not sent");
    return;
  }
  out_.Send(c.id, bytes, delivery);
}

RoomInfo ServerCore::Describe(const Room& room) const {
  return {room.name, int(room.players.size()), room.options.maxPlayers, room.options.isOpen, room.options.isVisible};
}

// Sends every visible room, split into updates of at most kMaxRoomsPerUpdate, then an end mark
// that comes even when there are none. If the limit were 50, 120 rooms would go as 50, 50 and 20.
void ServerCore::SendRoomList(Client& c) {
  // The list shows the current state, pending changes included, so those must not be sent to this
  // client again.
  c.listedUpTo = announceSerial_;
  msg::RoomList list;
  const auto add = [&](const RoomInfo& room) {
    if (!room.visible) return;
    list.rooms.push_back(room);
    if (list.rooms.size() == kMaxRoomsPerUpdate) {
      SendTo(c, list);
      list.rooms.clear();
    }
  };
  for (const auto& [name, room] : rooms_) add(Describe(*room));
  for (const auto& [name, room] : remote_) add(room.info);
  if (!list.rooms.empty()) SendTo(c, list);
  SendTo(c, msg::LobbyListEnd{});
}

// Records a change for later sending. A newer change to the same room replaces the older one and
// takes a new serial, which moves it to the end of the order.
void ServerCore::AnnounceRoom(const RoomInfo& room) {
  // Comes before the visibility check, so a worker reports its hidden rooms too.
  if (config_.role == ServerRole::Worker) pendingReports_[room.name] = room;
  if (!room.visible) return;  // hidden rooms never reach a lobby
  pendingAnnouncements_[room.name] = {room, ++announceSerial_};
}

// Sends one client the pending changes it has not seen, without waiting for the announcement
// interval. The changes stay pending for the others.
void ServerCore::SendPendingTo(Client& c) {
  msg::RoomList list;
  std::vector<const Pending*> changed;
  for (const auto& [name, p] : pendingAnnouncements_)
    if (p.serial > c.listedUpTo) changed.push_back(&p);
  std::sort(changed.begin(), changed.end(), [](const Pending* a, const Pending* b) { return a->serial < b->serial; });
  for (const Pending* p : changed) {
    list.rooms.push_back(p->room);
    if (list.rooms.size() == kMaxRoomsPerUpdate) {
      SendTo(c, list);
      list.rooms.clear();
    }
  }
  if (!list.rooms.empty()) SendTo(c, list);
  c.listedUpTo = announceSerial_;
}

void ServerCore::FlushAnnouncements(double now) {
  // A stale client keeps this going even when nothing has changed, since it is still owed the
  // whole list.
  if (pendingAnnouncements_.empty() && !someLobbyStale_) return;
  // Until the interval has passed, changes keep gathering and merge by room. With announceSeconds
  // at 0.5 and the last flush at 10.0, a call at 10.3 sends nothing and one at 10.5 does.
  if (now - lastAnnounce_ < config_.limits.announceSeconds) return;
  lastAnnounce_ = now;
  // In the order the rooms changed, so a changed room ends up last in every listing.
  std::vector<const Pending*> changed;
  for (const auto& [name, p] : pendingAnnouncements_) changed.push_back(&p);
  std::sort(changed.begin(), changed.end(), [](const Pending* a, const Pending* b) { return a->serial < b->serial; });
  // The changes after `since`, as room lists of one update each.
  const auto encode = [&](std::uint64_t since) {
    std::vector<Bytes> lists;
    msg::RoomList list;
    for (const Pending* p : changed) {
      if (p->serial <= since) continue;
      list.rooms.push_back(p->room);
      if (list.rooms.size() == kMaxRoomsPerUpdate) {
        lists.push_back(Encode(list));
        list.rooms.clear();
      }
    }
    if (!list.rooms.empty()) lists.push_back(Encode(list));
    return lists;
  };
  // A client whose list predates this serial needs every change and can share one encoding. With
  // serials 5, 6 and 7 pending, a client at 4 gets them all, while one at 6 gets its own list
  // holding just 7.
  const std::uint64_t oldest = changed.empty() ? announceSerial_ : changed.front()->serial;
  const std::vector<Bytes> all = encode(0);
  someLobbyStale_ = false;
  for (auto& [id, c] : clients_) {
    if (!c->inLobby || !c->welcomed) continue;
    // A client that does not acknowledge is not queued news it cannot take; once it has
    // caught up it gets the whole list instead, so its listing ends up right.
    if (out_.Backlogged(id)) {
      // It becomes stale only if there was something to miss, and stays so until it has caught up.
      c->lobbyStale = c->lobbyStale || !all.empty();
      someLobbyStale_ = someLobbyStale_ || c->lobbyStale;
      continue;
    }
    if (c->lobbyStale) {
      c->lobbyStale = false;
      SendRoomList(*c);
      continue;
    }
    // A client that joined the lobby since some of these changes has them in its list already.
    const std::vector<Bytes> own = c->listedUpTo >= oldest ? encode(c->listedUpTo) : std::vector<Bytes>{};
    for (const Bytes& bytes : c->listedUpTo >= oldest ? own : all) out_.Send(id, bytes, Delivery::Reliable);
  }
  // listedUpTo need not be advanced above: with these entries gone, later changes carry higher
  // serials, so nothing is sent twice.
  pendingAnnouncements_.clear();
}

// The counter carries on between calls, so numbers are not handed out again. If a player has
// already named a room "Room 1", the first call skips to "Room 2".
std::string ServerCore::FreeRoomName() {
  std::string name;
  do name = "Room " + std::to_string(++roomSerial_);
  while (NameInUse(name));
  return name;
}

}  // namespace rp::net
