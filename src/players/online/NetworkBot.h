#pragma once
// Slot 2 of the online match (Blue, x > 0, "Player2"): the other device's player. The
// person-controlled singles slot 2 in the online form (its rule table), mirrored; on input
// player 0 in an online scene (networkMode), else 1.
#include "players/CourtPlayer.h"
#include "setup/Register.h"

namespace rp {

class NetworkBot : public CourtPlayer<NetworkBotStatics>, public NetworkBotStatics {
 public:
  NetworkBot() : CourtPlayer(kNetworkBotProfile) {}

  // The online character by NetworkBot::playerType; the racquet's swing bonus becomes
  // botSwingSpeed and its smash bonus is added to the smash power.
  void CharacterSelect() override;
  int InputPlayer() const override;

  // In an online scene finds its scene objects by name first.
  void OnStart() override;
};

}  // namespace rp
