#include "players/BotRules.h"

#include <cmath>

#include "players/PlayerStats.h"

namespace rp {

std::optional<ShotKind> BotShotSelection(const glm::vec3& shuttle, int strokeState, float mirror, const IntDraw& draw) {
  if (std::fabs(shuttle.z) >= kWideLine) return std::nullopt;
  if (mirror * shuttle.x <= -kBackLine) return std::nullopt;
  if (shuttle.y > kHighShuttle) {
    const int n = draw(0, 5);
    if (n == 1) return ShotKind::Clear;
    if (n == 0) return ShotKind::Drop;
    return ShotKind::Drive;
  }
  if (mirror * shuttle.x >= -kNearNet && strokeState == kOverhead)
    return draw(0, 2) == 1 ? ShotKind::Drive : ShotKind::Drop;
  const int n = draw(0, 3);
  if (n == 1) return strokeState == kLiftZone ? ShotKind::Clear : ShotKind::Drive;
  if (n == 2) return ShotKind::Drop;
  return ShotKind::Clear;
}

ShotKind BotServeChoice(const IntDraw& draw) { return draw(0, 2) == 1 ? ShotKind::LongServe : ShotKind::ShortServe; }

bool ShuttleClose(const glm::vec3& shuttle, const glm::vec3& own) {
  return std::fabs(shuttle.x - own.x) <= 1.5f && std::fabs(shuttle.z - own.z) <= 1.0f;
}

glm::vec3 ChasePoint(float aimX, float aimZ, float mirror) {
  const bool shortOfThree = -mirror * aimX <= 3.0f;
  const float fx = shortOfThree ? 0.85f : 0.8f;
  const float fz = shortOfThree ? 0.95f : 0.9f;
  return {aimX * fx, 0.0f, aimZ * fz};
}

glm::vec3 HomeOffset(int targetX, float mirror) {
  float x = 0.0f, z = 0.0f;
  if (targetX >= 0 && targetX <= 8) {
    x = targetX <= 2 ? 0.35f : -0.35f;
    z = (targetX % 3 == 0) ? -0.35f : (targetX % 3 == 2 ? 0.35f : 0.0f);
  }
  // The table is written for the Blue half; the Red half is its mirror image.
  return {-mirror * x, 0.0f, -mirror * z};
}

bool JumpChanceInReach(const glm::vec3& shuttle, const glm::vec3& own, int levelOfBot) {
  if (levelOfBot <= 0) return false;
  const float w = BotJumpReach(levelOfBot);
  const float dy = std::fabs(shuttle.y - own.y);
  return std::fabs(shuttle.x - own.x) <= w && std::fabs(shuttle.z - own.z) <= w && dy >= 3.5f && dy <= 4.5f;
}

float ReactionDelay(float r) { return kReactionDelay - r; }

}  // namespace rp
