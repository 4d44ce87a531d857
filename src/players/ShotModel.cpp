/*
 * Resolves one hit from plain inputs to a launch velocity. ResolveHit takes the line from shuttle
 * to marker, adds the aim error, picks the elevation, solves for the speed, scales it by the
 * stroke zone and adds the smash or drop velocity last. The target index comes in already chosen;
 * TargetIndexFromStick and ComputerTargetIndex produce such indices. Nothing is kept between
 * calls, and chance enters only through the IntDraw handed to the computer's choice.
 */
#include "players/ShotModel.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Random.h"

namespace rp {
namespace {

constexpr float kDegToRad = 0.017453292f;
// Elevations outside this range give no usable flight; scene data is checked on load, this
// keeps the arithmetic finite whatever reaches it (degrees).
constexpr float kMinAngle = 1.0f;
constexpr float kMaxAngle = 89.0f;

// With mirror applied the hitter's own half is negative x, so "near" begins at -2 and also takes
// in a shuttle past the net. At exactly -2 both this test and DeepCourt hold.
bool NearNet(float shuttleX, float mirror) { return mirror * shuttleX >= -kNearNet; }
bool DeepCourt(float shuttleX, float mirror) { return mirror * shuttleX <= -kNearNet; }

}  // namespace

IntDraw EngineIntDraw() {
  return [](int a, int b) { return Random::Range(a, b); };
}

int TargetIndexFromStick(ShotKind shot, float horizontal, float ownZ, float mirror) {
  const int side = horizontal > 0.0f ? 0 : (horizontal < 0.0f ? 2 : 1);
  // A server standing exactly at z 0 counts as being on the left.
  const bool fromRight = mirror * ownZ < 0.0f;
  switch (shot) {
    case ShotKind::Clear: return 0 + side;
    case ShotKind::Drive: return 3 + side;
    case ShotKind::Drop: return 6 + side;
    case ShotKind::ShortServe: return fromRight ? 9 : 11;
    case ShotKind::LongServe: return fromRight ? 10 : 12;
  }
  return 0;
}

int ComputerTargetIndex(ShotKind shot, float ownZ, float mirror, const IntDraw& draw, const ComputerRules& rules) {
  // A row's three markers start at `first`; "corners" draws the middle again between the two.
  const auto row = [&](int first, ComputerTargets how) {
    // The upper bound is exclusive, so this yields first, first + 1 or first + 2. In corner mode a
    // middle draw is replaced by a coin toss between the outer two, so with a uniform draw each
    // corner gets 1/3 + 1/6 = 1/2.
    const int n = draw(first, first + 3);
    if (how == ComputerTargets::Any || n != first + 1) return n;
    return draw(0, 2) == 1 ? first + 2 : first;
  };
  switch (shot) {
    case ShotKind::Clear: return row(0, rules.clearTargets);
    case ShotKind::Drive: return row(3, rules.driveTargets);
    case ShotKind::Drop: return draw(6, 9);
    case ShotKind::ShortServe:
    // Serves ignore the stick, so 0 is passed for it.
    case ShotKind::LongServe: return TargetIndexFromStick(shot, 0.0f, ownZ, mirror);
  }
  return 0;
}

int MirrorTargetIndex(int targetX) {
  if (targetX >= 0 && targetX <= 8) {
    // Index 5 is row 1, side 2, and becomes 3. Middle markers map to themselves, and the serve
    // markers 9 to 12 pass through unchanged below.
    const int row = targetX / 3;
    const int side = targetX % 3;
    return row * 3 + (2 - side);
  }
  return targetX;
}

float AimSpread(ShotKind shot, float shuttleX, float mirror) {
  float s = NearNet(shuttleX, mirror) ? 0.75f : 1.5f;
  if (shot == ShotKind::Clear) s *= 0.5f;
  return s;
}

glm::vec3 AimError(ShotKind shot, const glm::vec3& shuttle, const glm::vec3& player, float newInacc, float mirror) {
  // A drive struck near the net, 1 unit ahead of the body and 0.5 aside, with newInacc 0.2 is off
  // by 0.75 * 1 * 0.2 = 0.15 along x and 0.75 * 2 * 0.5 * 0.2 = 0.15 along z.
  const float s = AimSpread(shot, shuttle.x, mirror);
  return {s * (shuttle.x - player.x) * newInacc, 0.0f, s * 2.0f * (shuttle.z - player.z) * newInacc};
}

float LaunchAngleDegrees(const Shot& angles, ShotKind shot, int strokeState, const glm::vec3& shuttle, float mirror,
                         const ShotRules& rules) {
  // Tested before the height rule, so a high overhead drop near the net loses only these 5 degrees
  // and not the class's flattening as well.
  if (shot == ShotKind::Drop && NearNet(shuttle.x, mirror)) {
    if (strokeState == kLiftZone) return angles.xForce;
    if (strokeState == kOverhead || strokeState == kDriveZone) return angles.yForce - 5.0f;
  }
  // The ShotKind value indexes the flattening table, so reordering the enum would hand entries to
  // the wrong shots.
  if (strokeState == kOverhead && shuttle.y > kHighShuttle)
    return angles.yForce - rules.highOverheadFlatten[static_cast<size_t>(shot)];
  return angles.yForce;
}

LaunchSolution SolveLaunch(const glm::vec3& aim, float angleDegrees, float gravity, float mirror) {
  // NaN would pass through std::clamp, so a non-finite angle is replaced by 45 degrees first.
  const float degrees = std::clamp(std::isfinite(angleDegrees) ? angleDegrees : 45.0f, kMinAngle, kMaxAngle);
  const float a = degrees * kDegToRad;
  const float g = std::isfinite(gravity) && gravity > 0.0f ? gravity : 9.81f;
  const float d = std::sqrt(aim.x * aim.x + aim.z * aim.z);
  const float h = aim.y;
  const float tanA = std::tan(a);

  LaunchSolution out;
  glm::vec3 heading = d > 1e-4f ? glm::vec3(aim.x / d, 0.0f, aim.z / d) : glm::vec3(mirror >= 0.0f ? 1.0f : -1.0f, 0.0f, 0.0f);
  // The heading has horizontal length 1, so a height of tan a gives elevation a, and normalizing
  // keeps it.
  out.direction = glm::normalize(glm::vec3(heading.x, tanA, heading.z));

  // y(d) = d tan a − g d² / (2 v² cos² a) = h  gives  v² = g d² / (2 cos² a (d tan a − h)).
  const float rise = d * tanA - h;
  const float cosA = std::cos(a);
  // rise is how far the straight launch line passes above the aim point; gravity has to use up
  // exactly that drop, so zero or less has no solution. At 45 degrees with d = 10, h = 0 and g =
  // 9.81, v² is 981 / (2 * 0.5 * 10) = 98.1 and v about 9.9.
  if (d > 1e-4f && rise > 1e-4f) {
    const float v2 = g * d * d / (2.0f * cosA * cosA * rise);
    const float v = std::sqrt(v2);
    if (std::isfinite(v)) {
      out.speed = v;
      return out;
    }
  }
  out.fallback = true;
  // Level-ground range is v² sin(2a) / g, solved here for v; the minimum reach keeps the speed
  // above zero when d is tiny.
  out.speed = std::sqrt(g * std::max(d, kFallbackReach) / std::sin(2.0f * a));
  return out;
}

float CrossCourtSmash(int targetX, float ownZ, float shuttleY, float p, float mirror, const ShotRules& rules) {
  // Only the index is mirrored; ownZ and the result stay in world z. A Red hitter at z 3 aiming at
  // marker 5 with p = 2 gets -4, before the factor for a high shuttle.
  const int t = mirror >= 0.0f ? targetX : MirrorTargetIndex(targetX);
  float value = 0.0f;
  if (ownZ >= 2.0f && (t == 4 || t == 5)) value = -2.0f * p;
  else if (ownZ <= -2.0f && (t == 3 || t == 4)) value = 2.0f * p;
  else if (ownZ > -2.0f && ownZ < 2.0f && t == 3) value = p;
  else if (ownZ > -2.0f && ownZ < 2.0f && t == 5) value = -p;
  if (shuttleY > kHighShuttle) value *= rules.crossSmashHighFactor;
  return value;
}

float CrossCourtDrop(int targetX, float ownZ, float shuttleY, float mirror, const ShotRules& rules) {
  if (!rules.deepDropCross) return 0.0f;
  // Uses the same z bands as the smash, one marker row nearer the net, with fixed strengths 1 and
  // 0.5 in place of p.
  const int t = mirror >= 0.0f ? targetX : MirrorTargetIndex(targetX);
  float value = 0.0f;
  if (ownZ >= 2.0f && (t == 7 || t == 8)) value = -1.0f;
  else if (ownZ <= -2.0f && (t == 6 || t == 7)) value = 1.0f;
  else if (ownZ > -2.0f && ownZ < 2.0f && t == 8) value = -0.5f;
  else if (ownZ > -2.0f && ownZ < 2.0f && t == 6) value = 0.5f;
  if (shuttleY > kHighShuttle) value *= rules.crossDropHighFactor;
  return value;
}

float PowerDueToState(int strokeState, const StrokeFactors& factors) { return LagDueToState(strokeState, factors); }

float LagDueToState(int strokeState, const LagFactors& factors) {
  if (strokeState == kDriveZone) return factors[1];
  if (strokeState == kLiftZone) return factors[2];
  // Any state other than drive or lift zone counts as overhead.
  return factors[0];
}

glm::vec3 ExtraVelocity(ShotKind shot, int strokeState, int targetX, const glm::vec3& shuttle, float ownZ,
                        float newJump, float mirror, const ShotRules& rules) {
  float fwd = 0.0f, down = 0.0f, side = 0.0f;
  const bool high = shuttle.y > kHighShuttle;
  const bool smash = shot == ShotKind::Drive && strokeState == kOverhead;
  if (smash) {
    side = CrossCourtSmash(targetX, ownZ, shuttle.y, newJump, mirror, rules);
    down = newJump * (high ? rules.smashDownHigh : rules.smashDownLow);
    fwd = newJump * (high ? rules.smashForwardHigh : rules.smashForwardLow);
    // True within 0.65 units before the net and anywhere beyond it. The forward factor applies
    // only to a smash with a sideways part; a straight one keeps its full push.
    if (mirror * shuttle.x >= -kSmashAtNet) {
      down *= rules.netSmashDownFactor;
      if (side != 0.0f) fwd *= rules.netSmashForwardFactor;
    }
  } else if (shot == ShotKind::Drop && strokeState == kOverhead && (!rules.dropDeepOnly || DeepCourt(shuttle.x, mirror))) {
    side = CrossCourtDrop(targetX, ownZ, shuttle.y, mirror, rules);
    down = rules.dropDown;
    fwd = high ? rules.dropForwardHigh : rules.dropForwardLow;
  }
  // fwd and down are relative to the hitter and get their world signs here; side is already in
  // world z.
  return {mirror * fwd, -down, side};
}

HitSound RacquetSoundFor(ShotKind shot, int strokeState, float shuttleY, const ShotRules& rules) {
  const bool high = shuttleY > kHighShuttle;
  const bool upper = strokeState == kOverhead || strokeState == kDriveZone;
  // The two high overhead cases must come first, since the broader tests below would also match
  // them.
  if (strokeState == kOverhead && high && shot == ShotKind::Drive) return {HitClip::Smash, rules.jumpSmashVolume, 0.9f};
  if (strokeState == kOverhead && high && shot == ShotKind::Drop) return {HitClip::Smash, rules.highDropVolume, 1.2f};
  if ((shot == ShotKind::Drop && upper) || shot == ShotKind::ShortServe) return {HitClip::Lift, 0.9f, 1.25f};
  if (upper) return {HitClip::Smash, 0.75f, 1.0f};
  if ((shot == ShotKind::Clear && strokeState == kLiftZone) || shot == ShotKind::LongServe)
    return {HitClip::Smash, 0.75f, 1.0f};
  // From the lift zone, only drives and drops get this far.
  return {HitClip::Lift, 0.75f, 1.0f};
}

HitOutcome ResolveHit(const HitInput& in) {
  HitOutcome out;
  if (in.rules.aimError) out.aimError = AimError(in.shot, in.shuttle, in.player, in.newInacc, in.mirror);
  out.aimPoint = in.target + out.aimError;
  const glm::vec3 aim = in.target - in.shuttle + out.aimError;
  out.angleDegrees = LaunchAngleDegrees(in.angles, in.shot, in.strokeState, in.shuttle, in.mirror, in.rules);
  const LaunchSolution launch = SolveLaunch(aim, out.angleDegrees, in.gravity, in.mirror);
  out.speed = launch.speed;
  out.fallback = launch.fallback;
  // The stroke factor scales the ballistic launch alone; the extra velocity is added unscaled, and
  // out.speed keeps the value before both.
  out.velocity = launch.direction * (launch.speed * PowerDueToState(in.strokeState, in.rules.power)) +
                 ExtraVelocity(in.shot, in.strokeState, in.targetX, in.shuttle, in.player.z, in.newJump, in.mirror,
                               in.rules);
  return out;
}

}  // namespace rp
