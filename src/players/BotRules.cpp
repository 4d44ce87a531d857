/*
 * Turns the shuttle's place, the opponent's aim point and a few draws into the computer's choices
 * of shot, running goal and jump. The functions keep no state: random numbers come in as
 * arguments, and the class's rule table supplies the limits. Multiplying x by mirror makes it
 * negative on the player's own half, so one comparison serves both sides.
 */
#include "players/BotRules.h"

#include <algorithm>
#include <cmath>


namespace rp {

std::optional<ShotKind> BotShotSelection(const glm::vec3& shuttle, int strokeState, float mirror, const IntDraw& draw,
                                         const ComputerRules& rules) {
  // A shuttle exactly on the limit already counts as out; a courtDepth of 0 switches the depth
  // test off.
  if (std::fabs(shuttle.z) >= rules.courtWidth) return std::nullopt;
  if (rules.courtDepth > 0.0f && mirror * shuttle.x <= -rules.courtDepth) return std::nullopt;
  if (shuttle.y > kHighShuttle) {
    // The upper end is excluded, so of the five draws 0 to 4 one clears, one drops and three
    // drive.
    const int n = draw(0, 5);
    if (n == 1) return ShotKind::Clear;
    if (n == 0) return ShotKind::Drop;
    return ShotKind::Drive;
  }
  const float fromNet = mirror * shuttle.x;  // >= -d: within d of the net on the own half
  if (rules.netDriveDistance > 0.0f && fromNet >= -rules.netDriveDistance &&
      (strokeState == kOverhead || strokeState == kDriveZone))
    return ShotKind::Drive;
  if (fromNet >= -kNearNet && strokeState == kOverhead && !rules.netShots.empty())
    return rules.netShots[static_cast<size_t>(draw(0, static_cast<int>(rules.netShots.size())))];
  const int n = draw(0, 3);
  if (n == 1) return strokeState == kLiftZone ? ShotKind::Clear : ShotKind::Drive;
  if (n == 2) return ShotKind::Drop;
  return ShotKind::Clear;
}

ShotKind BotServeChoice(const IntDraw& draw) { return draw(0, 2) == 1 ? ShotKind::LongServe : ShotKind::ShortServe; }

bool ShuttleClose(const glm::vec3& shuttle, const glm::vec3& own, const ComputerRules& rules) {
  return std::fabs(shuttle.x - own.x) <= rules.closeX && std::fabs(shuttle.z - own.z) <= rules.closeZ;
}

glm::vec3 ChasePoint(float aimX, float aimZ, float mirror, const ComputerRules& rules) {
  const bool nearNet = -mirror * aimX <= rules.chaseNearNet;
  const float fx = nearNet ? rules.chaseNearX : rules.chaseFarX;
  const float fz = nearNet ? rules.chaseNearZ : rules.chaseFarZ;
  return {aimX * fx, 0.0f, aimZ * fz};
}

glm::vec3 HomeOffset(int targetX, float mirror) {
  float x = 0.0f, z = 0.0f;
  // Indices past 8 leave the offset at zero. Target 5 with mirror +1 gives x -0.35 and z 0.35,
  // returned as (0.35, 0, -0.35), a step toward the net.
  if (targetX >= 0 && targetX <= 8) {
    x = targetX <= 2 ? 0.35f : -0.35f;
    z = (targetX % 3 == 0) ? -0.35f : (targetX % 3 == 2 ? 0.35f : 0.0f);
  }
  // The table is written for the Blue half; the Red half is its mirror image.
  return {-mirror * x, 0.0f, -mirror * z};
}

float JumpReach(int levelOfBot, const ComputerRules& rules) {
  if (rules.jumpReachDivisor <= 0) return rules.jumpReachBase;
  // Integer division raises the reach in steps: with a divisor of 3, strengths 3 to 5 all add 1.
  return static_cast<float>(std::max(0, levelOfBot) / rules.jumpReachDivisor) + rules.jumpReachBase;
}

bool JumpChanceInReach(const glm::vec3& shuttle, const glm::vec3& own, int levelOfBot, const ComputerRules& rules) {
  if (levelOfBot < rules.jumpMinLevel) return false;
  const float w = JumpReach(levelOfBot, rules);
  const float dy = std::fabs(shuttle.y - own.y);
  return std::fabs(shuttle.x - own.x) <= w && std::fabs(shuttle.z - own.z) <= w && dy >= 3.5f && dy <= 4.5f;
}

bool JumpDrawJumps(int draw) { return draw >= 1; }

// The draw is subtracted, so a larger one means a quicker reaction.
float ReactionDelay(float r, const ComputerRules& rules) { return rules.reactionDelay - (rules.reactionRandom ? r : 0.0f); }

}  // namespace rp
