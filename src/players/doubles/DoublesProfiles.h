#pragma once
// The four doubles slots as profiles of the one court player: what each writes and reads,
// whom it shares its half with and which home markers its hits move (how strong its computer
// mode is: [<Class>.strength] in data/players.toml).
#include <array>
#include <string_view>

#include "players/CourtPlayerProfile.h"
#include "players/doubles/DoublesComputerRules.h"
#include "scoring/Sides.h"

namespace rp {

// What the doubles layer adds to a slot's profile and rule table (data/players.toml holds how
// the computer plays and how strong it is; this is who shares the half).
struct DoublesSlotRules {
  Side side = Side::Red;
  int partnerSlot = 3;
  std::string_view partnerName;
  std::array<std::string_view, 2> opponentNames;
  // Formation after its own hits: its own home marker, its partner's, or both.
  bool movesOwnMarker = false;
  bool movesPartnerMarker = false;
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

inline constexpr DoublesSlotRules kDubP1Rules{
    .side = Side::Red,
    .partnerSlot = 3,
    .partnerName = "Player3",
    .opponentNames = {"Player2", "Player4"},
    .movesOwnMarker = false,  // slot 1 is always a person and has no marker
    .movesPartnerMarker = true,
};
inline constexpr DoublesSlotRules kDubP2Rules{
    .side = Side::Blue,
    .partnerSlot = 4,
    .partnerName = "Player4",
    .opponentNames = {"Player1", "Player3"},
    .movesOwnMarker = true,
    .movesPartnerMarker = true,
};
inline constexpr DoublesSlotRules kDubP3Rules{
    .side = Side::Red,
    .partnerSlot = 1,
    .partnerName = "Player1",
    .opponentNames = {"Player2", "Player4"},
    .movesOwnMarker = true,
    .movesPartnerMarker = false,  // its partner is always a person
};
inline constexpr DoublesSlotRules kDubP4Rules{
    .side = Side::Blue,
    .partnerSlot = 2,
    .partnerName = "Player2",
    .opponentNames = {"Player1", "Player3"},
    .movesOwnMarker = true,
    .movesPartnerMarker = true,
};

}  // namespace rp
