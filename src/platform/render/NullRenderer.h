#pragma once
// The renderer of headless runs: draws nothing, counts what a window would have shown.
#include "platform/render/Renderer.h"

namespace rp {

class NullRenderer : public Renderer {
 protected:
  void Draw() override;
  bool WriteScreenshot(const std::string& path) override;
  bool DrawsGeometry() const override { return false; }
};

}  // namespace rp
