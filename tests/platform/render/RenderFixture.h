#pragma once
// An engine with a fixed clock, an offscreen window on the software renderer and the GL
// renderer. Tests that need pixels derive from it; without a GL context they skip, saying why.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/input/sdl/EventPump.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"

namespace rp::test {

class RenderFixture : public ::testing::Test {
 protected:
  void OpenWindow(int width = 320, int height = 180) {
    engine = std::make_unique<Engine>(EngineOptions{.headless = true, .seed = 7});
    engine->AddSubsystem(std::make_unique<EventPump>());
    WindowOptions options;
    options.width = width;
    options.height = height;
    options.offscreen = true;
    if (!Window::Open(options)) {
      skipReason = Window::lastError();
      return;
    }
    renderer = &engine->AddSubsystem(std::make_unique<GlRenderer>());
  }

  void SetUp() override { savedQuality = Application::qualityLevel; }
  void TearDown() override {
    engine.reset();
    // RP_KEEP_SCREENSHOTS=folder keeps what the test wrote, to look at.
    if (const char* keep = std::getenv("RP_KEEP_SCREENSHOTS"); keep && !folder.empty()) {
      std::error_code failed;
      for (const auto& entry : std::filesystem::directory_iterator(folder, failed))
        std::filesystem::copy_file(entry.path(),
                                   std::filesystem::path(keep) / (folder.filename().string() + "-" + entry.path().filename().string()),
                                   std::filesystem::copy_options::overwrite_existing, failed);
    }
    Application::qualityLevel = savedQuality;
    std::error_code ignored;
    if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
  }

  // A fresh temporary folder for files the test writes.
  std::filesystem::path TempFile(const std::string& name) {
    if (folder.empty()) {
      folder = std::filesystem::temp_directory_path() /
               ("rp-render-" + std::to_string(::getpid()) + "-" + SafeName());
      std::filesystem::create_directories(folder);
    }
    return folder / name;
  }

  // Runs one frame and returns its picture, read after the cameras and before the swap (an
  // overlay painter does it, as the UI would paint).
  PixelImage RenderFrame() {
    if (!captureHooked) {
      Window::Current()->AddOverlay([this](glm::ivec2) {
        if (captureNext) captured = Screenshot::Capture(capture);
        captureNext = false;
      });
      captureHooked = true;
    }
    captureNext = true;
    captured = false;
    engine->RunFrame();
    EXPECT_TRUE(captured) << "no picture was read back";
    return capture;
  }

  static std::string SafeName() {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name)
      if (c == '/') c = '_';
    return name;
  }

  std::unique_ptr<Engine> engine;
  Renderer* renderer = nullptr;
  std::string skipReason;
  std::filesystem::path folder;
  int savedQuality = 2;
  PixelImage capture;
  bool captureHooked = false, captureNext = false, captured = false;
};

#define RP_REQUIRE_GL()                                                         \
  do {                                                                          \
    if (!renderer) GTEST_SKIP() << "no offscreen GL context: " << skipReason;   \
  } while (0)

}  // namespace rp::test
