#pragma once
// Slots 2, 3 and 4 of a doubles match. Each is a person or the computer, chosen when it starts
// from the mode's two flags:
//   slot 2 (Blue) and slot 4 (Blue): the computer when the Blue side is the computer's, on
//   input players 1 and 3 otherwise; strength from the difficulty;
//   slot 3 (Red, slot 1's partner): the computer when the Red partner is; input player 1 when
//   the Blue side is the computer's, else 2; strength from the saved player level.
// (MatchConfig.h: the mode as one value.)
#include "players/CourtPlayer.h"
#include "players/doubles/DoublesPlayerCore.h"
#include "setup/MatchConfig.h"
#include "setup/Register.h"

namespace rp {

class DubP2Move : public CourtPlayer<DubP2MoveStatics, DubP2MoveStatics, DoublesPlayerCore>, public DubP2MoveStatics {
 public:
  DubP2Move();
  void CharacterSelect() override;

 protected:
  bool ComputerControlled() const override { return CurrentMatchConfig().ComputerPlays(2); }
};

// Writes the Red side's aim point (DubP1Move's) and reads the Blue side's.
class DubP3Move : public CourtPlayer<DubP3MoveStatics, DubP1MoveStatics, DoublesPlayerCore>, public DubP3MoveStatics {
 public:
  DubP3Move();
  void CharacterSelect() override;
  int InputPlayer() const override;

 protected:
  bool ComputerControlled() const override { return CurrentMatchConfig().ComputerPlays(3); }
};

// Writes the Blue side's aim point (DubP2Move's).
class DubP4Move : public CourtPlayer<DubP4MoveStatics, DubP2MoveStatics, DoublesPlayerCore>, public DubP4MoveStatics {
 public:
  DubP4Move();
  void CharacterSelect() override;

 protected:
  bool ComputerControlled() const override { return CurrentMatchConfig().ComputerPlays(4); }
};

// Input player of each slot for the mode (slot 1..4).
int DoublesInputPlayer(int slot, bool blueIsComputer);

}  // namespace rp
