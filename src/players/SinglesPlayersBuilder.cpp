/*
 * Turns player scene data into live objects in three nested steps. BuildSinglesPlayers makes a
 * tagged body and its player component for each side, BuildCourtPlayerBody places the body and
 * adds markers and a home spot, and BuildCourtPlayerFrame fits the controller, shots, zones and
 * stats. The player component must exist before the other two steps run, because they read its
 * profile for tags and mirror and fill its fields. The player keeps plain pointers to scene
 * objects, so those objects have to outlive it.
 */
#include "players/SinglesPlayersBuilder.h"

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "players/BotMovement.h"
#include "players/PlayerMovement.h"
#include "players/ShotManager.h"

namespace rp {
namespace {

// The zone is a child of the body and placed in local space, so it follows the player. Only the x
// offset is mirrored: an offset of 0.5 becomes -0.5 when mirror is -1, while the size needs no
// change because a box is symmetric about its centre.
void AddZone(Scene& scene, Object& body, const std::string& tag, const ZoneBox& zone, float mirror) {
  Object& z = scene.CreateObject(tag, tag, &body);
  z.transform.SetLocalPosition({mirror * zone.offset.x, zone.offset.y, zone.offset.z});
  auto& box = z.AddComponent<BoxCollider>();
  box.SetSize(zone.size);
  box.SetTrigger(true);
}

}  // namespace

void BuildCourtPlayerFrame(Scene& scene, Object& body, CourtPlayerCore& player, const PlayersData& data,
                           const PlayerSlotData& slot, const CourtPlayerRules& rules,
                           const SinglesPlayersWiring& wiring) {
  const CourtPlayerProfile& profile = player.profile();
  const BodyData& bodyData = data.body;
  auto& controller = body.AddComponent<CharacterController>();
  controller.height = bodyData.height;
  controller.radius = bodyData.radius;
  controller.center = glm::vec3(0.0f, bodyData.height * 0.5f, 0.0f);  // the origin is at the feet
  body.AddComponent<ShotManager>().shots = slot.shots;

  AddZone(scene, body, std::string(profile.overheadTag), bodyData.overhead, profile.mirror);
  AddZone(scene, body, std::string(profile.driveTag), bodyData.drive, profile.mirror);
  AddZone(scene, body, std::string(profile.liftTag), bodyData.lift, profile.mirror);

  player.SetRules(rules);
  player.SetStats(data.stats);
  player.jumpSpeed = bodyData.jumpSpeed;
  player.gravity = bodyData.gravity;
  player.swingSpeed = slot.swingSpeed;
  // A null wiring pointer leaves the player's own field as it was, so a caller can build a frame
  // first and connect it later.
  if (wiring.lastHitter) player.lastHitter = wiring.lastHitter;
  if (wiring.shuttleObject) {
    player.shuttleObject = wiring.shuttleObject;
    player.shuttle = &wiring.shuttleObject->transform;
    player.shuttleBody = wiring.shuttleObject->GetComponent<Rigidbody>();
  }
}

void BuildCourtPlayerBody(Scene& scene, Object& body, CourtPlayerCore& player, const PlayersData& data,
                          const PlayerSlotData& slot, const CourtPlayerRules& rules,
                          const SinglesPlayersWiring& wiring) {
  const CourtPlayerProfile& profile = player.profile();
  body.transform.SetPosition(slot.basePosition);
  BuildCourtPlayerFrame(scene, body, player, data, slot, rules, wiring);

  // Markers hang from their own object, not the body, so they stay put while the player runs.
  // Their positions are used exactly as the data gives them, without the mirroring AddZone
  // applies.
  Object& markers = scene.CreateObject(std::string(profile.className) + " Targets");
  for (size_t i = 0; i < kTargetNames.size(); ++i) {
    Object& m = scene.CreateObject(std::string(kTargetNames[i]), "Untagged", &markers);
    m.transform.SetPosition(slot.targets[i]);
    // Index i is the target index, so the order of kTargetNames and slot.targets must agree.
    player.targets[i] = &m.transform;
  }
  Object& home = scene.CreateObject(std::string(profile.className) + " Base");
  home.transform.SetPosition(slot.basePosition);
  player.basePosition = &home.transform;
}

SinglesPlayers BuildSinglesPlayers(Scene& scene, const PlayersData& data, const SinglesPlayersWiring& wiring) {
  SinglesPlayers out;
  // The body carries the landing tag the shuttle reads: touching it scores for the other side.
  Object& red = scene.CreateObject("PlayerMovement", std::string(kPlayerMovementProfile.bodyTag));
  out.slot1 = &red.AddComponent<PlayerMovement>();
  BuildCourtPlayerBody(scene, red, *out.slot1, data, data.playerMovement, data.RulesFor("PlayerMovement"),
                       wiring);
  out.slot1Body = &red;

  Object& blue = scene.CreateObject("BotMovement", std::string(kBotMovementProfile.bodyTag));
  out.slot2 = &blue.AddComponent<BotMovement>();
  BuildCourtPlayerBody(scene, blue, *out.slot2, data, data.botMovement, data.RulesFor("BotMovement"), wiring);
  out.slot2Body = &blue;
  return out;
}

}  // namespace rp
