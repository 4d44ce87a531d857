#pragma once
// The hit resolution as plain functions: which marker a shot aims at, the aim error, the
// launch angle and speed, the smash and drop extra velocity and the hit sound.
//
// Every court player runs these same functions. The only thing that differs between the
// two halves is `mirror`: +1 for a player on the Red half (x < 0), −1 for the Blue half
// (x > 0). Every test on x and every velocity term along x is multiplied by it, so a Blue
// player's "x >= −2" is "x <= 2" and its forward push points toward −x.
#include <array>
#include <functional>

#include <glm/glm.hpp>

#include "players/CourtPlayerRules.h"
#include "players/Shot.h"

namespace rp {

// An integer draw a <= n < b; the engine generator unless a test scripts it.
using IntDraw = std::function<int(int, int)>;
IntDraw EngineIntDraw();

// Heights above this (world y, units) make jump smashes, steep drops and flat clears.
inline constexpr float kHighShuttle = 3.5f;
// Within this distance of the net (units along x) the near-net rules apply.
inline constexpr float kNearNet = 2.0f;
// Within this distance a smash is hit down hard.
inline constexpr float kSmashAtNet = 0.65f;

// Target index 0..12 for a person: clear/drive/drop by the sign of the sideways stick
// (exactly 0 is the middle marker), serves by the server's own z. The Blue half's serve
// markers are chosen with z mirrored, so "From Right" is always the server's right.
int TargetIndexFromStick(ShotKind shot, float horizontal, float ownZ, float mirror);
// Target index for the computer: clears and drives go to a corner (never 1 or 4) unless the
// class draws any of the row, drops to any of the three front markers, serves by own z as
// for a person.
int ComputerTargetIndex(ShotKind shot, float ownZ, float mirror, const IntDraw& draw,
                        const ComputerRules& rules = SharedRules().computer);
// Swaps the forehand and backhand markers (0<->2, 3<->5, 6<->8). A Blue player's markers are
// laid out mirrored across the court, so its cross-court rules read the Red player's table
// through this.
int MirrorTargetIndex(int targetX);

// Aim error spread: 0.75 near the net, 1.5 farther back; halved for clears.
float AimSpread(ShotKind shot, float shuttleX, float mirror);
// Error added to the aim vector: grows with how far from the body the shuttle is struck;
// the sideways part counts double.
glm::vec3 AimError(ShotKind shot, const glm::vec3& shuttle, const glm::vec3& player, float newInacc, float mirror);

// Launch elevation in degrees after the near-net drop rules and the class's flattening of
// high overhead shots.
float LaunchAngleDegrees(const Shot& angles, ShotKind shot, int strokeState, const glm::vec3& shuttle, float mirror,
                         const ShotRules& rules = SharedRules().shot);

// Launch speed and direction toward an aim vector at a fixed elevation.
struct LaunchSolution {
  glm::vec3 direction{0.0f};  // unit vector: elevation exactly the angle, heading at the target
  float speed = 0.0f;         // units per second
  bool fallback = false;      // the target cannot be reached at this angle (see SolveLaunch)
};
// Ballistic solution without drag under gravity g (units/s², > 0): the speed at which a
// projectile launched at `angleDegrees` passes through the aim point. When no speed does
// (the aim point lies on or above the launch line, or straight above or below the shuttle)
// the result is the speed that would carry the shuttle to the aim point's horizontal
// distance over level ground (at least kFallbackReach), launched at the same angle toward the
// aim point, or toward the far half when the aim point has no horizontal offset. It is always finite.
inline constexpr float kFallbackReach = 1.0f;  // units
LaunchSolution SolveLaunch(const glm::vec3& aim, float angleDegrees, float gravity, float mirror);

// Sideways velocity of a smash (units/s): p is the smash power, z the hitter's z.
float CrossCourtSmash(int targetX, float ownZ, float shuttleY, float p, float mirror, const ShotRules& rules = SharedRules().shot);
// Sideways velocity of a deep drop (units/s); 0 for a class without the term.
float CrossCourtDrop(int targetX, float ownZ, float shuttleY, float mirror, const ShotRules& rules = SharedRules().shot);

// Launch-speed factor by stroke state: overhead hits are the strongest.
float PowerDueToState(int strokeState, const StrokeFactors& factors = SharedRules().shot.power);
// Swing-lock factor by stroke state; each class has its own three factors.
using LagFactors = StrokeFactors;
float LagDueToState(int strokeState, const LagFactors& factors);

// The smash/drop extra velocity in world axes (units/s).
glm::vec3 ExtraVelocity(ShotKind shot, int strokeState, int targetX, const glm::vec3& shuttle, float ownZ,
                        float newJump, float mirror, const ShotRules& rules = SharedRules().shot);

enum class HitClip { Lift, Smash };
struct HitSound {
  HitClip clip = HitClip::Lift;
  float volume = 0.75f;
  float pitch = 1.0f;
};
HitSound RacquetSoundFor(ShotKind shot, int strokeState, float shuttleY, const ShotRules& rules = SharedRules().shot);

// Everything one hit needs.
struct HitInput {
  ShotKind shot = ShotKind::Clear;
  Shot angles;                 // the played shot's angles from the hitter's set
  int strokeState = kOverhead;
  int targetX = 0;             // chosen target index
  glm::vec3 target{0.0f};      // position of that marker
  glm::vec3 shuttle{0.0f};     // shuttle position at the hit
  glm::vec3 player{0.0f};      // hitter's body position
  float newInacc = 0.0f;
  float newJump = 1.0f;        // smash power
  float gravity = 9.81f;       // length of the world's gravity (units/s²)
  float mirror = 1.0f;
  ShotRules rules = SharedRules().shot;  // the hitter's class
};

struct HitOutcome {
  glm::vec3 velocity{0.0f};   // set on the shuttle (units/s)
  glm::vec3 aimPoint{0.0f};   // target plus aim error (the aim point the opponent reads)
  glm::vec3 aimError{0.0f};
  float angleDegrees = 0.0f;
  float speed = 0.0f;         // launch speed before the stroke-state factor
  bool fallback = false;
};
HitOutcome ResolveHit(const HitInput& in);

}  // namespace rp
