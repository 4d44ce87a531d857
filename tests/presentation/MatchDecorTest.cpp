// The decorated match scene, headless: the camera set-up through the frame loop for every
// device and mode, the crowd's colours per load, the pieces the decoration adds and the
// triangle budget.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/openal/OpenAudio.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderer.h"
#include "presentation/FrameLimiter.h"
#include "presentation/MatchDecor.h"
#include "presentation/MusicSwitch.h"
#include "presentation/SinglePlayerCamera.h"
#include "presentation/SpectatorJump.h"
#include "scenes/MatchScene.h"
#include "setup/Register.h"

using namespace rp;

namespace {

struct MatchDecorFixture : ::testing::Test {
  std::unique_ptr<Engine> engine;
  NullRenderer* renderer = nullptr;

  void SetUp() override {
    ResetRegisterForTests();
    MatchDecorOptions::hallWithoutWindow = true;
  }
  void TearDown() override {
    engine.reset();
    ResetRegisterForTests();
    MatchDecorOptions::hallWithoutWindow = false;
  }
  // Loads the match scene; with runFrame the scene has started and drawn once.
  void Start(std::uint64_t seed = 11, bool runFrame = true) {
    engine.reset();  // one engine at a time
    engine = std::make_unique<Engine>(EngineOptions{.headless = true, .seed = seed});
    engine->AddSubsystem(OpenAudio(true));
    renderer = &engine->AddSubsystem(std::make_unique<NullRenderer>());
    engine->scenes().Register(kMatchSceneIndex, "match", BuildMatchScene);
    engine->scenes().Register(0, "menu", [](Scene& s) { s.CreateObject("Menu"); });
    engine->LoadSceneNow(kMatchSceneIndex);
    if (runFrame) engine->RunFrame();
  }
  Scene& scene() { return *engine->scenes().active(); }
  Object& Named(const char* name) {
    Object* o = scene().FindAny(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  std::vector<glm::vec3> CrowdColours() {
    std::vector<glm::vec3> colours;
    for (const auto& o : scene().objects())
      if (auto* jump = o->GetComponent<SpectatorJump>()) colours.push_back(jump->colour());
    return colours;
  }
};

// Cameras after the scene has started: where they look, their viewports, rolls and whether the
// second one is on.
struct ViewCase {
  const char* name;
  bool altCamera, twoPlayerCam, isMobile, doublesOn;
  glm::vec3 mainAt, mainForward;
  glm::vec3 secondAt, secondForward;
  float fov;
  ViewportRect mainViewport;
  bool secondOn;
  ViewportRect secondViewport;  // checked when secondOn
  float mainRoll, secondRoll;   // degrees of the camera's up turned about its forward
};

void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.name; }

const glm::vec3 kAlongPlusX{0.966f, -0.259f, 0}, kAlongMinusX{-0.966f, -0.259f, 0};
const glm::vec3 kAcross{0, -0.423f, 0.906f};
constexpr ViewportRect kFull{0, 0, 1, 1}, kLeft{0, 0, 0.5f, 1}, kRight{0.5f, 0, 0.5f, 1};

const ViewCase kViews[] = {
    {"OnePersonSinglesBaseline", false, false, false, false, {-15, 5, 0}, kAlongPlusX, {15, 5, 0}, kAlongMinusX, 60,
     kFull, false, {}, 0, 0},
    {"OnePersonDoublesBaseline", false, false, false, true, {-15, 5, 0}, kAlongPlusX, {15, 5, 0}, kAlongMinusX, 60,
     kFull, false, {}, 0, 0},
    {"OnePersonSide", true, false, false, false, {0, 7, -9}, kAcross, {0, 7, -9}, kAcross, 90, kFull, false, {}, 0, 0},
    {"DesktopTwoSinglesBaseline", false, true, false, false, {-15, 5, 0}, kAlongPlusX, {15, 5, 0}, kAlongMinusX, 60,
     kLeft, true, kRight, 0, 0},
    // Both people behind Red's baseline: one shared picture, not the same one twice.
    {"DesktopTwoDoublesBaseline", false, true, false, true, {-15, 5, 0}, kAlongPlusX, {-15, 5, 0}, kAlongPlusX, 60,
     kFull, false, {}, 0, 0},
    // The side view's two cameras would show one picture twice: two people share one.
    {"DesktopTwoSide", true, true, false, false, {0, 7, -9}, kAcross, {0, 7, -9}, kAcross, 90, kFull, false, {}, 0,
     0},
    {"PhoneOneSide", true, false, true, false, {0, 7, -9}, kAcross, {0, 7, -9}, kAcross, 90, kFull, false, {}, 0, 0},
    {"PhoneTwoSinglesBaseline", false, true, true, false, {-15, 5, 0}, kAlongPlusX, {15, 5, 0}, kAlongMinusX, 60,
     kLeft, true, kRight, 90, -90},
    {"PhoneTwoDoublesBaseline", false, true, true, true, {-15, 5, 0}, kAlongPlusX, {-15, 5, 0}, kAlongPlusX, 60, kLeft,
     true, kRight, 90, -90},
    {"PhoneTwoSide", true, true, true, false, {0, 7, -9}, kAcross, {0, 7, -9}, kAcross, 90, kLeft, true, kRight, 90,
     -90},
};

// Degrees the camera's up is turned about its forward, from the unrolled up (counter-clockwise
// seen from behind the camera is positive).
float RollOf(const Transform& t) {
  const glm::vec3 f = t.forward();
  const glm::vec3 flatUp = glm::normalize(glm::vec3(0, 1, 0) - f * f.y);
  const glm::vec3 up = t.up();
  const float s = glm::dot(glm::cross(flatUp, up), f);
  return glm::degrees(std::atan2(s, glm::dot(flatUp, up)));
}

void ExpectViewport(const ViewportRect& got, const ViewportRect& want, const char* which) {
  EXPECT_EQ(std::tie(got.x, got.y, got.width, got.height), std::tie(want.x, want.y, want.width, want.height))
      << which;
}

void ExpectNear(glm::vec3 got, glm::vec3 want, float tolerance, const char* which) {
  EXPECT_LT(glm::length(got - want), tolerance) << which << " (" << got.x << ", " << got.y << ", " << got.z << ")";
}

class CameraViews : public MatchDecorFixture, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(CameraViews, AfterTheSceneStarts) {
  const ViewCase& c = GetParam();
  SinglePlayerCameraStatics::altCamera = c.altCamera;
  SinglePlayerCameraStatics::twoPlayerCam = c.twoPlayerCam;
  SinglePlayerCameraStatics::isMobile = c.isMobile;
  PointsStatics::doublesOn = c.doublesOn;
  Start();
  Object& mainObject = Named(MatchDecorNames::kMainCamera);
  Object& secondObject = Named(MatchDecorNames::kSecondCamera);
  const Camera& main = *mainObject.GetComponent<Camera>();
  const Camera& second = *secondObject.GetComponent<Camera>();
  ExpectNear(mainObject.transform.position(), c.mainAt, 1e-4f, "main position");
  ExpectNear(mainObject.transform.forward(), c.mainForward, 2e-3f, "main forward");
  ExpectNear(secondObject.transform.position(), c.secondAt, 1e-4f, "second position");
  ExpectNear(secondObject.transform.forward(), c.secondForward, 2e-3f, "second forward");
  EXPECT_EQ(main.fieldOfView, c.fov);
  EXPECT_EQ(second.fieldOfView, c.fov);
  ExpectViewport(main.viewport, c.mainViewport, "main viewport");
  EXPECT_EQ(secondObject.activeInHierarchy(), c.secondOn);
  if (c.secondOn) ExpectViewport(second.viewport, c.secondViewport, "second viewport");
  EXPECT_NEAR(RollOf(mainObject.transform), c.mainRoll, 0.05f);
  EXPECT_NEAR(RollOf(secondObject.transform), c.secondRoll, 0.05f);
  // The renderer draws exactly the cameras that are on.
  engine->RunFrame();
  EXPECT_EQ(renderer->lastFrame().cameras, c.secondOn ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, CameraViews, ::testing::ValuesIn(kViews),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(MatchDecorFixture, SpectatorsGetTheirOwnColoursAndNewOnesOnEveryLoad) {
  Start(/*seed=*/5);
  const std::vector<glm::vec3> first = CrowdColours();
  ASSERT_GE(first.size(), 2u);
  // Independent draws: practically no two spectators share a colour.
  std::set<std::tuple<float, float, float>> distinct;
  for (glm::vec3 c : first) distinct.insert({c.r, c.g, c.b});
  EXPECT_GE(distinct.size(), first.size() - 1);
  // The renderer shows the colour the spectator took.
  for (const auto& o : scene().objects())
    if (auto* jump = o->GetComponent<SpectatorJump>()) {
      ASSERT_EQ(o->GetComponent<MeshRenderer>()->colour, jump->colour());
    }

  SceneManager::LoadScene(kMatchSceneIndex);
  engine->RunFrames(2);
  const std::vector<glm::vec3> reloaded = CrowdColours();
  ASSERT_EQ(reloaded.size(), first.size());
  int same = 0;
  for (std::size_t i = 0; i < first.size(); ++i) same += first[i] == reloaded[i];
  EXPECT_EQ(same, 0) << "a reload kept colours";

  // Seeded runs repeat their crowd.
  Start(/*seed=*/5);
  EXPECT_EQ(CrowdColours(), first);
}

TEST_F(MatchDecorFixture, CrowdMovesButNeverSinksBelowItsSeat) {
  Start(11, /*runFrame=*/false);  // seats as built
  std::vector<std::pair<Object*, float>> seats;
  for (const auto& o : scene().objects())
    if (o->GetComponent<SpectatorJump>()) seats.push_back({o.get(), o->transform.localPosition().y});
  ASSERT_FALSE(seats.empty());
  const std::vector<float> start = [&] {
    std::vector<float> y;
    for (auto& [o, seat] : seats) y.push_back(o->transform.localPosition().y);
    return y;
  }();
  float highest = 0.0f;
  int moved = 0;
  for (int frame = 0; frame < 360; ++frame) {
    engine->RunFrame();
    for (std::size_t i = 0; i < seats.size(); ++i) {
      const float lift = seats[i].first->transform.localPosition().y - seats[i].second;
      ASSERT_GE(lift, -1e-4f);
      ASSERT_LE(lift, 2 * SpectatorJump::kBobHeight + SpectatorJump::kJumpHeight + 1e-4f);
      highest = std::max(highest, lift);
    }
  }
  for (std::size_t i = 0; i < seats.size(); ++i) moved += seats[i].first->transform.localPosition().y != start[i];
  EXPECT_GT(moved, static_cast<int>(seats.size()) / 2);
  // In six seconds somebody jumps (each jumps at least every eight).
  EXPECT_GT(highest, SpectatorJump::kJumpHeight * 0.8f);
}

TEST_F(MatchDecorFixture, MusicLightAndFrameCapArePartOfTheScene) {
  Application::targetFrameRate = 0;
  MusicOptionMenuStatics::menuMusic = true;
  Start();
  EXPECT_EQ(Application::targetFrameRate, 60);
  Object& music = Named(MatchDecorNames::kMusic);
  ASSERT_NE(music.GetComponent<MusicOptionGame>(), nullptr);
  AudioSource& source = *music.GetComponent<AudioSource>();
  ASSERT_NE(source.clip, nullptr);
  EXPECT_EQ(source.clip->name(), "music_match");
  EXPECT_EQ(source.category, AudioCategory::Music);
  EXPECT_TRUE(source.isPlaying());
  MusicOptionMenuStatics::menuMusic = false;
  engine->RunFrame();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_NE(scene().FindComponent<Light>(), nullptr);
  // Each marker the shuttle shows has a look; the shadow too.
  for (const char* name : {"RedGlow", "BlueGlow", "YellowGlow", "GreenGlow"}) {
    auto* look = Named(name).GetComponent<MeshRenderer>();
    ASSERT_NE(look, nullptr) << name;
    EXPECT_TRUE(look->unlit) << name;
  }
  EXPECT_NE(Named("Shadow").GetComponentInChildren<MeshRenderer>(), nullptr);
  EXPECT_NE(Named("Shuttle").GetComponentInChildren<MeshRenderer>(), nullptr);
  // Each post is drawn: by its own look or by the builder's mesh beside it.
  for (const char* post : {"NetPostNear", "NetPostFar"})
    EXPECT_TRUE(Named(post).GetComponent<MeshRenderer>() || scene().FindAny(std::string(post) + "Mesh")) << post;
}

TEST_F(MatchDecorFixture, HallAmbienceIsGivenBackWhenTheMatchIsLeft) {
  const glm::vec3 before = RenderSettings::ambientColour;
  Start();
  SceneManager::LoadScene(0);
  engine->RunFrame();
  EXPECT_EQ(RenderSettings::ambientColour, before);
}

// Keeps the match scene near 20k triangles for the software renderer (players excluded: their
// builder adds them). Printed so a change that costs triangles shows in the log.
TEST_F(MatchDecorFixture, TriangleBudgetPerQuality) {
  const int saved = Application::qualityLevel;
  for (int quality = 0; quality <= 3; ++quality) {
    Application::qualityLevel = quality;
    Start();
    const std::size_t all = SceneTriangleCount(scene(), false);
    const std::size_t shown = SceneTriangleCount(scene(), true);
    std::printf("quality %d: %zu triangles in the scene, %zu shown between rallies, %d draws\n", quality, all, shown,
                renderer->lastFrame().draws);
    // Four court players of about 2,400 triangles each come on top.
    EXPECT_LE(all, quality == 3 ? 14000u : 10000u);
    EXPECT_GE(shown, 2000u);
  }
  Application::qualityLevel = saved;
}

}  // namespace

namespace {

// Without a window and without asking, a match has no hall to gather every frame.
TEST(MatchDecor, NoHallWithoutAWindow) {
  Engine engine;
  engine.scenes().Register(1, "match", BuildMatchScene);
  engine.LoadSceneNow(1);
  Scene& s = *engine.scenes().active();
  EXPECT_EQ(s.FindAny("Hall"), nullptr);
  EXPECT_EQ(s.FindComponent<SpectatorJump>(), nullptr);
  // The rest of the presentation is there.
  EXPECT_NE(s.FindAny(MatchDecorNames::kMainCamera), nullptr);
  EXPECT_NE(s.FindAny(MatchDecorNames::kMusic), nullptr);
}

// Pieces the match builder already gave a look keep it: nothing is drawn twice.
TEST(MatchDecor, LeavesLooksTheBuilderGaveAlone) {
  Engine engine;
  engine.scenes().Register(1, "match", [](Scene& s) {
    s.CreateObject("Shuttle").AddComponent<MeshRenderer>(Mesh::Box({0.1f, 0.1f, 0.1f}));
    s.CreateObject("RedGlow").AddComponent<MeshRenderer>(Mesh::Box({0.1f, 0.1f, 0.1f}));
    s.CreateObject("BlueGlow");
    s.CreateObject(MatchDecorNames::kCourt).AddComponent<MeshRenderer>(Mesh::Plane(1, 1));
    s.CreateObject("Shadow");
    DecorateMatchScene(s);
  });
  engine.LoadSceneNow(1);
  Scene& s = *engine.scenes().active();
  auto renderersUnder = [](const Object& o) {
    std::size_t n = o.GetComponents<MeshRenderer>().size();
    for (const Object* c : o.children()) n += c->GetComponents<MeshRenderer>().size();
    return n;
  };
  EXPECT_EQ(renderersUnder(*s.FindAny("Shuttle")), 1u);
  EXPECT_EQ(renderersUnder(*s.FindAny("RedGlow")), 1u);
  EXPECT_EQ(renderersUnder(*s.FindAny("BlueGlow")), 1u) << "a marker without a look gets one";
  EXPECT_EQ(renderersUnder(*s.FindAny("Shadow")), 1u);
  int courts = 0;
  for (const auto& o : s.objects()) courts += o->name == MatchDecorNames::kCourt;
  EXPECT_EQ(courts, 1);
}

}  // namespace
