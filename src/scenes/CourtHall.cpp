/*
 * Builds the static surroundings of a court from boxes, spheres, cylinders and planes. The hall's
 * parts are appended, each with its own colour and position, to one mesh that becomes a single
 * object, while the floor, court, posts and net stay separate objects because their shadow
 * settings differ or they need their own renderer flags. Both builders create their objects
 * through Solid, which guarantees a MeshRenderer on what it returns.
 */
#include "scenes/CourtHall.h"

#include <array>
#include <cstdint>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Scene.h"
#include "platform/render/CourtMeshes.h"
#include "platform/render/MeshRenderer.h"

namespace rp {
namespace {

constexpr glm::vec3 kWallBand{0.26f, 0.31f, 0.42f};
constexpr glm::vec3 kBoards{0.10f, 0.13f, 0.22f};
constexpr glm::vec3 kBoardsLight{0.22f, 0.27f, 0.38f};
constexpr glm::vec3 kStands{0.23f, 0.25f, 0.30f};
constexpr glm::vec3 kPost{0.18f, 0.34f, 0.22f};
constexpr glm::vec3 kNetCord{0.08f, 0.08f, 0.09f};
constexpr glm::vec3 kChair{0.55f, 0.57f, 0.62f};

// Spectators' clothes; picked by a fixed sequence so every run shows the same crowd.
constexpr std::array<glm::vec3, 8> kCrowd = {{{0.75f, 0.2f, 0.2f},
                                             {0.2f, 0.35f, 0.7f},
                                             {0.85f, 0.75f, 0.3f},
                                             {0.3f, 0.6f, 0.35f},
                                             {0.9f, 0.9f, 0.9f},
                                             {0.15f, 0.15f, 0.18f},
                                             {0.6f, 0.35f, 0.6f},
                                             {0.9f, 0.5f, 0.2f}}};
constexpr glm::vec3 kSkin{0.85f, 0.66f, 0.52f};

glm::mat4 At(glm::vec3 p) { return glm::translate(glm::mat4(1.0f), p); }

// The returned object always carries a MeshRenderer, so callers may fetch and dereference it
// without a null check. Shadow casting is left at the renderer's default; callers that need it set
// it afterwards.
Object& Solid(Scene& scene, const char* name, const MeshPtr& mesh, glm::vec3 colour, glm::vec3 at,
              bool receivesShadow) {
  Object& object = scene.CreateObject(name);
  object.transform.SetLocalPosition(at);
  object.AddComponent<MeshRenderer>(mesh, colour).receivesShadow = receivesShadow;
  return object;
}

// Three tiers of benches along one long side, seated with a crowd. Centred on x, front edge at
// z = front, rising away from the court (toward +z when away is +1).
void AddStand(Mesh& hall, float front, float away, float length) {
  constexpr int kTiers = 3;
  constexpr float kDepth = 1.1f, kRise = 0.75f;
  const auto body = Mesh::Box({0.42f, 0.62f, 0.3f});
  const int round = DetailSegments(6);
  const auto head = Mesh::Sphere(0.14f, round, round / 2 + 1);
  std::uint32_t pick = 12345u;
  for (int tier = 0; tier < kTiers; ++tier) {
    // Each tier is a solid block from the floor up to its bench, so tops lie at 0.75, 1.5 and
    // 2.25. With front = 12.4 and away = 1 the centres are z = 12.95, 14.05 and 15.15, and the
    // last block ends at 15.7, just short of the wall's inner face at 15.8.
    const float top = kRise * static_cast<float>(tier + 1);
    const float z = front + away * (kDepth * (static_cast<float>(tier) + 0.5f));
    hall.Append(*Mesh::Box({length, top, kDepth}), At({0, top / 2, z}), kStands * (1.0f - 0.06f * static_cast<float>(tier)));
    for (float x = -length / 2 + 0.5f; x < length / 2 - 0.3f; x += 0.78f) {
      // Unsigned arithmetic wraps by definition, so the sequence is the same on every platform. It
      // advances before the empty-seat test, so a skipped seat uses up a step too.
      pick = pick * 1664525u + 1013904223u;  // a fixed crowd, not the game's random stream
      // The top four bits give 0 to 15, and 0, 1 and 2 leave the seat empty: 3 values in 16.
      if ((pick >> 28) < 3) continue;        // empty seats
      const glm::vec3 shirt = kCrowd[(pick >> 16) % kCrowd.size()];
      // Gives -0.1 to 0.1. Seats are 0.78 apart and bodies 0.42 wide, so even two neighbours
      // leaning together keep a gap of about 0.16.
      const float sway = static_cast<float>((pick >> 8) % 21) / 100.0f - 0.1f;
      // 0.31 is half the body's height, which sets it on the bench; the head's centre at 0.78
      // leaves its underside just above the body.
      hall.Append(*body, At({x + sway, top + 0.31f, z}), shirt);
      hall.Append(*head, At({x + sway, top + 0.78f, z}), kSkin);
    }
  }
}

// The steps are on the smaller-z side and the backrest on the larger, so the chair faces the court
// only when z is positive. The loop places steps at 0.5, 1.0 and 1.5, stopping below the seat at
// 2.0.
void AddUmpireChair(Mesh& hall, float z) {
  for (float dx : {-0.35f, 0.35f})
    for (float dz : {-0.3f, 0.3f}) hall.Append(*Mesh::Box({0.08f, 2.0f, 0.08f}), At({dx, 1.0f, z + dz}), kChair);
  hall.Append(*Mesh::Box({0.9f, 0.1f, 0.8f}), At({0, 2.0f, z}), kChair);
  hall.Append(*Mesh::Box({0.9f, 0.7f, 0.08f}), At({0, 2.4f, z + 0.36f}), kChair);
  for (float step = 0.5f; step < 2.0f; step += 0.5f)
    hall.Append(*Mesh::Box({0.7f, 0.05f, 0.25f}), At({0, step, z - 0.45f}), kChair);
}

}  // namespace

void BuildHall(Scene& scene) {
  const float hx = CourtHallSize::kHalfX, hz = CourtHallSize::kHalfZ, height = CourtHallSize::kHeight;
  // Lowered by 0.01 so that it does not share a height with the court placed at y = 0, where two
  // coplanar surfaces would flicker.
  Solid(scene, CourtHallNames::kHallFloor, Mesh::Plane(2 * hx, 2 * hz), CourtHallColours::kHallFloor, {0, -0.01f, 0},
        false);

  // Near things first: inside one draw the depth test then spares the walls' hidden pixels.
  auto hall = std::make_shared<Mesh>();
  hall->name = "Hall";
  AddUmpireChair(*hall, CourtLines::kDoublesSide + 1.2f);
  auto board = Mesh::Box({3.4f, 0.9f, 0.12f});
  // Boards 3.4 wide every 3.6 leave gaps of 0.2. Negative odd i gives a remainder of -1, not 1, so
  // the test compares with 0 to keep the colours alternating.
  for (int i = -3; i <= 3; ++i)
    hall->Append(*board, At({static_cast<float>(i) * 3.6f, 0.45f, 7.2f}), i % 2 == 0 ? kBoards : kBoardsLight);
  for (int i = -1; i <= 1; i += 2)
    for (int j = -1; j <= 1; ++j)
      hall->Append(*Mesh::Box({0.12f, 0.9f, 3.4f}), At({static_cast<float>(i) * 12.6f, 0.45f, static_cast<float>(j) * 3.6f}),
                   j == 0 ? kBoards : kBoardsLight);
  AddStand(*hall, hz - 3.6f, 1.0f, 2 * hx - 2.0f);
  const float t = 0.4f;  // wall thickness
  // The walls are centred on the hall's half sizes, so their inner faces lie t / 2 further in,
  // here at 15.8. The band spans 15.745 to 15.795, clear of that face by 0.005; changing t moves
  // both together.
  hall->Append(*Mesh::Box({2 * hx, 0.8f, 0.05f}), At({0, 3.6f, hz - t / 2 - 0.03f}), kWallBand);
  hall->Append(*Mesh::Box({0.05f, 0.8f, 2 * hz}), At({-hx + t / 2 + 0.03f, 3.6f, 0}), kWallBand);
  hall->Append(*Mesh::Box({0.05f, 0.8f, 2 * hz}), At({hx - t / 2 - 0.03f, 3.6f, 0}), kWallBand);
  hall->Append(*Mesh::Box({2 * hx, height, t}), At({0, height / 2, hz}), CourtHallColours::kHallWall);
  hall->Append(*Mesh::Box({2 * hx, height, t}), At({0, height / 2, -hz}), CourtHallColours::kHallWall);
  hall->Append(*Mesh::Box({t, height, 2 * hz}), At({-hx, height / 2, 0}), CourtHallColours::kHallWall);
  hall->Append(*Mesh::Box({t, height, 2 * hz}), At({hx, height / 2, 0}), CourtHallColours::kHallWall);
  // White, because the parts already carry their own colours in the mesh.
  Solid(scene, CourtHallNames::kHall, hall, glm::vec3(1.0f), {0, 0, 0}, false);
}

void BuildCourtAndNet(Scene& scene) {
  Solid(scene, CourtHallNames::kCourt, MakeCourtMesh(CourtHallColours::kCourtGreen, CourtHallColours::kLineWhite),
        glm::vec3(1.0f), {0, 0, 0}, true);
  auto post = Mesh::Cylinder(0.045f, CourtLines::kNetTopPosts, DetailSegments(10));
  auto foot = Mesh::Cylinder(0.22f, 0.08f, DetailSegments(12));
  for (float side : {-1.0f, 1.0f}) {
    const float z = side * (CourtLines::kDoublesSide + 0.05f);
    // The cylinder is centred on its origin, so it is raised by half its height to stand on the
    // ground. Both sides share one mesh.
    Solid(scene, "NetPost", post, kPost, {0, CourtLines::kNetTopPosts / 2, z}, true)
        .GetComponent<MeshRenderer>()
        ->castsShadow = true;
    Solid(scene, "NetPostFoot", foot, kPost, {0, 0.04f, z}, true);
  }
  Object& net = Solid(scene, CourtHallNames::kNet, MakeNetMesh(kNetCord, CourtHallColours::kLineWhite), glm::vec3(1.0f),
                      {0, 0, 0}, true);
  auto& renderer = *net.GetComponent<MeshRenderer>();
  // The net is a thin surface seen from both halves; with back faces culled it would vanish from
  // one of them.
  renderer.doubleSided = true;
  renderer.castsShadow = true;
}

}  // namespace rp
