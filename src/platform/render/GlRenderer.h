#pragma once
// Draws the gathered scene with OpenGL 3.3 core into the open window.
//
// Shadows by Application::qualityLevel: 0 blob discs under shadow casters, 1 blobs with a soft
// rim, 2 a 1024 shadow map, 3 a 2048 shadow map with four filtered lookups per pixel.
//
// With a shadow map, every surface is first drawn without any lookup; then the surfaces that
// receive shadows are drawn again, depth test LEQUAL, only inside the screen rectangles that
// the casters' shadow volumes (each caster's box swept along the light to the lowest receiver)
// cover. Most of the screen so never pays for a shadow lookup. The redraw is one draw per
// receiving mesh for all volumes at once: each instance says which volumes it reaches into,
// and the fragment program keeps only pixels inside those volumes' rectangles.
#include <cstdint>
#include <vector>

#include "platform/render/GlProgram.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShadowMap.h"

namespace rp {

class GlRenderer : public Renderer {
 public:
  GlRenderer();
  ~GlRenderer() override;

 protected:
  void Draw() override;
  bool WriteScreenshot(const std::string& path) override;

 private:
  struct LitUniforms {
    int viewProjection = -1, lightMatrix = -1, toLight = -1, lightColour = -1, ambient = -1, unlit = -1,
        shadowTaps = -1, shadowTexel = -1, shadowMap = -1, shadowRects = -1, shadowRectCount = -1,
        volumeRects = -1, volumeRectCount = -1;
  };
  // What each copy of a mesh brings to an instanced draw.
  struct LitInstance {
    glm::mat4 model;
    glm::mat3 normalMatrix;
    glm::vec3 tint;
    std::uint32_t volumes = 0;  // bit v: the item reaches into shadow volume v
  };
  struct FlatInstance {
    glm::mat4 modelViewProjection;
    glm::vec4 colour;
  };
  // Items first .. first + count - 1 (after GroupItems): one mesh in one draw state.
  struct Run {
    std::size_t first = 0, count = 0;
  };
  struct BlobCaster {
    glm::vec3 boundsMin, boundsMax;
  };

  bool EnsureResources();
  void ReleaseResources();
  // Binds the mesh's vertex array, uploading it first if this context has not seen it.
  void BindMesh(const Mesh& mesh);
  // Puts items that can share one instanced draw (same mesh and draw state) next to each
  // other, where the first of them stands in the size order, makes the runs and uploads every
  // item's instance data.
  void GroupItems();
  // Points the bound mesh's instance attributes at the lit instances from `first` on, or at
  // the flat ones.
  void UseLitInstances(std::size_t first);
  void UseFlatInstances(std::size_t first);
  // Uploads the flat instances and draws them in runs of one mesh.
  void DrawFlat(const std::vector<std::pair<const Mesh*, std::size_t>>& runs);
  void DrawShadowMap(const glm::mat4& lightMatrix);
  // The parts of the shadow map that casters cover, as a few rectangles in its texture space.
  void FindShadowRects(const glm::mat4& lightMatrix);
  void DrawCamera(const Camera& camera, glm::ivec2 drawable, const glm::mat4& lightMatrix, int shadowTaps);
  void DrawBlobs(const glm::mat4& viewProjection, bool softRim);
  // World boxes that hold every point a caster may darken, merged into a few.
  void FindShadowVolumes();
  // Redraws the receivers inside the screen rectangles of the shadow volumes, with lookups.
  void DrawShadowedReceivers(const glm::mat4& viewProjection, const glm::ivec4& viewport);
  // Sets the per-draw state of items first .. first + count - 1 (one run, or part of one) on the
  // program in use and draws them as one instanced draw.
  void DrawLitRun(std::size_t first, std::size_t count, const LitUniforms& uniforms);
  void SetFrameUniforms(const LitUniforms& uniforms, const glm::mat4& viewProjection, const glm::mat4& lightMatrix,
                        int shadowTaps);

  unsigned generation_ = 0;  // Window::contextGeneration() the resources belong to
  bool broken_ = false;      // shaders failed: draw nothing, say so once
  GlProgram lit_;          // no shadow lookups
  GlProgram litShadowed_;  // with them
  GlProgram flat_;
  LitUniforms litU_;
  LitUniforms litShadowedU_;
  unsigned litInstanceBuffer_ = 0;
  unsigned flatInstanceBuffer_ = 0;
  std::vector<Run> runs_;
  std::vector<LitInstance> litInstances_;
  std::vector<FlatInstance> flatInstances_;
  std::vector<BlobCaster> blobCasters_;  // shadow casters in the size order
  ShadowMap shadowMap_;
  MeshPtr blobDisc_;
  std::vector<glm::vec4> shadowRects_;  // x0, y0, x1, y1
  struct Box {
    glm::vec3 lo, hi;
  };
  std::vector<Box> shadowVolumes_;  // world boxes; empty with no shadow map this frame
  bool shadowEverywhere_ = false;   // light too low to bound the volumes: redraw all receivers
  // Per-item draw state, reset at the start of each pass.
  bool culling_ = true;
  unsigned frontFace_ = 0;
  const Mesh* bound_ = nullptr;
};

}  // namespace rp
