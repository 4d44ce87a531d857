#pragma once
// Decisions of a computer court player as plain functions: which shot it plays, where it
// runs while the opponent's shot is in the air, where it recovers to, when it may jump and
// how long it takes to react. It never predicts the flight; it reads the shuttle's position
// and the opponent's aim point. `mirror` is +1 on the Red half and −1 on the Blue half.
#include <optional>

#include <glm/glm.hpp>

#include "players/CourtPlayerRules.h"
#include "players/ShotModel.h"

namespace rp {

// The serve comes this long after the serve state begins (s).
inline constexpr float kBotServeWait = 2.0f;

// No shot when the shuttle is wide or deep (the class's court limits); otherwise the shot
// by the shuttle's height and place and the stroke state.
std::optional<ShotKind> BotShotSelection(const glm::vec3& shuttle, int strokeState, float mirror, const IntDraw& draw,
                                         const ComputerRules& rules = SharedRules().computer);
// The computer's serve: even odds of long and short.
ShotKind BotServeChoice(const IntDraw& draw);

// The shuttle is near enough to follow it directly (the class's close box).
bool ShuttleClose(const glm::vec3& shuttle, const glm::vec3& own, const ComputerRules& rules = SharedRules().computer);
// Where the computer runs after the opponent's shot: a little nearer the net and the centre
// line than the opponent's aim point (x, z in world units).
glm::vec3 ChasePoint(float aimX, float aimZ, float mirror, const ComputerRules& rules = SharedRules().computer);
// Recovery offset from the home spot after the computer's own shot with target index targetX:
// deeper after a clear, closer after a drive or drop, and across toward the side it aimed at.
glm::vec3 HomeOffset(int targetX, float mirror);
// Half-width of the jump box at a strength (units).
float JumpReach(int levelOfBot, const ComputerRules& rules = SharedRules().computer);
// The jump box: the shuttle within the reach across and along, and 3.5 to 4.5 above.
bool JumpChanceInReach(const glm::vec3& shuttle, const glm::vec3& own, int levelOfBot,
                       const ComputerRules& rules = SharedRules().computer);
// The jump chance: a draw from 0 to jumpDraw (excluded) jumps on 1 or more.
bool JumpDrawJumps(int draw);
// Seconds from the first far frame to the swing being armed, given a draw r in [0, botDelaySpeed]
// (0 for a class without the random part).
float ReactionDelay(float r, const ComputerRules& rules = SharedRules().computer);

}  // namespace rp
