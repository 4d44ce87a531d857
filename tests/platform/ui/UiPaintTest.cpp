// Painting through ImGui: the geometry it gets (no GL needed) and, on the offscreen
// window, the pixels it draws.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ImGuiPainter.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFonts.h"
#include "OffscreenWindow.h"
#include "UiFixture.h"

using namespace rp;
using rp::test::OffscreenWindow;
using rp::test::UiFixture;

namespace {

// An ImGui context with the game's fonts and no back end: enough to build draw lists.
class CpuImGui {
 public:
  // With no back end, the display size, the frame time and a built font atlas must be supplied
  // here, since NewFrame checks for them. Fonts are loaded before the texture request because that
  // request builds the atlas from whatever has been added. A null IniFilename keeps ImGui from
  // writing a settings file during tests.
  CpuImGui() {
    context_ = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    fonts.Load(*io.Fonts);
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    io.DisplaySize = ImVec2(1280, 720);
    io.DeltaTime = 1.0f / 60.0f;
  }
  ~CpuImGui() { ImGui::DestroyContext(context_); }

  // Paints the list alone into a fresh frame's foreground list; returns that list.
  const ImDrawList& Paint(const UiDrawList& list) {
    ImGui::NewFrame();
    ImDrawList& out = *ImGui::GetForegroundDrawList();
    // Remembers where the painted vertices begin, so callers can skip anything already in the
    // list.
    first_ = out.VtxBuffer.Size;
    ImGuiPainter(fonts).Paint(list, out);
    // Closes the frame so that Paint can be called again. The returned list belongs to ImGui and
    // keeps this content until the next NewFrame.
    ImGui::Render();
    return out;
  }
  int first() const { return first_; }

  UiFonts fonts;

 private:
  ImGuiContext* context_ = nullptr;
  int first_ = 0;
};

TEST_F(UiFixture, MarkupCharactersAreDrawnAsTheirOwnGlyphs) {
  const std::string typed = "%s {b}<i>[color]";
  Object& canvas = MakeCanvas();
  Object& label = MakeElement(canvas, "name", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 60});
  label.AddComponent<Text>().text = typed;
  // Running a frame fills the UI's draw list, which is then painted on the CPU.
  engine.RunFrame();

  CpuImGui imgui;
  ASSERT_FALSE(imgui.fonts.usingBuiltIn()) << "the menu typeface is installed here";
  const ImDrawList& out = imgui.Paint(ui->drawList());
  // Must be the same font the painter picks, or the texture coordinates compared below would
  // belong to another raster.
  ImFont* font = imgui.fonts.Pick(FontStyle::Regular, theme::kFontSize);
  // Every visible character is one quad of four vertices whose first corner carries that
  // character's glyph: nothing was interpreted, dropped or substituted.
  int vertex = imgui.first();
  int glyphs = 0;
  for (char ch : typed) {
    const ImFontGlyph* g = font->FindGlyph(static_cast<ImWchar>(ch));
    ASSERT_NE(g, nullptr);
    // A space has a glyph but adds no vertices, so it must not advance the vertex index.
    if (!g->Visible) continue;
    ASSERT_LT(vertex, out.VtxBuffer.Size);
    EXPECT_FLOAT_EQ(out.VtxBuffer[vertex].uv.x, g->U0) << "glyph " << glyphs << " '" << ch << "'";
    EXPECT_FLOAT_EQ(out.VtxBuffer[vertex].uv.y, g->V0) << "glyph " << glyphs << " '" << ch << "'";
    vertex += 4;
    ++glyphs;
  }
  // The string has 16 characters, one of them a space.
  EXPECT_EQ(glyphs, 15);
  // The 15 quads use 60 vertices; any more would be an extra shape, such as a background or a
  // shadow.
  EXPECT_EQ(vertex, out.VtxBuffer.Size) << "no other shapes than the string's glyphs";
}

TEST_F(UiFixture, TurnedLabelRunsAlongItsTurn) {
  Object& canvas = MakeCanvas();
  Object& label = MakeElement(canvas, "games", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 60});
  label.AddComponent<Text>().text = "AB";
  label.GetComponent<RectTransform>()->SetRotation(90.0f);
  engine.RunFrame();
  CpuImGui imgui;
  const ImDrawList& out = imgui.Paint(ui->drawList());
  // Two letters of four vertices each, so the second letter starts 4 vertices after the first.
  ASSERT_EQ(out.VtxBuffer.Size - imgui.first(), 8);
  const ImVec2 a = out.VtxBuffer[imgui.first()].pos;
  const ImVec2 b = out.VtxBuffer[imgui.first() + 4].pos;
  // Turned a quarter counter-clockwise, the text reads upward: B sits above A.
  EXPECT_LT(b.y, a.y - 10.0f);
  // After the turn, a letter's top edge shows as a horizontal position. Both capitals have nearly
  // the same height, so their first corners line up in x.
  EXPECT_NEAR(b.x, a.x, 1.0f);
}

TEST(UiFonts, MissingOrBrokenFontFallsBackToTheBuiltInOne) {
  const auto junk = std::filesystem::temp_directory_path() / "rp_ui_not_a_font.ttf";
  {
    std::FILE* f = std::fopen(junk.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("this is not a font file at all", f);
    std::fclose(f);
  }
  // One path does not exist, and the other opens but holds no font data, so both ways of failing
  // are covered.
  for (const std::string& path : {std::string("/nonexistent/DejaVuSans.ttf"), junk.string()}) {
    // Clearing the log keeps the first path's error from satisfying the check for the second.
    Log::Clear();
    ImFontAtlas atlas;
    UiFonts fonts;
    fonts.Load(atlas, path, path);
    EXPECT_TRUE(fonts.usingBuiltIn()) << path;
    EXPECT_NE(fonts.Pick(FontStyle::Bold, 40.0f), nullptr);
    EXPECT_TRUE(Log::Contains("built-in font", LogLevel::Error));
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    atlas.GetTexDataAsRGBA32(&pixels, &w, &h);
    EXPECT_GT(w, 0) << "the atlas still builds";
  }
  std::filesystem::remove(junk);
}

TEST(UiFonts, PicksTheNearestRasterAtOrAboveTheSize) {
  ImFontAtlas atlas;
  UiFonts fonts;
  fonts.Load(atlas);
  ASSERT_FALSE(fonts.usingBuiltIn());
  ASSERT_TRUE(atlas.Build());
  // A larger raster is scaled down rather than a smaller one up. That is why 48 below gives 64,
  // although 40 is closer.
  EXPECT_FLOAT_EQ(fonts.Pick(FontStyle::Regular, 20.0f)->FontSize, 24.0f);
  EXPECT_FLOAT_EQ(fonts.Pick(FontStyle::Regular, 32.0f)->FontSize, 40.0f);
  EXPECT_FLOAT_EQ(fonts.Pick(FontStyle::Bold, 48.0f)->FontSize, 64.0f);
  // Nothing is as large as 90, so the largest raster is used instead of returning null.
  EXPECT_FLOAT_EQ(fonts.Pick(FontStyle::Bold, 90.0f)->FontSize, 64.0f);
  // Bold and regular must be separate fonts even at the same size.
  EXPECT_NE(fonts.Pick(FontStyle::Bold, 40.0f), fonts.Pick(FontStyle::Regular, 40.0f));
}

// Pixels on a real GL context.
class UiPixels : public UiFixture {
 protected:
  UiPixels() : window(OffscreenWindow::Shared()) {}
  // A skip in SetUp also keeps the test body from running, so machines without offscreen GL report
  // a skip rather than a failure.
  void SetUp() override {
    if (!window.ok()) GTEST_SKIP() << "no offscreen GL here: " << window.error();
    ASSERT_TRUE(ui->AttachWindow(window.window(), window.context()));
  }
  // Paints without running an engine frame, so PaintOverlay has to pick up the current objects by
  // itself. The opaque black backdrop makes any lit channel come from the UI.
  std::vector<std::uint8_t> Frame() {
    window.Clear({0, 0, 0, 1});
    ui->PaintOverlay(window.size());
    return window.ReadPixels();
  }
  OffscreenWindow& window;
};

TEST_F(UiPixels, HalfFilledBarCoversItsLeftHalf) {
  Object& canvas = MakeCanvas();
  Object& bar = MakeElement(canvas, "energy", {0, 0}, {0, 0}, {100, 600}, {400, 40});
  auto& image = bar.AddComponent<Image>();
  image.color = {1, 0, 0, 1};
  image.SetFillAmount(0.5f);
  const auto px = Frame();
  auto red = [&](int x, int y) { return OffscreenWindow::At(px, 1280, x, y).r; };
  // The bar spans x 100..500 and y 80..120 on screen; half of it is 100..300.
  EXPECT_GT(red(105, 100), 240);
  EXPECT_GT(red(295, 100), 240);
  EXPECT_LT(red(305, 100), 15);
  EXPECT_LT(red(495, 100), 15);
  EXPECT_LT(red(200, 75), 15);
  EXPECT_LT(red(200, 125), 15);
  int lit = 0;
  // Counts the whole row, which would also catch paint far from the sampled points. Half of 400 is
  // 200, with 2 px allowed for soft edges.
  for (int x = 0; x < 1280; ++x) lit += red(x, 100) > 127;
  EXPECT_NEAR(lit, 200, 2);
}

TEST_F(UiPixels, ShadowSitsBelowRightOfTheLetters) {
  Object& canvas = MakeCanvas();
  Object& label = MakeElement(canvas, "score", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
  auto& text = label.AddComponent<Text>();
  text.text = "I";
  text.fontSize = 64.0f;
  text.color = {0, 1, 0, 1};
  text.shadowColor = {1, 0, 0, 1};
  text.shadowOffset = {6, -6};
  const auto px = Frame();
  // The green stroke with a red copy 6 px right and 6 px down, drawn before it.
  int greenLeft = 1280, redLeft = 1280, greenTop = 720, redTop = 720;
  for (int y = 300; y < 420; ++y)
    for (int x = 560; x < 720; ++x) {
      const glm::ivec4 c = OffscreenWindow::At(px, 1280, x, y);
      if (c.g > 200 && c.r < 60) greenLeft = std::min(greenLeft, x), greenTop = std::min(greenTop, y);
      // The green letter hides part of its shadow, but the shadow's lowest rows show below it and
      // its rightmost columns beside it. Its true left and top edges can therefore still be found.
      if (c.r > 200 && c.g < 60) redLeft = std::min(redLeft, x), redTop = std::min(redTop, y);
    }
  ASSERT_LT(greenLeft, 1280);
  ASSERT_LT(redLeft, 1280);
  EXPECT_NEAR(redLeft - greenLeft, 6, 1);
  EXPECT_NEAR(redTop - greenTop, 6, 1);
}

TEST_F(UiPixels, LabelPaintsInsideItsBoxOnly) {
  Object& canvas = MakeCanvas();
  Object& label = MakeElement(canvas, "title", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 80});
  auto& text = label.AddComponent<Text>();
  text.text = "RALLY";
  text.fontSize = 48.0f;
  text.style = FontStyle::Bold;
  const auto px = Frame();
  int inside = 0, outside = 0;
  // Scans the full screen, since stray paint could land anywhere. The box is 640 ± 300 by 360 ±
  // 40, with the far edges excluded.
  for (int y = 0; y < 720; ++y)
    for (int x = 0; x < 1280; ++x) {
      const bool lit = OffscreenWindow::At(px, 1280, x, y).g > 128;
      const bool inBox = x >= 340 && x < 940 && y >= 320 && y < 400;
      (inBox ? inside : outside) += lit;
    }
  EXPECT_GT(inside, 1000) << "48 px bold capitals cover a good share of their box";
  EXPECT_EQ(outside, 0);
}

TEST_F(UiPixels, CtrlVPastesCleanedClipboardTextIntoTheSelectedField) {
  Object& canvas = MakeCanvas();
  Object& o = MakeElement(canvas, "name", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 60});
  auto& field = o.AddComponent<InputField>();
  field.SetCharacterLimit(12);
  // SDL's clipboard needs its video subsystem running, which the offscreen window provides.
  ASSERT_EQ(SDL_SetClipboardText("Ana\nMaria %d and more"), 0) << SDL_GetError();
  Key(SDLK_v, KMOD_LCTRL);
  EXPECT_EQ(field.text(), "") << "nothing selected: nothing pasted";
  events().SetSelected(&field);
  Key(SDLK_v, KMOD_LCTRL);
  // The line break is dropped, then the text is cut to 12 characters: 8 for "AnaMaria", then a
  // space, "%d" and the trailing space. The "%d" stays plain text.
  EXPECT_EQ(field.text(), "AnaMaria %d ");
}

}  // namespace
