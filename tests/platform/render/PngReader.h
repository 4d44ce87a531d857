#pragma once
// Reads back a PNG the game wrote, for pixel checks.
#include <filesystem>

#include "platform/render/Screenshot.h"

namespace rp::test {

// An empty image (width 0) when the file cannot be read as a PNG.
PixelImage ReadPng(const std::filesystem::path& path);

}  // namespace rp::test
