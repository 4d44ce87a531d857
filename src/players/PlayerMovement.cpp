/*
 * Chooses slot 1's starting stats from the mode flag, the character and the racquet.
 */
#include "players/PlayerMovement.h"

#include "players/PlayerStats.h"

namespace rp {

void PlayerMovement::CharacterSelect() {
  ApplyStats(BotMovementStatics::amIABot ? VersusComputerBase() : SinglesCharacter(playerType));
  // The racquet's values must be stored before SinglePlayerInit, which hands them to
  // ApplyProgression.
  const RacquetBonus racquet = Racquet(racquetType);
  swingSpeedBoost = racquet.swing;
  smashRacquetBonus = racquet.smash;
  if (BotMovementStatics::amIABot) SinglePlayerInit();
}

void PlayerMovement::SinglePlayerInit() {
  ApplyProgression({swingSpeedBoost, smashRacquetBonus}, {speedBoost, accuracyBoost, smashPowerBoost, energyBoost});
}

}  // namespace rp
