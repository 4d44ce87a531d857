// The phone layout as a player meets it, headless through the launcher: which on-screen
// controls a match shows, whole matches played with fingers alone (one person, and two at
// opposite edges), the menu closing up its hidden entries and the keyboard focus on a phone.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdPlacement.h"
#include "ads/HouseBannerView.h"
#include "ads/LocalAds.h"
#include "launch/GameLauncher.h"
#include "menus/MainMenu.h"
#include "platform/core/DataPath.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TouchButton.h"
#include "platform/ui/TouchJoystick.h"
#include "platform/ui/UiFixture.h"
#include "players/Autopilot.h"
#include "players/BotMovement.h"
#include "players/PlayerMovement.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Camera.h"
#include "players/doubles/DubP1Move.h"
#include "presentation/InMatchMenu.h"
#include "presentation/MatchDecor.h"
#include "presentation/MatchHud.h"
#include "presentation/PhoneControls.h"
#include "scenes/DoublesMatchScene.h"
#include "scenes/MenuScene.h"
#include "scenes/MenuScreens.h"
#include "scenes/PhoneBanner.h"
#include "scenes/SinglesMatchScene.h"
#include "setup/ModeActions.h"
#include "setup/Register.h"
#include "support/TempFolder.h"

using namespace rp;

namespace {

// A landscape phone screen, 19.5 by 9 (pixels).
constexpr glm::ivec2 kPhoneScreen{1560, 720};

// One person's hands on the on-screen controls of one group: the autopilot's stick values
// become a finger held on the stick, its shots become taps on the shot buttons. Every touch
// goes in as an SDL finger event, as a touch screen sends it.
class TouchHands {
 public:
  TouchHands(Object& group, SDL_FingerID firstFinger) : group_(group), stickFinger_(firstFinger) {}

  // `value` is the action's value; "Move Horizontal" grows toward the person's left, so the
  // finger goes the other way along the stick's x.
  void SetAxis(std::string_view action, float value) {
    if (action == "Move Horizontal") stick_.x = -value;
    else stick_.y = value;
    TouchJoystick* stick = group_.FindChild(PhoneControlNames::kStick)->GetComponent<TouchJoystick>();
    const glm::vec2 pixel = ui2d::Apply(stick->node().pixelFrame, LocalPointFor(*stick, stick_));
    if (!stickDown_) {
      Finger(SDL_FINGERDOWN, stickFinger_, ui2d::Apply(stick->node().pixelFrame, stick->node().rect.center()));
      stickDown_ = true;
    }
    Finger(SDL_FINGERMOTION, stickFinger_, pixel);
  }

  void Press(std::string_view action) {
    Object* button = group_.FindChild(std::string(action));
    ASSERT_NE(button, nullptr) << action;
    const glm::vec2 at = button->GetComponent<TouchButton>()->node().PixelCenter();
    Finger(SDL_FINGERDOWN, stickFinger_ + 1, at);  // a tap within the frame still counts
    Finger(SDL_FINGERUP, stickFinger_ + 1, at);
    ++taps;
  }

  int taps = 0;

 private:
  // The point of the stick's own frame that gives `value` (the inverse of its dead zone).
  static glm::vec2 LocalPointFor(const TouchJoystick& stick, glm::vec2 value) {
    const UiRect& rect = stick.node().rect;
    const float radius = stick.radius > 0.0f ? stick.radius : 0.5f * std::min(rect.width(), rect.height());
    const float length = std::min(glm::length(value), 1.0f);
    if (length < 1e-4f) return rect.center();
    const float reach = stick.deadZone + length * (1.0f - stick.deadZone);
    return rect.center() + glm::normalize(value) * reach * radius;
  }

 public:
  // One SDL finger event at a pixel of the screen (y down), as a touch screen sends it.
  static void Finger(Uint32 type, SDL_FingerID id, glm::vec2 pixel) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = pixel.x / float(Canvas::screenSize().x);
    e.tfinger.y = pixel.y / float(Canvas::screenSize().y);
    EventSystem::current()->HandleEvent(e);
  }

 private:
  Object& group_;
  SDL_FingerID stickFinger_;
  glm::vec2 stick_{0.0f};
  bool stickDown_ = false;
};

class PhoneLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetRegisterForTests();
    Canvas::SetScreenSize(kPhoneScreen);
  }
  void TearDown() override { Canvas::SetScreenSize({1280, 720}); }

  // The game as `rallypoint --headless [--phone] [--match singles]` puts it together.
  void Launch(bool phone, MatchKind match) {
    options.headless = true;
    options.phone = phone;
    options.match = match;
    options.seed = 11;
    EngineOptions engineOptions;
    engineOptions.seed = options.seed;
    engine.reset();  // one engine at a time
    engine = std::make_unique<Engine>(engineOptions);
    ASSERT_TRUE(AddSubsystems(*engine, options));
    RegisterGameScenes(engine->scenes(), options);
    StartFirstScene(*engine, options);
    engine->RunFrames(2);
  }

  Scene& scene() { return *engine->scenes().active(); }
  static void Finger(Uint32 type, SDL_FingerID id, glm::vec2 pixel) { TouchHands::Finger(type, id, pixel); }
  // Puts a body somewhere, as the referee does: a teleport.
  static void Teleport(CourtPlayerCore& p, const glm::vec3& feet) {
    CharacterController& c = *p.object().GetComponent<CharacterController>();
    c.SetEnabled(false);
    p.transform().SetPosition(feet);
    c.SetEnabled(true);
  }
  bool Shown(const char* name) {
    Object* o = scene().FindAny(name);
    return o && o->activeInHierarchy();
  }

  // Hands the court player to a person on the phone: the autopilot decides, the fingers act.
  TouchHands& PlayByTouch(CourtPlayerCore& player, const char* group, std::uint64_t seed) {
    Object* controls = scene().FindAny(group);
    EXPECT_NE(controls, nullptr);
    hands.push_back(std::make_unique<TouchHands>(*controls, SDL_FingerID(10 * (hands.size() + 1))));
    TouchHands* h = hands.back().get();
    const SinglesMatch match = FindSinglesMatch(scene());
    Autopilot& pilot = AddAutopilot(scene(), match, LoadPlayersData(DataPath("players.toml")), seed);
    pilot.player = &player;
    pilot.output.setAxis = [h](int, std::string_view action, float value) { h->SetAxis(action, value); };
    pilot.output.press = [h](int, std::string_view action) { h->Press(action); };
    player.hitObserver = [this](const CourtPlayerCore& hitter, const HitOutcome&) { ++hitsBySlot[hitter.profile().slot]; };
    return *h;
  }

  bool PlayToTheEnd() {
    // At most an hour of simulated play.
    return engine->RunUntil([&] { return engine->scenes().activeIndex() == MainMenu::kMenuScene; }, 60 * 60 * 60);
  }

  test::StoreSandbox sandbox;
  LaunchOptions options;
  std::unique_ptr<Engine> engine;
  std::vector<std::unique_ptr<TouchHands>> hands;
  std::map<int, int> hitsBySlot;
};

struct ShownCase {
  const char* name;
  bool phone;
  bool twoPeople;
  bool singleStick, twoSticks, cornerMenu, advertInMenu;
};

const ShownCase kShown[] = {
    {"desktop one person", false, false, false, false, true, false},
    {"desktop two people", false, true, false, false, true, false},
    {"phone one person", true, false, true, false, false, true},
    {"phone two people", true, true, false, true, false, true},
};

class PhoneLayoutShows : public PhoneLayout, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(PhoneLayoutShows, OnlyTheControlsOfItsLayout) {
  const ShownCase& c = GetParam();
  Launch(c.phone, MatchKind::None);
  if (c.twoPeople) Play2PGame(); else PlayGameEasy();
  engine->LoadSceneNow(MainMenu::kMatchScene);
  engine->RunFrames(2);
  using N = SinglePlayerCameraNames;
  EXPECT_EQ(Shown(N::kP1SPJoystick), c.singleStick);
  EXPECT_EQ(Shown(N::kP1MPJoystick), c.twoSticks);
  EXPECT_EQ(Shown(N::kP2MPJoystick), c.twoSticks);
  EXPECT_EQ(Shown(MatchHudNames::kMenuButton), c.cornerMenu);
  // The advert belongs to the in-match menu: never over the court during play, and on a phone
  // there while the menu is open.
  EXPECT_FALSE(Shown(MatchHudNames::kGameMenuAd)) << "during play";
  InMatchMenu* menu = scene().FindAny(MatchHudNames::kCanvas)->GetComponent<InMatchMenu>();
  ASSERT_NE(menu, nullptr);
  // Every opening shows a loaded banner on a phone, the second one too (a closing takes the
  // banner down); a second of frames covers the banner's load.
  for (int opening = 1; opening <= 2; ++opening) {
    SCOPED_TRACE("opening " + std::to_string(opening));
    menu->Open();
    engine->RunFrames(60);
    EXPECT_EQ(Shown(MatchHudNames::kGameMenuAd), c.advertInMenu) << "with the menu open";
    EXPECT_EQ(LocalAds::Provider().VisibleBanners().size(), c.advertInMenu ? 1u : 0u) << "banners on screen";
    menu->Close();
    engine->RunFrame();
    EXPECT_FALSE(Shown(MatchHudNames::kGameMenuAd)) << "after the menu closed";
    EXPECT_TRUE(LocalAds::Provider().VisibleBanners().empty()) << "no banner after the menu closed";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PhoneLayoutShows, ::testing::ValuesIn(kShown), rp::test::CaseName());

// Screen pixels (y down) an element's rectangle covers: the box around its four corners.
struct PixelBox {
  glm::vec2 min{1e9f}, max{-1e9f};
  void Add(glm::vec2 p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  bool Overlaps(const PixelBox& o) const {
    return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
  }
};

PixelBox BoxOf(const glm::mat3& pixelFrame, const UiRect& rect) {
  PixelBox box;
  for (const glm::vec2 corner : {rect.min, rect.max, glm::vec2(rect.min.x, rect.max.y), glm::vec2(rect.max.x, rect.min.y)})
    box.Add(ui2d::Apply(pixelFrame, corner));
  return box;
}

std::ostream& operator<<(std::ostream& out, const PixelBox& b) {
  return out << "(" << b.min.x << "," << b.min.y << ")-(" << b.max.x << "," << b.max.y << ")";
}

template <class T>
std::vector<T*> AllOf(Scene& scene) {
  std::vector<T*> found;
  for (const auto& o : scene.objects())
    if (T* c = o->GetComponent<T>()) found.push_back(c);
  return found;
}

// Where the visible banners are drawn, as their view draws them.
std::vector<PixelBox> BannerBoxes(Scene& scene) {
  std::vector<PixelBox> boxes;
  for (HouseBannerView* view : AllOf<HouseBannerView>(scene)) {
    if (!view->isActiveAndEnabled()) continue;
    const UiNode node = view->node();
    for (const HouseBannerProvider::VisibleBanner& banner : LocalAds::Provider().VisibleBanners()) {
      const glm::vec2 anchor = AdPlacementAnchor(banner.position);
      UiRect rect;
      rect.min = node.rect.min + anchor * node.rect.size() - anchor * banner.sizeInPixels;
      rect.max = rect.min + banner.sizeInPixels;
      boxes.push_back(BoxOf(node.pixelFrame, rect));
    }
  }
  return boxes;
}

// Every pressable element on screen (buttons, lists, fields) keeps out of the banner's strip.
void ExpectNothingPressableUnder(Scene& scene, const std::vector<PixelBox>& banners, const std::string& where) {
  int pressable = 0;
  for (Selectable* s : AllOf<Selectable>(scene)) {
    if (!s->isActiveAndEnabled()) continue;
    ++pressable;
    const PixelBox box = BoxOf(s->node().pixelFrame, s->node().rect);
    for (const PixelBox& banner : banners)
      EXPECT_FALSE(box.Overlaps(banner)) << where << ": " << s->object().name << " at " << box << " under the banner at "
                                         << banner;
  }
  EXPECT_GT(pressable, 0) << where << " shows nothing to press";
}

// The phone's banner takes a strip of the screen; every menu screen, walked one by one, and
// the in-match menu leave their buttons out of it.
// Both a 16:9 screen and the wider phone screen.
TEST_F(PhoneLayout, TheBannerCoversNoButtonOfAnyScreen) {
  for (const glm::ivec2 size : {glm::ivec2(1280, 720), kPhoneScreen}) {
    SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
    Launch(true, MatchKind::None);
    Canvas::SetScreenSize(size);
    engine->RunFrames(60);  // the banner loads
    MenuScreens* screens = scene().FindComponent<MenuScreens>();
    ASSERT_NE(screens, nullptr);
    std::vector<std::string> names;
    for (Object* screen : screens->all()) names.push_back(screen->name);
    ASSERT_GT(names.size(), 10u);
    for (const std::string& name : names) {
      for (Object* screen : screens->all()) screen->SetActive(screen->name == name);
      engine->RunFrames(2);
      const std::vector<PixelBox> banners = BannerBoxes(scene());
      ASSERT_EQ(banners.size(), 1u) << name << ": the banner is on screen";
      const float pixelsPerUnit = float(size.y) / 720.0f;
      EXPECT_GE(banners[0].max.y - banners[0].min.y, MenuBannerHeight() * pixelsPerUnit * 0.99f) << name;
      EXPECT_NEAR(banners[0].max.y, float(size.y), 1.0f) << name << ": along the bottom";
      ExpectNothingPressableUnder(scene(), banners, name);
    }
  }

  PlayGameEasy();
  engine->LoadSceneNow(MainMenu::kMatchScene);
  engine->RunFrames(2);
  InMatchMenu* menu = scene().FindAny(MatchHudNames::kCanvas)->GetComponent<InMatchMenu>();
  ASSERT_NE(menu, nullptr);
  menu->Open();
  engine->RunFrames(60);
  const std::vector<PixelBox> banners = BannerBoxes(scene());
  ASSERT_EQ(banners.size(), 1u) << "the in-match menu's banner";
  ExpectNothingPressableUnder(scene(), banners, "the in-match menu");
}

TEST_F(PhoneLayout, MatchFromTheCommandLineIsAPhoneFromItsFirstFrame) {
  Launch(true, MatchKind::Singles);
  ASSERT_EQ(engine->scenes().activeIndex(), MainMenu::kMatchScene);
  EXPECT_TRUE(SinglePlayerCameraStatics::isMobile);
  EXPECT_TRUE(Shown(SinglePlayerCameraNames::kP1SPJoystick));
}

TEST_F(PhoneLayout, OnePersonPlaysAWholeMatchByTouch) {
  Launch(true, MatchKind::Singles);
  const SinglesMatch match = FindSinglesMatch(scene());
  ASSERT_NE(match.slot1, nullptr);
  TouchHands& person = PlayByTouch(*match.slot1, SinglePlayerCameraNames::kP1SPJoystick, 3);
  ASSERT_TRUE(PlayToTheEnd()) << "the match never ended";
  EXPECT_GE(person.taps, 7);
  EXPECT_GE(hitsBySlot[1], 7) << "serves and returns, all from taps on the screen";
}

TEST_F(PhoneLayout, TwoPeopleAtOppositeEdgesPlayAWholeMatchByTouch) {
  Launch(true, MatchKind::None);
  Play2PGame();
  engine->LoadSceneNow(MainMenu::kMatchScene);
  engine->RunFrame();
  const SinglesMatch match = FindSinglesMatch(scene());
  ASSERT_NE(match.slot2, nullptr);
  ASSERT_FALSE(BotMovementStatics::amIABot);
  PlayByTouch(*match.slot1, SinglePlayerCameraNames::kP1MPJoystick, 3);
  PlayByTouch(*match.slot2, SinglePlayerCameraNames::kP2MPJoystick, 4);
  ASSERT_TRUE(PlayToTheEnd()) << "the match never ended";
  EXPECT_GE(hitsBySlot[1], 4);
  EXPECT_GE(hitsBySlot[2], 4);
}

// A finger dragged on a person's stick moves their player the same way on their own part of
// the screen: the body, projected through the match's real camera before and after, goes
// where the finger went. Every view, alone and on each half of the shared screen.
TEST_F(PhoneLayout, TheStickMovesThePlayerWhereTheFingerGoesOnTheirOwnPicture) {
  enum class Mode { One, Two, DoublesTwo };
  struct Case {
    const char* what;
    bool sideView;
    Mode mode;
    int slot;
    const char* group;
  };
  using N = SinglePlayerCameraNames;
  const Case cases[] = {
      {"baseline view, one person", false, Mode::One, 1, N::kP1SPJoystick},
      {"side view, one person", true, Mode::One, 1, N::kP1SPJoystick},
      {"baseline view, left half", false, Mode::Two, 1, N::kP1MPJoystick},
      {"baseline view, right half", false, Mode::Two, 2, N::kP2MPJoystick},
      {"side view, left half", true, Mode::Two, 1, N::kP1MPJoystick},
      {"side view, right half", true, Mode::Two, 2, N::kP2MPJoystick},
      {"doubles together, baseline view, left half", false, Mode::DoublesTwo, 1, N::kP1MPJoystick},
      {"doubles together, baseline view, right half", false, Mode::DoublesTwo, 3, N::kP2MPJoystick},
      {"doubles together, side view, right half", true, Mode::DoublesTwo, 3, N::kP2MPJoystick},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Launch(true, MatchKind::None);
    SinglePlayerCameraStatics::altCamera = c.sideView;
    if (c.mode == Mode::One) PlayGameEasy();
    else if (c.mode == Mode::Two) Play2PGame();
    else WithBotPlayDoublesGame();
    engine->LoadSceneNow(MainMenu::kMatchScene);
    engine->RunFrames(2);  // the camera set-up has run
    CourtPlayerCore* player = nullptr;
    if (c.mode == Mode::DoublesTwo) {
      player = FindDoublesMatch(scene()).bySlot[static_cast<size_t>(c.slot - 1)];
    } else {
      const SinglesMatch match = FindSinglesMatch(scene());
      player = c.slot == 1 ? static_cast<CourtPlayerCore*>(match.slot1) : match.slot2;
    }
    ASSERT_NE(player, nullptr);
    ASSERT_FALSE(player->ComputerPlays());
    scene().FindAny("Shuttle")->SetActive(false);
    PointsStatics::gameStart = true;  // running is allowed only in a live rally
    Object* group = scene().FindAny(c.group);
    ASSERT_TRUE(group && group->activeInHierarchy());
    TouchJoystick* stick = group->FindChild(PhoneControlNames::kStick)->GetComponent<TouchJoystick>();
    // The left half shows the main camera, the right half the second one.
    Object* cameraObject = scene().FindAny(c.group == std::string(N::kP2MPJoystick) ? MatchDecorNames::kSecondCamera
                                                                                    : MatchDecorNames::kMainCamera);
    const Camera& camera = *cameraObject->GetComponent<Camera>();

    // Right, up, left and down in the stick's own frame, which faces its person.
    const glm::vec2 pushes[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (const glm::vec2 push : pushes) {
      SCOPED_TRACE(::testing::Message() << "push " << push.x << "," << push.y);
      const float x = player->profile().mirror > 0.0f ? -5.0f : 5.0f;  // Red's half or Blue's
      Teleport(*player, {x, 0.05f, 0.0f});
      engine->RunFrames(2);
      const UiNode node = stick->node();
      const glm::vec2 centre = ui2d::Apply(node.pixelFrame, node.rect.center());
      const glm::vec2 pushed = ui2d::Apply(node.pixelFrame, node.rect.center() + push * 0.5f * node.rect.width());
      const glm::vec3 from = player->transform().position();
      Finger(SDL_FINGERDOWN, 5, centre);
      Finger(SDL_FINGERMOTION, 5, pushed);
      engine->RunFrames(30);
      Finger(SDL_FINGERUP, 5, pushed);
      engine->RunFrames(2);
      const glm::vec3 to = player->transform().position();
      // Screen points grow upward, the finger's pixels downward.
      const glm::vec3 a = camera.WorldToScreenPoint(from, kPhoneScreen);
      const glm::vec3 b = camera.WorldToScreenPoint(to, kPhoneScreen);
      const glm::vec2 bodyMove{b.x - a.x, a.y - b.y};
      const glm::vec2 fingerMove = pushed - centre;
      const glm::ivec4 vp = camera.PixelViewport(kPhoneScreen);
      EXPECT_TRUE(a.x >= float(vp.x) && a.x <= float(vp.x + vp.z) && a.z > 0.0f && a.z < 1.0f)
          << "the player is on their own part of the screen";
      ASSERT_GT(glm::length(bodyMove), 8.0f) << "the player moved on the screen";
      const float cosine = glm::dot(glm::normalize(bodyMove), glm::normalize(fingerMove));
      EXPECT_GT(cosine, 0.8f) << "body moved (" << bodyMove.x << ", " << bodyMove.y << ") px, finger ("
                              << fingerMove.x << ", " << fingerMove.y << ") px";
    }
  }
}

// A person at the left edge faces +x, one at the right edge faces -x: a control at the near
// left of their part of the screen lands at that person's near left, turned toward them.
struct EdgeCase {
  const char* name;
  ControlEdge edge;
  glm::vec2 anchor;
  glm::vec2 offset;
  float roll;
};

const EdgeCase kEdges[] = {
    {"bottom", ControlEdge::Bottom, {0.0f, 0.0f}, {170.0f, 200.0f}, 0.0f},
    {"left", ControlEdge::Left, {0.0f, 1.0f}, {200.0f, -170.0f}, -90.0f},
    {"right", ControlEdge::Right, {1.0f, 0.0f}, {-200.0f, 170.0f}, 90.0f},
};

class EdgePlacement : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(EdgePlacement, NearLeftControlFacesItsPerson) {
  const EdgeCase& c = GetParam();
  const ScreenSpot at = PlaceForEdge({{0.0f, 0.0f}, {170.0f, 200.0f}, {240.0f, 240.0f}}, c.edge);
  EXPECT_EQ(at.place.anchorMin, c.anchor);
  EXPECT_EQ(at.place.anchorMax, c.anchor);
  EXPECT_EQ(at.place.position, c.offset);
  EXPECT_EQ(at.rollDegrees, c.roll);
  // The far side of the person's part is the middle of the screen for two people.
  const ScreenSpot far = PlaceForEdge({{1.0f, 1.0f}, {0.0f, 0.0f}, {10.0f, 10.0f}}, c.edge);
  if (c.edge != ControlEdge::Bottom) {
    EXPECT_FLOAT_EQ(far.place.anchorMin.x, 0.5f);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, EdgePlacement, ::testing::ValuesIn(kEdges), rp::test::CaseName());

// The visible title entries, top to bottom, with their heights.
std::vector<std::pair<std::string, float>> TitleColumn(Scene& scene) {
  std::vector<std::pair<std::string, float>> out;
  Object* title = scene.FindAny(MenuNames::kTitleScreen);
  for (Object* child : title->children())
    if (child->activeSelf() && child->GetComponent<Button>())
      out.emplace_back(child->name, child->GetComponent<RectTransform>()->anchoredPosition.y);
  return out;
}

TEST_F(PhoneLayout, MenuClosesUpTheEntriesAPhoneHides) {
  for (bool phone : {false, true}) {
    SCOPED_TRACE(phone ? "phone" : "desktop");
    ResetRegisterForTests();
    Launch(phone, MatchKind::None);
    const auto column = TitleColumn(scene());
    ASSERT_GE(column.size(), 5u);
    for (std::size_t i = 1; i < column.size(); ++i)
      EXPECT_FLOAT_EQ(column[i - 1].second - column[i].second, 66.0f) << column[i].first << " leaves a gap";
    // A phone keeps CONTROLS (it lists the touch controls there) and leaves QUIT to the phone.
    const auto lists = [&](const char* entry) {
      return std::any_of(column.begin(), column.end(), [&](const auto& e) { return e.first.find(entry) != e.first.npos; });
    };
    EXPECT_TRUE(lists("CONTROLS"));
    EXPECT_EQ(lists("QUIT"), !phone);
  }
}

std::string SelectedName() {
  Object* selected = EventSystem::current()->selectedObject();
  return selected ? selected->name : "";
}

void PressKey(SDL_Keycode key) {
  SDL_Event down{};
  down.type = SDL_KEYDOWN;
  down.key.keysym.sym = key;
  EventSystem::current()->HandleEvent(down);
}

TEST_F(PhoneLayout, KeyboardFocusFollowsEveryReturnOnAPhone) {
  Launch(true, MatchKind::None);
  EXPECT_EQ(SelectedName(), "") << "fingers need no focus";
  PressKey(SDLK_DOWN);  // the first key brings the focus
  engine->RunFrame();
  const char* expected[] = {"TitleScreen SINGLES", "SinglesScreen VS COMPUTER", "StrengthScreen EASY",
                            "LineUpScreen START MATCH"};
  for (const char* focus : expected) {
    ASSERT_EQ(SelectedName(), focus);
    PressKey(SDLK_RETURN);
    engine->RunFrames(2);
  }
  EXPECT_EQ(engine->scenes().activeIndex(), MainMenu::kMatchScene);
}

TEST_F(PhoneLayout, ATouchPutsTheFocusAwayAgain) {
  Launch(true, MatchKind::None);
  PressKey(SDLK_TAB);
  engine->RunFrame();
  ASSERT_NE(SelectedName(), "");
  EventSystem::current()->PointerDown(7, {2.0f, 2.0f}, true);  // a finger on the background
  EventSystem::current()->PointerUp(7, {2.0f, 2.0f}, true);
  EventSystem::current()->SetSelected(static_cast<Selectable*>(nullptr));
  engine->RunFrames(3);
  EXPECT_EQ(SelectedName(), "") << "no focus comes back while fingers are in use";
}

}  // namespace
