#pragma once
// Slot 1 of a singles match (Red, x < 0): always a person. Its stats come from the chosen
// character, or, against the computer, from a fixed base plus the saved progression and the
// racquet.
#include "players/CourtPlayer.h"
#include "setup/Register.h"

namespace rp {

class PlayerMovement : public CourtPlayer<PlayerMovementStatics>, public PlayerMovementStatics {
 public:
  PlayerMovement() : CourtPlayer(kPlayerMovementProfile) {}

  void CharacterSelect() override;
  void SinglePlayerInit();
};

}  // namespace rp
