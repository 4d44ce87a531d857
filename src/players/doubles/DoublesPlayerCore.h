#pragma once
// The one court player with the rules of a doubles half added: the designated receiver, the
// side aim point, the side hit counters and the formation of the side's home markers on every
// hit; in computer mode the doubles computer (DoublesComputerController) and the per-slot
// strength. How the computer plays on the wider court is the class's rule table.
#include <array>

#include "players/CourtPlayerCore.h"
#include "players/doubles/DoublesProfiles.h"

namespace rp {

class DoublesPlayerCore : public CourtPlayerCore {
 public:
  DoublesPlayerCore(const CourtPlayerProfile& profile, const SlotStaticsRef& statics, const DoublesSlotRules& doubles);

  const DoublesSlotRules& doubles() const { return doubles_; }

  // ---- scene references (wired by the doubles builder) ----
  Transform* doublesPosition = nullptr;         // own home marker (none on slot 1)
  Transform* partnerPosition = nullptr;         // the partner's body
  Transform* partnerDoublesPosition = nullptr;  // the partner's home marker (none for slot 1)
  std::array<Transform*, 4> formationSpots{};   // of the own half: front, back, side by side

  // Sets the side's last-shot flag and moves the side's home markers into formation.
  void CheckLastShotType();
  // The computer's strength from level L by its slot's rules.
  void BotDifficulty(int level);
  // A computer-played slot takes its strength at `level` and ignores the line-up; a person
  // takes the doubles character row of `playerType` (the racquet changes nothing).
  void CharacterOrStrength(int playerType, int level);
  bool LastHitterIs(std::string_view name) const;

  void PlayerContact() override;

 protected:
  bool OpponentHitLast() const override;
  // The computer plays the slot when the mode says so (slot 1 never).
  virtual bool ComputerControlled() const { return false; }
  std::unique_ptr<CourtPlayerController> MakeController() const override;
  bool MayHit() const override;
  void AfterShuttleContact() override;

 private:
  void MoveMarker(Transform* marker, int entry);

  const DoublesSlotRules doubles_;
};

}  // namespace rp
