/*
 * Turns a scene into flat lists of cameras, draw items and one light, and passes them to the back
 * end's Draw through protected members. A back end that draws gathers and draws inside Render. One
 * that only counts just has the scene remembered there, and the same Gather and Draw pair runs
 * later from lastFrame or SceneUnloading. Gather therefore has to come before each Draw, since it
 * resets the lists and statistics that Draw reads and fills.
 */
#include "platform/render/Renderer.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RenderTags.h"
#include "platform/render/Window.h"

namespace rp {

std::unique_ptr<Renderer> Renderer::Create() {
  if (Window::Current()) return std::make_unique<GlRenderer>();
  return std::make_unique<NullRenderer>();
}

void Renderer::RequestScreenshot(std::string path, int frameNumber) {
  if (path.empty()) {
    Log::Error("screenshot: no file name given; none will be taken");
    return;
  }
  if (frameNumber < 1) {
    Log::Error("screenshot: frame " + std::to_string(frameNumber) + " is not a frame; taking frame 1");
    frameNumber = 1;
  }
  screenshotPath_ = std::move(path);
  // Counted from the frames still to come, so a request made mid-run waits its N frames.
  screenshotFrame_ = frames_ + frameNumber;
}

void Renderer::Render(Scene& scene) {
  ++frames_;
  if (DrawsGeometry()) {
    Gather(scene);
    Draw();
  } else {
    uncounted_ = &scene;
  }
  // With 10 frames rendered, a request for frame 3 sets the target to 13, and the third Render
  // from then reaches it. Clearing the path afterwards keeps later frames from writing again.
  if (!screenshotPath_.empty() && frames_ >= screenshotFrame_) {
    const bool written = WriteScreenshot(screenshotPath_);
    if (written) Log::Debug("screenshot: wrote " + screenshotPath_);
    screenshotPath_.clear();
    Application::Quit(written ? 0 : 1);
  }
}

const RenderStats& Renderer::lastFrame() {
  Count();
  return stats_;
}

void Renderer::SceneUnloading(Scene& scene) {
  // The remembered pointer is followed here, so the scene must still be intact when this is
  // called.
  if (uncounted_ == &scene) Count();
}

void Renderer::Count() {
  if (!uncounted_) return;
  Scene& scene = *uncounted_;
  // Cleared first, so asking again before the next Render returns the same numbers without another
  // pass.
  uncounted_ = nullptr;
  Gather(scene);
  Draw();
}

glm::mat4 Renderer::WorldOf(const Object& object) {
  for (const CachedWorld& cached : worldCache_)
    if (cached.object == &object) return cached.world;
  const Transform& t = object.transform;
  const glm::mat4 local = glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                          glm::scale(glm::mat4(1.0f), t.localScale());
  // The recursion stores the ancestors before this object, so siblings visited next find their
  // parent in the cache.
  const glm::mat4 world = object.parent() ? WorldOf(*object.parent()) * local : local;
  // Slots are reused in rotation: with 16 of them, the 17th store overwrites the first.
  worldCache_[worldCacheNext_++ % worldCache_.size()] = {&object, world};
  return world;
}

void Renderer::Gather(Scene& scene) {
  cameras_.clear();
  items_.clear();
  light_ = {};
  stats_ = {};
  renderersPerView_ = 0;
  trianglesPerView_ = 0;
  // Matrices hold for one gather only; objects may move or be freed before the next.
  for (CachedWorld& cached : worldCache_) cached.object = nullptr;
  const bool geometry = DrawsGeometry();
  for (const auto& owned : scene.objects()) {
    const Object& object = *owned;
    if (object.destroyed()) continue;
    // Most objects hold nothing to gather; whether one is active is asked only when it does
    // (up its parents, so not cheap).
    int shown = -1;  // not asked yet
    for (const auto& component : object.components()) {
      if (!component->enabled()) continue;
      const int tag = component->lookupTag();
      if (tag == 0) continue;
      if (shown < 0) shown = object.activeInHierarchy() ? 1 : 0;
      // An inactive object hides all its components, so the rest are skipped too.
      if (shown == 0) break;
      if (tag == render_tags::kMeshRenderer) {
        // The tag replaces a runtime type check, so a component carrying it must really be a
        // MeshRenderer.
        const auto* renderer = static_cast<const MeshRenderer*>(component.get());
        if (!renderer->mesh || renderer->mesh->indices.empty()) continue;
        if (renderer->castsShadow) ++stats_.shadowCasters;
        if (!geometry) {
          ++renderersPerView_;
          trianglesPerView_ += renderer->mesh->triangleCount();
          continue;
        }
        DrawItem item;
        item.model = WorldOf(object);
        const glm::mat3 linear(item.model);
        // Inverse transpose keeps normals perpendicular under uneven scale: a scale of (2, 1, 1)
        // multiplies a normal's x by 0.5.
        item.normalMatrix = glm::transpose(glm::inverse(linear));
        item.colour = renderer->colour;
        item.mesh = renderer->mesh.get();
        item.unlit = renderer->unlit;
        item.doubleSided = renderer->doubleSided;
        // A scale of (-1, 1, 1) has determinant -1 and reverses the triangles' winding.
        item.mirrored = glm::determinant(linear) < 0.0f;
        item.castsShadow = renderer->castsShadow;
        item.receivesShadow = renderer->receivesShadow;
        const glm::vec3 lo = item.mesh->boundsMin(), hi = item.mesh->boundsMax();
        // Starts inside out, so the first corner replaces both limits.
        item.boundsMin = glm::vec3(1e30f);
        item.boundsMax = glm::vec3(-1e30f);
        for (int corner = 0; corner < 8; ++corner) {
          // Each bit of the corner number picks low or high on one axis: 5 is binary 101, giving
          // hi.x, lo.y, hi.z.
          const glm::vec3 local((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z);
          const glm::vec3 world(item.model * glm::vec4(local, 1.0f));
          item.boundsMin = glm::min(item.boundsMin, world);
          item.boundsMax = glm::max(item.boundsMax, world);
        }
        item.size = glm::length(item.boundsMax - item.boundsMin);
        items_.push_back(item);
      } else if (tag == render_tags::kCamera) {
        cameras_.push_back(static_cast<const Camera*>(component.get()));
      } else if (tag == render_tags::kLight) {
        const auto* light = static_cast<const Light*>(component.get());
        if (light_.present) continue;
        const glm::vec3 forward = object.transform.forward();
        const float length = glm::length(forward);
        light_.present = true;
        // A forward too short to normalise falls back to straight down, avoiding a division by
        // zero.
        light_.direction = length > 1e-6f ? forward / length : glm::vec3(0.0f, -1.0f, 0.0f);
        light_.colour = light->colour * std::max(light->intensity, 0.0f);
      }
    }
  }
  // Insertion sort: stable (cameras of equal depth keep the scene's order), and unlike
  // std::stable_sort it never allocates during a frame. There are only a few cameras.
  for (std::size_t i = 1; i < cameras_.size(); ++i)
    for (std::size_t j = i; j > 0 && cameras_[j]->depth < cameras_[j - 1]->depth; --j)
      std::swap(cameras_[j], cameras_[j - 1]);
  std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.size != b.size) return a.size < b.size;
    // Compares addresses, so the order among equal sizes can differ between runs.
    return a.mesh < b.mesh;
  });
  // NullRenderer::Draw multiplies by this: 2 cameras and 50 renderers make 100 draws.
  stats_.cameras = static_cast<int>(cameras_.size());
}

}  // namespace rp
