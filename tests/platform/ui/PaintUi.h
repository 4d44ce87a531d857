#pragma once
// Paints the UI over a plain backdrop in the shared offscreen window and returns the pixels
// (RGBA, top row first); the PNG goes to the test's temporary folder and, with
// RP_KEEP_SCREENSHOTS=folder, is kept there to look at.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <stb_image_write.h>

#include "platform/ui/OffscreenWindow.h"
#include "platform/ui/UiSystem.h"

namespace rp::test {

inline std::vector<std::uint8_t> PaintUiOver(OffscreenWindow& window, UiSystem& ui, glm::vec4 backdrop,
                                             const std::string& file) {
  window.Clear(backdrop);
  ui.PaintOverlay(window.size());
  auto px = window.ReadPixels();
  const glm::ivec2 size = window.size();
  const auto path = std::filesystem::path(::testing::TempDir()) / file;
  stbi_write_png(path.c_str(), size.x, size.y, 4, px.data(), size.x * 4);
  if (const char* keep = std::getenv("RP_KEEP_SCREENSHOTS")) {
    std::error_code ignored;
    std::filesystem::copy_file(path, std::filesystem::path(keep) / file,
                               std::filesystem::copy_options::overwrite_existing, ignored);
  }
  return px;
}

}  // namespace rp::test
