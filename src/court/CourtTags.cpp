/*
 * Fixed tables give each scene tag its racquet stroke or landing, and one shared linear search
 * serves both lookups.
 */
#include "court/CourtTags.h"

#include <array>

namespace rp {
namespace {

// The count must match the rows: one row too many does not compile, while one too few leaves an
// entry whose empty tag would match an empty search.
constexpr std::array<RacquetZone, 12> kRacquetZones{{
    {"p1_Overhead", 1, 0},
    {"p1_Drive", 1, 1},
    {"p1_Lift", 1, 2},
    {"p2_Overhead", 2, 0},
    {"p2_Drive", 2, 1},
    {"p2_Lift", 2, 2},
    {"p3_Overhead", 3, 0},
    {"p3_Drive", 3, 1},
    {"p3_Lift", 3, 2},
    {"p4_Overhead", 4, 0},
    {"p4_Drive", 4, 1},
    {"p4_Lift", 4, 2},
}};

// A Blue body counts like Blue's court and a Red body like Red's court.
constexpr std::array<LandingZone, 5> kLandingZones{{
    {"In", LandingFlag::LandedIn, DrillLanding::CoachHalf},
    {"BotCollision", LandingFlag::LandedIn, DrillLanding::CoachHalf},
    {"In2", LandingFlag::LandedIn2, DrillLanding::PlayerHalf},
    {"PlayerCollision", LandingFlag::LandedIn2, DrillLanding::PlayerHalf},
    {"Out", LandingFlag::LandedOut, DrillLanding::OutsideCourt},
}};

// Tags must match exactly, including case. The result points into the table itself, which here is
// constant and lasts for the whole run.
template <class Entry>
const Entry* FindByTag(std::span<const Entry> table, std::string_view tag) {
  for (const Entry& entry : table)
    if (entry.tag == tag) return &entry;
  return nullptr;
}

}  // namespace

std::span<const RacquetZone> RacquetZones() { return kRacquetZones; }
std::span<const LandingZone> LandingZones() { return kLandingZones; }

const RacquetZone* FindRacquetZone(std::string_view tag) { return FindByTag(RacquetZones(), tag); }
const LandingZone* FindLandingZone(std::string_view tag) { return FindByTag(LandingZones(), tag); }

}  // namespace rp
