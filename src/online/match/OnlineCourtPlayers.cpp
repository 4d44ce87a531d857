/*
 * Builds either player of an online match as a full court player: it creates the object, adds the
 * movement class, builds the body from the shared data, places it and links it to the scoring. The
 * slot number decides the class, template name, profile and tuning together, so these must stay
 * matched.
 */
#include "online/match/OnlineCourtPlayers.h"

#include <string>

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "players/BotMovement.h"
#include "players/PlayerMovement.h"
#include "players/SinglesPlayersBuilder.h"
#include "scoring/CourtPlayerLinks.h"
#include "scoring/Points.h"

namespace rp {
namespace {

template <class Class>
OnlineCourtPlayer Make(Scene& scene, const char* name, const CourtPlayerProfile& profile, int slot, const PlayerSlotData& slotData,
                       const char* className, const glm::vec3& at, Points& points, Object* shuttle,
                       const PlayersData& data) {
  Object& body = scene.CreateObject(name, std::string(profile.bodyTag));
  Class& player = body.AddComponent<Class>();
  // The wiring points into points and at the shuttle rather than holding copies, so both must stay
  // alive while the player uses them.
  SinglesPlayersWiring wiring;
  wiring.shuttleObject = shuttle;
  wiring.lastHitter = &points.lastHitter;
  BuildCourtPlayerBody(scene, body, player, data.body, slotData, data.RulesFor(className), wiring);
  body.transform.SetPosition(at);
  LinkSinglesPlayer(points, slot, body);
  return {&player, &body};
}

}  // namespace

OnlineCourtPlayer MakeOnlineCourtPlayer(Scene& scene, int slot, const glm::vec3& at, Points& points, Object* shuttle,
                                        const PlayersData& data) {
  // Slot 1 gets PlayerMovement; any other value, not just 2, is built and linked as slot 2.
  if (slot == 1)
    return Make<PlayerMovement>(scene, kOnlinePlayer1Template, kPlayerMovementProfile, 1, data.playerMovement, "PlayerMovement", at, points,
                                shuttle, data);
  return Make<BotMovement>(scene, kOnlinePlayer2Template, kBotMovementProfile, 2, data.botMovement, "BotMovement", at, points, shuttle,
                           data);
}

}  // namespace rp
