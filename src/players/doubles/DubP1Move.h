#pragma once
// Slot 1 of a doubles match (Red, x < 0): always a person, on input player 0. With a computer
// partner it plays from the fixed base with the saved boosts and its racquet; with a person
// partner it plays its doubles character row without boosts.
#include "players/CourtPlayer.h"
#include "players/doubles/DoublesPlayerCore.h"
#include "setup/Register.h"

namespace rp {

class DubP1Move : public CourtPlayer<DubP1MoveStatics, DubP1MoveStatics, DoublesPlayerCore>, public DubP1MoveStatics {
 public:
  DubP1Move();

  // This match's copy of the saved boosts (points) and the racquet's bonuses.
  int speedBoost = 0;
  int accuracyBoost = 0;
  int smashPowerBoost = 0;
  float swingSpeedBoost = 0.0f;
  float smashRacquetBonus = 0.0f;

  // Copies the saved boosts with a computer partner, clears them with a person partner.
  void SingleStatInit();
  void CharacterSelect() override;
  // The saved progression and the racquet on top of the base (computer partner only).
  void SinglePlayerInit();
};

}  // namespace rp
