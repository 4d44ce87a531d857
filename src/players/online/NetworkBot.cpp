#include "players/online/NetworkBot.h"

#include "players/PlayerStats.h"
#include "players/online/OnlineSceneLookup.h"

namespace rp {

void NetworkBot::CharacterSelect() {
  ApplyStats(stats().Online(playerType));
  const RacquetBonus racquet = stats().Racquet(racquetType);
  botSwingSpeed = racquet.swing;
  smashRacquetBonus = racquet.smash;
  extraJumpPower += smashRacquetBonus;
}

int NetworkBot::InputPlayer() const { return NetworkControllerStatics::networkMode ? 0 : profile().inputPlayer; }

void NetworkBot::OnStart() {
  if (NetworkControllerStatics::networkMode) FindOnlineSceneObjects(*this);
  CourtPlayer::OnStart();
}

}  // namespace rp
