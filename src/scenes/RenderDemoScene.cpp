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
#include "scenes/CourtHall.h"

namespace rp {
namespace {

constexpr glm::vec3 kRedShirt{0.86f, 0.13f, 0.12f};
constexpr glm::vec3 kBlueShirt{0.13f, 0.32f, 0.88f};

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
  view.clearColour = CourtHallColours::kHallWall * 0.6f;

  DemoRally& rally = scene.CreateObject("Rally").AddComponent<DemoRally>();
  rally.shuttle = &shuttle.transform;
  rally.players = {&red.transform, &blue.transform};
  rally.animators = {redParts.animator, blueParts.animator};
}

}  // namespace rp
