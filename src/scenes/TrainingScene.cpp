/*
 * Sets up a training drill: it loads the court, player and drill data, creates the controller, the
 * player, the coach and the spot markers, and ties them together with pointers and small
 * callbacks. The controller comes before the bodies because both are wired to its lastHitter; the
 * spots, the cube template and the shuttle are handed to it afterwards. The visible and audible
 * parts and the autopilot come last, and only when the options ask for them. A second entry point
 * collects the same pieces from a scene already built, by component type and object name.
 */
#include "scenes/TrainingScene.h"

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/audio/synth/ClipLibrary.h"
#include "platform/core/DataPath.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "players/Autopilot.h"
#include "scenes/CourtPlayerLook.h"
#include "players/PlayersData.h"
#include "scenes/SinglesMatchScene.h"
#include "players/SinglesPlayersBuilder.h"
#include "presentation/MatchDecor.h"
#include "scenes/CourtKit.h"
#include "scenes/MatchSceneData.h"
#include "scenes/TrainingHud.h"
#include "training/CameraForTraining.h"
#include "training/Coach.h"
#include "training/MovePoint.h"
#include "training/PlayerMovementTrain.h"
#include "training/TrainingData.h"
#include "training/TrainingS.h"

namespace rp {
namespace {

constexpr float kCubeSize = 0.5f;  // edge (units)
constexpr glm::vec3 kCubeColour{1.0f, 0.78f, 0.12f};
constexpr glm::vec3 kClear{0.09f, 0.11f, 0.17f};

// Creates an untagged object under the parent and returns its transform, so callers hold a pointer
// to the spot rather than a copy of its coordinates.
Transform& Marker(Scene& scene, const std::string& name, const glm::vec3& at, Object& parent) {
  Object& marker = scene.CreateObject(name, "Untagged", &parent);
  marker.transform.SetPosition(at);
  return marker.transform;
}

// A spinning cube the player collects by walking into it.
Template CubeTemplate(bool looks) {
  // The flag is captured by value because the template can run long after the build, when the
  // scene options it came from may be gone.
  return [looks](Scene& scene) -> Object& {
    Object& cube = scene.CreateObject("MovePoint", "MovePoint");
    auto& box = cube.AddComponent<BoxCollider>();
    box.SetSize(glm::vec3(kCubeSize));
    // A trigger reports the overlap without pushing back, so the player walks into the cube
    // instead of being stopped by it.
    box.SetTrigger(true);
    cube.AddComponent<MovePoint>();
    if (looks) {
      auto& look = cube.AddComponent<MeshRenderer>(Mesh::Box(glm::vec3(kCubeSize)), kCubeColour, true);
      look.receivesShadow = false;
    }
    return cube;
  };
}

// The newest cube still out, for the autopilot.
const Transform* CubeOut(const Object* holder) {
  const auto& cubes = holder->children();
  // Walks back from the last child, where the newest cube sits. Cubes that are switched off or
  // already destroyed can still be in the list, so both are skipped; with none left the result is
  // null.
  for (auto it = cubes.rbegin(); it != cubes.rend(); ++it)
    if ((*it)->activeSelf() && !(*it)->destroyed()) return &(*it)->transform;
  return nullptr;
}

void AddCamera(Scene& scene, const TrainingHud& hud) {
  Object& main = scene.CreateObject(MatchDecorNames::kMainCamera, "MainCamera");
  Camera& camera = main.AddComponent<Camera>();
  camera.clearColour = kClear;
  camera.farClip = 90.0f;
  // Placed now as well, so the first frame is right before the camera starts.
  const CameraForTraining::Placement placement = CameraForTraining::CurrentPlacement();
  main.transform.SetPosition(placement.position);
  main.transform.SetEulerAngles(placement.eulerDegrees);
  auto& setup = main.AddComponent<CameraForTraining>();
  setup.mainCamTrans = &main.transform;
  setup.p1SPJoystick = hud.joystick;
}

}  // namespace

TrainingScene BuildTrainingScene(Scene& scene, const TrainingSceneOptions& options) {
  TrainingScene out;
  const MatchSceneData court = LoadMatchSceneData(DataPath("match.toml"));
  const CourtKit kit = BuildCourtKit(scene, court);
  const PlayersData players = LoadPlayersData(DataPath("players.toml"));
  const TrainingData data = LoadTrainingData(DataPath("training.toml"));
  out.shuttle = kit.shuttle;

  Object& controllerObject = scene.CreateObject("Training");
  TrainingS& training = controllerObject.AddComponent<TrainingS>();
  out.training = &training;
  SinglesPlayersWiring wiring;
  wiring.shuttleObject = kit.shuttle;
  // Both bodies get this same address, so a hit by either one lands in the one field that the
  // controller and the autopilot share.
  wiring.lastHitter = &training.lastHitter;

  // The bodies carry the landing tags: a feed on the player is "Get to the shuttle!".
  Object& playerBody = scene.CreateObject("PlayerMovementTrain", std::string(kPlayerMovementTrainProfile.bodyTag));
  PlayerMovementTrain& player = playerBody.AddComponent<PlayerMovementTrain>();
  BuildCourtPlayerBody(scene, playerBody, player, players, players.playerMovementTrain,
                       players.RulesFor(kPlayerMovementTrainProfile.className), wiring);
  player.training = &training;
  player.storedSmashPower = data.extraJumpPower;
  // Read through a callback so that a change of camera view during the drill reaches the player at
  // its next call; a value copied here would go stale.
  player.sideView = [] { return SinglePlayerCameraStatics::altCamera; };
  Object& readyRoot = scene.CreateObject("PlayerMovementTrain Ready");
  Transform& ready = Marker(scene, "Ready Spot", data.readySpot, readyRoot);
  // One marker serves as the ready target and as the base position, and the body starts on the
  // same coordinates, so the three agree from the first frame.
  player.targets[PlayerMovementTrain::kReadySpot] = &ready;
  player.basePosition = &ready;  // where the autopilot waits between feeds
  playerBody.transform.SetPosition(data.readySpot);
  out.player = &player;

  // The coach is built for every drill and only switched off for footwork, so the controller's
  // coachTrans and the returned coach pointer are set either way. A training type that is unset or
  // anything but "move" leaves the coach active.
  Object& coachBody = scene.CreateObject("Coach", std::string(kCoachProfile.bodyTag));
  Coach& coach = coachBody.AddComponent<Coach>();
  BuildCourtPlayerBody(scene, coachBody, coach, players, players.coach, players.RulesFor(kCoachProfile.className),
                       wiring);
  out.coach = &coach;
  // The footwork drill has no use for the coach.
  if (TrainingSStatics::trainingType && *TrainingSStatics::trainingType == "move") coachBody.SetActive(false);

  Object& feedRoot = scene.CreateObject("FeedPoints");
  for (int i = 0; i < TrainingS::kFeedSpots; ++i)
    training.feedPoints[static_cast<size_t>(i)] =
        &Marker(scene, "FeedPoint" + std::to_string(i), data.feedPoints[static_cast<size_t>(i)], feedRoot);
  Object& moveRoot = scene.CreateObject("MovePoints");
  // Index 8 is the base spot and gets its own name; the others carry their index, so 3 becomes
  // "MovePoint3".
  for (int i = 0; i < TrainingS::kCubeSpots; ++i)
    training.movePoints[static_cast<size_t>(i)] =
        &Marker(scene, i == 8 ? "BaseSpot" : "MovePoint" + std::to_string(i), data.movePoints[static_cast<size_t>(i)],
                moveRoot);
  Object& cubes = scene.CreateObject("ModPosition");
  out.cubes = &cubes;
  training.modPosition = &cubes.transform;
  training.pointsObject = CubeTemplate(options.looks);
  training.coachTrans = &coachBody.transform;
  training.shuttleObject = kit.shuttle;
  training.shuttleTrans = &kit.shuttle->transform;
  training.shuttleBody = kit.shuttleBody;

  if (options.looks) {
    // The casts give both entries one pointer type, without which the braced list would not
    // compile.
    for (CourtPlayerCore* p : {static_cast<CourtPlayerCore*>(&player), static_cast<CourtPlayerCore*>(&coach)})
      CourtPlayerLook::Attach(*p, players.sounds);
    auto& click = playerBody.AddComponent<AudioSource>();
    click.clip = ClipLibrary::Shared().Get("click");
    // The captured reference holds as long as the player does, because the audio source sits on
    // the same body.
    player.clickSound = [&click] { click.Play(); };
    DecorateCourt(scene);
    AddMatchMusicAndFrameCap(scene);
    // The screen is built before the camera, which takes the phone controls from it.
    const TrainingHud hud = AddTrainingHud(scene, training, player);
    AddCamera(scene, hud);
  }

  if (options.autopilot) {
    Autopilot& pilot = AttachAutopilot(scene, player, kit.shuttle, &training.lastHitter, players.body, options.autopilotSeed);
    pilot.sideView = SinglePlayerCameraStatics::altCamera;
    Object* holder = &cubes;
    // Evaluated at each call, so the pilot follows the cubes as they come and go. Null, meaning no
    // errand, when the timer is off or no cube is out.
    pilot.errand = [holder] { return TrainingSStatics::timerOn ? CubeOut(holder) : nullptr; };
    out.autopilot = &pilot;
  }
  return out;
}

// The two names must match those the objects were created with; "ModPosition" is set in the
// builder above.
TrainingScene FindTrainingScene(Scene& scene) {
  TrainingScene out;
  out.training = scene.FindComponent<TrainingS>();
  out.player = scene.FindComponent<PlayerMovementTrain>();
  out.coach = scene.FindComponent<Coach>();
  out.shuttle = scene.FindAny("Shuttle");
  out.cubes = scene.FindAny("ModPosition");
  out.autopilot = scene.FindComponent<Autopilot>();
  return out;
}

}  // namespace rp
