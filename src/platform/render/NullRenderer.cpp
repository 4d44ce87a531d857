#include "platform/render/NullRenderer.h"

#include "platform/core/Log.h"

namespace rp {

void NullRenderer::Draw() {
  // What a window would show: every renderer once per camera.
  stats_.draws = stats_.cameras * renderersPerView_;
  stats_.triangles = static_cast<std::size_t>(stats_.cameras) * trianglesPerView_;
}

bool NullRenderer::WriteScreenshot(const std::string& path) {
  Log::Error("screenshot: " + path + " not written: a headless run has no picture (run without --headless)");
  return false;
}

}  // namespace rp
