#pragma once
// The rules a court-player class plays by, as data: every number and switch in which the
// classes' shot model, control and computer decisions differ. The defaults are the singles
// person's (PlayerMovement); data/players.toml holds one [<Class>.rules] section per class.
//
// A new court-player class never forks the shot model: it takes this table and changes the
// values that differ.
#include <array>
#include <string_view>
#include <vector>

#include "players/Shot.h"

namespace rp {

using StrokeFactors = std::array<float, 3>;  // by stroke state: overhead, drive zone, lift zone

// Where a class learns that the rally is live.
enum class RallySignal {
  Referee,   // Points.gameStart
  Training,  // the training controller's drill state
  None,      // always live (the endless menu rally)
};

// Which value shortens the swing lock.
enum class SwingLockShortening { None, SwingSpeed, BotSwingSpeed };

// Which targets the computer draws for a clear or a drive.
enum class ComputerTargets {
  Corners,  // the two corners of the row; a middle draw is drawn again between the corners
  Any,      // the three markers of the row with equal chance
};

struct ShotRules {
  // Degrees taken off the launch angle of a shot struck from the overhead zone above 3.5, by
  // shot (clear, drive, drop, short serve, long serve). The near-net drop rules come first.
  std::array<float, 5> highOverheadFlatten{20.0f, 0.0f, 10.0f, 0.0f, 0.0f};
  StrokeFactors power{1.0f, 0.975f, 0.95f};  // launch-speed factor by stroke state
  bool aimError = true;                      // false: the aim vector points exactly at the marker
  // Smash (a drive from the overhead zone): extra velocity per unit of smash power (units/s).
  float smashDownLow = 3.25f, smashDownHigh = 4.75f;
  float smashForwardLow = 5.5f, smashForwardHigh = 7.0f;
  float netSmashDownFactor = 3.0f;     // within 0.65 of the net the downward part is multiplied
  float netSmashForwardFactor = 0.8f;  // and, for a cross-court smash, the forward part
  float crossSmashHighFactor = 1.75f;  // the cross-court smash term above 3.5
  // Drop from the overhead zone: extra velocity (units/s).
  bool dropDeepOnly = true;     // only farther than 2 from the net
  bool deepDropCross = true;    // the cross-court drop term exists
  float crossDropHighFactor = 2.0f;
  float dropDown = 3.0f;
  float dropForwardLow = 3.0f, dropForwardHigh = 5.0f;
  // Hit sound volumes that some classes change.
  float jumpSmashVolume = 1.0f;  // overhead drive above 3.5
  float highDropVolume = 0.9f;   // overhead drop above 3.5
};

struct ControlRules {
  RallySignal rallySignal = RallySignal::Referee;
  bool energy = true;        // false: no budget, no costs, base stats used directly
  bool swingWindow = true;   // false: a press only sets its request, played in the next step
  float rallyStartDelay = 0.1f;  // from the serve to the rally being live (s)
  float swingLockBase = 0.5f;    // swing lock before shortening (s), times the lag factor
  SwingLockShortening swingLockShortening = SwingLockShortening::SwingSpeed;
  StrokeFactors lag{1.0f, 1.325f, 1.75f};  // swing-lock factor by stroke state
  bool hitLocks = false;  // a rally hit starts the swing lock (the menu rally's players)
  // A shot request that finds nothing to hit (the shuttle out of the zones or off its half,
  // or it hit last) still plays the swing and starts the swing lock (the online players).
  bool missedSwings = false;
};

struct ComputerRules {
  // Close enough to run straight under the shuttle without waiting (units along x and z).
  float closeX = 1.5f, closeZ = 1.0f;
  // The chase point: the opponent's aim point scaled; "near" within chaseNearNet of the net.
  float chaseNearNet = 3.0f;
  float chaseNearX = 0.85f, chaseNearZ = 0.95f;
  float chaseFarX = 0.8f, chaseFarZ = 0.9f;
  bool homeOffset = true;  // recover to the home spot plus the offset of its last target
  // Jump box half-width: level div jumpReachDivisor + jumpReachBase; a divisor of 0 keeps
  // the base at every strength. No jump below jumpMinLevel.
  int jumpReachDivisor = 2;
  float jumpReachBase = 0.5f;
  int jumpMinLevel = 1;
  int jumpDraw = 3;  // draws 0..jumpDraw-1 and jumps on 1 or more
  // Reaction delay: base minus a draw from 0 to botDelaySpeed (s); no draw when false.
  float reactionDelay = 0.4f;
  bool reactionRandom = true;
  // Shuttles it lets go: |z| at or beyond courtWidth, or beyond its own back line when
  // courtDepth is above 0 (units).
  float courtWidth = 3.5f;
  float courtDepth = 8.95f;
  // Below 3.5 within 2 of the net from the overhead zone: the draw picks from this list.
  std::vector<ShotKind> netShots{ShotKind::Drop, ShotKind::Drive};
  // Below 3.5 within this distance of the net from the overhead or drive zone: always a drive
  // (0: no such rule).
  float netDriveDistance = 0.0f;
  // An armed swing waits for the shuttle in one of its zones on its own half; false: every
  // physics step spends the armed swing on a shot selection, which makes its own tests.
  bool swingNeedsOwnHalf = true;
  ComputerTargets clearTargets = ComputerTargets::Corners;
  ComputerTargets driveTargets = ComputerTargets::Corners;
};

struct CourtPlayerRules {
  ShotRules shot;
  ControlRules control;
  ComputerRules computer;
};

// Every court-player class, by scene: singles, doubles, training, menu rally, online.
inline constexpr std::array<std::string_view, 12> kCourtPlayerClasses = {
    "PlayerMovement", "BotMovement",    "DubP1Move",      "DubP2Move",     "DubP3Move",  "DubP4Move",
    "PlayerMovementTrain", "Coach",     "BackgroundBot1", "BackgroundBot2", "NetworkPlayer", "NetworkBot",
};

// The rules a class plays by when data/players.toml does not give them: the singles person's,
// with BotMovement's own swing lock. The file holds every class's full table.
CourtPlayerRules BuiltInRules(std::string_view className);

}  // namespace rp
