#include "players/PlayerMovement.h"

#include "players/PlayerStats.h"

namespace rp {

void PlayerMovement::CharacterSelect() {
  ApplyStats(BotMovementStatics::amIABot ? stats().versusComputer : stats().Singles(playerType));
  const RacquetBonus racquet = stats().Racquet(racquetType);
  swingSpeedBoost = racquet.swing;
  smashRacquetBonus = racquet.smash;
  if (BotMovementStatics::amIABot) SinglePlayerInit();
}

void PlayerMovement::SinglePlayerInit() {
  ApplyProgression({swingSpeedBoost, smashRacquetBonus}, {speedBoost, accuracyBoost, smashPowerBoost, energyBoost});
}

}  // namespace rp
