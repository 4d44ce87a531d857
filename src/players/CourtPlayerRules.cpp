/*
 * Starts from the struct defaults and overrides a few values chosen by class name; a name that
 * matches no branch gets the defaults unchanged.
 */
#include "players/CourtPlayerRules.h"

namespace rp {

CourtPlayerRules BuiltInRules(std::string_view className) {
  CourtPlayerRules rules;
  if (className == "BotMovement") {
    // With the default lock base of 0.5 s, a lift-zone swing locks for 0.5 * 1.5 = 0.75 s before
    // shortening.
    rules.control.lag = {1.0f, 1.25f, 1.5f};
    rules.control.swingLockShortening = SwingLockShortening::BotSwingSpeed;
  }
  // The training scene's two classes live by the drill and have no energy.
  if (className == "PlayerMovementTrain" || className == "Coach") {
    rules.control.rallySignal = RallySignal::Training;
    rules.control.energy = false;
  }
  if (className == "PlayerMovementTrain") {
    rules.control.swingLockBase = 0.45f;
    rules.control.swingLockShortening = SwingLockShortening::None;
  }
  if (className == "Coach") {
    rules.shot.aimError = false;
    rules.shot.jumpSmashVolume = 1.25f;
    rules.shot.highDropVolume = 1.0f;
    rules.computer.clearTargets = ComputerTargets::Any;
    rules.computer.driveTargets = ComputerTargets::Any;
  }
  return rules;
}

}  // namespace rp
