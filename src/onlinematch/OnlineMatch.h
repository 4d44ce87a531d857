#pragma once
// The online match between the devices of a room, on the object named "OnlineMatch" of the
// online match scene. Each device drives only the player it made; the other player is a copy
// that follows its owner's messages:
//
//   PlayerState  the own player's position, velocity and animation, unreliable, 30 a second;
//                the copy plays them back smoothed (RemoteMotion).
//   Hit          each serve and shot of the own player, reliable: the shuttle's place and
//                launch velocity, the shot and the stroke state; every device flies the same
//                launch from there.
//   PointCall    the room master's device is the referee: it alone judges landings and sends
//                each point, reliable; the other devices apply it through their own scoring,
//                never judging themselves, and count it as a disagreement when the score or
//                the next server they arrive at differs from the referee's.
//
// A landing on the referee's device after its own player's shot is held kReturnGrace: the
// other player's return may still be on its way. A return struck (by its flight time) before
// the referee's copy landed wins over the landing.
//
// Messages are checked on arrival: their bytes and numbers (OnlineMessages.h), and their
// sender: only the master speaks for slot 1 and judges, only the player who made slot 2 speaks
// for it. Anything else is logged and dropped. The match ends early, with a message on the
// message line, when the opponent leaves the room, is not heard for kSilenceLimit, never
// arrives, or the connection drops; then the room is left. Devices beyond the two players
// watch: they make no player and follow both.
//
// A dropped device comes back. While a player's device is not heard for more than
// kPauseAfter, both players' devices stand still (game time stops: no serve, no landing, no
// judgement) and say "WAITING FOR <name>..." or "RECONNECTING...". The other player's device
// (slot 2) that loses its connection reconnects by itself for up to kRejoinLimit, joins the
// room again and shows the seat key the referee gave it at the start (kept in the
// preferences, so a restarted game can show it too). The referee, which reopened the room
// for it, lets it back: a rally left unfinished by the drop is played again (a let), and the
// returning device is sent every point call of the match again, then a Resume with the
// rally count, the score and the next server. From these it rebuilds exactly the referee's
// score, games, server and rally lines; both players then stand on the serve spots for that
// score, and the copy of the other player follows its owner's states from there. Gone longer
// than kRejoinLimit, the match ends as before.
//
// The referee's device may drop out too. Its seat key is the same one (kept in its own
// preferences with the room's name), and the other player's device keeps the referee's seat:
// the server has made it the room's master when the referee left, so it reopens the room,
// lets the unfinished rally go and stands still. The referee's device reconnects as slot 2's
// does and shows the key; the player's device hands the master's part back (the server's
// HandMaster) and sends the calls it holds and a Resume. A referee that kept running goes on
// with its own score (sending any call the other missed); a restarted one rebuilds the
// match from those calls, as a returning slot 2 does, and judges again from there.
//
// A device reconnects by itself when its connection fails, or when it was held up itself (a
// frame more than kPauseAfter after the one before: stopped, suspended) and then hears
// nothing from the other for kReconnectAfter: the server has most likely dropped it. A device
// that kept running only waits: the one that stopped has to come back to it.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "onlinematch/OnlineMessages.h"
#include "onlinematch/RemoteMotion.h"
#include "platform/core/Component.h"
#include "platform/net/NetListener.h"
#include "platform/net/NetTypes.h"
#include "scoring/RallyRules.h"

namespace rp {

class CourtPlayerCore;
class Object;
class Points;
class Rigidbody;
struct HitOutcome;

namespace online {

class MatchLink;
class NetworkedObjects;

enum class MatchRole { Master, Opponent, Watcher };

class OnlineMatch : public Component, public net::NetListener {
 public:
  static constexpr double kStateInterval = 1.0 / 30.0;  // s between state messages
  static constexpr double kSilenceLimit = 20.0;        // s without a word from the opponent
  static constexpr double kPauseAfter = 1.0;           // s unheard before the match stands still
  static constexpr double kRejoinLimit = 20.0;         // s a dropped device has to come back
  static constexpr double kReconnectEvery = 1.0;       // s between reconnection attempts
  static constexpr double kReconnectAfter = 3.0;       // s the referee unheard before slot 2 reconnects
  static constexpr double kArrivalLimit = 20.0;        // s for the opponent's scene to load
  static constexpr double kReturnGrace = 1.0;          // s a landing after our shot is held
  static constexpr float kFlightSlack = 1.0f / 30.0f;  // s: two physics steps of rounding
  static constexpr double kLeaveAfter = 3.0;           // s the early-end message shows

  // The early-end messages.
  static constexpr const char* kOpponentLeft = "OPPONENT LEFT THE MATCH";
  static constexpr const char* kOpponentSilent = "OPPONENT NOT HEARD FOR 20 SECONDS";
  static constexpr const char* kReconnecting = "RECONNECTING...";
  // Preference keys of the seat this device may take back after a drop.
  static constexpr const char* kRejoinRoomKey = "RejoinRoom";
  static constexpr const char* kRejoinSeatKey = "RejoinSeat";
  // Which seat: kSeatReferee or kSeatPlayer.
  static constexpr const char* kRejoinAsKey = "RejoinAs";
  static constexpr const char* kSeatReferee = "referee";
  static constexpr const char* kSeatPlayer = "player";
  static constexpr const char* kOpponentMissing = "OPPONENT NEVER ARRIVED";
  static constexpr const char* kConnectionLost = "CONNECTION TO THE SERVER LOST";

  // The network this match talks through (the game's connection, or a stand-in); set before
  // the scene starts. Without one the match does not begin.
  MatchLink* link = nullptr;
  Points* points = nullptr;
  Object* shuttle = nullptr;
  NetworkedObjects* objects = nullptr;
  // The clock every network time is measured on (s); a steady wall clock unless replaced.
  std::function<double()> clock;
  // Told about this device's player once it is made (the autopilot of headless runs).
  std::function<void(CourtPlayerCore& player)> onLocalPlayer;
  // After an early end: leave the room and go back to the menu's lobby after kLeaveAfter;
  // and when the scene goes, leave the room. Headless runs end on their own and turn it off.
  bool leaveOnEnd = true;
  // Whether the seat is kept in the preferences, for a game started again to take it back
  // (kRejoinRoomKey...). A match played again from its replay keeps it only in memory, so it
  // neither reads an earlier seat nor overwrites the player's.
  bool keepsSeat = true;
  // Leaves the room and goes back to the lobby (the scene wires it; the in-match menu's
  // return does the same).
  std::function<void()> leaveToLobby;
  // Puts an early end's message on the message line (the scoreboard follows the referee's
  // events, and an early end is none), and the waiting line while the match stands still
  // (empty when it goes on). The scene wires it to its scoreboard.
  std::function<void(const std::string& message)> showMessage;
  // Told after each rally the referee judged, here or (on the other devices) as its call
  // arrives, with the rally's number; the score is already the one after it.
  std::function<void(int rally)> onRally;

  // A court player made from a template (ours or another device's); the match chooses who
  // drives it. Called by the scene's template factories.
  void Adopt(int slot, CourtPlayerCore& player, net::ClientId owner);

  MatchRole role() const { return role_; }
  int localSlot() const { return localSlot_; }
  bool started() const { return started_; }
  bool endedEarly() const { return !endMessage_.empty(); }
  const std::string& endMessage() const { return endMessage_; }
  bool matchWon() const { return matchWon_; }
  // The referee's match clock at its last point (s); on the referee, its own.
  double refereeSeconds() const { return refereeSeconds_; }
  // The last judged rally's serves and hits and its game time, as the referee counted them.
  int lastRallyShots() const { return lastRallyShots_; }
  double lastRallySeconds() const { return lastRallySeconds_; }
  int disagreements() const { return disagreements_; }
  // The match stands still, waiting for a device (ours reconnecting, or the other's).
  bool paused() const { return paused_; }
  bool reconnecting() const { return reconnecting_; }
  // The key of this match's seats (0 until the match starts, and on watchers).
  std::uint64_t seatKey() const { return seatKey_; }
  int dropped() const { return dropped_; }
  CourtPlayerCore* player(int slot) const { return slot == 1 || slot == 2 ? players_[slot] : nullptr; }

  // Reads the room (who is master, who plays slot 2) and hooks the referee; once, whichever
  // of the scene's components asks first.
  void Begin();
  // Begin with the room's facts given rather than read (tests of one device alone).
  void BeginAs(MatchRole role, net::ClientId local, net::ClientId master, net::ClientId opponent);
  void OnStart() override { Begin(); }
  void OnFrame() override;
  void OnDisable() override;
  ~OnlineMatch() override;

  void OnPlayerLeftRoom(const net::RoomPlayer& player) override;
  void OnConnectionFailed(const std::string& message) override;
  void OnJoinRoomFailed(net::RoomFailure code, const std::string& message) override;

  // A message as it arrived from the room (tests hand them in directly).
  void Receive(const net::RoomMessage& message);

 private:
  double Now() const;
  void Send(std::uint8_t type, const std::vector<std::uint8_t>& payload, bool reliable);
  template <class M>
  void SendMessage(const M& m, bool reliable);
  void Drop(const net::RoomMessage& message, const std::string& why);
  net::ClientId OwnerOfSlot(int slot) const;
  bool IsPeer(net::ClientId id) const;

  void StartWhenReady();
  // The result panel's record: an online match, played from this device's slot.
  void NoteOnlineResult() const;
  void SendOwnState();
  void WatchPeers();
  void OwnHit(const CourtPlayerCore& hitter, const HitOutcome& outcome);
  void Apply(const Hit& hit, const net::RoomMessage& from);
  void Apply(const PlayerState& state, const net::RoomMessage& from);
  void Apply(const PointCall& call, const net::RoomMessage& from);
  void Apply(const MatchStart& start, const net::RoomMessage& from);
  void Apply(const Seat& seat, const net::RoomMessage& from);
  void Apply(const Rejoin& rejoin, const net::RoomMessage& from);
  void Apply(const Resume& resume, const net::RoomMessage& from);
  void SendTo(net::ClientId target, const MatchMessage& message);
  // Stops or restarts game time while a player's device is away; says who is awaited.
  void HoldWhileAway();
  void KeepReconnecting();
  void KeepSeat() const;
  void ForgetSeat() const;
  void CatchUp(net::ClientId to, int ownSlot);
  void LetPlayerBack(const net::RoomMessage& from);
  void LetRefereeBack(const net::RoomMessage& from);
  void BackAsReferee(const Resume& resume, const net::RoomMessage& from);
  void BackAsPlayer(const Resume& resume, const net::RoomMessage& from);
  Resume WhereTheMatchStands() const;
  void NoteStall();
  std::string OpponentName() const;
  bool MayJudge();
  void Judged(const RallyReport& report, int servedBy);
  void End(const std::string& message);
  Routine LeaveAfterMessage();

  MatchRole role_ = MatchRole::Watcher;
  int localSlot_ = 0;
  net::ClientId localId_ = net::kNoClient;
  net::ClientId masterId_ = net::kNoClient;
  net::ClientId opponentId_ = net::kNoClient;  // the player of slot 2
  std::array<CourtPlayerCore*, 3> players_{};
  std::array<RemoteMotion, 3> motions_{};
  std::array<double, 3> lastHeard_{};  // by slot: the last word from that slot's device
  bool listening_ = false;
  bool begun_ = false;
  bool readySent_ = false;
  bool remoteReady_ = false;
  bool started_ = false;
  int firstServer_ = 1;
  bool firstServerTaken_ = false;
  double startedAt_ = 0.0;
  double lastStateAt_ = -1.0;
  std::uint32_t stateSequence_ = 0;
  double launchAt_ = 0.0;  // Time::time of the shuttle's latest launch here
  bool landingSeen_ = false;
  float landedFlight_ = 0.0f;
  double landedAt_ = 0.0;
  double landedGameTime_ = 0.0;  // Time::time of that landing
  int rally_ = 0;
  int hitsThisRally_ = 0;
  double rallyStartedAt_ = 0.0;  // Time::time of this rally's serve here
  int lastRallyShots_ = 0;
  double lastRallySeconds_ = 0.0;
  double refereeSeconds_ = 0.0;
  bool matchWon_ = false;
  int disagreements_ = 0;
  int dropped_ = 0;
  std::string endMessage_;
  // Coming back after a drop.
  bool paused_ = false;
  double pausedSince_ = 0.0;
  std::string shownWaiting_;
  double awaitingSince_ = -1.0;  // referee: since the other player left the room
  bool reconnecting_ = false;    // slot 2: since its connection dropped
  double reconnectSince_ = 0.0;
  double nextAttemptAt_ = 0.0;
  bool rejoinAsked_ = false;
  bool reachedServer_ = false;
  std::uint64_t seatKey_ = 0;  // the key of the match's seats (both players know it)
  mutable bool seatKept_ = false;  // KeepSeat since the last ForgetSeat
  bool returning_ = false;     // referee: asked to be let back; takes the keeper's calls
  double clockOffset_ = 0.0;   // referee: match seconds before a restart (s)
  double lastFrameAt_ = -1.0;
  double stalledAt_ = -1.0;    // when this device went on after being held up
  std::string roomName_;
  std::string opponentName_;
  std::vector<PointCall> calls_;  // every call of the match, to send a returning device
};

}  // namespace online
}  // namespace rp
