// The phone layout's main menu carries the house banner; the desktop layout carries none.
#include <gtest/gtest.h>

#include <algorithm>

#include "ads/GoogleAdsBanner.h"
#include "ads/LocalAds.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "scenes/MenuScene.h"
#include "scenes/PhoneBanner.h"
#include "setup/Register.h"
#include "support/TempFolder.h"

using namespace rp;

namespace {

// Opens the real menu scene against the shipped banner data. The register and the local ads are
// static, so both are reset before and after each test; otherwise one test's provider would leak
// into the next.
class PhoneMenuBannerTest : public ::testing::Test {
 protected:
  PhoneMenuBannerTest() {
    ResetRegisterForTests();
    LocalAds::ResetForTests();
  }
  ~PhoneMenuBannerTest() override {
    engine.reset();  // the menu's banner goes before the provider is forgotten
    LocalAds::ResetForTests();
    ResetRegisterForTests();
  }

  // The UI system is added before the scene loads and belongs to the engine, so ui is valid only
  // as long as the engine is.
  void OpenMenu(bool phone) {
    ui = &engine->AddSubsystem(std::make_unique<UiSystem>());
    engine->scenes().Register(0, "menu", [phone](Scene& s) { BuildMenuScene(s, MenuSceneOptions{.phone = phone}); });
    engine->LoadSceneNow(0);
    engine->RunFrame();
  }
  Object* Find(const char* name) { return engine->scenes().active()->FindAny(name); }
  // Looks for the exact text in the last frame's draw list, so it proves that the text was drawn
  // and not merely that an object holds it.
  bool Painted(const std::string& text) {
    const auto texts = ui->drawList().Texts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }

  test::StoreSandbox stores;
  // Held by pointer so that the destructor can end the engine at a chosen moment, ahead of the
  // resets.
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
  UiSystem* ui = nullptr;
};

TEST_F(PhoneMenuBannerTest, DesktopMenuHasNoBanner) {
  OpenMenu(/*phone=*/false);
  EXPECT_EQ(Find(PhoneBannerNames::kCanvas), nullptr);
  EXPECT_EQ(engine->scenes().active()->FindComponent<GoogleAdsBanner>(), nullptr);
}

TEST_F(PhoneMenuBannerTest, PhoneMenuShowsThePlaceholderThenAHouseBanner) {
  OpenMenu(/*phone=*/true);
  Object* ghost = Find(PhoneBannerNames::kGhost);
  ASSERT_NE(ghost, nullptr);
  EXPECT_TRUE(ghost->activeSelf()) << "the placeholder reserves the banner's space while it loads";
  // Read from the loaded data, so a changed headline in the shipped file doesn't break the test.
  const std::string headline = LocalAds::Data().houseBanners.catalogue.at(0).headline;
  EXPECT_FALSE(Painted(headline));

  engine->RunFrames(60);  // one second, past the shipped load delay
  EXPECT_FALSE(ghost->activeSelf());
  EXPECT_TRUE(Painted(headline));
  EXPECT_EQ(Find(PhoneBannerNames::kInfo)->GetComponent<Text>()->text, "Ad loaded");
}

TEST_F(PhoneMenuBannerTest, AnOfflineDeviceShowsTheFailure) {
  // Set before the menu opens, so that the first request already meets the offline device.
  SettingsStore::Instance().SetBool(LocalAds::kOfflineKey, true);
  OpenMenu(/*phone=*/true);
  engine->RunFrames(60);
  EXPECT_TRUE(Find(PhoneBannerNames::kNoNetwork)->activeSelf());
  EXPECT_EQ(Find(PhoneBannerNames::kInfo)->GetComponent<Text>()->text,
            "Failed to load the ad: No network connection");
  // The failure must not leave a house banner on screen.
  EXPECT_FALSE(Painted(LocalAds::Data().houseBanners.catalogue.at(0).headline));
}

}  // namespace
