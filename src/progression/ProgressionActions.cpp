/*
 * Moves progression between the static register and the save file. Loading overwrites the register
 * only once a record has been read, and both buttons write out whatever the register holds at that
 * moment.
 */
#include "progression/ProgressionActions.h"

#include "progression/SaveSystem.h"
#include "setup/Register.h"

namespace rp {

void ProgressionActions::ApplyPlayerData(const PlayerData& data) {
  using PM = PlayerMovementStatics;
  PM::playerLevel = data.level;
  PM::playerEXP = data.exp;
  PM::playerPoints = data.points;
  PM::speedBoost = data.spdBST;
  PM::accuracyBoost = data.accBST;
  PM::smashPowerBoost = data.pwrBST;
  PM::energyBoost = data.nrgBST;
}

bool ProgressionActions::LoadSavedProgression() {
  const auto data = SaveSystem::LoadPlayer();
  if (!data) return false;
  ApplyPlayerData(*data);
  return true;
}

void ProgressionActions::RESETGame() {
  using PM = PlayerMovementStatics;
  PM::playerLevel = 1;
  PM::playerEXP = 0.0f;
  PM::playerPoints = 0;
  PM::speedBoost = 0;
  PM::accuracyBoost = 0;
  PM::smashPowerBoost = 0;
  PM::energyBoost = 0;
  // Must come after the assignments, because the save writes the register's current values.
  SaveSystem::SavePlayer();
}

void ProgressionActions::SaveGame() { SaveSystem::SavePlayer(); }

}  // namespace rp
