/*
 * Adds the rules of a shared half to the common court player. A contact is first checked against
 * the last hitter and the serve's receiver, and an accepted one goes through the base class before
 * the receiver is updated. The step after shuttle contact updates the side's shot flag, home
 * markers and hit counters, which live in statics shared by the players. Strength and character
 * choice depend on whether the computer plays the slot.
 */
#include "players/doubles/DoublesPlayerCore.h"

#include "platform/core/Transform.h"
#include "players/HumanController.h"
#include "players/doubles/DoublesComputerController.h"
#include "players/doubles/DoublesHitRules.h"
#include "setup/Register.h"

namespace rp {

DoublesPlayerCore::DoublesPlayerCore(const CourtPlayerProfile& profile, const SlotStaticsRef& statics,
                                     const DoublesSlotRules& doubles)
    : CourtPlayerCore(profile, statics), doubles_(doubles) {}

// With no last hitter this is false for every name, so OpponentHitLast is false too.
bool DoublesPlayerCore::LastHitterIs(std::string_view name) const { return lastHitter && *lastHitter == name; }

std::unique_ptr<CourtPlayerController> DoublesPlayerCore::MakeController() const {
  // The computer keeps a reference to this player, so it must not outlive it.
  if (ComputerControlled()) return std::make_unique<DoublesComputerController>(*this);
  return std::make_unique<HumanController>();
}

// ---------------------------------------------------------------- hit rules

bool DoublesPlayerCore::MayHit() const {
  // A missing last hitter becomes an empty name, which equals no slot's name.
  return DoublesMayHit(lastHitter ? std::string_view(*lastHitter) : std::string_view(), profile().hitterName,
                       PointsStatics::doublesReceiver, doubles_.partnerSlot);
}

void DoublesPlayerCore::PlayerContact() {
  // A refused hit leaves before the base contact, so the receiver stays as it was.
  if (!MayHit()) return;
  CourtPlayerCore::PlayerContact();
  PointsStatics::doublesReceiver = ReceiverAfterHit(PointsStatics::doublesReceiver, profile().slot);
}

void DoublesPlayerCore::AfterShuttleContact() {
  CourtPlayerCore::AfterShuttleContact();
  CheckLastShotType();
  // A Red hit on counts of 0 red and 2 blue gives 1 and 0.
  const SideHitCounters counted = CountSideHit(doubles_.side, {PointsStatics::redHits, PointsStatics::bluHits});
  PointsStatics::redHits = counted.redHits;
  PointsStatics::bluHits = counted.bluHits;
}

void DoublesPlayerCore::CheckLastShotType() {
  // Both partners write the same flag: Red's is kept in slot 3's statics, Blue's in slot 2's.
  int& lastShotType =
      doubles_.side == Side::Red ? DubP3MoveStatics::redBotLastShotType : DubP2MoveStatics::botLastShotType;
  lastShotType = IsAttackingShot(currentShot) ? 1 : 0;
  // The flag is already set here, so it stays current even without a partner to form up with.
  if (!partnerPosition) return;
  const FormationEntries entries =
      FormationAfterHit(doubles_.side, lastShotType == 1, transform().position(), partnerPosition->position());
  // Each slot moves only the markers its rules allow: a hit by slot 1 moves slot 3's marker and
  // none of its own.
  if (doubles_.movesOwnMarker) MoveMarker(doublesPosition, entries.hitter);
  if (doubles_.movesPartnerMarker) MoveMarker(partnerDoublesPosition, entries.partner);
}

void DoublesPlayerCore::MoveMarker(Transform* marker, int entry) {
  // The entry must be 0 to 3; a missing marker or spot means nothing moves.
  const Transform* spot = formationSpots[static_cast<size_t>(entry)];
  if (marker && spot) marker->SetPosition(spot->position());
}

bool DoublesPlayerCore::OpponentHitLast() const {
  return LastHitterIs(doubles_.opponentNames[0]) || LastHitterIs(doubles_.opponentNames[1]);
}

// ---------------------------------------------------------------- strength

void DoublesPlayerCore::BotDifficulty(int level) {
  // Strength rows are looked up by class name, so two slots can differ at the same level.
  const ComputerStrength s = StrengthAt(stats().StrengthOf(profile().className), level);
  ApplyStats(s.stats);
  swingSpeed = s.swingSpeed;
  botDelaySpeed = s.botDelaySpeed;
  levelOfBot = level;
}

void DoublesPlayerCore::CharacterOrStrength(int playerType, int level) {
  if (ComputerPlays())
    BotDifficulty(level);
  else
    ApplyStats(stats().Doubles(playerType));
}

}  // namespace rp
