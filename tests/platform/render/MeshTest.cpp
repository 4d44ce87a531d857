#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Application.h"
#include "platform/render/CourtMeshes.h"
#include "platform/render/Mesh.h"

using namespace rp;

namespace {

struct Shape {
  const char* name;
  std::function<MeshPtr()> make;
  glm::vec3 size;  // expected extent of the bounds
};

// Every triangle must wind counter-clockwise seen from where its vertices' normals point;
// otherwise culling shows the inside of the shape.
void ExpectOutwardWinding(const Mesh& mesh) {
  int wrong = 0, degenerate = 0;
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const Vertex& a = mesh.vertices[mesh.indices[i]];
    const Vertex& b = mesh.vertices[mesh.indices[i + 1]];
    const Vertex& c = mesh.vertices[mesh.indices[i + 2]];
    const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::length(face) < 1e-9f) {
      ++degenerate;
      continue;
    }
    if (glm::dot(face, a.normal + b.normal + c.normal) <= 0.0f) ++wrong;
  }
  EXPECT_EQ(wrong, 0) << mesh.name;
  EXPECT_LT(degenerate, static_cast<int>(mesh.triangleCount() / 4 + 1)) << mesh.name;
}

}  // namespace

TEST(Mesh, MadeShapesWindOutwardWithUnitNormalsAndTheirSize) {
  const Shape shapes[] = {
      {"box", [] { return Mesh::Box({1, 2, 3}); }, {1, 2, 3}},
      {"sphere", [] { return Mesh::Sphere(0.5f, 16, 12); }, {1, 1, 1}},
      {"capsule", [] { return Mesh::Capsule(0.25f, 2.0f, 12, 4); }, {0.5f, 2.0f, 0.5f}},
      {"cylinder", [] { return Mesh::Cylinder(0.5f, 3.0f, 16); }, {1, 3, 1}},
      {"cone", [] { return Mesh::Cone(1.0f, 2.0f, 16); }, {2, 2, 2}},
      {"plane", [] { return Mesh::Plane(4, 2); }, {4, 0, 2}},
      {"disc", [] { return Mesh::Disc(1.0f, 16); }, {2, 0, 2}},
      {"shuttle", [] { return MakeShuttleMesh(); }, {0.15f, 0.2f, 0.15f}},
  };
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.name);
    const MeshPtr mesh = shape.make();
    ASSERT_FALSE(mesh->indices.empty());
    EXPECT_EQ(mesh->indices.size() % 3, 0u);
    for (std::uint32_t index : mesh->indices) ASSERT_LT(index, mesh->vertices.size());
    for (const Vertex& v : mesh->vertices) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-3f);
    ExpectOutwardWinding(*mesh);
    const glm::vec3 extent = mesh->boundsMax() - mesh->boundsMin();
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(extent[axis], shape.size[axis], 0.02f) << "axis " << axis;
  }
}

TEST(Mesh, AppendingUnderAMirrorKeepsTrianglesFacingOut) {
  Mesh mesh;
  mesh.name = "mirrored box";
  mesh.Append(*Mesh::Box({1, 1, 1}), glm::scale(glm::mat4(1.0f), glm::vec3(-1, 1, 1)));
  ExpectOutwardWinding(mesh);
}

TEST(Mesh, DetailGrowsWithQuality) {
  const int saved = Application::qualityLevel;
  int previous = 0;
  for (int q = 0; q <= 3; ++q) {
    Application::qualityLevel = q;
    const int segments = DetailSegments(16);
    EXPECT_GT(segments, previous);
    previous = segments;
  }
  Application::qualityLevel = 9;  // out of range: treated as the richest
  EXPECT_EQ(DetailSegments(16), previous);
  Application::qualityLevel = 2;  // the default level builds what the scene asked for
  EXPECT_EQ(DetailSegments(16), 16);
  Application::qualityLevel = saved;
}

// Each line of the court frame is painted centred on its value, across its whole length.
TEST(CourtMesh, LinesSitWhereTheCourtFrameSays) {
  const glm::vec3 green(0, 1, 0), white(1, 1, 1);
  const MeshPtr court = MakeCourtMesh(green, white);
  ExpectOutwardWinding(*court);
  auto paintedAt = [&](float x, float z) {
    // Is (x, z) inside a white quad?
    for (std::size_t q = 0; q + 3 < court->vertices.size(); q += 4) {
      if (court->vertices[q].colour != white) continue;
      glm::vec2 lo(1e9f), hi(-1e9f);
      for (std::size_t k = 0; k < 4; ++k) {
        lo = glm::min(lo, glm::vec2(court->vertices[q + k].position.x, court->vertices[q + k].position.z));
        hi = glm::max(hi, glm::vec2(court->vertices[q + k].position.x, court->vertices[q + k].position.z));
      }
      if (x >= lo.x && x <= hi.x && z >= lo.y && z <= hi.y) return true;
    }
    return false;
  };
  for (float s : {-1.0f, 1.0f}) {
    for (float across : {-4.0f, 0.0f, 3.9f}) {
      EXPECT_TRUE(paintedAt(s * CourtLines::kBackLine, across));
      EXPECT_TRUE(paintedAt(s * CourtLines::kLongServiceDoubles, across));
      EXPECT_TRUE(paintedAt(s * CourtLines::kShortService, across));
    }
    for (float along : {-8.9f, -5.0f, 0.0f, 5.0f, 8.9f}) {
      EXPECT_TRUE(paintedAt(along, s * CourtLines::kSinglesSide));
      EXPECT_TRUE(paintedAt(along, s * CourtLines::kDoublesSide));
    }
    EXPECT_TRUE(paintedAt(s * 5.0f, 0.0f));    // centre line in each service half
    EXPECT_FALSE(paintedAt(s * 1.0f, 0.0f));   // but not between the short service lines
    EXPECT_FALSE(paintedAt(s * 9.2f, 0.0f));   // nor beyond the back lines
    EXPECT_FALSE(paintedAt(s * 5.0f, 2.0f));   // open court
    EXPECT_FALSE(paintedAt(s * 5.0f, s * 3.8f));  // between singles and doubles side lines
  }
  // Width: about 6 cm of paint either way of a line's value, nothing at 5 cm beyond.
  EXPECT_TRUE(paintedAt(CourtLines::kBackLine + 0.025f, 0.5f));
  EXPECT_FALSE(paintedAt(CourtLines::kBackLine + 0.08f, 0.5f));
  // Lines lie just above the floor; the floor itself is at y = 0.
  EXPECT_NEAR(court->boundsMin().y, 0.0f, 1e-6f);
  EXPECT_NEAR(court->boundsMax().y, CourtLines::kLift, 1e-6f);
}

TEST(CourtMesh, NetSpansThePostsAndSagsToItsCentreHeight) {
  const MeshPtr net = MakeNetMesh(glm::vec3(0.1f), glm::vec3(1.0f));
  EXPECT_NEAR(net->boundsMin().z, -CourtLines::kDoublesSide, 0.02f);
  EXPECT_NEAR(net->boundsMax().z, CourtLines::kDoublesSide, 0.02f);
  EXPECT_NEAR(net->boundsMax().y, CourtLines::kNetTopPosts, 1e-3f);
  float centreTop = 0.0f;
  for (const Vertex& v : net->vertices)
    if (std::abs(v.position.z) < 0.15f) centreTop = std::max(centreTop, v.position.y);
  EXPECT_NEAR(centreTop, CourtLines::kNetTopCentre, 0.005f);
  EXPECT_NEAR(net->boundsMin().y, CourtLines::kNetTopCentre - CourtLines::kNetDepth, 0.02f);
}
