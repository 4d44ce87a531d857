#include "scenes/MenuBackground.h"

#include "court/ResetShuttle.h"
#include "platform/core/DataPath.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "players/BackgroundBot.h"
#include "scenes/CourtPlayerLook.h"
#include "players/PlayersData.h"
#include "players/SinglesPlayersBuilder.h"
#include "presentation/CameraRotation.h"
#include "presentation/MatchDecor.h"
#include "scenes/CourtKit.h"
#include "scenes/MatchSceneData.h"

namespace rp {
namespace {

// The relaunched shuttle hangs this far above BackgroundBot1 (units); the first one too.
constexpr glm::vec3 kAboveBot1{0.0f, 3.0f, 0.0f};

// The orbit: the camera keeps looking at a point just above the net's middle and starts on
// the side of the court, high enough to see over the net into both halves, near enough that
// the players in their back courts show beside the menu's panel and inside the stands (units).
// Its sideways step of one unit per second takes it round in about a minute.
constexpr glm::vec3 kCameraTarget{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kCameraStart{0.0f, 8.0f, -11.5f};
constexpr float kFieldOfView = 45.0f;  // vertical, degrees
constexpr glm::vec3 kClear{0.09f, 0.11f, 0.17f};

// One background player on its body, with its home, shots and aim points and its class's rules.
template <class Bot>
Bot& AddBot(Scene& scene, const CourtPlayerProfile& profile, const PlayersData& data, const PlayerSlotData& slot,
            Object& shuttle, bool looks) {
  Object& body = scene.CreateObject(std::string(profile.className), std::string(profile.bodyTag));
  Bot& bot = body.template AddComponent<Bot>();
  SinglesPlayersWiring wiring;
  wiring.shuttleObject = &shuttle;
  wiring.lastHitter = &BackgroundBot1Statics::lastHitter;
  BuildCourtPlayerBody(scene, body, bot, data, slot, data.RulesFor(profile.className), wiring);
  if (looks) CourtPlayerLook::Attach(bot, data.sounds);
  return bot;
}

}  // namespace

MenuBackground BuildMenuBackground(Scene& scene, bool looks) {
  const std::size_t before = scene.objects().size();
  const MatchSceneData court = LoadMatchSceneData(DataPath("match.toml"));
  const PlayersData data = LoadPlayersData(DataPath("players.toml"));

  MenuBackground out;
  const CourtKit kit = BuildCourtKit(scene, court);
  // The rally starts at once: the shuttle hangs above BackgroundBot1, who plays first.
  kit.shuttle->transform.SetPosition(data.backgroundBot1.basePosition + kAboveBot1);
  kit.shuttle->SetActive(true);
  // No referee picks a court size here; every landing relaunches the shuttle anyway.
  kit.doublesBounds->SetActive(false);
  out.shuttle = kit.shuttle;

  out.bot1 = &AddBot<BackgroundBot1>(scene, kBackgroundBot1Profile, data, data.backgroundBot1, *kit.shuttle, looks);
  out.bot2 = &AddBot<BackgroundBot2>(scene, kBackgroundBot2Profile, data, data.backgroundBot2, *kit.shuttle, looks);

  out.relaunch = &scene.CreateObject("ResetShuttle").AddComponent<ResetShuttle>();
  out.relaunch->shuttle = &kit.shuttle->transform;
  out.relaunch->bot1 = &out.bot1->transform();
  out.relaunch->shuttleObject = kit.shuttle;

  if (looks) DecorateCourt(scene);

  Object& target = scene.CreateObject(MenuBackgroundNames::kCameraTarget);
  target.transform.SetPosition(kCameraTarget);
  Object& camera = scene.CreateObject(MenuBackgroundNames::kCamera, "MainCamera");
  camera.transform.SetPosition(kCameraStart);
  camera.transform.LookAt(kCameraTarget);
  Camera& view = camera.AddComponent<Camera>();
  view.fieldOfView = kFieldOfView;
  view.clearColour = kClear;
  view.farClip = 90.0f;
  camera.AddComponent<CameraRotation>().target = &target.transform;
  out.camera = &camera;

  // Hung under one object so the background option hides and shows all of it at once.
  Object& root = scene.CreateObject(MenuBackgroundNames::kBackScene);
  for (std::size_t i = before; i < scene.objects().size(); ++i) {
    Object* o = scene.objects()[i].get();
    if (o != &root && o->parent() == nullptr) o->SetParent(&root, true);
  }
  out.root = &root;
  return out;
}

}  // namespace rp
