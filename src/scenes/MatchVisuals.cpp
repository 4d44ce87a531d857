#include "scenes/MatchVisuals.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/CourtMeshes.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/CourtHall.h"

namespace rp {
namespace {

constexpr std::array<glm::vec3, 4> kSlotShirts = {{{0.86f, 0.13f, 0.12f},
                                                  {0.13f, 0.32f, 0.88f},
                                                  {0.93f, 0.78f, 0.16f},
                                                  {0.16f, 0.70f, 0.30f}}};
constexpr float kGlowInner = 0.16f, kGlowOuter = 0.24f;  // ring radii around the shuttle (world units)
constexpr float kShadowRadius = 0.12f;                    // the shuttle's ground marker
constexpr float kMarkerLift = 0.014f;                     // above the court lines

// Turns the shuttle's model so the cork leads along the flight. The physics body keeps its own
// (frozen) rotation: only this child turns.
class FaceFlight : public Component {
 public:
  Rigidbody* body = nullptr;
  void OnFrame() override {
    if (!body) return;
    const glm::vec3 v = body->velocity();
    if (glm::dot(v, v) < 0.01f) return;  // at rest: keep the last heading
    transform().SetRotation(glm::quat(glm::vec3(0, 1, 0), -glm::normalize(v)));
  }
};

void AddRenderer(Object& object, const MeshPtr& mesh, glm::vec3 colour, bool unlit, bool doubleSided = false) {
  auto& renderer = object.AddComponent<MeshRenderer>(mesh, colour);
  renderer.unlit = unlit;
  renderer.doubleSided = doubleSided;
}

}  // namespace

glm::vec3 SlotShirtColour(int slot) {
  return kSlotShirts[static_cast<std::size_t>(std::clamp(slot, 1, 4) - 1)];
}

void AddMatchVisuals(Scene& scene) {
  BuildHall(scene);
  BuildCourtAndNet(scene);

  if (Object* shuttle = scene.FindAny("Shuttle")) {
    Object& model = scene.CreateObject(MatchVisualsNames::kShuttleModel, "Untagged", shuttle);
    model.AddComponent<MeshRenderer>(MakeShuttleMesh(), glm::vec3(1.0f), true);
    model.AddComponent<FaceFlight>().body = shuttle->GetComponent<Rigidbody>();
  }
  const auto ring = Mesh::Ring(kGlowInner, kGlowOuter, DetailSegments(20));
  const std::array<const char*, 4> glows = {"RedGlow", "BlueGlow", "YellowGlow", "GreenGlow"};
  for (std::size_t i = 0; i < glows.size(); ++i)
    if (Object* glow = scene.FindAny(glows[i])) AddRenderer(*glow, ring, kSlotShirts[i] * 1.15f, true, true);
  if (Object* shadow = scene.FindAny("Shadow")) {
    // The marker is put at floor height; its disc sits just above the painted lines.
    Object& disc = scene.CreateObject("ShadowDisc", "Untagged", shadow);
    disc.transform.SetLocalPosition({0, kMarkerLift, 0});
    AddRenderer(disc, Mesh::Disc(kShadowRadius, DetailSegments(16)), CourtHallColours::kCourtGreen * 0.35f, true);
  }

  Object& sun = scene.CreateObject(MatchVisualsNames::kLight);
  sun.transform.SetEulerAngles({58.0f, 25.0f, 0.0f});
  sun.AddComponent<Light>().intensity = 0.95f;

  if (!scene.FindComponent<Camera>()) {
    // The side view of the match cameras' table.
    Object& eye = scene.CreateObject(MatchVisualsNames::kCamera, "MainCamera");
    eye.transform.SetPosition({0.0f, 7.0f, -9.0f});
    eye.transform.SetEulerAngles({25.0f, 0.0f, 0.0f});
    Camera& camera = eye.AddComponent<Camera>();
    camera.fieldOfView = 90.0f;
    camera.clearColour = CourtHallColours::kHallWall * 0.6f;
  }
}

FigureParts AddCourtPlayerFigure(Scene& scene, Object& player, int slot) {
  FigureColours colours;
  colours.shirt = SlotShirtColour(slot);
  return Figure::Build(scene, &player, colours);
}

}  // namespace rp
