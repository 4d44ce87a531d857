#include "players/PlayerMovement.h"

#include "players/PlayerStats.h"

namespace rp {

void PlayerMovement::CharacterSelect() {
  ApplyStats(BotMovementStatics::amIABot ? VersusComputerBase() : SinglesCharacter(playerType));
  const RacquetBonus racquet = Racquet(racquetType);
  swingSpeedBoost = racquet.swing;
  smashRacquetBonus = racquet.smash;
  if (BotMovementStatics::amIABot) SinglePlayerInit();
}

void PlayerMovement::SinglePlayerInit() {
  const ProgressedStats p = rp::SinglePlayerInit({speed, inaccuracy, extraJumpPower, energyRegen}, swingSpeed,
                                                 {swingSpeedBoost, smashRacquetBonus},
                                                 {speedBoost, accuracyBoost, smashPowerBoost, energyBoost});
  ApplyStats(p.stats);
  swingSpeed = p.swingSpeed;
}

}  // namespace rp
