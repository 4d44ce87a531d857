#include "players/online/NetworkPlayer.h"

#include <string>

#include "platform/core/Log.h"
#include "players/PlayerStats.h"
#include "players/online/OnlineSceneLookup.h"

namespace rp {

void NetworkPlayer::CharacterSelect() {
  ApplyStats(BotMovementStatics::amIABot ? stats().onlineVersusComputer : stats().Online(playerType));
  const RacquetBonus racquet = stats().Racquet(racquetType);
  swingSpeedBoost = racquet.swing;
  smashRacquetBonus = racquet.smash;
  SinglePlayerInit();
}

void NetworkPlayer::SinglePlayerInit() {
  ApplyProgression({swingSpeedBoost, smashRacquetBonus}, {speedBoost, accuracyBoost, smashPowerBoost, 0});
}

void NetworkPlayer::OnStart() {
  Log::Debug(std::string("NetworkPlayer networkMode ") + (NetworkControllerStatics::networkMode ? "true" : "false"));
  if (NetworkControllerStatics::networkMode) FindOnlineSceneObjects(*this);
  CourtPlayer::OnStart();
}

}  // namespace rp
