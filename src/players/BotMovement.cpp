/*
 * Builds slot 2 of a singles match around one switch: amIABot decides both who drives the player
 * and where its stats come from, a strength level or a chosen character and racquet.
 */
#include "players/BotMovement.h"

#include "players/ComputerController.h"
#include "players/HumanController.h"
#include "players/PlayerStats.h"

namespace rp {

BotMovement::BotMovement() : CourtPlayer(kBotMovementProfile) {
  opponentAimX = &PlayerMovementStatics::xTargetHitTo;
  opponentAimZ = &PlayerMovementStatics::zTargetHitTo;
}

std::unique_ptr<CourtPlayerController> BotMovement::MakeController() const {
  if (amIABot) return std::make_unique<ComputerController>(statics_.delayStarted);
  return std::make_unique<HumanController>();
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
  // Must follow ApplyStats, which overwrites extraJumpPower; the racquet's smash comes on top of
  // the character's.
  extraJumpPower += smashRacquetBonus;
}

void BotMovement::BotDifficulty(int level) {
  // The rp:: prefix reaches the free function, which the member of the same name hides.
  const BotStats stats = rp::BotDifficulty(level);
  ApplyStats(stats.stats);
  botDelaySpeed = stats.botDelaySpeed;
  botSwingSpeed = stats.botSwingSpeed;
  levelOfBot = level;
}

}  // namespace rp
