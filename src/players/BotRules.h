#pragma once
// Decisions of a computer court player as plain functions: which shot it plays, where it
// runs while the opponent's shot is in the air, where it recovers to, when it may jump and
// how long it takes to react. It never predicts the flight; it reads the shuttle's position
// and the opponent's aim point. `mirror` is +1 on the Red half and −1 on the Blue half.
#include <optional>

#include <glm/glm.hpp>

#include "players/ShotModel.h"

namespace rp {

// Behind its own back line (units from the net).
inline constexpr float kBackLine = 8.95f;
// Wider than this (|z|, units) the computer lets the shuttle go.
inline constexpr float kWideLine = 3.5f;
// Base of the reaction delay (s); the strength cuts up to botDelaySpeed off it.
inline constexpr float kReactionDelay = 0.4f;
// The serve comes this long after the serve state begins (s).
inline constexpr float kBotServeWait = 2.0f;

// No shot when the shuttle is wide or deep; otherwise the shot by the shuttle's height and
// place and the stroke state.
std::optional<ShotKind> BotShotSelection(const glm::vec3& shuttle, int strokeState, float mirror, const IntDraw& draw);
// The computer's serve: even odds of long and short.
ShotKind BotServeChoice(const IntDraw& draw);

// The shuttle is near enough to follow it directly.
bool ShuttleClose(const glm::vec3& shuttle, const glm::vec3& own);
// Where the computer runs after the opponent's shot: a little nearer the net and the centre
// line than the opponent's aim point (x, z in world units).
glm::vec3 ChasePoint(float aimX, float aimZ, float mirror);
// Recovery offset from the home spot after the computer's own shot with target index targetX:
// deeper after a clear, closer after a drive or drop, and across toward the side it aimed at.
glm::vec3 HomeOffset(int targetX, float mirror);
// The jump box: the shuttle within the reach across and along, and 3.5 to 4.5 above.
bool JumpChanceInReach(const glm::vec3& shuttle, const glm::vec3& own, int levelOfBot);
// Seconds from the first far frame to the swing being armed, given a draw r in [0, botDelaySpeed].
float ReactionDelay(float r);

}  // namespace rp
