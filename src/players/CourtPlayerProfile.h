#pragma once
// Who a court-player class is: its slot and side, the names it writes and reads, its input
// player, its serve offset, its sound level and its tags. How it plays (shot model, control
// and computer rules) is its rule table, read from data/players.toml (CourtPlayerRules.h).
#include <string_view>

#include <glm/glm.hpp>

namespace rp {

struct CourtPlayerProfile {
  std::string_view className;      // for log lines
  int slot = 1;                    // 1..4
  // +1 on the Red half (x < 0), −1 on the Blue half. Every x test, every x velocity term and
  // the stick mapping are multiplied by it.
  float mirror = 1.0f;
  std::string_view hitterName;     // written to Points.lastHitter
  std::string_view opponentName;   // the computer chases the shuttle after this name's hit
  int inputPlayer = 0;             // input-mapping library's player index
  int servesWhen = 1;              // this slot serves when Points.server holds this value
  glm::vec3 serveOffset{0.5f, 0.5f, 0.0f};  // shuttle placed here from the body at a serve (units)
  float soundVolume = 1.0f;        // scales the hit sound's volume
  // Racquet zone tags and the body collider's tag (the contract with the shuttle).
  std::string_view overheadTag, driveTag, liftTag, bodyTag;
  bool writesAimPoint = false;     // the hit stores its aim point for the opponent
  std::string_view serveAnimation = "Life Swing";  // the animator state of its serve
};

// The seat of a class on one half of a two-player court: slot 1 is the Red half (x < 0), slot 2
// the Blue half, each with its names, input player, serve offset and tags. A class takes its
// seat and changes only what is its own.
constexpr CourtPlayerProfile HalfCourtSeat(std::string_view className, int slot, bool writesAimPoint) {
  const bool red = slot == 1;
  CourtPlayerProfile p;
  p.className = className;
  p.slot = slot;
  p.mirror = red ? 1.0f : -1.0f;
  p.hitterName = red ? "Player1" : "Player2";
  p.opponentName = red ? "Player2" : "Player1";
  p.inputPlayer = red ? 0 : 1;
  p.servesWhen = slot;
  p.serveOffset = {red ? 0.5f : -0.5f, 0.5f, 0.0f};
  p.soundVolume = 1.0f;
  p.overheadTag = red ? "p1_Overhead" : "p2_Overhead";
  p.driveTag = red ? "p1_Drive" : "p2_Drive";
  p.liftTag = red ? "p1_Lift" : "p2_Lift";
  p.bodyTag = red ? "PlayerCollision" : "BotCollision";
  p.writesAimPoint = writesAimPoint;
  return p;
}

inline constexpr CourtPlayerProfile kPlayerMovementProfile = HalfCourtSeat("PlayerMovement", 1, true);
inline constexpr CourtPlayerProfile kBotMovementProfile = HalfCourtSeat("BotMovement", 2, false);
// The training player and the coach of the racquet drill: slots 1 and 2 of the training scene.
inline constexpr CourtPlayerProfile kPlayerMovementTrainProfile = HalfCourtSeat("PlayerMovementTrain", 1, false);
inline constexpr CourtPlayerProfile kCoachProfile = HalfCourtSeat("Coach", 2, false);

// The online match's players take the same seats and serve with their own "Serve" state.
constexpr CourtPlayerProfile OnlineSeat(std::string_view className, int slot, bool writesAimPoint) {
  CourtPlayerProfile p = HalfCourtSeat(className, slot, writesAimPoint);
  p.serveAnimation = "Serve";
  return p;
}
// Slot 1 online (Red, x < 0, "Player1"): the room's master client. Keeps its aim point.
inline constexpr CourtPlayerProfile kNetworkPlayerProfile = OnlineSeat("NetworkPlayer", 1, true);
// Slot 2 online (Blue, x > 0, "Player2"); on input player 0 in an online scene (NetworkBot).
inline constexpr CourtPlayerProfile kNetworkBotProfile = OnlineSeat("NetworkBot", 2, false);

}  // namespace rp
