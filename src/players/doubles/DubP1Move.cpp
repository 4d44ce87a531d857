/*
 * Prepares slot 1's stats in one of two ways, depending on whether the computer plays its partner.
 * Boosts are copied or cleared first, then base stats and racquet bonuses are set, and progression
 * is applied last because it reads both.
 */
#include "players/doubles/DubP1Move.h"

#include "players/PlayerStats.h"
#include "setup/MatchConfig.h"

namespace rp {

DubP1Move::DubP1Move() : CourtPlayer(kDubP1MoveProfile, kDubP1Rules) {}

void DubP1Move::SingleStatInit() {
  const bool computerPartner = CurrentMatchConfig().redPartnerIsComputer;
  // Zero with a person partner, so boosts from an earlier selection cannot linger.
  speedBoost = computerPartner ? PlayerMovementStatics::speedBoost : 0;
  accuracyBoost = computerPartner ? PlayerMovementStatics::accuracyBoost : 0;
  smashPowerBoost = computerPartner ? PlayerMovementStatics::smashPowerBoost : 0;
  energyBoost = computerPartner ? PlayerMovementStatics::energyBoost : 0;
}

void DubP1Move::CharacterSelect() {
  SingleStatInit();
  const bool computerPartner = CurrentMatchConfig().redPartnerIsComputer;
  // With a computer partner the row is fixed and playerType has no effect.
  ApplyStats(computerPartner ? stats().versusComputer : stats().Doubles(playerType));
  const RacquetBonus racquet = stats().Racquet(racquetType);
  swingSpeedBoost = racquet.swing;
  smashRacquetBonus = racquet.smash;
  if (computerPartner) SinglePlayerInit();
}

void DubP1Move::SinglePlayerInit() {
  ApplyProgression({swingSpeedBoost, smashRacquetBonus}, {speedBoost, accuracyBoost, smashPowerBoost, energyBoost});
}

}  // namespace rp
