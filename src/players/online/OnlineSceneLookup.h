#pragma once
// The scene objects an online player finds by name when it starts in an online scene (a
// created player cannot carry references to the scene it lands in):
//
//   shuttleObject  the first active object tagged "Shuttle" (else the object named "Shuttle",
//                  which is inactive between rallies)
//   shuttle        the transform of the object named "Shuttle" (its rigid body too)
//   lastHitter     the referee on the object named "Points"
//   basePosition   the object named "Base Position" (slot 2 only)
//   targets[i]     kTargetNames[i] with "p" appended (slot 1) or "b" (slot 2)
//
// A name the scene lacks is logged and the reference the player already has is kept.
#include <string>
#include <string_view>

namespace rp {

class CourtPlayerCore;

inline constexpr std::string_view kOnlineShuttleName = "Shuttle";
inline constexpr std::string_view kOnlinePointsName = "Points";
inline constexpr std::string_view kOnlineBasePositionName = "Base Position";

// "p" for slot 1, "b" for slot 2.
std::string_view OnlineMarkerSuffix(int slot);
// The name of aim marker `index` (0..12) of the online player in `slot`.
std::string OnlineMarkerName(int slot, int index);

void FindOnlineSceneObjects(CourtPlayerCore& player);

}  // namespace rp
