/*
 * Creates an online player's body and component from a template name, and places the court markers
 * an online scene needs. The template name selects the class, profile, spawn point and slot data,
 * which one shared routine turns into a wired player. The markers are built separately from the
 * same player data, and a scene that already has them is left alone.
 */
#include "players/online/OnlinePlayersBuilder.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "players/CourtPlayerCore.h"
#include "players/online/NetworkBot.h"
#include "players/online/NetworkPlayer.h"
#include "players/online/OnlineSceneLookup.h"

namespace rp {
namespace {

// The two spawns mirror each other across x = 0: Red at -5, Blue at +5, at the same height.
constexpr glm::vec3 kNetworkPlayerSpawn{-5.0f, 0.8f, 0.0f};
constexpr glm::vec3 kNetworkBotSpawn{5.0f, 0.8f, 0.0f};

// One routine serves both classes; only the component type, profile, spawn and slot data differ.
template <class Class>
OnlinePlayer Build(Scene& scene, std::string_view name, const CourtPlayerProfile& profile, const glm::vec3& at,
                   const PlayerSlotData& slot, const PlayersData& data,
                   std::unique_ptr<CourtPlayerController> controller, const SinglesPlayersWiring& wiring) {
  Object& body = scene.CreateObject(std::string(name), std::string(profile.bodyTag));
  body.transform.SetPosition(at);
  Class& player = body.AddComponent<Class>();
  BuildCourtPlayerFrame(scene, body, player, data, slot, data.RulesFor(profile.className), wiring);
  // Without a controller from the caller, nothing is set here and the choice stays with the player
  // itself.
  if (controller) player.SetController(std::move(controller));
  return {&body, &player};
}

}  // namespace

OnlinePlayer BuildOnlinePlayer(Scene& scene, std::string_view templateName, const PlayersData& data,
                               std::unique_ptr<CourtPlayerController> controller,
                               const SinglesPlayersWiring& wiring) {
  if (templateName == kNetworkPlayerTemplate)
    return Build<NetworkPlayer>(scene, templateName, kNetworkPlayerProfile, kNetworkPlayerSpawn, data.networkPlayer, data,
                                std::move(controller), wiring);
  if (templateName == kNetworkBotTemplate)
    return Build<NetworkBot>(scene, templateName, kNetworkBotProfile, kNetworkBotSpawn, data.networkBot, data, std::move(controller),
                             wiring);
  // An unknown name creates nothing in the scene: it is logged and an empty result returned, so
  // callers must check for that.
  Log::Error("online players: no template named \"" + std::string(templateName) + "\"");
  return {};
}

void AddOnlineCourtMarkers(Scene& scene, const PlayersData& data) {
  // The parent object doubles as the sign that this has run, so a second call adds no duplicate
  // markers or home position.
  if (scene.FindAny("OnlineTargets")) return;
  Object& parent = scene.CreateObject("OnlineTargets");
  const std::pair<int, const PlayerSlotData*> slots[] = {{1, &data.networkPlayer}, {2, &data.networkBot}};
  for (const auto& [slot, slotData] : slots)
    for (int i = 0; i < CourtPlayerCore::kTargetCount; ++i) {
      // The name carries both slot and index, which keeps the two slots' markers apart under the
      // one parent.
      Object& marker = scene.CreateObject(OnlineMarkerName(slot, i), "Untagged", &parent);
      marker.transform.SetPosition(slotData->targets[static_cast<size_t>(i)]);
    }
  Object& home = scene.CreateObject(std::string(kOnlineBasePositionName));
  // The home position comes from the Blue slot's data alone and, unlike the targets, has no
  // parent.
  home.transform.SetPosition(data.networkBot.basePosition);
}

}  // namespace rp
