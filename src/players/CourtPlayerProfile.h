#pragma once
// What makes one court-player class different from another: its slot and side, the names it
// writes and reads, its serve offset, swing-lock factors, sound level and the optional steps
// it takes. Every algorithm reads these values instead of carrying its own copy.
#include <string_view>

#include <glm/glm.hpp>

#include "players/ShotModel.h"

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
  LagFactors lag{1.0f, 1.325f, 1.75f};     // swing-lock factor by stroke state
  float soundVolume = 1.0f;        // scales the hit sound's volume
  // Racquet zone tags and the body collider's tag (the contract with the shuttle).
  std::string_view overheadTag, driveTag, liftTag, bodyTag;
  // Optional steps.
  bool writesAimPoint = false;         // the hit stores its aim point for the opponent
  bool clearsJumpChanceOnHit = false;  // the computer mode draws one jump per incoming shot
};

inline constexpr CourtPlayerProfile kPlayerMovementProfile{
    .className = "PlayerMovement",
    .slot = 1,
    .mirror = 1.0f,
    .hitterName = "Player1",
    .opponentName = "Player2",
    .inputPlayer = 0,
    .servesWhen = 1,
    .serveOffset = {0.5f, 0.5f, 0.0f},
    .lag = {1.0f, 1.325f, 1.75f},
    .soundVolume = 1.0f,
    .overheadTag = "p1_Overhead",
    .driveTag = "p1_Drive",
    .liftTag = "p1_Lift",
    .bodyTag = "PlayerCollision",
    .writesAimPoint = true,
    .clearsJumpChanceOnHit = false,
};

inline constexpr CourtPlayerProfile kBotMovementProfile{
    .className = "BotMovement",
    .slot = 2,
    .mirror = -1.0f,
    .hitterName = "Player2",
    .opponentName = "Player1",
    .inputPlayer = 1,
    .servesWhen = 2,
    .serveOffset = {-0.5f, 0.5f, 0.0f},
    .lag = {1.0f, 1.25f, 1.5f},
    .soundVolume = 1.0f,
    .overheadTag = "p2_Overhead",
    .driveTag = "p2_Drive",
    .liftTag = "p2_Lift",
    .bodyTag = "BotCollision",
    .writesAimPoint = false,
    .clearsJumpChanceOnHit = true,
};

}  // namespace rp
