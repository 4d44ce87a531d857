/*
 * Reads the window's back buffer into tightly packed RGB bytes and saves them as a PNG. Capture
 * fills a PixelImage and flips it to run from the top down, the order that Pixel indexes and the
 * PNG writer expects. The path-only WritePng chains Capture to the other overload, so nothing is
 * written when the read fails.
 */
#include "platform/render/Screenshot.h"

#include <epoxy/gl.h>

#include <cstring>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "platform/core/Log.h"
#include "platform/render/Window.h"

namespace rp {

glm::ivec3 PixelImage::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return glm::ivec3(0);
  // Three bytes per pixel, row after row: in an image 4 wide, (1, 2) starts at (2 * 4 + 1) * 3 =
  // 27.
  const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
  return {rgb[at], rgb[at + 1], rgb[at + 2]};
}

bool Screenshot::Capture(PixelImage& out) {
  Window* window = Window::Current();
  if (!window) {
    Log::Error("screenshot: no window is open");
    return false;
  }
  const glm::ivec2 size = window->drawableSize();
  if (size.x <= 0 || size.y <= 0) {
    Log::Error("screenshot: the window has no area");
    return false;
  }
  out.width = size.x;
  out.height = size.y;
  const std::size_t row = static_cast<std::size_t>(size.x) * 3;
  out.rgb.resize(row * static_cast<std::size_t>(size.y));
  // glGetError hands back one recorded error per call, so it is drained in a loop.
  while (glGetError() != GL_NO_ERROR) {
  }  // an older error must not fail this read
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  // The default alignment of 4 would pad rows: 5 pixels are 15 bytes but would take 16, running
  // past the end of the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, out.rgb.data());
  // GL's rows start at the bottom; pictures start at the top.
  std::vector<std::uint8_t> swap(row);
  // Stops at the middle: with 5 rows, 0 swaps with 4 and 1 with 3, while row 2 stays.
  for (int y = 0; y < size.y / 2; ++y) {
    std::uint8_t* top = out.rgb.data() + static_cast<std::size_t>(y) * row;
    std::uint8_t* bottom = out.rgb.data() + static_cast<std::size_t>(size.y - 1 - y) * row;
    std::memcpy(swap.data(), top, row);
    std::memcpy(top, bottom, row);
    std::memcpy(bottom, swap.data(), row);
  }
  if (glGetError() != GL_NO_ERROR) {
    Log::Error("screenshot: the driver refused the read-back");
    return false;
  }
  return true;
}

bool Screenshot::WritePng(const PixelImage& image, const std::string& path) {
  if (image.width <= 0 || image.height <= 0 || image.rgb.size() != static_cast<std::size_t>(image.width) * image.height * 3) {
    Log::Error("screenshot: nothing to write to " + path);
    return false;
  }
  if (!stbi_write_png(path.c_str(), image.width, image.height, 3, image.rgb.data(), image.width * 3)) {
    Log::Error("screenshot: cannot write " + path);
    return false;
  }
  return true;
}

bool Screenshot::WritePng(const std::string& path) {
  PixelImage image;
  return Capture(image) && WritePng(image, path);
}

}  // namespace rp
