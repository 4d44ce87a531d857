#pragma once
// Slot 1 of the online match (Red, x < 0, "Player1"): the room's master client's player. The
// singles person's design in a simpler form (its rule table): no energy, no swing window, the
// serve makes the rally live at once, the base stats played directly. Its line-up, racquet
// and progression values are its own statics, so an online match never touches the saved
// progression.
#include "players/CourtPlayer.h"
#include "setup/Register.h"

namespace rp {

class NetworkPlayer : public CourtPlayer<NetworkPlayerStatics>, public NetworkPlayerStatics {
 public:
  NetworkPlayer() : CourtPlayer(kNetworkPlayerProfile) {}

  // The online character (or, with the menus' amIABot still set, the onlineVersusComputer row
  // of data/players.toml), its racquet, then SinglePlayerInit() always.
  void CharacterSelect() override;
  // This class's own boosts (0 unless a test sets them) and the racquet on top of the stats.
  void SinglePlayerInit();

  // Logs networkMode; in an online scene finds its scene objects by name first.
  void OnStart() override;
};

}  // namespace rp
