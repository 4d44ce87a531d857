#include "platform/render/NullRenderer.h"

#include "platform/core/Log.h"
#include "platform/render/Mesh.h"

namespace rp {

void NullRenderer::Draw() {
  for (std::size_t c = 0; c < cameras_.size(); ++c) {
    for (const DrawItem& item : items_) {
      ++stats_.draws;
      stats_.triangles += item.mesh->triangleCount();
    }
  }
}

bool NullRenderer::WriteScreenshot(const std::string& path) {
  Log::Error("screenshot: " + path + " not written: a headless run has no picture (run without --headless)");
  return false;
}

}  // namespace rp
