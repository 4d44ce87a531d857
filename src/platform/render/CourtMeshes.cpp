#include "platform/render/CourtMeshes.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace rp {
namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

// A painted strip on the floor between two x values and two z values.
void AddStrip(Mesh& mesh, float x0, float x1, float z0, float z1, float y, glm::vec3 colour) {
  mesh.AddQuad({x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0}, kUp, colour);
}

void AddLineAlongZ(Mesh& mesh, float x, float z0, float z1, glm::vec3 colour) {
  const float h = CourtLines::kWidth * 0.5f;
  AddStrip(mesh, x - h, x + h, z0 - h, z1 + h, CourtLines::kLift, colour);
}

void AddLineAlongX(Mesh& mesh, float z, float x0, float x1, glm::vec3 colour) {
  const float h = CourtLines::kWidth * 0.5f;
  AddStrip(mesh, x0 - h, x1 + h, z - h, z + h, CourtLines::kLift, colour);
}

float NetTop(float z) {
  // A shallow parabola between the posts.
  const float f = z / CourtLines::kDoublesSide;
  return CourtLines::kNetTopCentre + (CourtLines::kNetTopPosts - CourtLines::kNetTopCentre) * f * f;
}

// A quad in the x = 0 plane (facing -x); the net is drawn double-sided.
void AddNetQuad(Mesh& mesh, float z0, float y0a, float y0b, float z1, float y1a, float y1b, glm::vec3 colour) {
  mesh.AddQuad({0, y0a, z0}, {0, y0b, z0}, {0, y1b, z1}, {0, y1a, z1}, {-1, 0, 0}, colour);
}

}  // namespace

MeshPtr MakeCourtMesh(glm::vec3 floorColour, glm::vec3 lineColour) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "Court";
  const float fx = CourtLines::kBackLine + CourtLines::kMargin;
  const float fz = CourtLines::kDoublesSide + CourtLines::kMargin;
  AddStrip(*mesh, -fx, fx, -fz, fz, 0.0f, floorColour);

  const float back = CourtLines::kBackLine, wide = CourtLines::kDoublesSide;
  for (float sign : {-1.0f, 1.0f}) {
    AddLineAlongZ(*mesh, sign * CourtLines::kBackLine, -wide, wide, lineColour);
    AddLineAlongZ(*mesh, sign * CourtLines::kLongServiceDoubles, -wide, wide, lineColour);
    AddLineAlongZ(*mesh, sign * CourtLines::kShortService, -wide, wide, lineColour);
    AddLineAlongX(*mesh, sign * CourtLines::kSinglesSide, -back, back, lineColour);
    AddLineAlongX(*mesh, sign * CourtLines::kDoublesSide, -back, back, lineColour);
    // The centre line runs from each short service line to its back line.
    const float a = sign * CourtLines::kShortService, b = sign * CourtLines::kBackLine;
    AddLineAlongX(*mesh, 0.0f, std::min(a, b), std::max(a, b), lineColour);
  }
  mesh->RecomputeBounds();
  return mesh;
}

MeshPtr MakeNetMesh(glm::vec3 cordColour, glm::vec3 tapeColour) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "Net";
  const float wide = CourtLines::kDoublesSide;
  // Cords wide enough to show as a mesh on a 720-line screen from either view (about two
  // pixels from 15 units away), and a tape that reads as a white band.
  const int columns = 34;     // vertical cords
  const int rows = 7;         // horizontal cords
  const float cord = 0.045f;  // cord width (world units)
  const float tape = 0.11f;   // tape height
  auto zAt = [&](int c) { return -wide + 2.0f * wide * static_cast<float>(c) / static_cast<float>(columns); };
  // Vertical cords hang from the tape to the bottom edge.
  for (int c = 0; c <= columns; ++c) {
    const float z = zAt(c);
    const float top = NetTop(z) - tape;
    const float bottom = NetTop(z) - CourtLines::kNetDepth;
    // The end cords lie along the posts, inside the net's width.
    const float z0 = std::max(z - cord * 0.5f, -wide), z1 = std::min(z + cord * 0.5f, wide);
    AddNetQuad(*mesh, z0, bottom, top, z1, bottom, top, cordColour);
  }
  // Horizontal cords follow the sag; each row is a run of quads between vertical cords.
  for (int r = 0; r <= rows; ++r) {
    // The lowest cord's lower edge is the net's bottom edge.
    const float last = CourtLines::kNetDepth - cord * 0.5f;
    const float depth = tape + (last - tape) * static_cast<float>(r) / static_cast<float>(rows);
    for (int c = 0; c < columns; ++c) {
      const float z0 = zAt(c), z1 = zAt(c + 1);
      const float y0 = NetTop(z0) - depth, y1 = NetTop(z1) - depth;
      AddNetQuad(*mesh, z0, y0 - cord * 0.5f, y0 + cord * 0.5f, z1, y1 - cord * 0.5f, y1 + cord * 0.5f, cordColour);
    }
  }
  // The tape along the top.
  for (int c = 0; c < columns; ++c) {
    const float z0 = zAt(c), z1 = zAt(c + 1);
    AddNetQuad(*mesh, z0, NetTop(z0) - tape, NetTop(z0), z1, NetTop(z1) - tape, NetTop(z1), tapeColour);
  }
  mesh->RecomputeBounds();
  return mesh;
}

MeshPtr MakeShuttleMesh() {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "Shuttle";
  const int segments = DetailSegments(12);
  mesh->Append(*Mesh::Sphere(0.045f, segments, segments / 2 + 2));
  // The skirt: a cone widening away from the cork, turned so its apex is at the cork.
  const float length = 0.14f;
  const glm::mat4 skirt = glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, length * 0.5f + 0.01f, 0.0f)),
                                      glm::pi<float>(), glm::vec3(1, 0, 0));
  mesh->Append(*Mesh::Cone(0.075f, length, segments), skirt);
  mesh->RecomputeBounds();
  return mesh;
}

}  // namespace rp
