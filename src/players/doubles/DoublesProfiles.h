#pragma once
// The four doubles slots as profiles of the one court player: what each writes and reads,
// whom it shares its half with, which home markers its hits move and how strong its computer
// mode is.
#include <array>
#include <string_view>

#include "players/CourtPlayerProfile.h"
#include "players/doubles/DoublesComputerRules.h"
#include "scoring/Sides.h"

namespace rp {

// What the doubles layer adds to a slot's profile and rule table (data/players.toml holds how
// the computer plays; this is who shares the half and how strong the computer mode is).
struct DoublesSlotRules {
  Side side = Side::Red;
  int partnerSlot = 3;
  std::string_view partnerName;
  std::array<std::string_view, 2> opponentNames;
  // Formation after its own hits: its own home marker, its partner's, or both.
  bool movesOwnMarker = false;
  bool movesPartnerMarker = false;
  // Computer mode: the stats at strength L.
  StrengthRules strength;
};

// A doubles slot plays its half's singles profile with its own names, its own zones and the
// side's shared aim point.
constexpr CourtPlayerProfile DoublesSlotProfile(CourtPlayerProfile half, std::string_view className, int slot,
                                                std::string_view hitterName, int inputPlayer,
                                                std::string_view overheadTag, std::string_view driveTag,
                                                std::string_view liftTag) {
  half.className = className;
  half.slot = slot;
  half.hitterName = hitterName;
  half.inputPlayer = inputPlayer;
  half.servesWhen = slot;
  half.overheadTag = overheadTag;
  half.driveTag = driveTag;
  half.liftTag = liftTag;
  half.writesAimPoint = true;
  return half;
}

inline constexpr CourtPlayerProfile kDubP1MoveProfile =
    DoublesSlotProfile(kPlayerMovementProfile, "DubP1Move", 1, "Player1", 0, "p1_Overhead", "p1_Drive", "p1_Lift");
inline constexpr CourtPlayerProfile kDubP2MoveProfile =
    DoublesSlotProfile(kBotMovementProfile, "DubP2Move", 2, "Player2", 1, "p2_Overhead", "p2_Drive", "p2_Lift");
// Slot 3 reads input player 1 when the Blue side is the computer's, else 2 (DubP3Move).
inline constexpr CourtPlayerProfile kDubP3MoveProfile =
    DoublesSlotProfile(kPlayerMovementProfile, "DubP3Move", 3, "Player3", 2, "p3_Overhead", "p3_Drive", "p3_Lift");
inline constexpr CourtPlayerProfile kDubP4MoveProfile =
    DoublesSlotProfile(kBotMovementProfile, "DubP4Move", 4, "Player4", 3, "p4_Overhead", "p4_Drive", "p4_Lift");

// Strength rows (L: the difficulty for the Blue slots, the saved player level for slot 3):
// speed units/s, inaccuracy, smash power, swing speed (s per unit factor), reaction cut (s),
// regeneration rate. Tuned with bench/doubles_balance: a typical person beside the partner a
// new career gets wins about 70 % of rallies at Easy, fewer at every step up (about 16 % at
// Unbeatable). The Blue pair starts slow and loose and gains quickly; the partner is steady.
inline constexpr StrengthRules kDubP2Strength{
    .speed = Linear(1.6f, 0.55f),
    .inaccuracy = AtLeast(1.0f, -0.22f, 0.05f),
    .extraJumpPower = AtMost(1.0f, 0.15f, 1.5f),
    .swingSpeed = Linear(0.0f, 0.05f),
    .botDelaySpeed = AtMost(0.0f, 0.1f, 0.4f),
    .energyRegen = AtMost(1.0f, 0.1f, 1.5f),
};
inline constexpr StrengthRules kDubP4Strength{
    .speed = Linear(1.8f, 0.55f),
    .inaccuracy = AtLeast(1.0f, -0.24f, 0.05f),
    .extraJumpPower = AtMost(1.0f, 0.075f, 1.5f),
    .swingSpeed = Linear(0.0f, 0.06f),
    .botDelaySpeed = AtMost(0.0f, 0.1f, 0.4f),
    .energyRegen = AtMost(1.0f, 0.1f, 1.5f),
};
inline constexpr StrengthRules kDubP3Strength{
    .speed = Linear(3.0f, 0.025f),
    .inaccuracy = AtLeast(0.35f, -0.01f, 0.05f),
    .extraJumpPower = Linear(1.0f, 0.02f),
    .swingSpeed = Linear(0.0f, 0.005f),
    .botDelaySpeed = Linear(0.0f, 0.01f),
    .energyRegen = AtMost(1.0f, 0.1f, 1.5f),
};

inline constexpr DoublesSlotRules kDubP1Rules{
    .side = Side::Red,
    .partnerSlot = 3,
    .partnerName = "Player3",
    .opponentNames = {"Player2", "Player4"},
    .movesOwnMarker = false,  // slot 1 is always a person and has no marker
    .movesPartnerMarker = true,
    .strength = {},
};
inline constexpr DoublesSlotRules kDubP2Rules{
    .side = Side::Blue,
    .partnerSlot = 4,
    .partnerName = "Player4",
    .opponentNames = {"Player1", "Player3"},
    .movesOwnMarker = true,
    .movesPartnerMarker = true,
    .strength = kDubP2Strength,
};
inline constexpr DoublesSlotRules kDubP3Rules{
    .side = Side::Red,
    .partnerSlot = 1,
    .partnerName = "Player1",
    .opponentNames = {"Player2", "Player4"},
    .movesOwnMarker = true,
    .movesPartnerMarker = false,  // its partner is always a person
    .strength = kDubP3Strength,
};
inline constexpr DoublesSlotRules kDubP4Rules{
    .side = Side::Blue,
    .partnerSlot = 2,
    .partnerName = "Player2",
    .opponentNames = {"Player1", "Player3"},
    .movesOwnMarker = true,
    .movesPartnerMarker = true,
    .strength = kDubP4Strength,
};

}  // namespace rp
