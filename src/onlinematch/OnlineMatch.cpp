/*
 * Runs a match across devices: the master judges the rallies, the others apply its calls, and each
 * player's device sends its own player's motion and hits. Begin settles roles and ids and must
 * come before Adopt, which gives a court player its local or remote controller. OnFrame then
 * empties the inbox through Receive and the Apply overloads before it advances the start, the
 * pause and the time limits. When a player drops out, a seat key lets it return: the kept point
 * calls are sent to it, and a Resume message settles where the match stands.
 */
#include "onlinematch/OnlineMatch.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <variant>

#include "onlinematch/MatchLink.h"
#include "onlinematch/NetworkedObjects.h"
#include "onlinematch/OnlineMessages.h"
#include "onlinematch/RejoinOffer.h"
#include "onlinematch/RemoteController.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/PreferenceStore.h"
#include "players/CourtPlayerCore.h"
#include "players/HumanController.h"
#include "scoring/MatchResult.h"
#include "scoring/Points.h"

namespace rp::online {
namespace {

std::string SlotName(int slot) { return "Player" + std::to_string(slot); }

// Any other name gives 0, which a PointCall carries as "no last hitter"; Apply turns that 0 back
// into an empty name.
int SlotOfName(std::string_view name) {
  if (name == "Player1") return 1;
  if (name == "Player2") return 2;
  return 0;
}

const char* TypeName(std::uint8_t type) {
  switch (static_cast<MatchMessageType>(type)) {
    case MatchMessageType::Instantiate: return "instantiate";
    case MatchMessageType::Ready: return "ready";
    case MatchMessageType::MatchStart: return "match start";
    case MatchMessageType::PlayerState: return "player state";
    case MatchMessageType::Hit: return "hit";
    case MatchMessageType::PointCall: return "point";
    case MatchMessageType::Seat: return "seat";
    case MatchMessageType::Rejoin: return "rejoin";
    case MatchMessageType::Resume: return "resume";
  }
  return "unknown";
}

// This device's own player reads input player 0 whichever slot it plays (one person per device).
class LocalOnlineController : public HumanController {
 public:
  void Start(CourtPlayerCore& player) override {
    HumanController::Start(player);
    player.player = 0;
  }
};

// A steady clock does not jump when the system time is changed. Its zero is arbitrary, so only
// differences between two readings mean anything.
double WallSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// Unless a clock is handed in, this is real time, untouched by Time::timeScale. The limits on
// waiting and reconnecting must keep running while HoldWhileAway has the scale at zero.
double OnlineMatch::Now() const { return clock ? clock() : WallSeconds(); }

OnlineMatch::~OnlineMatch() {
  // OnDisable clears listening_ when it unregisters, so the listener is removed once. If it is
  // still set here, the link must still be alive.
  if (listening_) link->RemoveListener(this);
}

void OnlineMatch::Begin() {
  if (begun_) return;
  if (!link) {
    Log::Error("online match: no network link handed in; the match cannot begin");
    return;
  }
  MatchLink& client = *link;
  net::ClientId master = net::kNoClient, opponent = net::kNoClient;
  if (const net::CurrentRoom* room = client.currentRoom()) {
    master = room->master;
    // Slot 2 belongs to the first player after the master in join order; later ones watch.
    for (const net::RoomPlayer& p : room->players)
      if (p.id != master) {
        opponent = p.id;
        break;
      }
  }
  const net::ClientId local = client.localId();
  // Without a room both ids stay kNoClient. The test on `local` keeps a device without an id from
  // matching that empty opponent and taking slot 2. With players 5, 3, 8 and master 5, client 3 is
  // the opponent and client 8 watches.
  const MatchRole role = client.IsMasterClient()                           ? MatchRole::Master
                         : local != net::kNoClient && local == opponent ? MatchRole::Opponent
                                                                          : MatchRole::Watcher;
  BeginAs(role, local, master, opponent);
}

// Begin ends here with the role it worked out. Begun_ makes a second call do nothing, so the
// callbacks below are installed once.
void OnlineMatch::BeginAs(MatchRole role, net::ClientId local, net::ClientId master, net::ClientId opponent) {
  if (begun_ || !link) return;
  begun_ = true;
  MatchLink& client = *link;
  if (!listening_) {
    client.AddListener(this);
    listening_ = true;
  }
  role_ = role;
  localId_ = local;
  masterId_ = master;
  opponentId_ = opponent;
  if (const net::CurrentRoom* room = client.currentRoom()) {
    roomName_ = room->name;
    // A watcher takes the master's name here, as the opponent does.
    const net::ClientId other = role == MatchRole::Master ? opponent : master;
    for (const net::RoomPlayer& p : room->players)
      if (p.id == other) opponentName_ = p.name;
  }
  localSlot_ = role == MatchRole::Master ? 1 : role == MatchRole::Opponent ? 2 : 0;
  // A referee whose game was started again finds its seat kept in the preferences: it waits
  // for the other player's device to let it back rather than for a new match.
  if (role_ == MatchRole::Master && keepsSeat)
    if (const auto key = RejoinOffer::SeatFor(roomName_);
        key && PreferenceStore::Instance().GetString(kRejoinAsKey) == kSeatReferee) {
      // With returning_ set, Apply accepts point calls and a Resume from the opponent, which a
      // master otherwise refuses. BackAsReferee clears it again.
      seatKey_ = *key;
      returning_ = true;
    }
  Log::Debug("online match: client " + std::to_string(localId_) + " plays slot " + std::to_string(localSlot_) +
             " (master " + std::to_string(masterId_) + ", opponent " + std::to_string(opponentId_) + ")");
  const double now = Now();
  startedAt_ = now;
  // Silence is counted from the beginning of the match, so a peer not heard yet has the full limit
  // before it.
  lastHeard_.fill(now);
  if (objects)
    objects->mayCreate = [this](const std::string& path, net::ClientId sender) {
      const int slot = path == TemplatePath(kTemplateFolder, "NetsynPlayer1")   ? 1
                       : path == TemplatePath(kTemplateFolder, "NetsynPlayer2") ? 2
                                                                                  : 0;
      // A slot is filled once, and only by its owner. That also covers CatchUp: a device that kept
      // running still has the player and refuses the repeated Instantiate, while a restarted one
      // has an empty slot and accepts it.
      return slot != 0 && sender == OwnerOfSlot(slot) && players_[slot] == nullptr;
    };
  if (points) {
    // Only the master lets its referee judge by itself; elsewhere a rally is scored when the
    // master's PointCall arrives.
    points->judgesRallies = role_ == MatchRole::Master;
    points->mayJudge = [this] { return MayJudge(); };
    points->onJudged = [this](const RallyReport& report, int servedBy) { Judged(report, servedBy); };
    points->Subscribe([this](const RefereeEvent& event, const Points&) {
      if (!std::holds_alternative<MatchWon>(event)) return;
      // Besides stopping the work in OnFrame, this flag goes out as matchOver in the PointCall and
      // keeps the room open in OnDisable.
      matchWon_ = true;
      ForgetSeat();
    });
  }
}

void OnlineMatch::OnDisable() {
  // The time scale is global, so a pause left in place would freeze whatever runs after this
  // match.
  if (paused_) Time::timeScale = 1.0f;
  paused_ = false;
  if (!link) return;
  MatchLink& client = *link;
  if (listening_) {
    client.RemoveListener(this);
    listening_ = false;
  }
  // The scene goes: after a finished match the room stays for a rematch (the result panel
  // asks); after an early end or the menu's return the room closes behind it.
  if (leaveOnEnd && !matchWon_ && client.InRoom()) client.LeaveRoom();
}

// Any slot other than 1 or 2 has no owner. Receive and the Apply overloads compare a message's
// sender with this answer.
net::ClientId OnlineMatch::OwnerOfSlot(int slot) const {
  return slot == 1 ? masterId_ : slot == 2 ? opponentId_ : net::kNoClient;
}

bool OnlineMatch::IsPeer(net::ClientId id) const {
  if (role_ == MatchRole::Master) return id == opponentId_;
  if (role_ == MatchRole::Opponent) return id == masterId_;
  // A watcher follows both players, so the loss of either one concerns it.
  return id == masterId_ || id == opponentId_;
}

void OnlineMatch::Adopt(int slot, CourtPlayerCore& player, net::ClientId owner) {
  if (slot != 1 && slot != 2) return;
  players_[slot] = &player;
  // Owner and slot must both match before the player gets local input. Both fields are set in
  // BeginAs, so adopting a player earlier would make it a remote one.
  if (owner == localId_ && slot == localSlot_) {
    player.SetController(std::make_unique<LocalOnlineController>());
    player.hitObserver = [this](const CourtPlayerCore& hitter, const HitOutcome& outcome) { OwnHit(hitter, outcome); };
    if (onLocalPlayer) onLocalPlayer(player);
  } else {
    // The controller reads time as seconds since startedAt_, the same scale on which Apply stamps
    // an arriving PlayerState. The two must keep the same zero, or samples would be played back at
    // the wrong moment.
    player.SetController(std::make_unique<RemoteController>(motions_[slot], [this] { return Now() - startedAt_; }));
  }
}

void OnlineMatch::Send(std::uint8_t type, const std::vector<std::uint8_t>& payload, bool reliable) {
  link->Send(type, payload, reliable ? net::Delivery::Reliable : net::Delivery::Unreliable);
}

template <class M>
void OnlineMatch::SendMessage(const M& m, bool reliable) {
  // Wrapping the value first lets the type number and the payload come from the same message, so
  // they cannot disagree.
  const MatchMessage message{m};
  Send(static_cast<std::uint8_t>(TypeOf(message)), EncodePayload(message), reliable);
}

// A dropped message is counted and logged and changes nothing else in the match; callers use
// "return Drop" to leave at once.
void OnlineMatch::Drop(const net::RoomMessage& message, const std::string& why) {
  ++dropped_;
  Log::Error(std::string("online match: dropped a ") + TypeName(message.type) + " message from client " +
             std::to_string(message.sender) + ": " + why);
}

void OnlineMatch::NoteStall() {
  const double now = Now();
  // A negative lastFrameAt_ means there was no frame yet. The stall is stamped with the moment
  // after the gap: frames at 10 s and 40 s, if kPauseAfter is below 30, set stalledAt_ to 40.
  if (lastFrameAt_ >= 0.0 && now - lastFrameAt_ > kPauseAfter) {
    stalledAt_ = now;
    Log::Notice("online match: this device was held up for " + std::to_string(now - lastFrameAt_) + " s");
  }
  lastFrameAt_ = now;
}

void OnlineMatch::OnFrame() {
  if (!link) return;
  // This must come before the inbox is read. Messages taken below are then stamped no earlier than
  // stalledAt_, which is how HoldWhileAway sees that the connection survived the stall.
  NoteStall();
  for (const net::RoomMessage& message : link->TakeInbox()) Receive(message);
  if (endedEarly() || matchWon_) return;
  if (!started_ && points) {
    // The referee drew the first server when it started (before any frame); nobody serves
    // until both players are here.
    if (!firstServerTaken_) firstServer_ = PointsStatics::server == 2 ? 2 : 1;
    firstServerTaken_ = true;
    PointsStatics::server = 0;
  }
  // May end the match, hence the second check before the rest. The pause is settled before
  // WatchPeers looks at the silence.
  KeepReconnecting();
  if (endedEarly()) return;
  HoldWhileAway();
  StartWhenReady();
  SendOwnState();
  WatchPeers();
}

void OnlineMatch::Receive(const net::RoomMessage& message) {
  std::string why;
  const auto decoded = DecodeMatchMessage(message.type, message.payload, &why);
  if (!decoded) return Drop(message, why);
  // Each message's own check names who may send it: the owner of the slot it speaks for, the
  // referee for the match's start and its points, and the template's owner for an object.
  for (int slot = 1; slot <= 2; ++slot)
    if (message.sender == OwnerOfSlot(slot)) lastHeard_[slot] = Now();
  std::visit(
      [&](const auto& m) {
        using M = std::decay_t<decltype(m)>;
        if constexpr (std::is_same_v<M, Instantiate>) {
          if (objects) objects->Received(m, message.sender);
        } else if constexpr (std::is_same_v<M, Ready>) {
          // The return leaves only this lambda. Watchers receive the message too and let it pass
          // without effect.
          if (message.sender != opponentId_ || m.slot != 2) return Drop(message, "only the opponent reports ready");
          if (role_ == MatchRole::Master) remoteReady_ = true;
        } else {
          // Overload resolution picks the handler, so a new message type without an Apply of its
          // own fails to compile here.
          Apply(m, message);
        }
      },
      *decoded);
}

void OnlineMatch::StartWhenReady() {
  if (!points || localSlot_ == 0 || !players_[localSlot_]) return;
  // The opponent reports ready once its own player exists. The master needs both its own player
  // and that report, so neither side starts with an empty slot of its own.
  if (role_ == MatchRole::Opponent && !readySent_) {
    SendMessage(Ready{2}, true);
    readySent_ = true;
  }
  if (role_ != MatchRole::Master || started_ || !remoteReady_) return;
  SendMessage(MatchStart{static_cast<std::uint8_t>(firstServer_)}, true);
  // From now on OnFrame no longer zeroes the server, so the value set below stays.
  started_ = true;
  NoteOnlineResult();
  PointsStatics::server = firstServer_;
  points->EvenServes();
  // The seats' key: what either device shows to be let back after a drop. A fresh one for
  // every match, whatever an earlier one left in the preferences.
  std::random_device entropy;
  // Zero stands for "no seat" throughout, so the loop draws again if it comes up. Two 32-bit draws
  // fill the key: 1 for the upper half and 2 for the lower give 0x0000000100000002.
  seatKey_ = 0;
  returning_ = false;
  while (seatKey_ == 0) seatKey_ = (std::uint64_t(entropy()) << 32) ^ entropy();
  // The key goes to the opponent alone, after the MatchStart that went to the room; a watcher has
  // no seat to come back to.
  SendTo(opponentId_, Seat{seatKey_});
  KeepSeat();
  Log::Debug("online match: both players here; slot " + std::to_string(firstServer_) + " serves first");
}

void OnlineMatch::Apply(const MatchStart& start, const net::RoomMessage& from) {
  // Watchers pass this check as well, since they follow the same start.
  if (from.sender != masterId_ || role_ == MatchRole::Master) return Drop(from, "only the referee starts the match");
  if (started_) return Drop(from, "the match has started already");
  started_ = true;
  NoteOnlineResult();
  PointsStatics::server = start.server;
  if (points) points->EvenServes();
}

void OnlineMatch::NoteOnlineResult() const {
  LastMatch::building.setup.online = true;
  LastMatch::building.setup.onlineSlot = localSlot_;
}

void OnlineMatch::SendOwnState() {
  if (localSlot_ == 0) return;
  CourtPlayerCore* own = players_[localSlot_];
  if (!own) return;
  const double now = Now();
  // A negative lastStateAt_ means nothing was sent yet, so the first state goes out at once; later
  // ones keep at least kStateInterval apart.
  if (lastStateAt_ >= 0.0 && now - lastStateAt_ < kStateInterval) return;
  lastStateAt_ = now;
  PlayerState state;
  state.slot = static_cast<std::uint8_t>(localSlot_);
  state.sequence = ++stateSequence_;
  // Seconds since this device's own start. The two devices' zeros differ, so the receiver passes
  // its own arrival time along with this one.
  state.sentAt = static_cast<float>(now - startedAt_);
  state.position = own->BodyPosition();
  state.velocity = own->characterController() ? own->characterController()->velocity() : glm::vec3(0.0f);
  state.animation = AnimationIndex(own->lastAnimation);
  // The interval and the sequence number are already used up at this point, so a skipped state
  // leaves a gap in the numbering and the next try waits its turn.
  if (!PlausiblePosition(state.position) || !PlausibleVelocity(state.velocity)) return;  // a body fallen through
  // Sent unreliably, because a lost state is soon replaced by the next one.
  SendMessage(state, false);
}

void OnlineMatch::Apply(const PlayerState& state, const net::RoomMessage& from) {
  // Motion and hits are taken only from the slot's owner, and the check after it keeps our own
  // player from being moved by others.
  if (from.sender != OwnerOfSlot(state.slot)) return Drop(from, "it speaks for a player it does not own");
  if (state.slot == localSlot_) return Drop(from, "it speaks for this device's own player");
  MotionSample sample;
  sample.sentAt = state.sentAt;
  sample.position = state.position;
  sample.velocity = state.velocity;
  sample.animation = state.animation;
  motions_[state.slot].Push(sample, Now() - startedAt_);  // a stale one is simply not kept
}

// Applies one limit at a time: arrival before the start, return while a player is awaited, and
// silence otherwise. A watcher has local slot 0 and therefore watches both players.
void OnlineMatch::WatchPeers() {
  const double now = Now();
  if (!started_ && role_ != MatchRole::Watcher && now - startedAt_ > kArrivalLimit) return End(kOpponentMissing);
  if (awaitingSince_ >= 0.0) {
    if (now - awaitingSince_ > kRejoinLimit) End(kOpponentLeft);
    return;  // the one awaited is not in the room to be heard
  }
  if (reconnecting_) return;  // nobody can be heard; the reconnection has its own limit
  for (int slot = 1; slot <= 2; ++slot) {
    if (slot == localSlot_ || OwnerOfSlot(slot) == net::kNoClient) continue;
    if (!started_ && !players_[slot]) continue;  // still loading: the arrival limit covers it
    if (now - lastHeard_[slot] > kSilenceLimit) return End(kOpponentSilent);
  }
}

void OnlineMatch::OwnHit(const CourtPlayerCore& hitter, const HitOutcome& outcome) {
  if (!shuttle) return;
  Hit hit;
  hit.slot = static_cast<std::uint8_t>(localSlot_);
  hit.serve = hitter.currentShot == ShotKind::ShortServe || hitter.currentShot == ShotKind::LongServe;
  hit.shot = static_cast<std::uint8_t>(hitter.currentShot);
  // The receiver picks one of three swing animations with this number, so anything outside 0 to 2
  // is sent as 0.
  hit.strokeState = static_cast<std::uint8_t>(hitter.strokeState() >= 0 && hitter.strokeState() <= 2 ? hitter.strokeState() : 0);
  hit.shuttlePosition = shuttle->transform.position();
  hit.shuttleVelocity = outcome.velocity;
  // The flight time is taken before launchAt_ is moved to this hit. If the shuttle was launched
  // here at 12.0 and is struck at 13.5, the hit carries 1.5; a serve has no flight before it and
  // carries 0.
  hit.flightTime = hit.serve ? 0.0f : static_cast<float>(Time::time - launchAt_);
  launchAt_ = Time::time;
  if (hit.serve) {
    rallyStartedAt_ = Time::time;
    hitsThisRally_ = 0;
  }
  // A landing noted earlier belongs to the flight this hit has just ended.
  landingSeen_ = false;
  if (!PlausiblePosition(hit.shuttlePosition) || !PlausibleVelocity(hit.shuttleVelocity)) {
    Log::Error("online match: our own hit left the court's numbers; not sent");
    return;
  }
  SendMessage(hit, true);
  ++hitsThisRally_;
}

// A hit is checked against the state of the rally before it moves anything: a serve needs a rally
// not yet live and the right server, a return needs a live rally and a different last hitter.
void OnlineMatch::Apply(const Hit& hit, const net::RoomMessage& from) {
  if (from.sender != OwnerOfSlot(hit.slot)) return Drop(from, "it hits for a player it does not own");
  if (hit.slot == localSlot_) return Drop(from, "it hits for this device's own player");
  if (!shuttle || !points) return;
  if (hit.serve) {
    if (PointsStatics::gameStart) return Drop(from, "a serve during a live rally");
    if (PointsStatics::server != hit.slot) return Drop(from, "a serve by the player who does not serve");
  } else {
    if (!PointsStatics::gameStart) return Drop(from, "a shot after the rally was judged");
    if (points->lastHitter == SlotName(hit.slot)) return Drop(from, "a second shot in a row");
    if (role_ == MatchRole::Master && RallyEnded(points->Report())) {
      // Our copy has landed: the return counts only if it was struck before that.
      if (hit.flightTime > landedFlight_ + kFlightSlack) return Drop(from, "a return struck after the landing");
    }
  }
  // An accepted return overrules a landing our own copy may have shown. With these flags left set,
  // the rally would still look ended.
  PointsStatics::landedIn = false;
  PointsStatics::landedIn2 = false;
  PointsStatics::landedOut = false;
  landingSeen_ = false;
  shuttle->SetActive(true);
  // Position and velocity are both taken from the striker, so our copy follows the flight seen
  // there, wherever it had got to here.
  shuttle->transform.SetPosition(hit.shuttlePosition);
  if (auto* body = shuttle->GetComponent<Rigidbody>()) body->SetVelocity(hit.shuttleVelocity);
  points->lastHitter = SlotName(hit.slot);
  if (hit.serve) {
    PointsStatics::gameStart = true;
    rallyStartedAt_ = Time::time;
    hitsThisRally_ = 0;
  }
  // Our flight starts when the hit arrives, and the flight time of our own answer is counted from
  // here.
  launchAt_ = Time::time;
  ++hitsThisRally_;
  if (CourtPlayerCore* copy = players_[hit.slot]) {
    static constexpr const char* kSwing[] = {"Overhead Swing", "Drive Swing", "Life Swing"};
    copy->RequestAnimation(hit.serve ? "Serve" : kSwing[hit.strokeState]);
    // The other player's shot gets its label here as on its own device.
    copy->currentShot = static_cast<ShotKind>(hit.shot);
    if (copy->showShot) {
      HitOutcome outcome;
      outcome.velocity = hit.shuttleVelocity;
      copy->showShot(*copy, outcome);
    }
  }
}

bool OnlineMatch::MayJudge() {
  if (paused_) return false;  // nothing is won while a player's device is away
  // Only the first call after a landing records it. Later calls for the same landing must not move
  // these times, or the wait for a return would never run out.
  if (!landingSeen_) {
    landingSeen_ = true;
    landedFlight_ = static_cast<float>(Time::time - launchAt_);
    landedAt_ = Now();
    landedGameTime_ = Time::time;
  }
  // After the other player's shot our own player had its chance here: judged at once.
  if (points->lastHitter != SlotName(localSlot_)) return true;
  if (endedEarly()) return true;
  // Our own shot has landed here, but the other player may have struck it with the message still
  // on its way. A landing at 50.0 is judged once the clock reaches 50.0 plus kReturnGrace; a
  // return accepted before that clears landingSeen_ and the rally goes on.
  return Now() - landedAt_ >= kReturnGrace;
}

void OnlineMatch::Judged(const RallyReport& report, int servedBy) {
  // The rally's game time ends at the landing, not after the wait for a return.
  const double endedAt = landingSeen_ ? landedGameTime_ : Time::time;
  landingSeen_ = false;
  // The offset is zero until a restarted referee comes back, and then keeps the match clock from
  // falling behind the last call.
  refereeSeconds_ = Time::time + clockOffset_;
  PointCall call;
  call.rally = static_cast<std::uint16_t>(++rally_);
  call.landedIn = report.landedIn;
  call.landedIn2 = report.landedIn2;
  call.landedOut = report.landedOut;
  call.lastHitter = static_cast<std::uint8_t>(SlotOfName(report.lastHitter));
  call.servedBy = static_cast<std::uint8_t>(servedBy == 2 ? 2 : 1);
  call.nextServer = static_cast<std::uint8_t>(PointsStatics::server == 2 ? 2 : 1);
  // The receivers score the rally themselves and compare their result with these totals and
  // nextServer.
  call.redScore = static_cast<std::uint8_t>(points->redScore());
  call.blueScore = static_cast<std::uint8_t>(points->blueScore());
  call.redGames = static_cast<std::uint8_t>(points->redGamesWon());
  call.blueGames = static_cast<std::uint8_t>(points->blueGamesWon());
  call.matchSeconds = static_cast<float>(refereeSeconds_);
  call.shots = static_cast<std::uint16_t>(hitsThisRally_);
  // A serve at 30.0, a landing at 38.5 and a judgement at 39.1 give 8.5 seconds. Without a counted
  // hit there is no start to measure from, so 0 is sent.
  call.rallySeconds = static_cast<float>(hitsThisRally_ > 0 ? std::max(0.0, endedAt - rallyStartedAt_) : 0.0);
  lastRallyShots_ = call.shots;
  lastRallySeconds_ = call.rallySeconds;
  call.matchOver = matchWon_;
  SendMessage(call, true);
  // The whole list is kept for CatchUp, which sends it to a returning device.
  calls_.push_back(call);
  Log::Debug("online match: rally " + std::to_string(call.rally) + " judged: in " + std::to_string(call.landedIn) +
             " in2 " + std::to_string(call.landedIn2) + " out " + std::to_string(call.landedOut) + " last hitter " +
             std::to_string(call.lastHitter) + " after " + std::to_string(hitsThisRally_) + " hits");
  hitsThisRally_ = 0;
  if (onRally) onRally(call.rally);
}

void OnlineMatch::Apply(const PointCall& call, const net::RoomMessage& from) {
  // A referee let back takes the calls the other player's device kept for it.
  const bool replay = role_ == MatchRole::Master && returning_ && from.sender == opponentId_;
  if (!replay && (from.sender != masterId_ || role_ == MatchRole::Master))
    return Drop(from, "only the referee calls points");
  if (!points) return;
  // The rally number makes repeated calls harmless. With rally_ at 7, calls 1 to 7 are skipped and
  // 8 is applied; a 9 is logged as a gap but applied too.
  if (call.rally <= rally_) return;  // sent again to a returning device: applied already
  if (call.rally != rally_ + 1)
    Log::Error("online match: the referee's rally " + std::to_string(call.rally) + " follows our rally " +
               std::to_string(rally_));
  rally_ = call.rally;
  refereeSeconds_ = call.matchSeconds;
  lastRallyShots_ = call.shots;
  lastRallySeconds_ = call.rallySeconds;
  const std::string lastHitter = call.lastHitter ? SlotName(call.lastHitter) : std::string();
  RallyReport report;
  report.landedIn = call.landedIn;
  report.landedIn2 = call.landedIn2;
  report.landedOut = call.landedOut;
  report.lastHitter = lastHitter;
  points->ApplyJudgedRally(report, call.servedBy);
  const bool agrees = points->redScore() == call.redScore && points->blueScore() == call.blueScore &&
                      points->redGamesWon() == call.redGames && points->blueGamesWon() == call.blueGames &&
                      PointsStatics::server == call.nextServer;
  if (!agrees) {
    ++disagreements_;
    Log::Error("online match: after rally " + std::to_string(call.rally) + " the referee has " +
               std::to_string(call.redScore) + "-" + std::to_string(call.blueScore) + " and we have " +
               std::to_string(points->redScore()) + "-" + std::to_string(points->blueScore()) +
               "; the referee's server is kept");
    // Only the server is taken over, as it decides whose serve Apply accepts next. The scores stay
    // as counted here.
    PointsStatics::server = call.nextServer;
  }
  landingSeen_ = false;
  calls_.push_back(call);  // kept for a referee that has to be let back
  if (onRally) onRally(call.rally);
}

void OnlineMatch::OnPlayerLeftRoom(const net::RoomPlayer& player) {
  if (endedEarly() || matchWon_ || !IsPeer(player.id)) return;
  // A seat exists only after the start and once the key is known. Before that, or for a watcher,
  // which has no key, a player leaving ends the match.
  const bool seatKept = started_ && seatKey_ != 0 && !reconnecting_ &&
                        ((role_ == MatchRole::Master && player.id == opponentId_) ||
                         (role_ == MatchRole::Opponent && player.id == masterId_));
  if (!seatKept) return End(kOpponentLeft);
  // The other player may come back: its seat is kept, the room opened for it (a referee that
  // left made this device the room's master), and a rally it can no longer finish is played
  // again.
  if (awaitingSince_ < 0.0) awaitingSince_ = Now();
  if (PointsStatics::gameStart && points) {
    points->Let();
    landingSeen_ = false;
    hitsThisRally_ = 0;
  }
  link->SetRoomOpen(true);
  Log::Notice("online match: " + OpponentName() + " dropped out; waiting up to " +
              std::to_string(int(kRejoinLimit)) + " s for it to come back");
}

void OnlineMatch::OnConnectionFailed(const std::string& message) {
  if (endedEarly() || matchWon_ || reconnecting_) return;
  const bool seated = role_ != MatchRole::Watcher && started_ && seatKey_ != 0 &&
                      (keepsSeat ? RejoinOffer::SeatFor(roomName_) == seatKey_ : seatKept_);
  if (!seated) return End(kConnectionLost);
  reconnecting_ = true;
  // A referee that reconnects must be ready to take calls and a Resume from the opponent's device.
  returning_ = role_ == MatchRole::Master;
  reachedServer_ = false;
  reconnectSince_ = Now();
  nextAttemptAt_ = Now();
  rejoinAsked_ = false;
  Log::Notice("online match: " + message + " Reconnecting for up to " + std::to_string(int(kRejoinLimit)) + " s");
}

void OnlineMatch::OnJoinRoomFailed(net::RoomFailure, const std::string& message) {
  if (!reconnecting_) return;
  // The room opens again once the referee has seen us go; until then, try again.
  Log::Debug("online match: rejoining room " + roomName_ + " failed (" + message + "); trying again");
  // Clearing this lets KeepReconnecting ask for the room again, after kReconnectEvery has passed.
  rejoinAsked_ = false;
  nextAttemptAt_ = Now() + kReconnectEvery;
}

std::string OnlineMatch::OpponentName() const { return opponentName_.empty() ? "YOUR FRIEND" : opponentName_; }

void OnlineMatch::KeepSeat() const {
  if (role_ == MatchRole::Watcher || seatKey_ == 0) return;
  seatKept_ = true;
  if (!keepsSeat) return;
  // Sixteen hexadecimal digits and the closing null. The zero padding keeps the length fixed: a
  // key of 0xab becomes "00000000000000ab".
  char key[17];
  std::snprintf(key, sizeof key, "%016llx", static_cast<unsigned long long>(seatKey_));
  PreferenceStore& prefs = PreferenceStore::Instance();
  prefs.SetString(kRejoinRoomKey, roomName_);
  prefs.SetString(kRejoinSeatKey, key);
  // BeginAs reads this entry to tell a restarted referee from a player, so it has to be written
  // along with the room and the key.
  prefs.SetString(kRejoinAsKey, role_ == MatchRole::Master ? kSeatReferee : kSeatPlayer);
}

void OnlineMatch::ForgetSeat() const {
  if (role_ == MatchRole::Watcher) return;
  seatKept_ = false;
  if (!keepsSeat) return;
  PreferenceStore& prefs = PreferenceStore::Instance();
  // Nothing is written when the stored seat is already empty.
  if (prefs.GetString(kRejoinRoomKey).empty() && prefs.GetString(kRejoinSeatKey).empty()) return;
  prefs.SetString(kRejoinRoomKey, "");
  prefs.SetString(kRejoinSeatKey, "");
  prefs.SetString(kRejoinAsKey, "");
}

void OnlineMatch::SendTo(net::ClientId target, const MatchMessage& message) {
  const net::Bytes payload = EncodePayload(message);
  link->Send(static_cast<std::uint8_t>(TypeOf(message)), payload, net::Delivery::Reliable, target);
}

// Moves one step per frame: connect while disconnected, then ask for the room once the server is
// ready. Being in the room does not finish it; reconnecting_ stays set until BackAsPlayer or
// BackAsReferee has handled a Resume.
void OnlineMatch::KeepReconnecting() {
  if (!reconnecting_) return;
  MatchLink& client = *link;
  const double now = Now();
  if (now - reconnectSince_ > kRejoinLimit) {
    reconnecting_ = false;
    // The server was there again but the room never let us back: the referee has gone.
    return End(reachedServer_ ? kOpponentLeft : kConnectionLost);
  }
  // Remembered for the whole attempt, because it chooses the message if the limit runs out.
  if (client.IsConnectedAndReady()) reachedServer_ = true;
  if (client.state() == net::ClientState::Disconnected && now >= nextAttemptAt_) {
    nextAttemptAt_ = now + kReconnectEvery;
    if (!client.ConnectAgain()) {
      reconnecting_ = false;
      return End(kConnectionLost);
    }
  } else if (client.IsConnectedAndReady() && !client.InRoom() && !rejoinAsked_ && now >= nextAttemptAt_) {
    // In the room again, the rejoin offer shows our seat's key (RejoinOffer).
    rejoinAsked_ = true;
    client.JoinRoom(roomName_);
  }
}

void OnlineMatch::HoldWhileAway() {
  if (localSlot_ == 0 || !started_) return;
  const double now = Now();
  const int other = localSlot_ == 1 ? 2 : 1;
  if (stalledAt_ >= 0.0 && lastHeard_[other] >= stalledAt_) stalledAt_ = -1.0;  // heard since: still connected
  // Held up ourselves, and the other player's device unheard this long since, while our
  // connection claims to stand: the server has most likely dropped us unnoticed, so start over.
  if (stalledAt_ >= 0.0 && !reconnecting_ && awaitingSince_ < 0.0 && now - lastHeard_[other] > kReconnectAfter &&
      link->IsConnectedAndReady()) {
    Log::Notice("online match: " + OpponentName() + " not heard for " + std::to_string(int(kReconnectAfter)) +
                " s after this device was held up; connecting again");
    stalledAt_ = -1.0;
    link->Disconnect();
    // Called directly, so the reconnection starts without waiting for the link to report anything.
    // If a report follows while reconnecting_ is set, it returns early.
    OnConnectionFailed("The other player's device was not heard.");
  }
  std::string waiting;
  if (reconnecting_)
    waiting = kReconnecting;
  else if (awaitingSince_ >= 0.0 || now - lastHeard_[other] > kPauseAfter)
    waiting = "WAITING FOR " + OpponentName() + "...";
  if (!waiting.empty() && !paused_) {
    paused_ = true;
    pausedSince_ = now;
    Time::timeScale = 0.0f;
    Log::Notice("online match: standing still: " + waiting);
  } else if (waiting.empty() && paused_) {
    paused_ = false;
    Time::timeScale = 1.0f;
    // A landing at 100 and a pause from 101 to 121 move landedAt_ to 120, so one second of waiting
    // has been used when play goes on.
    landedAt_ += now - pausedSince_;  // the wait for a return counts only time in play
    Log::Notice("online match: going on after " + std::to_string(now - pausedSince_) + " s");
  }
  // The message is shown only when it changes; an empty text is passed when the wait is over.
  if (waiting != shownWaiting_) {
    shownWaiting_ = waiting;
    if (showMessage) showMessage(waiting);
  }
}

void OnlineMatch::Apply(const Seat& seat, const net::RoomMessage& from) {
  if (from.sender != masterId_ || role_ != MatchRole::Opponent) return Drop(from, "only the referee gives our seat");
  if (seat.key == 0) return Drop(from, "a seat without a key");
  seatKey_ = seat.key;
  KeepSeat();
}

void OnlineMatch::Apply(const Rejoin& rejoin, const net::RoomMessage& from) {
  if (role_ == MatchRole::Watcher || awaitingSince_ < 0.0) return Drop(from, "nobody is awaited");
  // The key identifies the returning player, since it may come back under another client id; the
  // handlers below take over the new id.
  if (rejoin.key != seatKey_) return Drop(from, "a seat key that is not the seat's");
  // The role decides, not who is the room's master at the moment: while the referee is away that
  // can be the opponent's device.
  role_ == MatchRole::Master ? LetPlayerBack(from) : LetRefereeBack(from);
}

Resume OnlineMatch::WhereTheMatchStands() const {
  Resume resume;
  resume.rally = static_cast<std::uint16_t>(rally_);
  resume.server = static_cast<std::uint8_t>(PointsStatics::server == 2 ? 2 : 1);
  resume.redScore = static_cast<std::uint8_t>(points ? points->redScore() : 0);
  resume.blueScore = static_cast<std::uint8_t>(points ? points->blueScore() : 0);
  resume.redGames = static_cast<std::uint8_t>(points ? points->redGamesWon() : 0);
  resume.blueGames = static_cast<std::uint8_t>(points ? points->blueGamesWon() : 0);
  return resume;
}

// What a returning device needs: this device's player (slot `ownSlot`) made there, every call
// of the match (its score, games, server and rally lines follow from them), then where the
// match stands.
void OnlineMatch::CatchUp(net::ClientId to, int ownSlot) {
  if (CourtPlayerCore* own = players_[ownSlot]) {
    Instantiate made;
    made.path = TemplatePath(kTemplateFolder, "NetsynPlayer" + std::to_string(ownSlot));
    made.position = own->BodyPosition();
    if (PlausiblePosition(made.position)) SendTo(to, made);
  }
  // The receiver skips the rallies it already has, so the full list can go out without asking what
  // is lacking.
  for (const PointCall& call : calls_) SendTo(to, call);
  // Must come last: the receiver compares its totals with this message, and they are complete only
  // after the calls before it.
  SendTo(to, WhereTheMatchStands());
}

void OnlineMatch::LetRefereeBack(const net::RoomMessage& from) {
  MatchLink& client = *link;
  // Set before anything is sent, because answers from the returned referee are checked against
  // this id.
  masterId_ = from.sender;
  awaitingSince_ = -1.0;
  lastHeard_[1] = Now();
  motions_[1] = RemoteMotion{};  // a restarted referee's clock starts afresh
  // The room closes again and the master's part goes back to the referee before anything
  // else, so a restarted game is the room's master when it loads the match.
  client.SetRoomOpen(false);
  client.HandMasterTo(from.sender);
  // A referee that kept running has all of it already and skips what it has.
  CatchUp(from.sender, 2);
  if (points) points->Let();
  landingSeen_ = false;
  hitsThisRally_ = 0;
  Log::Notice("online match: the referee " + OpponentName() + " is back as client " + std::to_string(from.sender) +
              " after rally " + std::to_string(rally_));
}

void OnlineMatch::LetPlayerBack(const net::RoomMessage& from) {
  MatchLink& client = *link;
  // The new id makes the returning device the owner of slot 2, so that its states and hits are
  // accepted again.
  opponentId_ = from.sender;
  awaitingSince_ = -1.0;
  lastHeard_[2] = Now();
  motions_[2] = RemoteMotion{};  // the returning device's clock starts afresh
  client.SetRoomOpen(false);
  CatchUp(from.sender, 1);
  Log::Notice("online match: " + OpponentName() + " is back as client " + std::to_string(from.sender) + " after rally " +
              std::to_string(rally_));
}

void OnlineMatch::Apply(const Resume& resume, const net::RoomMessage& from) {
  if (role_ == MatchRole::Master && returning_ && from.sender == opponentId_) return BackAsReferee(resume, from);
  if (from.sender != masterId_ || role_ != MatchRole::Opponent) return Drop(from, "only the referee resumes the match");
  BackAsPlayer(resume, from);
}

void OnlineMatch::BackAsReferee(const Resume& resume, const net::RoomMessage& from) {
  if (!points) return;
  MatchLink& client = *link;
  // The other device may lack the last calls. With rally_ at 9 and resume.rally at 7, calls 8 and
  // 9 are sent; our own server is then the newer one and stays. Otherwise the totals are compared
  // and the server is taken from the message.
  if (resume.rally < rally_) {
    // Our calls that never reached the other device (the connection went first) go now.
    for (const PointCall& call : calls_)
      if (call.rally > resume.rally) SendTo(from.sender, call);
  } else {
    const bool agrees = rally_ == resume.rally && points->redScore() == resume.redScore &&
                        points->blueScore() == resume.blueScore && points->redGamesWon() == resume.redGames &&
                        points->blueGamesWon() == resume.blueGames;
    if (!agrees) {
      ++disagreements_;
      Log::Error("online match: back as the referee after rally " + std::to_string(rally_) +
                 " but the other device is after rally " + std::to_string(resume.rally));
    }
    PointsStatics::server = resume.server;
  }
  // A restarted game's clock began at nought: its match clock goes on from the last call's.
  if (refereeSeconds_ > Time::time + clockOffset_) clockOffset_ = refereeSeconds_ - Time::time;
  returning_ = false;
  reconnecting_ = false;
  rejoinAsked_ = false;
  // A restarted game has not been through StartWhenReady, so the start is marked here.
  started_ = true;
  awaitingSince_ = -1.0;
  // A new connection can bring a new id, and slot 1 must belong to it before the own player counts
  // as ours.
  localId_ = masterId_ = client.localId();
  NoteOnlineResult();
  KeepSeat();
  client.SetRoomOpen(false);
  points->Let();
  landingSeen_ = false;
  hitsThisRally_ = 0;
  motions_[2] = RemoteMotion{};
  // The time away must not count as silence, or the next check could pause or end the match at
  // once.
  lastHeard_.fill(Now());
  Log::Notice("online match: back as the referee after rally " + std::to_string(rally_));
}

void OnlineMatch::BackAsPlayer(const Resume& resume, const net::RoomMessage&) {
  if (!points) return;
  const bool agrees = rally_ == resume.rally && points->redScore() == resume.redScore &&
                      points->blueScore() == resume.blueScore && points->redGamesWon() == resume.redGames &&
                      points->blueGamesWon() == resume.blueGames;
  if (!agrees) {
    ++disagreements_;
    Log::Error("online match: back after rally " + std::to_string(rally_) + " but the referee is after rally " +
               std::to_string(resume.rally));
  }
  started_ = true;
  // A restarted game has sent no Ready; marking it as sent keeps StartWhenReady from reporting
  // into a match that is already running.
  readySent_ = true;
  reconnecting_ = false;
  rejoinAsked_ = false;
  // As the opponent, this device owns slot 2, so both ids change together. They stay as they were
  // if the link has no id to give.
  if (const net::ClientId id = link->localId(); id != net::kNoClient) localId_ = opponentId_ = id;
  NoteOnlineResult();
  PointsStatics::server = resume.server;
  points->Let();
  landingSeen_ = false;
  hitsThisRally_ = 0;
  lastHeard_.fill(Now());
  Log::Notice("online match: back in the match after rally " + std::to_string(resume.rally));
}

// Closes a match that cannot go on. The seat is forgotten first, so the ended match is not offered
// for a return, and then the referee stops judging and nobody is left to serve.
void OnlineMatch::End(const std::string& message) {
  endMessage_ = message;
  ForgetSeat();
  if (paused_) Time::timeScale = 1.0f;
  paused_ = false;
  Log::Notice("online match ended: " + message);
  if (points) {
    points->judgesRallies = false;
    PointsStatics::gameStart = false;
    PointsStatics::server = 0;
  }
  if (shuttle) shuttle->SetActive(false);
  if (showMessage) showMessage(message);
  if (leaveOnEnd) StartRoutine(LeaveAfterMessage());
}

// Gives the message time to be read before the lobby is asked for. The room itself is left in
// OnDisable, when the scene goes.
Routine OnlineMatch::LeaveAfterMessage() {
  co_await Wait(kLeaveAfter);
  if (leaveToLobby) leaveToLobby();
}

}  // namespace rp::online
