#pragma once
// Draws the gathered scene with OpenGL 3.3 core into the open window.
//
// Shadows by Application::qualityLevel: 0 blob discs under shadow casters, 1 blobs with a soft
// rim, 2 a 1024 shadow map, 3 a 2048 shadow map with filtered lookups.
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
    int viewProjection = -1, model = -1, normalMatrix = -1, lightMatrix = -1, tint = -1, toLight = -1,
        lightColour = -1, ambient = -1, unlit = -1, shadowTaps = -1, shadowTexel = -1, shadowMap = -1;
  };
  struct FlatUniforms {
    int modelViewProjection = -1, colour = -1;
  };

  bool EnsureResources();
  void ReleaseResources();
  // Binds the mesh's vertex array, uploading it first if this context has not seen it.
  void BindMesh(const Mesh& mesh);
  void DrawShadowMap(const glm::mat4& lightMatrix);
  void DrawCamera(const Camera& camera, glm::ivec2 drawable, const glm::mat4& lightMatrix, int shadowTaps);
  void DrawBlobs(const glm::mat4& viewProjection, bool softRim);

  unsigned generation_ = 0;  // Window::contextGeneration() the resources belong to
  bool broken_ = false;      // shaders failed: draw nothing, say so once
  GlProgram lit_;
  GlProgram flat_;
  LitUniforms litU_;
  FlatUniforms flatU_;
  ShadowMap shadowMap_;
  MeshPtr blobDisc_;
};

}  // namespace rp
