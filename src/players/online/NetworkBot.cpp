/*
 * Gives the online Blue player its character and racquet, and picks its input player and scene
 * objects by whether the match is online.
 */
#include "players/online/NetworkBot.h"

#include "players/PlayerStats.h"
#include "players/online/OnlineSceneLookup.h"
#include "setup/MatchConfig.h"

namespace rp {

void NetworkBot::CharacterSelect() {
  ApplyStats(stats().Online(playerType));
  const RacquetBonus racquet = stats().Racquet(racquetType);
  botSwingSpeed = racquet.swing;
  smashRacquetBonus = racquet.smash;
  extraJumpPower += smashRacquetBonus;
}

int NetworkBot::InputPlayer() const { return CurrentMatchConfig().online ? 0 : profile().inputPlayer; }

void NetworkBot::OnStart() {
  // The lookup comes before the base start, so that start runs with the lookup already done.
  if (CurrentMatchConfig().online) FindOnlineSceneObjects(*this);
  CourtPlayer::OnStart();
}

}  // namespace rp
