#pragma once
// Slot 2 of a singles match (Blue, x > 0): the computer opponent when amIABot is set, else
// the second person. Runs the slot-1 algorithms mirrored (its profile).
#include "players/CourtPlayer.h"
#include "setup/Register.h"

namespace rp {

class BotMovement : public CourtPlayer<BotMovementStatics>, public BotMovementStatics {
 public:
  BotMovement();

  void CharacterSelect() override;
  void BotDifficulty(int level);

 protected:
  // The computer when amIABot is set, else the second person.
  std::unique_ptr<CourtPlayerController> MakeController() const override;
};

}  // namespace rp
