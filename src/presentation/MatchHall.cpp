#include "presentation/MatchHall.h"

#include <array>
#include <string>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Application.h"
#include "platform/core/Scene.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "presentation/SpectatorJump.h"

namespace rp {
namespace {

constexpr glm::vec3 kHallFloor{0.34f, 0.25f, 0.18f};  // varnished wood
constexpr glm::vec3 kRunOff{0.10f, 0.27f, 0.30f};     // teal around the green court
constexpr glm::vec3 kWall{0.16f, 0.20f, 0.30f};
constexpr glm::vec3 kWallBandLow{0.80f, 0.34f, 0.12f};
constexpr glm::vec3 kWallBandHigh{0.22f, 0.28f, 0.42f};
constexpr glm::vec3 kRedBanner{0.78f, 0.14f, 0.12f};
constexpr glm::vec3 kBlueBanner{0.14f, 0.30f, 0.80f};
constexpr glm::vec3 kCeiling{0.12f, 0.13f, 0.17f};
constexpr glm::vec3 kLightPanel{1.0f, 0.97f, 0.88f};
constexpr glm::vec3 kStand{0.24f, 0.25f, 0.30f};
constexpr glm::vec3 kStandEdge{0.32f, 0.34f, 0.40f};
constexpr std::array<glm::vec3, 3> kBoards{glm::vec3{0.85f, 0.78f, 0.20f}, glm::vec3{0.12f, 0.16f, 0.30f},
                                          glm::vec3{0.75f, 0.22f, 0.20f}};
constexpr std::array<glm::vec3, 4> kSkin{glm::vec3{0.94f, 0.76f, 0.62f}, glm::vec3{0.78f, 0.57f, 0.42f},
                                        glm::vec3{0.56f, 0.38f, 0.26f}, glm::vec3{0.36f, 0.24f, 0.17f}};

// One stand: tiers rising away from the court.
constexpr float kTierDepth = 1.2f;   // world units, each row
constexpr float kTierRise = 0.55f;   // world units, each row higher than the one in front
constexpr float kSeatSpacing = 1.45f;  // between spectators along a row

Object& Solid(Scene& scene, Object* parent, const std::string& name, const MeshPtr& mesh, glm::vec3 colour,
              glm::vec3 at, bool unlit = false) {
  Object& object = scene.CreateObject(name, "Untagged", parent);
  object.transform.SetLocalPosition(at);
  auto& renderer = object.AddComponent<MeshRenderer>(mesh, colour);
  // Shadows never reach the hall; skipping the lookup keeps the big surfaces cheap to draw.
  renderer.receivesShadow = false;
  renderer.unlit = unlit;
  return object;
}

// Surfaces that never move and take no shadow, each painted by vertex colour and placed by
// its own matrix, drawn as one mesh: the whole hall but its crowd and light panels is one
// draw per camera.
class StaticBatch {
 public:
  explicit StaticBatch(std::string name) : mesh_(std::make_shared<Mesh>()) { mesh_->name = std::move(name); }
  void Add(const Mesh& part, const glm::mat4& placement, glm::vec3 colour) { mesh_->Append(part, placement, colour); }
  void Box(glm::vec3 size, glm::vec3 at, glm::vec3 colour, const glm::mat4& frame = glm::mat4(1.0f)) {
    Add(*Mesh::Box(size), frame * glm::translate(glm::mat4(1.0f), at), colour);
  }
  Object& Finish(Scene& scene, Object& parent, bool unlit = false) {
    mesh_->RecomputeBounds();
    return Solid(scene, &parent, mesh_->name, mesh_, glm::vec3(1.0f), glm::vec3(0.0f), unlit);
  }

 private:
  MeshPtr mesh_;
};

struct CrowdMeshes {
  MeshPtr body;
  MeshPtr head;  // nullptr: the head is part of the body mesh
};

constexpr float kHeadHeight = 1.36f;  // centre, above the tier's top

// At quality 2 and up each head is its own object in a skin colour; below, the head is part of
// the body mesh and takes the shirt's tint, which halves the crowd's draws.
CrowdMeshes MakeCrowdMeshes() {
  CrowdMeshes m;
  const bool separateHeads = Application::qualityLevel >= 2;
  // Torso and shoulders in one piece, standing on the object's origin (the tier's top).
  auto body = std::make_shared<Mesh>();
  body->name = "SpectatorBody";
  body->Append(*Mesh::Capsule(0.27f, 1.15f, DetailSegments(6), 1), glm::translate(glm::mat4(1.0f), {0, 0.58f, 0}));
  auto head = Mesh::Sphere(0.19f, DetailSegments(6), 4);
  if (separateHeads)
    m.head = head;
  else
    body->Append(*head, glm::translate(glm::mat4(1.0f), {0, kHeadHeight, 0}), glm::vec3(1.0f, 0.92f, 0.85f));
  body->RecomputeBounds();
  m.body = body;
  return m;
}

// A spectator standing at `at` (local to the stand), facing `facingDegrees` about y.
void Spectator(Scene& scene, Object& stand, const CrowdMeshes& meshes, glm::vec3 at, float facingDegrees,
               std::size_t index) {
  Object& body = scene.CreateObject("Spectator" + std::to_string(index), "Untagged", &stand);
  body.transform.SetLocalPosition(at);
  body.transform.SetLocalEulerAngles({0.0f, facingDegrees, 0.0f});
  auto& shirt = body.AddComponent<MeshRenderer>(meshes.body);
  shirt.receivesShadow = false;
  body.AddComponent<SpectatorJump>();
  if (!meshes.head) return;
  Object& head = scene.CreateObject("Head", "Untagged", &body);
  head.transform.SetLocalPosition({0.0f, kHeadHeight, 0.0f});
  head.AddComponent<MeshRenderer>(meshes.head, kSkin[index % kSkin.size()]).receivesShadow = false;
}

// A stand along the x axis, its front row at local z = 0 and rising toward +z; the stand's
// object is turned so +z points away from the court. Spectators face the court (-z). The
// tiers and the back wall go into the hall's static batch, placed by the stand's own matrix.
std::size_t Stand(Scene& scene, Object& hall, StaticBatch& batch, const std::string& name, const CrowdMeshes& meshes,
                  glm::vec3 at, float yawDegrees, float length, int tiers, int perRow, std::size_t firstIndex) {
  Object& stand = scene.CreateObject(name, "Untagged", &hall);
  stand.transform.SetLocalPosition(at);
  stand.transform.SetLocalEulerAngles({0.0f, yawDegrees, 0.0f});
  const glm::mat4 frame = stand.transform.localToWorld();
  std::size_t count = 0;
  for (int tier = 0; tier < tiers; ++tier) {
    const float top = kTierRise * static_cast<float>(tier + 1);
    const float z = kTierDepth * (static_cast<float>(tier) + 0.5f);
    batch.Box({length, top, kTierDepth}, {0.0f, top * 0.5f, z}, tier % 2 == 0 ? kStand : kStandEdge, frame);
    // Stagger the rows so heads do not hide each other from the court.
    const float stagger = tier % 2 == 0 ? -0.25f : 0.25f;
    const float span = kSeatSpacing * static_cast<float>(perRow - 1);
    for (int seat = 0; seat < perRow; ++seat) {
      const float x = -span * 0.5f + kSeatSpacing * (static_cast<float>(seat) + stagger);
      Spectator(scene, stand, meshes, {x, top, z}, 180.0f, firstIndex + count);
      ++count;
    }
  }
  // A wall behind the top row, so the stand reads as a block from the far side of the hall.
  const float backHeight = kTierRise * static_cast<float>(tiers) + 1.6f;
  batch.Box({length, backHeight, 0.3f}, {0.0f, backHeight * 0.5f, kTierDepth * static_cast<float>(tiers) + 0.15f},
            kStandEdge, frame);
  return count;
}

void WallsAndCeiling(Scene& scene, Object& hall, StaticBatch& walls) {
  using S = MatchHallSize;
  const float t = 0.4f;
  walls.Box({2 * S::kHalfX, S::kHeight, t}, {0, S::kHeight / 2, S::kHalfZ}, kWall);
  walls.Box({2 * S::kHalfX, S::kHeight, t}, {0, S::kHeight / 2, -S::kHalfZ}, kWall);
  walls.Box({t, S::kHeight, 2 * S::kHalfZ}, {-S::kHalfX, S::kHeight / 2, 0}, kWall);
  walls.Box({t, S::kHeight, 2 * S::kHalfZ}, {S::kHalfX, S::kHeight / 2, 0}, kWall);
  // Two bands round the hall: a warm one above the stands and a cool one higher up.
  const float inset = t / 2 + 0.03f;
  for (auto [y, h, colour] : {std::tuple{5.6f, 0.7f, kWallBandLow}, std::tuple{9.0f, 1.4f, kWallBandHigh}}) {
    walls.Box({2 * S::kHalfX, h, 0.05f}, {0, y, S::kHalfZ - inset}, colour);
    walls.Box({2 * S::kHalfX, h, 0.05f}, {0, y, -S::kHalfZ + inset}, colour);
    walls.Box({0.05f, h, 2 * S::kHalfZ}, {-S::kHalfX + inset, y, 0}, colour);
    walls.Box({0.05f, h, 2 * S::kHalfZ}, {S::kHalfX - inset, y, 0}, colour);
  }
  // A banner in each side's colour high on its end wall: each baseline view faces the other
  // side's colour, so a person always knows which end is theirs.
  walls.Box({0.06f, 2.2f, 12.0f}, {-S::kHalfX + inset, 7.0f, 0}, kRedBanner);
  walls.Box({0.06f, 2.2f, 12.0f}, {S::kHalfX - inset, 7.0f, 0}, kBlueBanner);
  // The ceiling faces down; rows of light panels run along the court.
  walls.Add(*Mesh::Plane(2 * S::kHalfX, 2 * S::kHalfZ),
            glm::rotate(glm::translate(glm::mat4(1.0f), {0, S::kHeight, 0}), glm::radians(180.0f), {1, 0, 0}), kCeiling);
  // Only their faces toward the floor: nothing ever sees them from above.
  auto panels = std::make_shared<Mesh>();
  panels->name = "LightPanels";
  for (float x : {-15.0f, -5.0f, 5.0f, 15.0f})
    for (float z : {-9.0f, -3.0f, 3.0f, 9.0f}) {
      const float y = S::kHeight - 0.05f, hx = 2.5f, hz = 0.55f;
      panels->AddQuad({x - hx, y, z + hz}, {x - hx, y, z - hz}, {x + hx, y, z - hz}, {x + hx, y, z + hz}, {0, -1, 0},
                      kLightPanel);
    }
  panels->RecomputeBounds();
  Solid(scene, &hall, "LightPanels", panels, glm::vec3(1.0f), glm::vec3(0.0f), /*unlit=*/true);
}

void FloorsAndBoards(StaticBatch& boards) {
  using S = MatchHallSize;
  boards.Add(*Mesh::Plane(2 * S::kHalfX, 2 * S::kHalfZ), glm::translate(glm::mat4(1.0f), {0, -0.012f, 0}), kHallFloor);
  boards.Add(*Mesh::Plane(2 * S::kRunOffX, 2 * S::kRunOffZ), glm::translate(glm::mat4(1.0f), {0, -0.006f, 0}), kRunOff);
  // Low boards along both sides of the run-off, in alternating colours.
  for (float side : {-1.0f, 1.0f})
    for (int i = -3; i <= 3; ++i)
      boards.Box({3.8f, 0.8f, 0.12f}, {static_cast<float>(i) * 3.9f, 0.4f, side * (S::kRunOffZ + 0.3f)},
                 kBoards[static_cast<std::size_t>(i + 3) % kBoards.size()]);
}

}  // namespace

MatchHallParts BuildMatchHall(Scene& scene) {
  using S = MatchHallSize;
  MatchHallParts parts;
  Object& hall = scene.CreateObject("Hall");
  parts.root = &hall;
  StaticBatch surfaces("HallSurfaces");
  FloorsAndBoards(surfaces);
  WallsAndCeiling(scene, hall, surfaces);

  const CrowdMeshes meshes = MakeCrowdMeshes();
  std::size_t n = 0;
  // Along both sides (their backs to the side walls) and behind both ends (behind the
  // baseline cameras at x = ±15, seen by the camera at the other end).
  n += Stand(scene, hall, surfaces, "FarStand", meshes, {0, 0, S::kRunOffZ + 1.4f}, 0.0f, 26.0f, 3, 10, n);
  n += Stand(scene, hall, surfaces, "NearStand", meshes, {0, 0, -(S::kRunOffZ + 1.4f)}, 180.0f, 26.0f, 3, 10, n);
  n += Stand(scene, hall, surfaces, "BlueEndStand", meshes, {17.5f, 0, 0}, 90.0f, 20.0f, 2, 6, n);
  n += Stand(scene, hall, surfaces, "RedEndStand", meshes, {-17.5f, 0, 0}, 270.0f, 20.0f, 2, 6, n);
  surfaces.Finish(scene, hall);
  parts.spectators = n;
  return parts;
}

}  // namespace rp
