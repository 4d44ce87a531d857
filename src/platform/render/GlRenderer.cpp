#include "platform/render/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/GlShaders.h"
#include "platform/render/Light.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"

namespace rp {
namespace {

constexpr float kBlobHeight = 0.012f;    // above the floor and its painted lines (world units)
constexpr float kBlobMinRadius = 0.08f;  // so a shuttle's blob stays visible
constexpr float kBlobFadeHeight = 6.0f;  // a caster this high leaves its lightest blob
// Blobs stand in for compact bodies (players, the shuttle); a wide caster such as the net would
// leave a disc over half the court, so casters wider than this leave none (world units).
constexpr float kBlobMaxRadius = 1.0f;

int ShadowMapSize(int quality) { return quality >= 3 ? 2048 : 1024; }

}  // namespace

GlRenderer::GlRenderer() = default;

GlRenderer::~GlRenderer() {
  // The context may be gone already (the window closed first); then so are our objects.
  if (generation_ != Window::contextGeneration() || !Window::Current()) return;
  ReleaseResources();
}

void GlRenderer::ReleaseResources() {
  lit_.Release();
  flat_.Release();
  shadowMap_.Release();
  blobDisc_.reset();
}

bool GlRenderer::EnsureResources() {
  if (!Window::Current()) return false;
  if (generation_ == Window::contextGeneration()) return !broken_;
  // A new context: every handle we held belonged to the old one.
  lit_.Forget();
  flat_.Forget();
  shadowMap_.Forget();
  generation_ = Window::contextGeneration();
  broken_ = false;
  if (!lit_.Build("lit", shaders::kLitVertex, shaders::kLitFragment) ||
      !flat_.Build("flat", shaders::kFlatVertex, shaders::kFlatFragment)) {
    Log::Error("renderer: shaders failed; nothing will be drawn");
    broken_ = true;
    return false;
  }
  litU_.viewProjection = lit_.Location("uViewProjection");
  litU_.model = lit_.Location("uModel");
  litU_.normalMatrix = lit_.Location("uNormalMatrix");
  litU_.lightMatrix = lit_.Location("uLightMatrix");
  litU_.tint = lit_.Location("uTint");
  litU_.toLight = lit_.Location("uToLight");
  litU_.lightColour = lit_.Location("uLightColour");
  litU_.ambient = lit_.Location("uAmbient");
  litU_.unlit = lit_.Location("uUnlit");
  litU_.shadowTaps = lit_.Location("uShadowTaps");
  litU_.shadowTexel = lit_.Location("uShadowTexel");
  litU_.shadowMap = lit_.Location("uShadowMap");
  flatU_.modelViewProjection = flat_.Location("uModelViewProjection");
  flatU_.colour = flat_.Location("uColour");
  blobDisc_ = Mesh::Disc(1.0f, 20);
  return true;
}

void GlRenderer::BindMesh(const Mesh& mesh) {
  Mesh::GpuCopy& gpu = mesh.gpu();
  if (gpu.generation != generation_ || gpu.vao == 0) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ibo);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)), mesh.vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, colour)));
    gpu.generation = generation_;
    return;
  }
  glBindVertexArray(gpu.vao);
}

void GlRenderer::Draw() {
  if (!EnsureResources()) return;
  Window* window = Window::Current();
  const glm::ivec2 drawable = window->drawableSize();
  if (drawable.x <= 0 || drawable.y <= 0) return;  // minimised

  const int quality = std::clamp(Application::qualityLevel, 0, 3);
  glm::mat4 lightMatrix(1.0f);
  int shadowTaps = 0;
  if (quality >= 2 && light_.present && stats_.shadowCasters > 0 && shadowMap_.Ensure(ShadowMapSize(quality))) {
    lightMatrix = ShadowMap::LightMatrix(light_.direction, RenderSettings::shadowCentre, RenderSettings::shadowRadius);
    DrawShadowMap(lightMatrix);
    shadowTaps = quality >= 3 ? 4 : 1;
  }

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, drawable.x, drawable.y);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glStencilMask(0xFF);
  // The first camera usually covers the screen; otherwise what no camera covers is black.
  const bool firstCovers = !cameras_.empty() && cameras_.front()->clearColourBuffer &&
                           cameras_.front()->PixelViewport(drawable) == glm::ivec4(0, 0, drawable.x, drawable.y);
  if (!firstCovers) {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  }
  for (const Camera* camera : cameras_) DrawCamera(*camera, drawable, lightMatrix, shadowTaps);

  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_BLEND);
  window->RunOverlays();
}

void GlRenderer::DrawShadowMap(const glm::mat4& lightMatrix) {
  shadowMap_.BeginPass();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);  // thin and open parts (net, racquet) must cast from both sides
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);
  flat_.Use();
  const Mesh* bound = nullptr;
  for (const DrawItem& item : items_) {
    if (!item.castsShadow) continue;
    if (item.mesh != bound) {
      BindMesh(*item.mesh);
      bound = item.mesh;
    }
    GlProgram::Set(flatU_.modelViewProjection, lightMatrix * item.model);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(item.mesh->indices.size()), GL_UNSIGNED_INT, nullptr);
    ++stats_.draws;
    stats_.triangles += item.mesh->triangleCount();
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlRenderer::DrawCamera(const Camera& camera, glm::ivec2 drawable, const glm::mat4& lightMatrix, int shadowTaps) {
  const glm::ivec4 vp = camera.PixelViewport(drawable);
  glViewport(vp.x, vp.y, vp.z, vp.w);
  glScissor(vp.x, vp.y, vp.z, vp.w);
  glEnable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glStencilMask(0xFF);
  glClearColor(camera.clearColour.r, camera.clearColour.g, camera.clearColour.b, 1.0f);
  glClear((camera.clearColourBuffer ? GL_COLOR_BUFFER_BIT : 0) | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

  const glm::mat4 viewProjection =
      camera.ProjectionMatrix(static_cast<float>(vp.z) / static_cast<float>(vp.w)) * camera.ViewMatrix();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_BLEND);
  glDisable(GL_STENCIL_TEST);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);

  lit_.Use();
  GlProgram::Set(litU_.viewProjection, viewProjection);
  GlProgram::Set(litU_.lightMatrix, lightMatrix);
  GlProgram::Set(litU_.toLight, -light_.direction);
  GlProgram::Set(litU_.lightColour, light_.colour);
  GlProgram::Set(litU_.ambient, RenderSettings::ambientColour);
  GlProgram::Set(litU_.shadowTaps, shadowTaps);
  GlProgram::Set(litU_.shadowMap, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, shadowTaps > 0 ? shadowMap_.texture() : 0);
  if (shadowTaps > 0) GlProgram::Set(litU_.shadowTexel, glm::vec2(1.0f / static_cast<float>(shadowMap_.size())));

  const Mesh* bound = nullptr;
  int tapsSet = shadowTaps;
  bool culling = true;
  GLenum front = 0;
  for (const DrawItem& item : items_) {
    if (item.mesh != bound) {
      BindMesh(*item.mesh);
      bound = item.mesh;
    }
    if (item.doubleSided == culling) {
      culling = !item.doubleSided;
      if (culling)
        glEnable(GL_CULL_FACE);
      else
        glDisable(GL_CULL_FACE);
    }
    // The view flips z, which turns outward counter-clockwise triangles clockwise on screen;
    // a mirroring model matrix flips them back.
    const GLenum wanted = item.mirrored ? GL_CCW : GL_CW;
    if (wanted != front) {
      glFrontFace(wanted);
      front = wanted;
    }
    GlProgram::Set(litU_.model, item.model);
    GlProgram::Set(litU_.normalMatrix, item.normalMatrix);
    GlProgram::Set(litU_.tint, item.colour);
    GlProgram::Set(litU_.unlit, item.unlit ? 1 : 0);
    const int taps = item.receivesShadow ? shadowTaps : 0;
    if (taps != tapsSet) {
      GlProgram::Set(litU_.shadowTaps, taps);
      tapsSet = taps;
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(item.mesh->indices.size()), GL_UNSIGNED_INT, nullptr);
    ++stats_.draws;
    stats_.triangles += item.mesh->triangleCount();
  }
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);

  if (shadowTaps == 0 && stats_.shadowCasters > 0) DrawBlobs(viewProjection, Application::qualityLevel >= 1);
}

void GlRenderer::DrawBlobs(const glm::mat4& viewProjection, bool softRim) {
  // Each pixel is darkened once however many discs overlap it: the stencil marks it on the
  // first disc. The dark cores go first so the rims only reach past them.
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glEnable(GL_STENCIL_TEST);
  glStencilFunc(GL_EQUAL, 0, 0xFF);
  glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
  flat_.Use();
  BindMesh(*blobDisc_);
  const float strength = std::clamp(RenderSettings::shadowStrength, 0.0f, 1.0f);
  const int layers = softRim ? 2 : 1;
  for (int layer = 0; layer < layers; ++layer) {
    const float grow = layer == 0 ? 1.0f : 1.6f;
    const float alphaScale = layer == 0 ? 0.75f : 0.3f;
    for (const DrawItem& item : items_) {
      if (!item.castsShadow) continue;
      const glm::vec3 worldLo = item.boundsMin, worldHi = item.boundsMax;
      if (worldHi.y < 0.0f) continue;  // under the floor
      const float height = std::max(worldLo.y, 0.0f);
      const float fade = std::clamp(1.0f - height / kBlobFadeHeight, 0.35f, 1.0f);
      const float footprint = 0.5f * std::max(worldHi.x - worldLo.x, worldHi.z - worldLo.z);
      if (footprint > kBlobMaxRadius) continue;
      const float radius = std::max(footprint, kBlobMinRadius) * grow;
      const glm::vec3 centre(0.5f * (worldLo.x + worldHi.x), kBlobHeight, 0.5f * (worldLo.z + worldHi.z));
      const glm::mat4 model =
          glm::scale(glm::translate(glm::mat4(1.0f), centre), glm::vec3(radius, 1.0f, radius));
      GlProgram::Set(flatU_.modelViewProjection, viewProjection * model);
      GlProgram::Set(flatU_.colour, glm::vec4(0.0f, 0.0f, 0.0f, strength * alphaScale * fade));
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(blobDisc_->indices.size()), GL_UNSIGNED_INT, nullptr);
      ++stats_.draws;
      stats_.triangles += blobDisc_->triangleCount();
    }
  }
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

bool GlRenderer::WriteScreenshot(const std::string& path) { return Screenshot::WritePng(path); }

}  // namespace rp
