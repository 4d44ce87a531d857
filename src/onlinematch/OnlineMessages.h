#pragma once
// What the two devices of an online match say to each other, on top of the room's relay.
// Each message is one room message: a type byte and a payload read by the bounds-checked
// reader. A payload is accepted only when it reads whole and every number in it is finite
// and within what a badminton court can hold; anything else is refused (and the caller logs
// and drops it), so a broken or hostile peer can never move a player off the court or
// end a rally with nonsense.
//
//   Instantiate  a networked object made from a template (path, position, rotation, group)
//   Ready        the sender's scene is loaded and its player made (reliable)
//   MatchStart   the referee's first server; serving may begin (reliable)
//   PlayerState  where the sender's player is, how it moves and what it shows (unreliable,
//                30 a second)
//   Hit          a serve or a shot by the sender's player: the shuttle's launch (reliable)
//   PointCall    the referee's judgement of a rally and the score after it (reliable)
//   Seat         the referee's key for the other player's seat, sent to it alone at the
//                start: it is what a device that dropped out shows to be let back (reliable)
//   Rejoin       a device back in the room after a drop shows its seat's key (reliable)
//   Resume       the referee lets a returning device back: the match goes on between
//                rallies from the score and server given, after every earlier PointCall has
//                been sent to it again (reliable)
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include <glm/glm.hpp>

#include "platform/net/WireFormat.h"

namespace rp::online {

// Room message types of the match; the lobby uses none of them.
enum class MatchMessageType : std::uint8_t {
  Instantiate = 40,
  Ready = 41,
  MatchStart = 42,
  PlayerState = 43,
  Hit = 44,
  PointCall = 45,
  Seat = 46,
  Rejoin = 47,
  Resume = 48,
};

// Longest template path ("NetsynPrefabs/NetsynPlayer1" is 27).
inline constexpr std::size_t kMaxTemplatePath = 64;
// The animation states a player's copy can show, by index on the wire.
inline constexpr std::array<const char*, 8> kAnimationStates = {
    "Ready Position", "Serve Ready", "Overhead Swing", "Drive Swing", "Life Swing", "Serve", "Running", "Jump"};
// Index of `state` in kAnimationStates; 0 (Ready Position) for a state not listed.
std::uint8_t AnimationIndex(std::string_view state);

struct Instantiate {
  std::string path;
  glm::vec3 position{0.0f};
  glm::vec4 rotation{0.0f, 0.0f, 0.0f, 1.0f};  // quaternion x, y, z, w
  std::uint8_t group = 0;
};
struct Ready {
  std::uint8_t slot = 0;  // 1 or 2; 0 for a device that only watches
};
struct MatchStart {
  std::uint8_t server = 1;
};
struct PlayerState {
  std::uint8_t slot = 1;
  std::uint32_t sequence = 0;  // rises by one per message of the sender
  float sentAt = 0.0f;         // the sender's match clock (s)
  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f};
  std::uint8_t animation = 0;  // index into kAnimationStates
};
struct Hit {
  std::uint8_t slot = 1;
  bool serve = false;
  std::uint8_t shot = 0;         // ShotKind
  std::uint8_t strokeState = 0;  // 0 overhead, 1 drive, 2 lift zone
  glm::vec3 shuttlePosition{0.0f};
  glm::vec3 shuttleVelocity{0.0f};
  // Seconds the shuttle had flown since the previous launch when it was struck (0 for a
  // serve): the referee compares it with the flight time at which its own copy landed.
  float flightTime = 0.0f;
};
struct PointCall {
  std::uint16_t rally = 0;  // 1 for the first rally of the match
  bool landedIn = false, landedIn2 = false, landedOut = false;
  std::uint8_t lastHitter = 0;  // slot, 0 when nobody hit
  std::uint8_t servedBy = 0;
  std::uint8_t nextServer = 0;
  std::uint8_t redScore = 0, blueScore = 0, redGames = 0, blueGames = 0;
  float matchSeconds = 0.0f;  // the referee's match clock when it judged (s)
  std::uint16_t shots = 0;    // serves and hits of the rally as the referee saw them
  float rallySeconds = 0.0f;  // the rally's game time on the referee's clock, serve to point (s)
  bool matchOver = false;
};

struct Seat {
  std::uint64_t key = 0;
};
struct Rejoin {
  std::uint64_t key = 0;
};
struct Resume {
  std::uint16_t rally = 0;  // rallies judged so far
  std::uint8_t server = 1;  // who serves the next rally
  std::uint8_t redScore = 0, blueScore = 0, redGames = 0, blueGames = 0;
};

using MatchMessage = std::variant<Instantiate, Ready, MatchStart, PlayerState, Hit, PointCall, Seat, Rejoin, Resume>;

MatchMessageType TypeOf(const MatchMessage& message);
net::Bytes EncodePayload(const MatchMessage& message);
// The message, or nothing with `why` saying what was wrong (for the log).
std::optional<MatchMessage> DecodeMatchMessage(std::uint8_t type, std::span<const std::uint8_t> payload,
                                               std::string* why);

// Plausible numbers, shared by the decoder and the senders' own checks.
bool PlausiblePosition(const glm::vec3& p);
bool PlausibleVelocity(const glm::vec3& v);

}  // namespace rp::online
