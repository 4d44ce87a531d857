/*
 * Builds the body of one online player, puts it at its place and links it to the referee. Slot 1
 * gets the network player template, any other slot the bot template.
 */
#include "onlinematch/OnlineCourtPlayers.h"

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "players/CourtPlayerController.h"
#include "players/online/OnlinePlayersBuilder.h"
#include "scoring/CourtPlayerLinks.h"
#include "scoring/Points.h"

namespace rp {

OnlineCourtPlayer MakeOnlineCourtPlayer(Scene& scene, int slot, const glm::vec3& at, Points& points, Object* shuttle,
                                        const PlayersData& data) {
  // The markers both online players find by name; made with the first player only.
  AddOnlineCourtMarkers(scene, data);
  SinglesPlayersWiring wiring;
  wiring.shuttleObject = shuttle;
  // This points into `points`, which must outlive whatever keeps the wiring.
  wiring.lastHitter = &points.lastHitter;
  const OnlinePlayer made =
      BuildOnlinePlayer(scene, slot == 1 ? kNetworkPlayerTemplate : kNetworkBotTemplate, data, nullptr, wiring);
  // Placing and linking need a finished body, so a failed build returns two null pointers.
  if (!made.body || !made.core) return {};
  made.body->transform.SetPosition(at);
  LinkSinglesPlayer(points, slot, *made.body);
  return {made.core, made.body};
}

}  // namespace rp
