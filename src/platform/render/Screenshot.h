#pragma once
// Reading back the window's picture.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace rp {

// RGB rows from the top of the picture down.
struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;

  // (x, y) with y from the top; out-of-range coordinates give black.
  glm::ivec3 Pixel(int x, int y) const;
};

struct Screenshot {
  // The current contents of the window's back buffer (call after drawing, before the swap).
  static bool Capture(PixelImage& out);
  // Capture, then write a PNG. False (and logged) without a window or when the file cannot be written.
  static bool WritePng(const std::string& path);
  static bool WritePng(const PixelImage& image, const std::string& path);
};

}  // namespace rp
