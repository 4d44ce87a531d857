/*
 * Decodes an image file with stb_image and copies the pixels into the returned image before stb's
 * buffer is freed.
 */
#include "platform/render/PngReader.h"

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace rp::test {

PixelImage ReadPng(const std::filesystem::path& path) {
  PixelImage image;
  int channels = 0;
  // The last argument forces three bytes per pixel, which the size computed below relies on.
  unsigned char* data = stbi_load(path.c_str(), &image.width, &image.height, &channels, 3);
  if (!data) return {};
  image.rgb.assign(data, data + static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3);
  stbi_image_free(data);
  return image;
}

}  // namespace rp::test
