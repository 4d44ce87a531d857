#pragma once
// Triangle meshes made in code. A mesh is shared (std::shared_ptr) between every renderer that
// draws it and is uploaded to the GPU once, on first use in a GL context.
//
// Winding: triangles are counter-clockwise seen from outside in the usual right-handed sense,
// (b - a) x (c - a) points out of the surface. The GL renderer accounts for its mirrored view.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace rp {

struct Vertex {
  glm::vec3 position;
  glm::vec3 normal;
  // Multiplied with the renderer's colour, so one mesh can carry painted parts (court lines).
  glm::vec3 colour{1.0f};
};

class Mesh {
 public:
  std::string name;
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle

  std::size_t triangleCount() const { return indices.size() / 3; }
  glm::vec3 boundsMin() const { return boundsMin_; }
  glm::vec3 boundsMax() const { return boundsMax_; }
  // Call after editing vertices by hand; the factories below do it themselves.
  void RecomputeBounds();
  // Appends another mesh moved by a matrix (normals follow), painted with a colour.
  void Append(const Mesh& other, const glm::mat4& placement = glm::mat4(1.0f), glm::vec3 colour = glm::vec3(1.0f));
  // Adds a quad a-b-c-d (counter-clockwise seen from where the normal points).
  void AddQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 normal, glm::vec3 colour = glm::vec3(1.0f));

  // Centred on the origin. Sizes are full extents in world units.
  static std::shared_ptr<Mesh> Box(glm::vec3 size);
  // segments around the y axis, rings from pole to pole.
  static std::shared_ptr<Mesh> Sphere(float radius, int segments = 16, int rings = 12);
  // Along y; height includes both caps.
  static std::shared_ptr<Mesh> Capsule(float radius, float height, int segments = 12, int rings = 4);
  static std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments = 16);
  // Base at y = -height/2, apex at +height/2.
  static std::shared_ptr<Mesh> Cone(float radius, float height, int segments = 16);
  // In the xz plane, facing +y.
  static std::shared_ptr<Mesh> Plane(float sizeX, float sizeZ);
  // A flat disc in the xz plane facing +y (blob shadows, markers).
  static std::shared_ptr<Mesh> Disc(float radius, int segments = 24);

  // The renderer's GPU copy. Valid only while generation matches Window::contextGeneration().
  struct GpuCopy {
    unsigned vao = 0, vbo = 0, ibo = 0;
    unsigned generation = 0;
  };
  GpuCopy& gpu() const { return gpu_; }
  ~Mesh();

 private:
  glm::vec3 boundsMin_{0.0f};
  glm::vec3 boundsMax_{0.0f};
  mutable GpuCopy gpu_;
};

using MeshPtr = std::shared_ptr<Mesh>;

// Segment counts scale with the quality level (0..3), so richer settings get rounder bodies.
int DetailSegments(int atQuality2);

}  // namespace rp
