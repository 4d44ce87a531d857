/*
 * Sets the player's starting stats from the chosen character and racquet, or against the computer
 * from a fixed base with the boosts applied.
 */
#include "players/PlayerMovement.h"

#include "players/PlayerStats.h"
#include "setup/MatchConfig.h"

namespace rp {

void PlayerMovement::CharacterSelect() {
  const bool versusComputer = CurrentMatchConfig().blueIsComputer;
  ApplyStats(versusComputer ? stats().versusComputer : stats().Singles(playerType));
  const RacquetBonus racquet = stats().Racquet(racquetType);
  swingSpeedBoost = racquet.swing;
  smashRacquetBonus = racquet.smash;
  // Must come last: it reads the racquet values stored just above.
  if (versusComputer) SinglePlayerInit();
}

void PlayerMovement::SinglePlayerInit() {
  ApplyProgression({swingSpeedBoost, smashRacquetBonus}, {speedBoost, accuracyBoost, smashPowerBoost, energyBoost});
}

}  // namespace rp
