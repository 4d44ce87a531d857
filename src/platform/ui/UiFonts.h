#pragma once
// The menu typefaces (regular and bold) rasterised at a few sizes into ImGui's font atlas.
// Text is drawn from the nearest raster at or above the wanted size and scaled down, which
// keeps large menu type sharp. When a typeface file is missing or is not a font, ImGui's
// built-in font stands in (and it is logged once).
#include <string>
#include <vector>

#include "platform/ui/UiDrawList.h"

struct ImFont;
struct ImFontAtlas;

namespace rp {

class UiFonts {
 public:
  static constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  // Adds the fonts to the atlas (before it is built). Paths may be replaced (tests).
  void Load(ImFontAtlas& atlas, const std::string& regularPath = kRegularPath,
            const std::string& boldPath = kBoldPath);
  ImFont* Pick(FontStyle style, float pixelSize) const;
  bool usingBuiltIn() const { return regular_.empty(); }

 private:
  struct Raster {
    float size;
    ImFont* font;
  };
  bool AddFace(ImFontAtlas& atlas, const std::string& path, std::vector<Raster>& into);

  std::vector<std::vector<unsigned char>> fileData_;  // the atlas reads these while it builds
  std::vector<Raster> regular_;
  std::vector<Raster> bold_;
  ImFont* builtIn_ = nullptr;
};

}  // namespace rp
