/*
 * Builds triangle meshes in memory and frees their GPU copies. Round solids come from Revolve,
 * which spins a side profile around y, and from AddCap, which closes a flat end with a fan;
 * flat-faced shapes are made of AddQuad calls. Those three leave the stored box alone, so a
 * factory fills an empty mesh first and calls RecomputeBounds last. Append is the exception and
 * grows the box as it merges. DetailSegments turns the application's quality level into segment
 * counts.
 */
#include "platform/render/Mesh.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/core/Application.h"
#include "platform/render/Window.h"

namespace rp {
namespace {

MeshPtr Make(std::string name) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = std::move(name);
  return mesh;
}

// A surface of revolution around y from a profile of (radius, y) points, bottom to top,
// with normals given per profile point. Caps are closed by the profile reaching radius 0.
void Revolve(Mesh& mesh, const std::vector<glm::vec2>& profile, const std::vector<glm::vec2>& normals, int segments) {
  const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
  // The first column is repeated at the full turn, so 16 segments give 17 vertices per profile
  // point and the index step between rows is 17, not 16.
  const int columns = segments + 1;
  for (std::size_t p = 0; p < profile.size(); ++p) {
    for (int s = 0; s <= segments; ++s) {
      const float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
      const float c = std::cos(a), sn = std::sin(a);
      Vertex v;
      v.position = {profile[p].x * c, profile[p].y, profile[p].x * sn};
      v.normal = glm::normalize(glm::vec3(normals[p].x * c, normals[p].y, normals[p].x * sn));
      mesh.vertices.push_back(v);
    }
  }
  for (std::size_t p = 0; p + 1 < profile.size(); ++p) {
    for (int s = 0; s < segments; ++s) {
      const std::uint32_t a = base + static_cast<std::uint32_t>(p * columns + s);
      const std::uint32_t b = a + 1;
      const std::uint32_t c = a + static_cast<std::uint32_t>(columns);
      const std::uint32_t d = c + 1;
      // Going up the profile and around with increasing angle (x toward z): outward is
      // counter-clockwise for a, c, b.
      if (profile[p].x > 0.0f) mesh.indices.insert(mesh.indices.end(), {a, c, b});
      // Where a radius is exactly 0 the whole row sits on one point, so the triangle with an edge
      // on that row has no area and is left out. The test needs an exact 0, which is why callers
      // set their poles to it.
      if (profile[p + 1].x > 0.0f) mesh.indices.insert(mesh.indices.end(), {b, c, d});
    }
  }
}

// The fan gets its own vertices even where a side wall already has a rim at the same place: the
// cap needs normals along y, the wall needs outward ones.
void AddCap(Mesh& mesh, float radius, float y, bool up, int segments) {
  const auto centre = static_cast<std::uint32_t>(mesh.vertices.size());
  const glm::vec3 n(0.0f, up ? 1.0f : -1.0f, 0.0f);
  mesh.vertices.push_back({{0.0f, y, 0.0f}, n});
  for (int s = 0; s <= segments; ++s) {
    const float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
    mesh.vertices.push_back({{radius * std::cos(a), y, radius * std::sin(a)}, n});
  }
  for (int s = 0; s < segments; ++s) {
    const std::uint32_t a = centre + 1 + static_cast<std::uint32_t>(s), b = a + 1;
    // Angles run from x toward z, which is clockwise seen from above, so an upward cap takes b
    // before a to face +y.
    if (up)
      mesh.indices.insert(mesh.indices.end(), {centre, b, a});
    else
      mesh.indices.insert(mesh.indices.end(), {centre, a, b});
  }
}

}  // namespace

// A count of 16 becomes 8, 12, 16 or 24 at levels 0 to 3. Levels outside that range are clamped to
// keep the table index valid, and small counts stop at 6: 10 at level 0 would give 5.
int DetailSegments(int atQuality2) {
  static constexpr float kScale[] = {0.5f, 0.75f, 1.0f, 1.5f};
  const int q = std::clamp(Application::qualityLevel, 0, 3);
  return std::max(6, static_cast<int>(std::lround(static_cast<float>(atQuality2) * kScale[q])));
}

// A mesh that was never uploaded still has vao 0 and makes no GL calls here, so meshes can be
// destroyed in a run without a window.
Mesh::~Mesh() {
  // A copy made for an older context died with it; only the current one is ours to free.
  if (gpu_.vao != 0 && gpu_.generation == Window::contextGeneration() && Window::Current()) {
    glDeleteVertexArrays(1, &gpu_.vao);
    glDeleteBuffers(1, &gpu_.vbo);
    glDeleteBuffers(1, &gpu_.ibo);
  }
}

void Mesh::RecomputeBounds() {
  if (vertices.empty()) {
    boundsMin_ = boundsMax_ = glm::vec3(0.0f);
    return;
  }
  // Starting from a real vertex rather than zero keeps the origin out of the box when the mesh
  // lies away from it.
  boundsMin_ = boundsMax_ = vertices.front().position;
  for (const Vertex& v : vertices) {
    boundsMin_ = glm::min(boundsMin_, v.position);
    boundsMax_ = glm::max(boundsMax_, v.position);
  }
}

// The other mesh must not be this one, because the loop walks its vertices while adding to ours.
// Existing vertices need an up-to-date box, since it is only extended from here.
void Mesh::Append(const Mesh& other, const glm::mat4& placement, glm::vec3 colour) {
  const auto base = static_cast<std::uint32_t>(vertices.size());
  // An inside-out box, so the first appended vertex sets both ends.
  if (base == 0) boundsMin_ = glm::vec3(1e30f), boundsMax_ = glm::vec3(-1e30f);
  // The inverse transpose keeps normals perpendicular under uneven scale: stretching x by 2 turns
  // the direction (1, 1, 0) into (0.5, 1, 0), which is then normalised. The placement needs an
  // inverse, so no axis may be scaled to 0.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(placement)));
  // A mirroring placement would turn the appended triangles inside out.
  const bool mirrored = glm::determinant(glm::mat3(placement)) < 0.0f;
  for (const Vertex& v : other.vertices) {
    const glm::vec3 p(placement * glm::vec4(v.position, 1.0f));
    vertices.push_back({p, glm::normalize(normalMatrix * v.normal), v.colour * colour});
    // Grown here rather than recomputed, so merging many parts stays linear.
    boundsMin_ = glm::min(boundsMin_, p);
    boundsMax_ = glm::max(boundsMax_, p);
  }
  // Written as i + 2 < size so that an empty list cannot wrap the unsigned size below zero;
  // leftover indices short of a triangle are dropped.
  for (std::size_t i = 0; i + 2 < other.indices.size(); i += 3) {
    const std::uint32_t a = base + other.indices[i], b = base + other.indices[i + 1], c = base + other.indices[i + 2];
    if (mirrored)
      indices.insert(indices.end(), {a, c, b});
    else
      indices.insert(indices.end(), {a, b, c});
  }
}

// Splits the quad along a-c: with 4 vertices already present the indices are 4, 5, 6 and 4, 6, 7.
// The normal is stored as given, so it must agree with the corner order.
void Mesh::AddQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 normal, glm::vec3 colour) {
  const auto base = static_cast<std::uint32_t>(vertices.size());
  for (const glm::vec3& p : {a, b, c, d}) vertices.push_back({p, normal, colour});
  indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Corners are not shared between faces: 24 vertices instead of 8 let each face keep its own flat
// normal.
MeshPtr Mesh::Box(glm::vec3 size) {
  auto mesh = Make("Box");
  const glm::vec3 h = size * 0.5f;
  // Each face: the four corners counter-clockwise seen from outside.
  mesh->AddQuad({h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {h.x, -h.y, h.z}, {1, 0, 0});
  mesh->AddQuad({-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, h.y, -h.z}, {-h.x, -h.y, -h.z}, {-1, 0, 0});
  mesh->AddQuad({-h.x, h.y, -h.z}, {-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}, {0, 1, 0});
  mesh->AddQuad({-h.x, -h.y, h.z}, {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {0, -1, 0});
  mesh->AddQuad({h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, -h.y, h.z}, {0, 0, 1});
  mesh->AddQuad({-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, -h.y, -h.z}, {0, 0, -1});
  mesh->RecomputeBounds();
  return mesh;
}

MeshPtr Mesh::Sphere(float radius, int segments, int rings) {
  auto mesh = Make("Sphere");
  segments = std::max(segments, 3);
  // With a single ring the profile would be just the two poles, and Revolve would make no
  // triangles.
  rings = std::max(rings, 2);
  std::vector<glm::vec2> profile, normals;
  for (int r = 0; r <= rings; ++r) {
    const float phi = glm::pi<float>() * (static_cast<float>(r) / static_cast<float>(rings) - 0.5f);
    const glm::vec2 n(std::cos(phi), std::sin(phi));
    profile.push_back(n * radius);
    normals.push_back(n);
  }
  // The cosine at the poles can come out as a tiny non-zero number; an exact 0 lets Revolve skip
  // the empty triangles there.
  profile.front().x = profile.back().x = 0.0f;
  Revolve(*mesh, profile, normals, segments);
  mesh->RecomputeBounds();
  return mesh;
}

MeshPtr Mesh::Capsule(float radius, float height, int segments, int rings) {
  auto mesh = Make("Capsule");
  segments = std::max(segments, 3);
  rings = std::max(rings, 1);
  // Radius 0.5 and height 2 give 0.5, so the body spans y -1 to 1. A height below twice the radius
  // gives 0 and the shape becomes a sphere, taller than asked.
  const float half = std::max(height * 0.5f - radius, 0.0f);  // half the straight part
  std::vector<glm::vec2> profile, normals;
  for (int cap = 0; cap < 2; ++cap) {
    for (int r = 0; r <= rings; ++r) {
      // Bottom cap from the pole to the equator, then the top cap from the equator to the pole.
      const float f = static_cast<float>(r) / static_cast<float>(rings);
      const float phi = cap == 0 ? glm::half_pi<float>() * (f - 1.0f) : glm::half_pi<float>() * f;
      const glm::vec2 n(std::cos(phi), std::sin(phi));
      // The equator is added by both caps, once at -half and once at +half; the strip Revolve puts
      // between these two points is the straight wall.
      profile.push_back({n.x * radius, n.y * radius + (cap == 0 ? -half : half)});
      normals.push_back(n);
    }
  }
  profile.front().x = profile.back().x = 0.0f;
  Revolve(*mesh, profile, normals, segments);
  mesh->RecomputeBounds();
  return mesh;
}

MeshPtr Mesh::Cylinder(float radius, float height, int segments) {
  auto mesh = Make("Cylinder");
  segments = std::max(segments, 3);
  const float h = height * 0.5f;
  Revolve(*mesh, {{radius, -h}, {radius, h}}, {{1, 0}, {1, 0}}, segments);
  AddCap(*mesh, radius, h, true, segments);
  AddCap(*mesh, radius, -h, false, segments);
  mesh->RecomputeBounds();
  return mesh;
}

MeshPtr Mesh::Cone(float radius, float height, int segments) {
  auto mesh = Make("Cone");
  segments = std::max(segments, 3);
  const float h = height * 0.5f;
  // In (radius, y) terms the side runs along (-radius, height), and (height, radius) is
  // perpendicular to it. Radius 3 and height 4 give the normal (0.8, 0.6).
  const glm::vec2 slope = glm::normalize(glm::vec2(height, radius));
  Revolve(*mesh, {{radius, -h}, {0.0f, h}}, {slope, slope}, segments);
  AddCap(*mesh, radius, -h, false, segments);
  mesh->RecomputeBounds();
  return mesh;
}

MeshPtr Mesh::Plane(float sizeX, float sizeZ) {
  auto mesh = Make("Plane");
  const float x = sizeX * 0.5f, z = sizeZ * 0.5f;
  mesh->AddQuad({-x, 0, -z}, {-x, 0, z}, {x, 0, z}, {x, 0, -z}, {0, 1, 0});
  mesh->RecomputeBounds();
  return mesh;
}

MeshPtr Mesh::Disc(float radius, int segments) {
  auto mesh = Make("Disc");
  AddCap(*mesh, radius, 0.0f, true, std::max(segments, 3));
  mesh->RecomputeBounds();
  return mesh;
}

}  // namespace rp
