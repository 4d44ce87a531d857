/*
 * Sets up the player on slot 2 of a singles match. MakeController and CharacterSelect both ask the
 * match configuration who plays it, and the two answers must agree so that a computer controller
 * gets stats chosen by strength.
 */
#include "players/BotMovement.h"

#include <algorithm>

#include "players/ComputerController.h"
#include "players/HumanController.h"
#include "players/PlayerStats.h"
#include "setup/MatchConfig.h"

namespace rp {

BotMovement::BotMovement() : CourtPlayer(kBotMovementProfile) {
  // Pointers rather than copies, so ComputerController::Goal reads the current aim point on every
  // call.
  opponentAimX = &PlayerMovementStatics::xTargetHitTo;
  opponentAimZ = &PlayerMovementStatics::zTargetHitTo;
}

std::unique_ptr<CourtPlayerController> BotMovement::MakeController() const {
  if (CurrentMatchConfig().ComputerPlays(2)) return std::make_unique<ComputerController>(statics_.delayStarted);
  return std::make_unique<HumanController>();
}

void BotMovement::CharacterSelect() {
  // The computer returns early: the racquet bonuses below reach only a person.
  if (const MatchConfig config = CurrentMatchConfig(); config.ComputerPlays(2)) {
    BotDifficulty(config.difficulty);
    return;
  }
  ApplyStats(stats().Singles(playerType));
  const RacquetBonus racquet = stats().Racquet(racquetType);
  botSwingSpeed = racquet.swing;
  smashRacquetBonus = racquet.smash;
  extraJumpPower += smashRacquetBonus;
}

void BotMovement::BotDifficulty(int level) {
  // A negative strength plays as 0.
  const ComputerStrength s = StrengthAt(stats().StrengthOf(profile().className), std::max(0, level));
  ApplyStats(s.stats);
  botDelaySpeed = s.botDelaySpeed;
  botSwingSpeed = s.swingSpeed;
  levelOfBot = level;
}

}  // namespace rp
