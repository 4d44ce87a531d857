#include "presentation/MatchDecor.h"

#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/audio/AudioSource.h"
#include "platform/audio/synth/ClipLibrary.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/CourtMeshes.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Window.h"
#include "presentation/CameraLayout.h"
#include "presentation/FrameLimiter.h"
#include "presentation/MatchHall.h"
#include "presentation/MusicSwitch.h"
#include "presentation/ShuttleModelTurn.h"
#include "presentation/ShuttleTrail.h"
#include "presentation/SinglePlayerCamera.h"
#include "setup/MatchConfig.h"
#include "setup/Register.h"

namespace rp {
namespace {

constexpr glm::vec3 kCourtGreen{0.13f, 0.47f, 0.29f};
constexpr glm::vec3 kLineWhite{0.96f, 0.96f, 0.96f};
constexpr glm::vec3 kNetCord{0.16f, 0.17f, 0.20f};
constexpr glm::vec3 kPost{0.17f, 0.33f, 0.22f};
constexpr glm::vec3 kShadow{0.03f, 0.05f, 0.04f};
constexpr glm::vec3 kClear{0.09f, 0.11f, 0.17f};
constexpr glm::vec3 kHallAmbient{0.40f, 0.41f, 0.46f};
constexpr float kMusicVolume = 0.55f;
// The shuttle's model drawn this many times its real size; the body keeps its own radius.
constexpr float kShuttleLookScale = 2.4f;
constexpr int kTrailPuffs = 6;

// Holds the hall's ambient light while the match scene is loaded and gives the previous one
// back when it goes, so the menu and training scenes keep their own.
class HallAmbience : public Component {
 public:
  glm::vec3 ambient{kHallAmbient};
  void OnEnable() override {
    saved_ = RenderSettings::ambientColour;
    RenderSettings::ambientColour = ambient;
  }
  void OnDisable() override { RenderSettings::ambientColour = saved_; }

 private:
  glm::vec3 saved_{RenderSettings::ambientColour};
};

Object* Need(Scene& scene, const char* name) {
  Object* found = scene.FindAny(name);
  if (!found) Log::Debug(std::string("match decor: no object named ") + name);
  return found;
}

// The match builder may give some pieces a look of its own; the decoration then leaves them be,
// so nothing is drawn twice.
bool HasLook(const Object& object) { return object.GetComponentInChildren<MeshRenderer>() != nullptr; }

MeshRenderer& Show(Object& object, const MeshPtr& mesh, glm::vec3 colour) {
  return object.AddComponent<MeshRenderer>(mesh, colour);
}

// Three crossed rings around the shuttle, one in each axis plane, so the marker reads as a
// glowing ball from any camera while the shuttle inside stays visible.
MeshPtr MakeGlowCage(float radius, float width, int segments) {
  Mesh ring;
  const float inner = radius - width * 0.5f, outer = radius + width * 0.5f;
  for (int i = 0; i < segments; ++i) {
    const float a0 = 6.2831853f * static_cast<float>(i) / static_cast<float>(segments);
    const float a1 = 6.2831853f * static_cast<float>(i + 1) / static_cast<float>(segments);
    const glm::vec3 d0{std::cos(a0), 0.0f, std::sin(a0)}, d1{std::cos(a1), 0.0f, std::sin(a1)};
    ring.AddQuad(d0 * outer, d0 * inner, d1 * inner, d1 * outer, {0, 1, 0});
  }
  auto cage = std::make_shared<Mesh>();
  cage->name = "GlowCage";
  const glm::mat4 id(1.0f);
  cage->Append(ring, id);
  cage->Append(ring, glm::rotate(id, glm::radians(90.0f), {1, 0, 0}));
  cage->Append(ring, glm::rotate(id, glm::radians(90.0f), {0, 0, 1}));
  cage->RecomputeBounds();
  return cage;
}

void CourtNetAndPosts(Scene& scene) {
  if (!scene.FindAny(MatchDecorNames::kCourt)) {
    Object& court = scene.CreateObject(MatchDecorNames::kCourt);
    Show(court, MakeCourtMesh(kCourtGreen, kLineWhite), glm::vec3(1.0f));
  }
  if (!scene.FindAny(MatchDecorNames::kNet)) {
    Object& net = scene.CreateObject(MatchDecorNames::kNet);
    auto& netLook = Show(net, MakeNetMesh(kNetCord, kLineWhite), glm::vec3(1.0f));
    netLook.doubleSided = true;
    netLook.castsShadow = true;
  }

  // The posts' colliders stand centred at half their height: the look follows them.
  auto foot = Mesh::Cylinder(0.22f, 0.08f, DetailSegments(12));
  for (const char* name : {"NetPostNear", "NetPostFar"}) {
    Object* post = Need(scene, name);
    if (!post || HasLook(*post) || scene.FindAny(std::string(name) + "Mesh")) continue;
    const float height = 2.0f * post->transform.position().y;
    Show(*post, Mesh::Cylinder(0.045f, height, DetailSegments(10)), kPost).castsShadow = true;
    Object& base = scene.CreateObject(std::string(name) + "Foot", "Untagged", post);
    base.transform.SetLocalPosition({0.0f, 0.04f - height * 0.5f, 0.0f});
    Show(base, foot, kPost);
  }
}

// The trail's puffs: small unlit balls that follow the shuttle's last positions.
void ShuttleTrailPuffs(Scene& scene, Object& shuttle) {
  Object& holder = scene.CreateObject(MatchDecorNames::kShuttleTrail);
  auto& trail = holder.AddComponent<ShuttleTrail>();
  trail.shuttle = &shuttle;
  trail.body = shuttle.GetComponent<Rigidbody>();
  trail.headScale = kShuttleLookScale;
  const auto puff = Mesh::Sphere(0.06f, DetailSegments(8), DetailSegments(8) / 2 + 2);
  for (int i = 0; i < kTrailPuffs; ++i) {
    Object& o = scene.CreateObject("ShuttleTrailPuff" + std::to_string(i), "Untagged", &holder);
    auto& look = Show(o, puff, glm::vec3(1.0f));
    look.unlit = true;
    look.receivesShadow = false;
    o.SetActive(false);
    trail.puffs.push_back(&look);
  }
}

void ShuttleMarkersAndShadow(Scene& scene) {
  if (Object* shuttle = Need(scene, "Shuttle"); shuttle && !HasLook(*shuttle)) {
    Object& model = scene.CreateObject("ShuttleModel", "Untagged", shuttle);
    // Larger than life, so it reads at the far baseline (about 15 pixels instead of 6 at 720p).
    model.transform.SetLocalScale(glm::vec3(kShuttleLookScale));
    Show(model, MakeShuttleMesh(), glm::vec3(1.0f)).castsShadow = true;
    model.AddComponent<ShuttleModelTurn>().body = shuttle->GetComponent<Rigidbody>();
    ShuttleTrailPuffs(scene, *shuttle);
  }
  // Red and blue inside, yellow and green (the partners) a size larger, so two markers on
  // one shuttle both show.
  struct Glow {
    const char* name;
    glm::vec3 colour;
    float radius;
  };
  const int segments = DetailSegments(20);
  for (const Glow& g : {Glow{"RedGlow", {1.0f, 0.22f, 0.18f}, 0.30f}, Glow{"BlueGlow", {0.25f, 0.55f, 1.0f}, 0.30f},
                        Glow{"YellowGlow", {1.0f, 0.88f, 0.15f}, 0.40f},
                        Glow{"GreenGlow", {0.30f, 1.0f, 0.40f}, 0.40f}}) {
    Object* glow = Need(scene, g.name);
    if (!glow || HasLook(*glow)) continue;
    auto& look = Show(*glow, MakeGlowCage(g.radius, 0.045f, segments), g.colour);
    look.unlit = true;
    look.doubleSided = true;
    look.receivesShadow = false;
  }
  if (Object* shadow = Need(scene, "Shadow"); shadow && !HasLook(*shadow)) {
    // The keeper puts the shadow at y = 0; the disc sits just above the painted lines.
    Object& disc = scene.CreateObject("ShadowDisc", "Untagged", shadow);
    disc.transform.SetLocalPosition({0.0f, 0.012f, 0.0f});
    auto& look = Show(disc, Mesh::Disc(0.2f, DetailSegments(16)), kShadow);
    look.unlit = true;
    look.receivesShadow = false;
  }
}

void LightAndAmbience(Scene& scene) {
  Object& sun = scene.CreateObject(MatchDecorNames::kLight);
  // Steeply down from the ceiling, a little across the court, so the net and players throw
  // short shadows that both views can read.
  sun.transform.SetEulerAngles({62.0f, 28.0f, 0.0f});
  sun.AddComponent<Light>().intensity = 0.9f;
  sun.AddComponent<HallAmbience>();
}

void Cameras(Scene& scene) {
  const bool split = CurrentMatchConfig().splitScreen;
  Object& second = scene.CreateObject(MatchDecorNames::kSecondCamera, "MainCamera");
  Camera& secondCamera = second.AddComponent<Camera>();
  secondCamera.depth = 1.0f;
  secondCamera.clearColour = kClear;
  secondCamera.farClip = 90.0f;

  Object& main = scene.CreateObject(MatchDecorNames::kMainCamera, "MainCamera");
  Camera& mainCamera = main.AddComponent<Camera>();
  mainCamera.clearColour = kClear;
  mainCamera.farClip = 90.0f;
  // Two people share the screen: the left half for the first, the right for the second (the
  // side view gives them one camera instead). The camera set-up keeps these off a phone and
  // sets them itself on one.
  const CameraLayoutInputs inputs{SinglePlayerCameraStatics::altCamera, split, SinglePlayerCameraStatics::isMobile,
                                  CurrentMatchConfig().doubles};
  if (split && !SharesOneDesktopCamera(inputs)) {
    mainCamera.viewport = {kLeftHalf.x, kLeftHalf.y, kLeftHalf.width, kLeftHalf.height};
    secondCamera.viewport = {kRightHalf.x, kRightHalf.y, kRightHalf.width, kRightHalf.height};
  }
  // Placed by the table already, so the first frame is right even before the set-up runs.
  const CameraLayout layout = SinglePlayerCamera::CurrentLayout();
  main.transform.SetPosition(layout.main.position);
  main.transform.SetEulerAngles(layout.main.eulerDegrees);
  second.transform.SetPosition(layout.second.position);
  second.transform.SetEulerAngles(layout.second.eulerDegrees);

  auto& setup = main.AddComponent<SinglePlayerCamera>();
  setup.secondCam = &second;
  setup.secondCamCamera = &secondCamera;
  setup.secondCamTrans = &second.transform;
}

void MusicAndFrameCap(Scene& scene) {
  Object& music = scene.CreateObject(MatchDecorNames::kMusic);
  auto& source = music.AddComponent<AudioSource>();
  source.clip = ClipLibrary::Shared().Get("music_match");
  source.loop = true;
  source.volume = kMusicVolume;
  source.category = AudioCategory::Music;
  music.AddComponent<MusicOptionGame>();
  scene.CreateObject(MatchDecorNames::kFrameLimiter).AddComponent<FrameLimiter>();
}

}  // namespace

std::size_t SceneTriangleCount(const Scene& scene, bool activeOnly) {
  std::size_t triangles = 0;
  for (const auto& object : scene.objects()) {
    if (object->destroyed() || (activeOnly && !object->activeInHierarchy())) continue;
    for (MeshRenderer* renderer : object->GetComponents<MeshRenderer>())
      if (renderer->mesh) triangles += renderer->mesh->triangleCount();
  }
  return triangles;
}

std::size_t DecorateCourt(Scene& scene) {
  MatchHallParts hall;
  if (Window::Current() || MatchDecorOptions::hallWithoutWindow) hall = BuildMatchHall(scene);
  CourtNetAndPosts(scene);
  ShuttleMarkersAndShadow(scene);
  LightAndAmbience(scene);
  return hall.spectators;
}

void AddMatchMusicAndFrameCap(Scene& scene) { MusicAndFrameCap(scene); }

void DecorateMatchScene(Scene& scene) {
  const std::size_t spectators = DecorateCourt(scene);
  Cameras(scene);
  MusicAndFrameCap(scene);
  Log::Debug("match scene: " + std::to_string(SceneTriangleCount(scene, false)) + " triangles, " +
             std::to_string(spectators) + " spectators");
}

}  // namespace rp
