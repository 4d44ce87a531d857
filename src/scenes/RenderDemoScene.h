#pragma once
// A court in its hall with two players rallying a shuttle, lit and seen from the side:
// the renderer's showcase, its pixel tests and its benchmark scene.
namespace rp {

class Scene;

// Object names the tests and tools look up.
struct RenderDemoNames {
  static constexpr const char* kCamera = "SideCamera";
  static constexpr const char* kRed = "RedPlayer";
  static constexpr const char* kBlue = "BluePlayer";
  static constexpr const char* kShuttle = "Shuttle";
};

void BuildRenderDemoScene(Scene& scene);

}  // namespace rp
