#pragma once
// A depth texture seen from the directional light, covering the play area.
#include <glm/glm.hpp>

namespace rp {

class ShadowMap {
 public:
  ShadowMap() = default;
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;
  ~ShadowMap();

  // Makes (or remakes) the texture at size x size texels; false if the driver refuses.
  bool Ensure(int size);
  void Release();
  // Drops the handles of a context that is gone (see GlProgram::Forget).
  void Forget() {
    framebuffer_ = texture_ = 0;
    size_ = 0;
  }
  int size() const { return size_; }
  unsigned texture() const { return texture_; }

  // Binds the map's framebuffer for the depth pass and clears it.
  void BeginPass() const;
  // World to the light's clip space for a light travelling along direction, fitted around
  // centre with the given radius (world units).
  static glm::mat4 LightMatrix(glm::vec3 direction, glm::vec3 centre, float radius);

 private:
  unsigned framebuffer_ = 0;
  unsigned texture_ = 0;
  int size_ = 0;
};

}  // namespace rp
