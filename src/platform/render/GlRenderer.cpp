#include "platform/render/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <string>
#include <tuple>
#include <unordered_map>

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

// Below this downward slope the light's shadows run too far to bound: every receiver then takes
// lookups everywhere.
constexpr float kMinLightDrop = 0.1f;
constexpr std::size_t kMaxShadowVolumes = 4;

// Even values 2..254 by draw order; 0 is the cleared stencil and odd values mark pixels the
// shadowed redraw has finished. Past 127 items two share a value, which only matters where
// those two tie in depth.
int StencilId(std::size_t index) { return 2 * static_cast<int>(index % 127) + 2; }

bool Overlaps(const glm::vec3& aLo, const glm::vec3& aHi, const glm::vec3& bLo, const glm::vec3& bHi) {
  return aLo.x <= bHi.x && bLo.x <= aHi.x && aLo.y <= bHi.y && bLo.y <= aHi.y && aLo.z <= bHi.z && bLo.z <= aHi.z;
}

void FindLitUniforms(const GlProgram& program, auto& u) {
  u.viewProjection = program.Location("uViewProjection");
  u.lightMatrix = program.Location("uLightMatrix");
  u.toLight = program.Location("uToLight");
  u.lightColour = program.Location("uLightColour");
  u.ambient = program.Location("uAmbient");
  u.unlit = program.Location("uUnlit");
  u.shadowTaps = program.Location("uShadowTaps");
  u.shadowTexel = program.Location("uShadowTexel");
  u.shadowMap = program.Location("uShadowMap");
  u.shadowRects = program.Location("uShadowRects");
  u.shadowRectCount = program.Location("uShadowRectCount");
  u.volumeRects = program.Location("uVolumeRects");
  u.volumeRectCount = program.Location("uVolumeRectCount");
}

}  // namespace

GlRenderer::GlRenderer() = default;

GlRenderer::~GlRenderer() {
  // The context may be gone already (the window closed first); then so are our objects.
  if (generation_ != Window::contextGeneration() || !Window::Current()) return;
  ReleaseResources();
}

void GlRenderer::ReleaseResources() {
  lit_.Release();
  litShadowed_.Release();
  flat_.Release();
  shadowMap_.Release();
  blobDisc_.reset();
  if (litInstanceBuffer_) glDeleteBuffers(1, &litInstanceBuffer_);
  if (flatInstanceBuffer_) glDeleteBuffers(1, &flatInstanceBuffer_);
  litInstanceBuffer_ = flatInstanceBuffer_ = 0;
}

bool GlRenderer::EnsureResources() {
  if (!Window::Current()) return false;
  if (generation_ == Window::contextGeneration()) return !broken_;
  // A new context: every handle we held belonged to the old one.
  lit_.Forget();
  litShadowed_.Forget();
  flat_.Forget();
  shadowMap_.Forget();
  litInstanceBuffer_ = flatInstanceBuffer_ = 0;
  generation_ = Window::contextGeneration();
  broken_ = false;
  const std::string plain = std::string(shaders::kLitFragmentPlain) + shaders::kLitFragmentBody;
  const std::string shadowed = std::string(shaders::kLitFragmentShadowed) + shaders::kLitFragmentBody;
  if (!lit_.Build("lit", shaders::kLitVertex, plain.c_str()) ||
      !litShadowed_.Build("lit shadowed", shaders::kLitVertex, shadowed.c_str()) ||
      !flat_.Build("flat", shaders::kFlatVertex, shaders::kFlatFragment)) {
    Log::Error("renderer: shaders failed; nothing will be drawn");
    broken_ = true;
    return false;
  }
  FindLitUniforms(lit_, litU_);
  FindLitUniforms(litShadowed_, litShadowedU_);
  glGenBuffers(1, &litInstanceBuffer_);
  glGenBuffers(1, &flatInstanceBuffer_);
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

namespace {

// Attribute locations of the instance data (see GlShaders.h): a matrix takes one per column.
constexpr unsigned kInstanceMatrix = 3;   // mat4, 3..6
constexpr unsigned kInstanceNormal = 7;   // mat3, 7..9 (lit); the colour, vec4 (flat)
constexpr unsigned kInstanceTint = 10;    // vec3 (lit)
constexpr unsigned kInstanceVolumes = 11;  // uint (lit)
constexpr unsigned kLastInstanceAttribute = 11;

void InstanceAttribute(unsigned location, int components, std::size_t stride, std::size_t offset) {
  glEnableVertexAttribArray(location);
  glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                        reinterpret_cast<void*>(offset));
  glVertexAttribDivisor(location, 1);
}

}  // namespace

void GlRenderer::UseLitInstances(std::size_t first) {
  glBindBuffer(GL_ARRAY_BUFFER, litInstanceBuffer_);
  const std::size_t stride = sizeof(LitInstance), base = first * stride;
  for (unsigned c = 0; c < 4; ++c)
    InstanceAttribute(kInstanceMatrix + c, 4, stride, base + offsetof(LitInstance, model) + c * sizeof(glm::vec4));
  for (unsigned c = 0; c < 3; ++c)
    InstanceAttribute(kInstanceNormal + c, 3, stride,
                      base + offsetof(LitInstance, normalMatrix) + c * sizeof(glm::vec3));
  InstanceAttribute(kInstanceTint, 3, stride, base + offsetof(LitInstance, tint));
  glEnableVertexAttribArray(kInstanceVolumes);
  glVertexAttribIPointer(kInstanceVolumes, 1, GL_UNSIGNED_INT, static_cast<GLsizei>(stride),
                         reinterpret_cast<void*>(base + offsetof(LitInstance, volumes)));
  glVertexAttribDivisor(kInstanceVolumes, 1);
}

void GlRenderer::UseFlatInstances(std::size_t first) {
  glBindBuffer(GL_ARRAY_BUFFER, flatInstanceBuffer_);
  const std::size_t stride = sizeof(FlatInstance), base = first * stride;
  for (unsigned c = 0; c < 4; ++c)
    InstanceAttribute(kInstanceMatrix + c, 4, stride,
                      base + offsetof(FlatInstance, modelViewProjection) + c * sizeof(glm::vec4));
  InstanceAttribute(kInstanceNormal, 4, stride, base + offsetof(FlatInstance, colour));
  // The lit program's other attributes may point past the flat instances.
  for (unsigned location = kInstanceNormal + 1; location <= kLastInstanceAttribute; ++location)
    glDisableVertexAttribArray(location);
}

void GlRenderer::GroupItems() {
  blobCasters_.clear();
  for (const DrawItem& item : items_)
    if (item.castsShadow) blobCasters_.push_back({item.boundsMin, item.boundsMax});
  // Each item takes the place of the first item of its kind; the sort keeps the size order
  // among kinds and within each kind.
  using Kind = std::tuple<const Mesh*, bool, bool, bool, bool, bool>;
  struct KindHash {
    std::size_t operator()(const Kind& k) const {
      const auto& [mesh, a, b, c, d, e] = k;
      return std::hash<const Mesh*>()(mesh) ^ static_cast<std::size_t>(a | (b << 1) | (c << 2) | (d << 3) | (e << 4));
    }
  };
  std::unordered_map<Kind, std::size_t, KindHash> firstOfKind;
  std::vector<std::pair<std::size_t, std::size_t>> order;  // (first of its kind, index)
  order.reserve(items_.size());
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const DrawItem& item = items_[i];
    const Kind kind{item.mesh, item.unlit, item.doubleSided, item.mirrored, item.castsShadow, item.receivesShadow};
    order.emplace_back(firstOfKind.emplace(kind, i).first->second, i);
  }
  std::sort(order.begin(), order.end());
  std::vector<DrawItem> grouped;
  grouped.reserve(items_.size());
  for (const auto& entry : order) grouped.push_back(items_[entry.second]);
  items_.swap(grouped);
  runs_.clear();
  litInstances_.clear();
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const DrawItem& item = items_[i];
    std::uint32_t volumes = shadowEverywhere_ ? 1u : 0u;
    for (std::size_t v = 0; v < shadowVolumes_.size(); ++v)
      if (Overlaps(item.boundsMin, item.boundsMax, shadowVolumes_[v].lo, shadowVolumes_[v].hi)) volumes |= 1u << v;
    litInstances_.push_back({item.model, item.normalMatrix, item.colour, volumes});
    if (i > 0 && order[i].first == order[i - 1].first)
      ++runs_.back().count;
    else
      runs_.push_back({i, 1});
  }
  glBindBuffer(GL_ARRAY_BUFFER, litInstanceBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(litInstances_.size() * sizeof(LitInstance)),
               litInstances_.data(), GL_STREAM_DRAW);
}

void GlRenderer::DrawFlat(const std::vector<std::pair<const Mesh*, std::size_t>>& runs) {
  glBindBuffer(GL_ARRAY_BUFFER, flatInstanceBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(flatInstances_.size() * sizeof(FlatInstance)),
               flatInstances_.data(), GL_STREAM_DRAW);
  std::size_t first = 0;
  for (const auto& [mesh, count] : runs) {
    BindMesh(*mesh);
    UseFlatInstances(first);
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(mesh->indices.size()), GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(count));
    ++stats_.draws;
    stats_.triangles += mesh->triangleCount() * count;
    first += count;
  }
}

void GlRenderer::Draw() {
  if (!EnsureResources()) return;
  Window* window = Window::Current();
  const glm::ivec2 drawable = window->drawableSize();
  if (drawable.x <= 0 || drawable.y <= 0) return;  // minimised

  const int quality = std::clamp(Application::qualityLevel, 0, 3);
  glm::mat4 lightMatrix(1.0f);
  int shadowTaps = 0;
  shadowVolumes_.clear();
  shadowEverywhere_ = false;
  const bool shadowMap =
      quality >= 2 && light_.present && stats_.shadowCasters > 0 && shadowMap_.Ensure(ShadowMapSize(quality));
  if (shadowMap) {
    // In the size order, as the rectangles and volumes grow by merging in turn.
    lightMatrix = ShadowMap::LightMatrix(light_.direction, RenderSettings::shadowCentre, RenderSettings::shadowRadius);
    FindShadowRects(lightMatrix);
    FindShadowVolumes();
  }
  GroupItems();
  if (shadowMap) {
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
  // Depth only: the nearest caster wins in any order.
  flatInstances_.clear();
  std::vector<std::pair<const Mesh*, std::size_t>> runs;
  for (const Run& run : runs_) {
    if (!items_[run.first].castsShadow) continue;
    runs.emplace_back(items_[run.first].mesh, run.count);
    for (std::size_t i = run.first; i < run.first + run.count; ++i)
      flatInstances_.push_back({lightMatrix * items_[i].model, glm::vec4(1.0f)});
  }
  DrawFlat(runs);
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlRenderer::FindShadowRects(const glm::mat4& lightMatrix) {
  // Each caster's box seen from the light, grown by the filter's reach, merged into at most
  // kMaxRects rectangles (the shader's array). Merging only ever grows a rectangle, so every
  // texel a caster may have written stays covered.
  constexpr std::size_t kMaxRects = 8;
  const float margin = 3.0f / static_cast<float>(shadowMap_.size());
  shadowRects_.clear();
  auto overlaps = [](const glm::vec4& a, const glm::vec4& b) {
    return a.x <= b.z && b.x <= a.z && a.y <= b.w && b.y <= a.w;
  };
  auto unite = [](const glm::vec4& a, const glm::vec4& b) {
    return glm::vec4(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.z, b.z), std::max(a.w, b.w));
  };
  auto area = [](const glm::vec4& r) { return (r.z - r.x) * (r.w - r.y); };
  for (const DrawItem& item : items_) {
    if (!item.castsShadow) continue;
    glm::vec4 box(1e30f, 1e30f, -1e30f, -1e30f);
    for (int corner = 0; corner < 8; ++corner) {
      const glm::vec3 world((corner & 1) ? item.boundsMax.x : item.boundsMin.x,
                            (corner & 2) ? item.boundsMax.y : item.boundsMin.y,
                            (corner & 4) ? item.boundsMax.z : item.boundsMin.z);
      const glm::vec4 clip = lightMatrix * glm::vec4(world, 1.0f);
      const glm::vec2 t = glm::vec2(clip) / clip.w * 0.5f + 0.5f;
      box = glm::vec4(std::min(box.x, t.x), std::min(box.y, t.y), std::max(box.z, t.x), std::max(box.w, t.y));
    }
    box += glm::vec4(-margin, -margin, margin, margin);
    bool merged = false;
    for (glm::vec4& r : shadowRects_)
      if (overlaps(r, box)) {
        r = unite(r, box);
        merged = true;
        break;
      }
    if (merged) continue;
    if (shadowRects_.size() < kMaxRects) {
      shadowRects_.push_back(box);
      continue;
    }
    // Full: grow the rectangle that grows least.
    glm::vec4* best = &shadowRects_.front();
    for (glm::vec4& r : shadowRects_)
      if (area(unite(r, box)) - area(r) < area(unite(*best, box)) - area(*best)) best = &r;
    *best = unite(*best, box);
  }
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

  if (shadowTaps > 0) {
    litShadowed_.Use();
    SetFrameUniforms(litShadowedU_, viewProjection, lightMatrix, shadowTaps);
  }
  lit_.Use();
  SetFrameUniforms(litU_, viewProjection, lightMatrix, 0);
  culling_ = true;
  frontFace_ = 0;
  bound_ = nullptr;
  if (shadowTaps > 0) {
    // Each pixel's stencil names the item that drew it last, so the shadowed redraw changes
    // exactly those pixels even where two surfaces tie in depth.
    glEnable(GL_STENCIL_TEST);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    for (std::size_t r = 0; r < runs_.size(); ++r) {
      glStencilFunc(GL_ALWAYS, StencilId(r), 0xFF);
      DrawLitRun(runs_[r].first, runs_[r].count, litU_);
    }
    DrawShadowedReceivers(viewProjection, vp);
    glDisable(GL_STENCIL_TEST);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glStencilMask(0xFF);
  } else {
    for (const Run& run : runs_) DrawLitRun(run.first, run.count, litU_);
  }
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glScissor(vp.x, vp.y, vp.z, vp.w);
  glBindTexture(GL_TEXTURE_2D, 0);

  if (shadowTaps == 0 && stats_.shadowCasters > 0) DrawBlobs(viewProjection, Application::qualityLevel >= 1);
}

void GlRenderer::SetFrameUniforms(const LitUniforms& u, const glm::mat4& viewProjection, const glm::mat4& lightMatrix,
                                  int shadowTaps) {
  GlProgram::Set(u.viewProjection, viewProjection);
  GlProgram::Set(u.lightMatrix, lightMatrix);
  GlProgram::Set(u.toLight, -light_.direction);
  GlProgram::Set(u.lightColour, light_.colour);
  GlProgram::Set(u.ambient, RenderSettings::ambientColour);
  if (shadowTaps > 0) {
    GlProgram::Set(u.shadowTaps, shadowTaps);
    GlProgram::Set(u.shadowMap, 0);
    GlProgram::Set(u.shadowTexel, glm::vec2(1.0f / static_cast<float>(shadowMap_.size())));
    glUniform4fv(u.shadowRects, static_cast<GLsizei>(shadowRects_.size()),
                 reinterpret_cast<const float*>(shadowRects_.data()));
    GlProgram::Set(u.shadowRectCount, static_cast<int>(shadowRects_.size()));
  }
}

void GlRenderer::DrawLitRun(std::size_t first, std::size_t count, const LitUniforms& u) {
  const DrawItem& item = items_[first];
  if (item.mesh != bound_) {
    BindMesh(*item.mesh);
    bound_ = item.mesh;
  }
  UseLitInstances(first);
  if (item.doubleSided == culling_) {
    culling_ = !item.doubleSided;
    if (culling_)
      glEnable(GL_CULL_FACE);
    else
      glDisable(GL_CULL_FACE);
  }
  // The view flips z, which turns outward counter-clockwise triangles clockwise on screen;
  // a mirroring model matrix flips them back.
  const GLenum wanted = item.mirrored ? GL_CCW : GL_CW;
  if (wanted != frontFace_) {
    glFrontFace(wanted);
    frontFace_ = wanted;
  }
  GlProgram::Set(u.unlit, item.unlit ? 1 : 0);
  glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(item.mesh->indices.size()), GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(count));
  ++stats_.draws;
  stats_.triangles += item.mesh->triangleCount() * count;
}

void GlRenderer::FindShadowVolumes() {
  if (light_.direction.y > -kMinLightDrop) {
    shadowEverywhere_ = true;
    return;
  }
  // A shadow ends on the lowest receiver at the latest.
  float floorY = 0.0f;
  for (const DrawItem& item : items_)
    if (item.receivesShadow && !item.unlit) floorY = std::min(floorY, item.boundsMin.y);
  for (const DrawItem& item : items_) {
    if (!item.castsShadow || item.boundsMax.y < floorY) continue;
    Box box{item.boundsMin, item.boundsMax};
    for (int corner = 0; corner < 8; ++corner) {
      const glm::vec3 p((corner & 1) ? item.boundsMax.x : item.boundsMin.x,
                        (corner & 2) ? item.boundsMax.y : item.boundsMin.y,
                        (corner & 4) ? item.boundsMax.z : item.boundsMin.z);
      const float along = (p.y - floorY) / -light_.direction.y;
      const glm::vec3 landed = p + light_.direction * std::max(along, 0.0f);
      box.lo = glm::min(box.lo, landed);
      box.hi = glm::max(box.hi, landed);
    }
    // The filter reaches a few texels past the caster, and the bias lets depth slip a little.
    const glm::vec3 grow(0.05f);
    box.lo -= grow;
    box.hi += grow;
    auto unite = [](const Box& a, const Box& b) { return Box{glm::min(a.lo, b.lo), glm::max(a.hi, b.hi)}; };
    bool merged = false;
    for (Box& v : shadowVolumes_)
      if (Overlaps(v.lo, v.hi, box.lo, box.hi)) {
        v = unite(v, box);
        merged = true;
        break;
      }
    if (merged) continue;
    if (shadowVolumes_.size() < kMaxShadowVolumes) {
      shadowVolumes_.push_back(box);
      continue;
    }
    auto volume = [](const Box& b) { return (b.hi.x - b.lo.x) * (b.hi.y - b.lo.y) * (b.hi.z - b.lo.z); };
    Box* best = &shadowVolumes_.front();
    for (Box& v : shadowVolumes_)
      if (volume(unite(v, box)) - volume(v) < volume(unite(*best, box)) - volume(*best)) best = &v;
    *best = unite(*best, box);
  }
}

void GlRenderer::DrawShadowedReceivers(const glm::mat4& viewProjection, const glm::ivec4& vp) {
  // Each volume's screen rectangle (x, y, width, height); a corner behind the eye makes it the
  // whole view, and an empty one is off screen.
  std::array<glm::ivec4, kMaxShadowVolumes> rects{};
  std::size_t rectCount = 0;
  std::uint32_t onScreen = 0;  // bit v: volume v's rectangle is not empty
  if (shadowEverywhere_) {
    rects[0] = vp;
    rectCount = 1;
    onScreen = 1;
  }
  for (const Box& volume : shadowVolumes_) {
    const std::size_t v = rectCount++;
    glm::vec2 lo(1e30f), hi(-1e30f);
    bool whole = false;
    for (int corner = 0; corner < 8 && !whole; ++corner) {
      const glm::vec3 p((corner & 1) ? volume.hi.x : volume.lo.x, (corner & 2) ? volume.hi.y : volume.lo.y,
                        (corner & 4) ? volume.hi.z : volume.lo.z);
      const glm::vec4 clip = viewProjection * glm::vec4(p, 1.0f);
      if (clip.w <= 1e-4f) {
        whole = true;
        break;
      }
      const glm::vec2 ndc = glm::vec2(clip) / clip.w;
      lo = glm::min(lo, ndc);
      hi = glm::max(hi, ndc);
    }
    glm::ivec4 rect = vp;
    if (!whole) {
      lo = glm::clamp(lo, glm::vec2(-1.0f), glm::vec2(1.0f));
      hi = glm::clamp(hi, glm::vec2(-1.0f), glm::vec2(1.0f));
      const int x0 = vp.x + static_cast<int>(std::floor((lo.x * 0.5f + 0.5f) * static_cast<float>(vp.z))) - 1;
      const int y0 = vp.y + static_cast<int>(std::floor((lo.y * 0.5f + 0.5f) * static_cast<float>(vp.w))) - 1;
      const int x1 = vp.x + static_cast<int>(std::ceil((hi.x * 0.5f + 0.5f) * static_cast<float>(vp.z))) + 1;
      const int y1 = vp.y + static_cast<int>(std::ceil((hi.y * 0.5f + 0.5f) * static_cast<float>(vp.w))) + 1;
      rect = glm::ivec4(std::max(x0, vp.x), std::max(y0, vp.y), 0, 0);
      rect.z = std::min(x1, vp.x + vp.z) - rect.x;
      rect.w = std::min(y1, vp.y + vp.w) - rect.y;
      if (rect.z <= 0 || rect.w <= 0) continue;  // off screen: stays empty
    }
    rects[v] = rect;
    onScreen |= 1u << v;
  }
  if (onScreen == 0) return;
  // The scissor holds every rectangle; the fragment program keeps each item to its own.
  glm::ivec2 lo(vp.x + vp.z, vp.y + vp.w), hi(vp.x, vp.y);
  for (std::size_t v = 0; v < rectCount; ++v) {
    if (!(onScreen & (1u << v))) continue;
    lo = glm::min(lo, glm::ivec2(rects[v].x, rects[v].y));
    hi = glm::max(hi, glm::ivec2(rects[v].x + rects[v].z, rects[v].y + rects[v].w));
  }
  glScissor(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);

  // Same vertex program as the plain pass, so each surface lands on exactly its own depth.
  litShadowed_.Use();
  glUniform4iv(litShadowedU_.volumeRects, static_cast<GLsizei>(rectCount), &rects[0].x);
  GlProgram::Set(litShadowedU_.volumeRectCount, static_cast<int>(rectCount));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, shadowMap_.texture());
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  // The first fragment to pass marks its pixel done: within one mesh, a later triangle at the
  // same depth (the net's tape over its cords) lost the plain pass and must not win this one.
  glStencilMask(0xFF);
  glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
  bound_ = nullptr;
  for (std::size_t r = 0; r < runs_.size(); ++r) {
    const Run& run = runs_[r];
    if (!items_[run.first].receivesShadow || items_[run.first].unlit) continue;
    glStencilFunc(GL_EQUAL, StencilId(r), 0xFF);
    // The run's items in some volume on screen, each stretch of them in one draw.
    auto inside = [&](std::size_t k) { return (litInstances_[k].volumes & onScreen) != 0; };
    std::size_t i = run.first;
    const std::size_t end = run.first + run.count;
    while (i < end) {
      if (!inside(i)) {
        ++i;
        continue;
      }
      std::size_t stretch = i + 1;
      while (stretch < end && inside(stretch)) ++stretch;
      DrawLitRun(i, stretch - i, litShadowedU_);
      i = stretch;
    }
  }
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
  const float strength = std::clamp(RenderSettings::shadowStrength, 0.0f, 1.0f);
  const int layers = softRim ? 2 : 1;
  // Every disc of both layers in one draw, cores first, each layer in the size order (the
  // first disc over a pixel is the one that darkens it).
  flatInstances_.clear();
  for (int layer = 0; layer < layers; ++layer) {
    const float grow = layer == 0 ? 1.0f : 1.6f;
    const float alphaScale = layer == 0 ? 0.75f : 0.3f;
    for (const BlobCaster& caster : blobCasters_) {
      const glm::vec3 worldLo = caster.boundsMin, worldHi = caster.boundsMax;
      if (worldHi.y < 0.0f) continue;  // under the floor
      const float height = std::max(worldLo.y, 0.0f);
      const float fade = std::clamp(1.0f - height / kBlobFadeHeight, 0.35f, 1.0f);
      const float footprint = 0.5f * std::max(worldHi.x - worldLo.x, worldHi.z - worldLo.z);
      if (footprint > kBlobMaxRadius) continue;
      const float radius = std::max(footprint, kBlobMinRadius) * grow;
      const glm::vec3 centre(0.5f * (worldLo.x + worldHi.x), kBlobHeight, 0.5f * (worldLo.z + worldHi.z));
      const glm::mat4 model =
          glm::scale(glm::translate(glm::mat4(1.0f), centre), glm::vec3(radius, 1.0f, radius));
      flatInstances_.push_back({viewProjection * model, glm::vec4(0.0f, 0.0f, 0.0f, strength * alphaScale * fade)});
    }
  }
  if (!flatInstances_.empty()) DrawFlat({{blobDisc_.get(), flatInstances_.size()}});
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

bool GlRenderer::WriteScreenshot(const std::string& path) { return Screenshot::WritePng(path); }

}  // namespace rp
