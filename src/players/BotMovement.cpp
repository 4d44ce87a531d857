#include "players/BotMovement.h"

#include "players/PlayerStats.h"

namespace rp {

BotMovement::BotMovement() : CourtPlayer(kBotMovementProfile) {
  opponentAimX = &PlayerMovementStatics::xTargetHitTo;
  opponentAimZ = &PlayerMovementStatics::zTargetHitTo;
}

void BotMovement::CharacterSelect() {
  if (amIABot) {
    BotDifficulty(difficultyLevel);
    return;
  }
  ApplyStats(SinglesCharacter(playerType));
  const RacquetBonus racquet = Racquet(racquetType);
  botSwingSpeed = racquet.swing;
  smashRacquetBonus = racquet.smash;
  extraJumpPower += smashRacquetBonus;
}

void BotMovement::BotDifficulty(int level) {
  const BotStats stats = rp::BotDifficulty(level);
  ApplyStats(stats.stats);
  botDelaySpeed = stats.botDelaySpeed;
  botSwingSpeed = stats.botSwingSpeed;
  levelOfBot = level;
}

}  // namespace rp
