/*
 * Points an online player at the objects of the scene it landed in. Each reference is replaced
 * only when its search succeeds, so a partly built scene leaves the earlier wiring in place for
 * the rest.
 */
#include "players/online/OnlineSceneLookup.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"
#include "players/CourtPlayerCore.h"
#include "players/PlayersData.h"
#include "scoring/Points.h"

namespace rp {
namespace {

Object* FindOrLog(const Scene& scene, const CourtPlayerCore& player, std::string_view name) {
  Object* found = scene.FindAny(std::string(name));
  if (!found)
    Log::Error(std::string(player.profile().className) + " finds no \"" + std::string(name) +
               "\" in the online scene; keeping its own reference");
  return found;
}

}  // namespace

std::string_view OnlineMarkerSuffix(int slot) { return slot == 1 ? "p" : "b"; }

std::string OnlineMarkerName(int slot, int index) {
  // An index outside the name table gives an empty string instead of reading past the table's end.
  if (index < 0 || index >= static_cast<int>(kTargetNames.size())) return {};
  return std::string(kTargetNames[static_cast<size_t>(index)]) + std::string(OnlineMarkerSuffix(slot));
}

void FindOnlineSceneObjects(CourtPlayerCore& player) {
  const Scene& scene = player.object().scene();
  Object* tagged = scene.FindWithTag(std::string(kOnlineShuttleName));
  Object* named = FindOrLog(scene, player, kOnlineShuttleName);
  // The tagged object wins over the named one; when both searches fail the earlier pointer stays.
  if (Object* shuttleObject = tagged ? tagged : named) player.shuttleObject = shuttleObject;
  if (named) {
    // Taken from the named object even if the tag search above found a different one.
    player.shuttle = &named->transform;
    if (auto* body = named->GetComponent<Rigidbody>()) player.shuttleBody = body;
  }
  if (Object* pointsObject = FindOrLog(scene, player, kOnlinePointsName)) {
    // Points at the referee's own field, so later changes to it are seen without another lookup.
    if (auto* points = pointsObject->GetComponent<Points>()) player.lastHitter = &points->lastHitter;
    else Log::Error(std::string(player.profile().className) + " finds no referee on \"Points\"");
  }
  const int slot = player.profile().slot;
  if (slot == 2)
    if (Object* home = FindOrLog(scene, player, kOnlineBasePositionName)) player.basePosition = &home->transform;
  for (int i = 0; i < CourtPlayerCore::kTargetCount; ++i)
    if (Object* marker = FindOrLog(scene, player, OnlineMarkerName(slot, i)))
      player.targets[static_cast<size_t>(i)] = &marker->transform;
}

}  // namespace rp
