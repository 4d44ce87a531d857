/*
 * Reads font files into memory, rasterises each at several sizes and picks a raster for a wanted
 * style and size. The atlas only points at the bytes, so fileData_ has to keep them until it is
 * built. Bold falls back to regular, and regular to the built-in font.
 */
#include "platform/ui/UiFonts.h"

#include <fstream>
#include <iterator>

#include <imgui.h>

#include "platform/core/Log.h"

namespace rp {
namespace {

// Pixel sizes the faces are rasterised at: covers 20..64 px type from 720p to 1080p.
constexpr float kRasterSizes[] = {24.0f, 40.0f, 64.0f};
constexpr std::size_t kMaxFontBytes = 64u << 20;

// Basic Latin, Latin-1 and Latin Extended-A: enough for most typed names.
const ImWchar kGlyphRanges[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0};

bool LooksLikeFont(const std::vector<unsigned char>& d) {
  // Also keeps the four byte reads below in bounds when the file is empty or cut short.
  if (d.size() < 12) return false;
  const unsigned v = (unsigned(d[0]) << 24) | (unsigned(d[1]) << 16) | (unsigned(d[2]) << 8) | unsigned(d[3]);
  return v == 0x00010000u || v == 0x74727565u /* true */ || v == 0x4F54544Fu /* OTTO */;
}

}  // namespace

bool UiFonts::AddFace(ImFontAtlas& atlas, const std::string& path, std::vector<Raster>& into) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("font file missing: " + path + "; using the built-in font");
    return false;
  }
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (data.size() > kMaxFontBytes || !LooksLikeFont(data)) {
    Log::Error("not a usable font file: " + path + "; using the built-in font");
    return false;
  }
  // A later face may grow the outer vector, but moving an inner vector keeps its heap buffer, so
  // pointers already given to the atlas stay valid.
  fileData_.push_back(std::move(data));
  auto& bytes = fileData_.back();
  for (float size : kRasterSizes) {
    ImFontConfig config;
    config.FontDataOwnedByAtlas = false;
    config.OversampleH = 1;  // large type needs no horizontal oversampling, and it keeps the atlas small
    config.OversampleV = 1;
    config.PixelSnapH = false;
    ImFont* font = atlas.AddFontFromMemoryTTF(bytes.data(), static_cast<int>(bytes.size()), size, &config, kGlyphRanges);
    if (font) into.push_back(Raster{size, font});
  }
  return !into.empty();
}

void UiFonts::Load(ImFontAtlas& atlas, const std::string& regularPath, const std::string& boldPath) {
  builtIn_ = atlas.AddFontDefault();
  if (!AddFace(atlas, regularPath, regular_)) return;
  AddFace(atlas, boldPath, bold_);
}

ImFont* UiFonts::Pick(FontStyle style, float pixelSize) const {
  const std::vector<Raster>& set = (style == FontStyle::Bold && !bold_.empty()) ? bold_ : regular_;
  if (set.empty()) return builtIn_;
  // Relies on kRasterSizes being ascending: 30 px takes the 40 raster, while 80 px matches none
  // and takes 64, scaled up.
  for (const Raster& r : set)
    if (r.size >= pixelSize) return r.font;
  return set.back().font;
}

}  // namespace rp
