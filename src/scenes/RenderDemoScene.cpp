#include "scenes/RenderDemoScene.h"

#include <array>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/CourtMeshes.h"
#include "platform/render/Figure.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"

namespace rp {
namespace {

constexpr glm::vec3 kCourtGreen{0.12f, 0.46f, 0.27f};
constexpr glm::vec3 kLineWhite{0.96f, 0.96f, 0.96f};
constexpr glm::vec3 kHallFloor{0.20f, 0.24f, 0.32f};
constexpr glm::vec3 kHallWall{0.17f, 0.21f, 0.31f};
constexpr glm::vec3 kWallBand{0.26f, 0.31f, 0.42f};
constexpr glm::vec3 kBoards{0.10f, 0.13f, 0.22f};
constexpr glm::vec3 kPost{0.18f, 0.34f, 0.22f};
constexpr glm::vec3 kNetCord{0.08f, 0.08f, 0.09f};
constexpr glm::vec3 kRedShirt{0.86f, 0.13f, 0.12f};
constexpr glm::vec3 kBlueShirt{0.13f, 0.32f, 0.88f};

// Half sizes of the hall (world units).
constexpr float kHallX = 20.0f;
constexpr float kHallZ = 16.0f;
constexpr float kHallHeight = 10.0f;

// Plays a rally forever: the shuttle flies in an arc from one player's racquet to the other's,
// and each player swings as it arrives. Deterministic in time, so screenshots repeat.
class DemoRally : public Component {
 public:
  Transform* shuttle = nullptr;
  std::array<Transform*, 2> players{};
  std::array<Animator*, 2> animators{};

  void OnStart() override {
    for (Animator* a : animators) a->Play("Idle");
  }

  void OnFrame() override {
    flight_ += Time::deltaTime;
    if (flight_ >= kFlightSeconds) {
      flight_ -= kFlightSeconds;
      hitter_ = 1 - hitter_;
      ++shot_;
    }
    const int receiver = 1 - hitter_;
    // The receiver starts its swing so its contact lands as the shuttle arrives.
    if (!swung_[receiver] && flight_ >= kFlightSeconds - kSwingLead) {
      static constexpr std::array<const char*, 5> kShots = {"Overhead", "Drive", "Smash", "Lift", "Drop"};
      animators[receiver]->Play(kShots[static_cast<std::size_t>(shot_ % static_cast<int>(kShots.size()))]);
      swung_[receiver] = true;
      swung_[hitter_] = false;
    }
    const glm::vec3 from = Contact(hitter_), to = Contact(receiver);
    const float t = flight_ / kFlightSeconds;
    glm::vec3 at = glm::mix(from, to, t);
    at.y += kApex * 4.0f * t * (1.0f - t);
    const glm::vec3 velocity = (to - from) / kFlightSeconds + glm::vec3(0, kApex * 4.0f * (1.0f - 2.0f * t) / kFlightSeconds, 0);
    shuttle->SetPosition(at);
    // The cork leads: the skirt (+y of the mesh) trails the flight.
    shuttle->SetRotation(glm::quat(glm::vec3(0, 1, 0), -glm::normalize(velocity)));
  }

 private:
  static constexpr float kFlightSeconds = 1.3f;
  static constexpr float kSwingLead = 0.33f;
  static constexpr float kApex = 4.5f;  // above the straight line between contacts

  glm::vec3 Contact(int player) const {
    const Transform& t = *players[static_cast<std::size_t>(player)];
    return t.position() + t.forward() * 0.6f + t.right() * 0.5f + glm::vec3(0, 2.6f, 0);
  }

  float flight_ = 0.45f;  // the first frames already show the shuttle in the air
  int hitter_ = 0;
  int shot_ = 0;
  std::array<bool, 2> swung_{};
};

Object& Solid(Scene& scene, const char* name, const MeshPtr& mesh, glm::vec3 colour, glm::vec3 at,
              bool receivesShadow = true) {
  Object& object = scene.CreateObject(name);
  object.transform.SetLocalPosition(at);
  object.AddComponent<MeshRenderer>(mesh, colour).receivesShadow = receivesShadow;
  return object;
}

void BuildHall(Scene& scene) {
  Solid(scene, RenderDemoNames::kHallFloor, Mesh::Plane(2 * kHallX, 2 * kHallZ), kHallFloor, {0, -0.01f, 0}, false);
  const float t = 0.4f;  // wall thickness
  auto wallX = Mesh::Box({2 * kHallX, kHallHeight, t});
  auto wallZ = Mesh::Box({t, kHallHeight, 2 * kHallZ});
  Solid(scene, RenderDemoNames::kFarWall, wallX, kHallWall, {0, kHallHeight / 2, kHallZ}, false);
  Solid(scene, "NearWall", wallX, kHallWall, {0, kHallHeight / 2, -kHallZ}, false);
  Solid(scene, "LeftWall", wallZ, kHallWall, {-kHallX, kHallHeight / 2, 0}, false);
  Solid(scene, "RightWall", wallZ, kHallWall, {kHallX, kHallHeight / 2, 0}, false);
  // A lighter band along the walls at head height, and low boards around the court.
  Solid(scene, "FarBand", Mesh::Box({2 * kHallX, 0.8f, 0.05f}), kWallBand, {0, 3.2f, kHallZ - t / 2 - 0.03f}, false);
  Solid(scene, "LeftBand", Mesh::Box({0.05f, 0.8f, 2 * kHallZ}), kWallBand, {-kHallX + t / 2 + 0.03f, 3.2f, 0}, false);
  Solid(scene, "RightBand", Mesh::Box({0.05f, 0.8f, 2 * kHallZ}), kWallBand, {kHallX - t / 2 - 0.03f, 3.2f, 0}, false);
  auto board = Mesh::Box({3.4f, 0.9f, 0.12f});
  for (int i = -3; i <= 3; ++i)
    Solid(scene, "Board", board, i % 2 == 0 ? kBoards : kWallBand * 0.8f, {static_cast<float>(i) * 3.6f, 0.45f, 7.2f});
}

void BuildCourtAndNet(Scene& scene) {
  Solid(scene, RenderDemoNames::kCourt, MakeCourtMesh(kCourtGreen, kLineWhite), glm::vec3(1.0f), {0, 0, 0});
  auto post = Mesh::Cylinder(0.045f, CourtLines::kNetTopPosts, DetailSegments(10));
  auto foot = Mesh::Cylinder(0.22f, 0.08f, DetailSegments(12));
  for (float side : {-1.0f, 1.0f}) {
    const float z = side * (CourtLines::kDoublesSide + 0.05f);
    Solid(scene, "NetPost", post, kPost, {0, CourtLines::kNetTopPosts / 2, z}).GetComponent<MeshRenderer>()->castsShadow = true;
    Solid(scene, "NetPostFoot", foot, kPost, {0, 0.04f, z});
  }
  Object& net = Solid(scene, "Net", MakeNetMesh(kNetCord, kLineWhite), glm::vec3(1.0f), {0, 0, 0});
  auto& renderer = *net.GetComponent<MeshRenderer>();
  renderer.doubleSided = true;
  renderer.castsShadow = true;
}

}  // namespace

void BuildRenderDemoScene(Scene& scene) {
  BuildHall(scene);
  BuildCourtAndNet(scene);

  Object& sun = scene.CreateObject("Light");
  sun.transform.SetEulerAngles({58.0f, 25.0f, 0.0f});  // down and away from the camera
  Light& light = sun.AddComponent<Light>();
  light.intensity = 0.95f;

  Object& red = scene.CreateObject(RenderDemoNames::kRed, "Player");
  red.transform.SetPosition({-5.2f, 0, -0.8f});
  red.transform.SetEulerAngles({0, 90, 0});  // facing +x, the net
  FigureColours redColours;
  redColours.shirt = kRedShirt;
  const FigureParts redParts = Figure::Build(scene, &red, redColours);

  Object& blue = scene.CreateObject(RenderDemoNames::kBlue, "Player");
  blue.transform.SetPosition({5.2f, 0, 0.8f});
  blue.transform.SetEulerAngles({0, 270, 0});  // facing -x
  FigureColours blueColours;
  blueColours.shirt = kBlueShirt;
  const FigureParts blueParts = Figure::Build(scene, &blue, blueColours);

  Object& shuttle = scene.CreateObject(RenderDemoNames::kShuttle, "Shuttle");
  shuttle.AddComponent<MeshRenderer>(MakeShuttleMesh(), glm::vec3(1.0f), true);

  Object& camera = scene.CreateObject(RenderDemoNames::kCamera, "MainCamera");
  // From the side, a little toward Red's end so the net shows its mesh rather than its edge.
  camera.transform.SetPosition({-2.6f, 6.4f, -12.4f});
  camera.transform.SetEulerAngles({25.0f, 9.0f, 0.0f});
  Camera& view = camera.AddComponent<Camera>();
  view.fieldOfView = 54.0f;
  view.clearColour = kHallWall * 0.6f;

  DemoRally& rally = scene.CreateObject("Rally").AddComponent<DemoRally>();
  rally.shuttle = &shuttle.transform;
  rally.players = {&red.transform, &blue.transform};
  rally.animators = {redParts.animator, blueParts.animator};
}

}  // namespace rp
