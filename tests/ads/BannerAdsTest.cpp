// The menus' banner components on the local house-banner provider, through the real frame
// loop: identifiers, the placeholder, focus refreshes, failures and the scene's lifetime.
#include <gtest/gtest.h>

#include <fstream>
#include <list>
#include <optional>

#include "ads/AdMobScript.h"
#include "ads/AdPlacement.h"
#include "ads/AdsData.h"
#include "ads/GoogleAdsBanner.h"
#include "ads/HouseBannerView.h"
#include "ads/LocalAds.h"
#include "platform/ads/HouseBannerProvider.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"
#include "setup/Register.h"
#include "support/TempFolder.h"

using namespace rp;

namespace {

constexpr double kLoadDelay = 0.5;  // seconds
// 40 frames are about 0.67 s, against the 30 frames that the 0.5 s delay takes.
constexpr int kFramesPastLoad = 40;  // 1/60 s frames, comfortably past the delay

// One catalogue entry is enough for a load to succeed; an empty catalogue is a failure of its own,
// which the failed-loads test provokes with default settings.
HouseBannerSettings Catalogue(bool offline = false) {
  HouseBannerSettings settings;
  settings.catalogue = {{"PLAY A FRIEND ONLINE", "Host a room", {}, {}, {}}};
  settings.loadDelaySeconds = kLoadDelay;
  settings.offline = offline;
  settings.pixelsPerDp = 2.0f;
  return settings;
}

// Borrowed pointers into the scene that Build loads. The scene owns the objects, so these are good
// only until another scene is loaded or Build is called again.
struct BannerScene {
  GoogleAdsBanner* banner = nullptr;
  RectTransform* ghost = nullptr;
  Object* noNetwork = nullptr;
  Text* info = nullptr;
};

class BannerAdsTest : public ::testing::Test {
 protected:
  // Focus and the log are shared by the whole process, so what one test leaves there would reach
  // the next.
  void SetUp() override {
    Application::hasFocus = true;
    Log::Clear();
  }
  void TearDown() override { Application::hasFocus = true; }

  // A menu canvas with the banner, its placeholder, no-network text and status line; configure
  // runs before the scene starts, as the scene builder's wiring would.
  BannerScene Build(HouseBannerProvider& provider, const std::function<void(GoogleAdsBanner&)>& configure) {
    BannerScene out;
    // The builder captures Build's locals by reference and runs before Build returns. Scene 0 must
    // not be loaded again after that without a new Build, or it would write through dead
    // references.
    engine.scenes().Register(0, "menu", [&](Scene& s) {
      Object& canvas = ui::CreateCanvas(s, "Canvas");
      Object& holder = ui::CreateElement(s, canvas, "Banner", UiPlace::Fill());
      holder.AddComponent<HouseBannerView>().provider = &provider;
      // These numbers differ from what the placement test expects, so the anchors, offset and size
      // it checks can only come from the banner component.
      Object& ghost = ui::CreateElement(s, canvas, "Ghost", UiPlace::At({0.5f, 0.5f}, {30.0f, 40.0f}, {10.0f, 10.0f}));
      ghost.SetActive(false);
      Object& noNetwork = ui::CreateElement(s, canvas, "NoNetwork", UiPlace::Fill());
      // Starts hidden, so finding it active later shows that a failed load switched it on.
      noNetwork.SetActive(false);
      out.info = &ui::CreateText(s, canvas, "Info", UiPlace::Fill(), "");
      out.banner = &holder.AddComponent<GoogleAdsBanner>();
      out.banner->service = &provider;
      out.banner->useGhostAd = true;
      out.banner->ghostAdRectTransform = ghost.GetComponent<RectTransform>();
      out.banner->noNetworkText = &noNetwork;
      out.banner->infoText = out.info;
      out.ghost = out.banner->ghostAdRectTransform;
      out.noNetwork = &noNetwork;
      configure(*out.banner);
    });
    engine.scenes().Register(1, "elsewhere", [](Scene& s) { s.CreateObject("Court"); });
    engine.LoadSceneNow(0);
    // One frame lets the components start and, with focus, make their first request. It is far
    // shorter than the load delay, so the caller still sees the banner loading.
    engine.RunFrame();
    return out;
  }

  // Providers outlive the scenes whose banners they hold: the engine goes first.
  HouseBannerProvider& NewProvider(HouseBannerSettings settings) { return providers.emplace_back(std::move(settings)); }
  // A list, because scenes keep pointers to the providers and a vector could move them as it
  // grows. It is declared before the engine since members are destroyed in reverse order.
  std::list<HouseBannerProvider> providers;
  Engine engine;
};

TEST(AdPlacementTest, EveryCodeHasItsAnchorAndUnknownCodesGoToTheTop) {
  // An anchor's y of 1 is the top edge and 0 the bottom. The unknown codes 7, -1 and 1000 must
  // match code 0, the top centre; 7 lies just past the last known code and catches a range check
  // that is one too wide.
  const struct {
    int code;
    glm::vec2 anchor;
  } rows[] = {{0, {0.5f, 1}}, {1, {0.5f, 0}}, {2, {0, 1}},      {3, {1, 1}},     {4, {0, 0}},
              {5, {1, 0}},    {6, {0.5f, 0.5f}}, {7, {0.5f, 1}}, {-1, {0.5f, 1}}, {1000, {0.5f, 1}}};
  for (const auto& row : rows) EXPECT_EQ(AdPlacementAnchor(row.code), row.anchor) << "code " << row.code;
}

// The identifier rule: test ids win when asked for, else the application's own, else whatever
// the component already held.
TEST_F(BannerAdsTest, IdentifierChoice) {
  // In the second row the held unit differs from the own one, so a rule that preferred the held id
  // would fail there. The third row leaves only the own unit empty, which shows that app and unit
  // ids are chosen separately.
  const struct {
    const char* what;
    bool useTestIds;
    const char* ownApp;
    const char* ownUnit;
    const char* heldUnit;
    const char* expectApp;
    const char* expectUnit;
  } rows[] = {
      {"test ids even with own ids set", true, "own-app", "own-unit", "", "ca-app-pub-3940256099942544~3347511713",
       "ca-app-pub-3940256099942544/6300978111"},
      {"own ids", false, "own-app", "own-unit", "held", "own-app", "own-unit"},
      {"no own unit: the held one is reused", false, "own-app", "", "previous-unit", "own-app", "previous-unit"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // A new provider for each row, so the app id checked below cannot be left over from the row
    // before.
    HouseBannerProvider& provider = NewProvider(Catalogue());
    BannerScene scene = Build(provider, [&](GoogleAdsBanner& b) {
      b.useTestIds = row.useTestIds;
      b.androidAppId = row.ownApp;
      b.androidUnitId = row.ownUnit;
      b._adUnitId = row.heldUnit;
    });
    EXPECT_EQ(provider.appId(), row.expectApp);
    EXPECT_EQ(scene.banner->_adUnitId, row.expectUnit);
  }
}

TEST_F(BannerAdsTest, MissingAppIdAsksForOneAndStillInitialises) {
  Application::hasFocus = false;  // no request yet, so the status line keeps the start's message
  HouseBannerProvider& provider = NewProvider(Catalogue());
  BannerScene scene = Build(provider, [](GoogleAdsBanner& b) { b.useTestIds = false; });
  EXPECT_EQ(scene.info->text, "Looks like you forgot to assign the App Id");
  EXPECT_TRUE(provider.initialised());
  // Initialising alone makes no banner; the request waits for focus.
  EXPECT_EQ(provider.liveBannerCount(), 0u);
}

TEST_F(BannerAdsTest, PlaceholderCoversTheBannerAtBottomRightUntilItLoads) {
  HouseBannerProvider& provider = NewProvider(Catalogue());
  BannerScene scene = Build(provider, [](GoogleAdsBanner& b) { b.adPlacement = 5; });
  ASSERT_TRUE(scene.ghost->object().activeSelf());
  // Code 5 is the bottom right corner. Anchors and pivot all sit at (1, 0) with no offset, so the
  // placeholder's own corner lies on the canvas's corner whatever its size.
  EXPECT_EQ(scene.ghost->anchorMin, glm::vec2(1, 0));
  EXPECT_EQ(scene.ghost->anchorMax, glm::vec2(1, 0));
  EXPECT_EQ(scene.ghost->pivot, glm::vec2(1, 0));
  EXPECT_EQ(scene.ghost->anchoredPosition, glm::vec2(0, 0));
  // A standard banner, 320 x 50 units at two pixels a unit; the defaults 650 x 100 are replaced.
  EXPECT_EQ(scene.banner->_bannerViewWidth, 640.0f);
  // The height works out at 50 x 2 = 100, the same as its default, so of these two checks only the
  // width shows that the defaults were replaced.
  EXPECT_EQ(scene.banner->_bannerViewHeight, 100.0f);
  EXPECT_EQ(scene.ghost->sizeDelta, glm::vec2(640, 100));
  EXPECT_EQ(scene.info->text, "Refreshing the ad");
  EXPECT_TRUE(provider.VisibleBanners().empty()) << "nothing shows before the load completes";

  engine.RunFrames(kFramesPastLoad);
  EXPECT_FALSE(scene.ghost->object().activeSelf());
  EXPECT_EQ(scene.info->text, "Ad loaded");
  ASSERT_EQ(provider.VisibleBanners().size(), 1u);
  EXPECT_EQ(provider.VisibleBanners()[0].position, 5);
}

TEST_F(BannerAdsTest, FocusLossThenGainMakesANewBannerAfterRefreshing) {
  HouseBannerProvider& provider = NewProvider(Catalogue());
  BannerScene scene = Build(provider, [](GoogleAdsBanner&) {});
  engine.RunFrames(kFramesPastLoad);
  ASSERT_EQ(scene.info->text, "Ad loaded");
  // Kept for comparison: the same handle after the focus loss and a different one after the gain
  // show which of the two events makes the new request.
  const BannerHandle first = scene.banner->_bannerView;

  engine.NotifyFocus(false);
  EXPECT_EQ(scene.banner->_bannerView, first) << "losing focus changes nothing";
  // No frame runs between this call and the checks, so the refresh has to happen within the
  // notification itself.
  engine.NotifyFocus(true);
  EXPECT_EQ(scene.info->text, "Refreshing the ad");
  EXPECT_NE(scene.banner->_bannerView, first);
  EXPECT_EQ(provider.liveBannerCount(), 1u) << "the old banner is destroyed";
  EXPECT_TRUE(scene.ghost->object().activeSelf()) << "the placeholder holds the space again";
  engine.RunFrames(kFramesPastLoad);
  EXPECT_EQ(scene.info->text, "Ad loaded");
}

TEST_F(BannerAdsTest, FailedLoadsShowTheReasonAndTheNoNetworkObject) {
  const struct {
    const char* what;
    HouseBannerSettings settings;
    const char* message;
  } rows[] = {
      {"offline", Catalogue(/*offline=*/true), "Failed to load the ad: No network connection"},
      {"no house banners", HouseBannerSettings{}, "Failed to load the ad: No house banners to show"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // Each row has its own provider and a rebuilt scene, so the no-network object starts hidden
    // again and the second row cannot pass on the first one's failure.
    HouseBannerProvider& provider = NewProvider(row.settings);
    BannerScene scene = Build(provider, [](GoogleAdsBanner&) {});
    engine.RunFrames(kFramesPastLoad);
    EXPECT_EQ(scene.info->text, row.message);
    EXPECT_TRUE(scene.noNetwork->activeSelf());
    EXPECT_TRUE(provider.VisibleBanners().empty());
  }
}

TEST_F(BannerAdsTest, TheNextFocusGainRetriesAndALoadedBannerHidesTheNoNetworkObject) {
  HouseBannerProvider& provider = NewProvider(Catalogue(/*offline=*/true));
  BannerScene scene = Build(provider, [](GoogleAdsBanner&) {});
  engine.RunFrames(kFramesPastLoad);
  // Without this the final check would prove nothing, as the object is hidden from the start.
  ASSERT_TRUE(scene.noNetwork->activeSelf());
  provider.SetOffline(false);
  // Focus is already held at this point, so it is taken away first to make the next call a real
  // gain.
  engine.NotifyFocus(false);
  engine.NotifyFocus(true);
  engine.RunFrames(kFramesPastLoad);
  EXPECT_EQ(scene.info->text, "Ad loaded");
  EXPECT_FALSE(scene.noNetwork->activeSelf());
}

TEST_F(BannerAdsTest, LeavingTheMenuTakesTheBannerAlong) {
  HouseBannerProvider& provider = NewProvider(Catalogue());
  Build(provider, [](GoogleAdsBanner&) {});
  engine.RunFrames(kFramesPastLoad);
  // Makes sure that there is a banner to lose; otherwise the count of zero below would pass
  // without testing anything.
  ASSERT_EQ(provider.VisibleBanners().size(), 1u);
  engine.LoadSceneNow(1);
  engine.RunFrame();
  // The live count includes banners that are still loading, so it asks for more than an empty list
  // of visible ones.
  EXPECT_EQ(provider.liveBannerCount(), 0u);
}

TEST_F(BannerAdsTest, TheSmallBannerShowsAtTheTopWithTheTestUnitOnceLoaded) {
  HouseBannerProvider& provider = NewProvider(Catalogue());
  AdMobScript* script = nullptr;
  engine.scenes().Register(0, "match", [&](Scene& s) {
    Object& o = s.CreateObject("Advert");
    script = &o.AddComponent<AdMobScript>();
    script->service = &provider;
    script->appId = "own-app";
  });
  engine.LoadSceneNow(0);
  engine.RunFrame();
  EXPECT_EQ(provider.appId(), "own-app");
  EXPECT_TRUE(provider.VisibleBanners().empty());
  for (int i = 0; i < kFramesPastLoad; ++i) {
    provider.Update(Time::unscaledTime);  // nothing in this scene pumps the provider
    engine.RunFrame();
  }
  const auto shown = provider.VisibleBanners();
  ASSERT_EQ(shown.size(), 1u);
  // Code 0 is the top centre in the placement table.
  EXPECT_EQ(shown[0].position, 0);
  EXPECT_EQ(shown[0].handle, script->banner());
}

// --- the data file ---

TEST(AdsDataTest, BadValuesFallBackAloneAndABadBannerIsLeftOut) {
  test::TempFolder folder;
  const auto file = folder.path() / "ads.toml";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before LoadAdsData opens it.
  std::ofstream(file) << "app_id = 'own'\nmenu_placement = 9\nload_delay = -3\nuse_test_ids = 'yes'\n"
                         "[[house_banner]]\nheadline = 'GOOD'\nbackground = [1, 0, 0, 1]\n"
                         "[[house_banner]]\nline = 'no headline'\n"
                         "[[house_banner]]\nheadline = 'BAD COLOUR'\nbackground = [2, 0]\n";
  Log::Clear();
  const AdsData data = LoadAdsData(file);
  EXPECT_EQ(data.appId, "own");
  // 9 is outside the known codes 0 to 6, so the default of 1, the bottom centre, stands.
  EXPECT_EQ(data.menuPlacement, 1);
  EXPECT_DOUBLE_EQ(data.houseBanners.loadDelaySeconds, 0.6);
  // The string 'yes' is not a TOML boolean, so this true is the default and not a reading of the
  // file.
  EXPECT_TRUE(data.useTestIds);
  // Of the three entries only the one without a headline is dropped. The one with two colour
  // numbers in place of four loses just its background and stays in the list.
  ASSERT_EQ(data.houseBanners.catalogue.size(), 2u);
  EXPECT_EQ(data.houseBanners.catalogue[0].background, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(data.houseBanners.catalogue[1].headline, "BAD COLOUR");
  EXPECT_TRUE(Log::Contains("menu_placement", LogLevel::Error));
  EXPECT_TRUE(Log::Contains("background", LogLevel::Error));
}

TEST(AdsDataTest, AMissingFileGivesNoBannersAndSaysSo) {
  test::TempFolder folder;
  Log::Clear();
  const AdsData data = LoadAdsData(folder.path() / "absent.toml");
  EXPECT_TRUE(data.houseBanners.catalogue.empty());
  EXPECT_TRUE(Log::Contains("absent.toml", LogLevel::Error));
}

TEST(AdsDataTest, TheShippedFileHasHouseBanners) {
  Log::Clear();
  // RP_DATA_DIR expands to a string literal, which the compiler joins with the file name.
  const AdsData data = LoadAdsData(RP_DATA_DIR "/ads.toml");
  EXPECT_GE(data.houseBanners.catalogue.size(), 1u);
  EXPECT_FALSE(Log::Contains("ads.toml", LogLevel::Error));
}

// The house banners the game's own provider serves in turn: "SPEND YOUR POINTS" only to a
// player who has points to spend.
TEST(LocalHouseBanners, TheSpendYourPointsBannerIsOnlyForAPlayerWithPoints) {
  test::StoreSandbox sandbox;
  struct Case {
    int points;
    bool offered;
  };
  for (const Case c : {Case{0, false}, Case{3, true}}) {
    SCOPED_TRACE("points " + std::to_string(c.points));
    // Set before the reset and before the provider is fetched, so the new value counts whichever
    // of them reads it.
    PlayerMovementStatics::playerPoints = c.points;
    LocalAds::ResetForTests();
    HouseBannerProvider& provider = LocalAds::Provider();
    provider.Initialise("test-app");
    // Two full rounds of the catalogue, so a provider that serves its banners in turn reaches each
    // of them wherever it starts.
    const std::size_t turns = 2 * LocalAds::Data().houseBanners.catalogue.size();
    // With no turns the loop would never look, and the case that expects no such banner would pass
    // unproved.
    ASSERT_GT(turns, 0u);
    bool seen = false;
    double now = 0.0;
    for (std::size_t i = 0; i < turns; ++i) {
      const BannerHandle banner = provider.CreateBanner("test-unit", BannerSize::Standard, 0);
      provider.Load(banner, AdRequest{});
      // Time is passed by hand, as no engine runs here: the two updates put 5 s between the
      // request and the look at the visible banners, for the load to finish in.
      provider.Update(now);
      now += 5.0;
      provider.Update(now);
      for (const auto& shown : provider.VisibleBanners())
        if (shown.handle == banner && shown.content && shown.content->headline == "SPEND YOUR POINTS") seen = true;
      // Gone before the next turn, so one banner at a time is live.
      provider.Destroy(banner);
    }
    EXPECT_EQ(seen, c.offered);
  }
  // The points and the provider are static and outlive this test, so both are put back for the
  // tests that follow.
  PlayerMovementStatics::playerPoints = 0;
  LocalAds::ResetForTests();
}

}  // namespace
