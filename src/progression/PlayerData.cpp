/*
 * Copies the progression statics into a record when it is constructed, so later changes to them
 * don't reach a record already made.
 */
#include "progression/PlayerData.h"

#include "setup/Register.h"

namespace rp {

PlayerData::PlayerData()
    : level(PlayerMovementStatics::playerLevel),
      exp(PlayerMovementStatics::playerEXP),
      points(PlayerMovementStatics::playerPoints),
      spdBST(PlayerMovementStatics::speedBoost),
      accBST(PlayerMovementStatics::accuracyBoost),
      pwrBST(PlayerMovementStatics::smashPowerBoost),
      nrgBST(PlayerMovementStatics::energyBoost) {}

}  // namespace rp
