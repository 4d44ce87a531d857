#pragma once
// The rendering subsystem. Each frame it gathers what the scene shows (active cameras in depth
// order, active mesh renderers, the light) and hands it to a back end: the GL renderer draws
// it into the window; the null renderer of headless runs only counts it.
//
// After the cameras the window's overlays (the UI) paint over the frame. A requested screenshot
// is taken from the finished frame, and the run then quits (exit code 1 if it could not be written).
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Subsystem.h"

namespace rp {

class Camera;
class Light;
class Mesh;
class MeshRenderer;
class Object;

struct RenderStats {
  int cameras = 0;
  int draws = 0;  // mesh draws of all cameras, blobs and shadow map passes included
  std::size_t triangles = 0;
  int shadowCasters = 0;
};

class Renderer : public Subsystem {
 public:
  // The GL renderer when a window is open, else the null renderer.
  static std::unique_ptr<Renderer> Create();

  void Render(Scene& scene) final;

  // Writes a PNG of the frame numbered frameNumber (1 = the first frame this renderer draws),
  // then quits the run. A frame number below 1 is logged and taken as 1.
  void RequestScreenshot(std::string path, int frameNumber);
  bool screenshotPending() const { return !screenshotPath_.empty(); }

  // What the last frame drew. A back end that only counts (headless) makes the counts when
  // they are first asked for, from the scene as the frame left it: no one else reads them, and
  // going over every component of a full hall each frame would cost more than the frame.
  const RenderStats& lastFrame();
  int framesRendered() const { return frames_; }

  // A frame still to be counted must be counted before its scene goes.
  void SceneUnloading(Scene& scene) override;

 protected:
  struct DrawItem {
    glm::mat4 model;
    glm::mat3 normalMatrix;
    glm::vec3 colour;
    const Mesh* mesh;
    glm::vec3 boundsMin, boundsMax;  // world axis-aligned box
    float size;                      // diagonal of that box
    bool unlit;
    bool doubleSided;
    bool mirrored;  // the model matrix flips handedness
    bool castsShadow;
    bool receivesShadow;
  };
  struct LightState {
    bool present = false;
    glm::vec3 direction{0.0f, -1.0f, 0.0f};  // where the light travels, unit length
    glm::vec3 colour{0.0f};                  // colour x intensity
  };

  // Cameras sorted by depth. Items go small to large, which is roughly near to far for a game
  // scene (players before the court, the court before the hall): the depth test then rejects
  // hidden pixels of the big surfaces before they are shaded. Equal sizes group by mesh.
  std::vector<const Camera*> cameras_;
  std::vector<DrawItem> items_;
  LightState light_;
  RenderStats stats_;

  virtual void Draw() = 0;
  virtual bool WriteScreenshot(const std::string& path) = 0;
  // False for a back end that only counts: then no draw items are made (no matrices, bounds
  // or sorting), which keeps headless frames cheap; the counts below are filled instead.
  virtual bool DrawsGeometry() const { return true; }
  int renderersPerView_ = 0;
  std::size_t trianglesPerView_ = 0;

 private:
  void Gather(Scene& scene);
  // World matrix of an object. Parents are looked up in a small cache first: a figure's parts
  // share their joints, and the scene lists parents before their children.
  glm::mat4 WorldOf(const Object& object);
  struct CachedWorld {
    const Object* object = nullptr;
    glm::mat4 world{1.0f};
  };
  std::array<CachedWorld, 16> worldCache_{};
  std::size_t worldCacheNext_ = 0;

  // The scene of a rendered frame that is not counted yet (see lastFrame).
  Scene* uncounted_ = nullptr;
  void Count();

  int frames_ = 0;
  std::string screenshotPath_;
  int screenshotFrame_ = 0;
};

}  // namespace rp
