/*
 * Builds the online Red player's stats in order: base row, racquet bonuses, then progression on
 * top. At start it looks up its scene objects before the base class starts.
 */
#include "players/online/NetworkPlayer.h"

#include <string>

#include "platform/core/Log.h"
#include "players/PlayerStats.h"
#include "players/online/OnlineSceneLookup.h"
#include "setup/MatchConfig.h"

namespace rp {

void NetworkPlayer::CharacterSelect() {
  // Against a computer the fixed row is used and playerType is ignored.
  ApplyStats(CurrentMatchConfig().blueIsComputer ? stats().onlineVersusComputer : stats().Online(playerType));
  const RacquetBonus racquet = stats().Racquet(racquetType);
  swingSpeedBoost = racquet.swing;
  smashRacquetBonus = racquet.smash;
  SinglePlayerInit();
}

void NetworkPlayer::SinglePlayerInit() {
  // The last boost, energy, is always passed as 0 here.
  ApplyProgression({swingSpeedBoost, smashRacquetBonus}, {speedBoost, accuracyBoost, smashPowerBoost, 0});
}

void NetworkPlayer::OnStart() {
  const bool online = CurrentMatchConfig().online;
  Log::Debug(std::string("NetworkPlayer networkMode ") + (online ? "true" : "false"));
  if (online) FindOnlineSceneObjects(*this);
  CourtPlayer::OnStart();
}

}  // namespace rp
