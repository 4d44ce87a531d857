#pragma once
// The rules a court-player class plays by, as data: every number and switch in which the
// classes' shot model, control and computer decisions differ. The values live in
// data/players.toml only: a table every class shares, and per class what it changes
// (CourtPlayerRulesData.h); the game's built-in rules are that file, compiled in.
//
// A new court-player class never forks the shot model: it names the values that differ.
#include <array>
#include <map>
#include <string>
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
  std::array<float, 5> highOverheadFlatten{};
  StrokeFactors power{};  // launch-speed factor by stroke state
  bool aimError{};                      // false: the aim vector points exactly at the marker
  // Smash (a drive from the overhead zone): extra velocity per unit of smash power (units/s).
  float smashDownLow{}, smashDownHigh{};
  float smashForwardLow{}, smashForwardHigh{};
  float netSmashDownFactor{};     // within 0.65 of the net the downward part is multiplied
  float netSmashForwardFactor{};  // and, for a cross-court smash, the forward part
  float crossSmashHighFactor{};  // the cross-court smash term above 3.5
  // Drop from the overhead zone: extra velocity (units/s).
  bool dropDeepOnly{};     // only farther than 2 from the net
  bool deepDropCross{};    // the cross-court drop term exists
  float crossDropHighFactor{};
  float dropDown{};
  float dropForwardLow{}, dropForwardHigh{};
  // Hit sound volumes that some classes change.
  float jumpSmashVolume{};  // overhead drive above 3.5
  float highDropVolume{};   // overhead drop above 3.5
};

struct ControlRules {
  RallySignal rallySignal{};
  bool energy{};        // false: no budget, no costs, base stats used directly
  bool swingWindow{};   // false: a press only sets its request, played in the next step
  float rallyStartDelay{};  // from the serve to the rally being live (s)
  float swingLockBase{};    // swing lock before shortening (s), times the lag factor
  SwingLockShortening swingLockShortening{};
  StrokeFactors lag{};  // swing-lock factor by stroke state
  bool hitLocks{};  // a rally hit starts the swing lock (the menu rally's players)
  // A shot request that finds nothing to hit (the shuttle out of the zones or off its half,
  // or it hit last) still plays the swing and starts the swing lock (the online players).
  bool missedSwings{};
};

struct ComputerRules {
  // Close enough to run straight under the shuttle without waiting (units along x and z).
  float closeX{}, closeZ{};
  // The chase point: the opponent's aim point scaled; "near" within chaseNearNet of the net.
  float chaseNearNet{};
  float chaseNearX{}, chaseNearZ{};
  float chaseFarX{}, chaseFarZ{};
  bool homeOffset{};  // recover to the home spot plus the offset of its last target
  // Jump box half-width: level div jumpReachDivisor + jumpReachBase; a divisor of 0 keeps
  // the base at every strength. No jump below jumpMinLevel.
  int jumpReachDivisor{};
  float jumpReachBase{};
  int jumpMinLevel{};
  int jumpDraw{};  // draws 0..jumpDraw-1 and jumps on 1 or more
  // Reaction delay: base minus a draw from 0 to botDelaySpeed (s); no draw when false.
  float reactionDelay{};
  bool reactionRandom{};
  // Shuttles it lets go: |z| at or beyond courtWidth, or beyond its own back line when
  // courtDepth is above 0 (units).
  float courtWidth{};
  float courtDepth{};
  // Below 3.5 within 2 of the net from the overhead zone: the draw picks from this list.
  std::vector<ShotKind> netShots;
  // Below 3.5 within this distance of the net from the overhead or drive zone: always a drive
  // (0: no such rule).
  float netDriveDistance{};
  // An armed swing waits for the shuttle in one of its zones on its own half; false: every
  // physics step spends the armed swing on a shot selection, which makes its own tests.
  bool swingNeedsOwnHalf{};
  ComputerTargets clearTargets{};
  ComputerTargets driveTargets{};
};

struct CourtPlayerRules {
  ShotRules shot;
  ControlRules control;
  ComputerRules computer;
};

// The rules of every class as read: the shared table and each class's whole table.
struct RuleTables {
  CourtPlayerRules shared;
  std::map<std::string, CourtPlayerRules, std::less<>> byClass;  // every name of kCourtPlayerClasses
};

// Every court-player class, by scene: singles, doubles, training, menu rally, online.
inline constexpr std::array<std::string_view, 12> kCourtPlayerClasses = {
    "PlayerMovement", "BotMovement",    "DubP1Move",      "DubP2Move",     "DubP3Move",  "DubP4Move",
    "PlayerMovementTrain", "Coach",     "BackgroundBot1", "BackgroundBot2", "NetworkPlayer", "NetworkBot",
};

// The rules a class plays by when no file says otherwise: its table in the shipped
// data/players.toml as compiled in; the shared table for a name that is no class.
CourtPlayerRules BuiltInRules(std::string_view className);
// The shipped file's shared table: what a class plays by where it changes nothing.
const CourtPlayerRules& SharedRules();

}  // namespace rp
