// The instant replay through the real frame loop: the menu starts a singles match, the
// autopilot plays it, and between rallies the R key (or the in-match menu's REPLAY) shows
// the last rally again. Its re-simulated landing must be the live one, and the match must
// go on exactly as if nobody had looked.
#include <gtest/gtest.h>

#include <SDL.h>

#include <optional>
#include <random>
#include <vector>

#include "launch/GameLauncher.h"
#include "menus/MainMenu.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBehaviour.h"
#include "presentation/InMatchMenu.h"
#include "presentation/InstantReplay.h"
#include "presentation/MatchHud.h"
#include "presentation/MatchPause.h"
#include "replay/LiveTape.h"
#include "replay/RegisterSnapshot.h"
#include "scoring/Points.h"
#include "setup/Register.h"
#include "support/TempFolder.h"

using namespace rp;

namespace {

constexpr SDL_Scancode kReplayKey = SDL_SCANCODE_R;

void PressKey(SDL_Keycode key, SDL_Scancode code = SDL_SCANCODE_UNKNOWN) {
  SDL_Event down{};
  down.type = SDL_KEYDOWN;
  down.key.keysym.sym = key;
  down.key.keysym.scancode = code;
  down.key.state = SDL_PRESSED;
  EventSystem::current()->HandleEvent(down);
  SDL_Event up = down;
  up.type = SDL_KEYUP;
  up.key.state = SDL_RELEASED;
  EventSystem::current()->HandleEvent(up);
}

void Click(Object& target) {
  const glm::vec2 px = target.GetComponent<UiBehaviour>()->node().PixelCenter();
  EventSystem::current()->PointerMove(kMousePointer, px);
  EventSystem::current()->PointerDown(kMousePointer, px);
  EventSystem::current()->PointerUp(kMousePointer, px);
}

// Everything of the match that a look at the replay could disturb: every register value, the
// generator, the match clock, and where every object of the scene stands.
struct MatchState {
  RegisterSnapshot values;
  std::mt19937_64 random;
  double time = 0.0;
  std::vector<glm::vec3> positions;
  std::vector<bool> active;
  std::vector<std::string> names;
  int red = 0, blue = 0;

  static MatchState Of(Scene& scene) {
    MatchState s;
    s.values = CaptureRegister();
    s.random = Random::Engine();
    s.time = Time::time;
    for (const auto& o : scene.objects()) {
      // The replay's own pieces come and go while it plays; the match's must not move.
      bool own = false;
      for (const Object* up = o.get(); up; up = up->parent())
        own = own || up->name == InstantReplayNames::kStage || up->name == InstantReplayNames::kCanvas ||
              up->name == "ReplayOfferCanvas";
      if (own) continue;
      s.positions.push_back(o->transform.position());
      s.active.push_back(o->activeSelf());
      s.names.push_back(o->name);
    }
    if (const Points* p = scene.FindComponent<Points>()) {
      s.red = p->redScore();
      s.blue = p->blueScore();
    }
    return s;
  }
};

struct Judged {
  int red, blue;
  double time;
  std::optional<glm::vec3> landing;
  bool operator==(const Judged&) const = default;
};

class InstantReplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetRegisterForTests();
    LastMatch::toShow.reset();
  }

  // The menu's way into a singles match at EASY, with the autopilot on slot 1.
  void StartMatch(Engine& engine) {
    LaunchOptions options;
    options.headless = true;
    options.autopilot = true;
    options.seed = 11;
    ASSERT_TRUE(AddSubsystems(engine, options));
    RegisterGameScenes(engine.scenes(), options);
    StartFirstScene(engine, options);
    engine.RunFrames(2);
    for (int i = 0; i < 4; ++i) {
      PressKey(SDLK_RETURN);
      engine.RunFrame();
    }
    engine.RunFrame();
    ASSERT_EQ(engine.scenes().activeIndex(), MainMenu::kMatchScene);
    replay = engine.scenes().active()->FindComponent<InstantReplay>();
    ASSERT_NE(replay, nullptr);
    ASSERT_NE(replay->tape, nullptr);
  }

  // Runs until `rallies` rallies are judged and the next serve waits.
  void PlayTo(Engine& engine, std::size_t rallies) {
    ASSERT_TRUE(engine.RunUntil([&] { return replay->tape->rallies().size() >= rallies; }, 60 * 60 * 5))
        << "no rally ended";
    engine.RunFrame();
  }

  test::StoreSandbox sandbox;
  InstantReplay* replay = nullptr;
};

TEST_F(InstantReplayTest, ShowsTheLastRallyAsPlayedAndReturnsToTheMatchAsItStood) {
  EngineOptions engineOptions;
  engineOptions.seed = 11;
  std::vector<Judged> watched;
  {
    Engine engine(engineOptions);
    StartMatch(engine);
    PlayTo(engine, 1);
    Scene& scene = *engine.scenes().active();
    ASSERT_TRUE(replay->offered());
    Object* offer = scene.FindAny(InstantReplayNames::kOffer);
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(offer->activeInHierarchy()) << "REPLAY is offered while the next serve waits";
    const RallyMark live = replay->tape->rallies().back();
    ASSERT_TRUE(live.landing) << "the live match saw the shuttle come down";
    PressKey(SDLK_r, kReplayKey);
    engine.RunFrame();
    ASSERT_TRUE(replay->showing()) << replay->problem();
    // The match as it stood when the replay took the screen (that frame itself was played).
    const MatchState before = MatchState::Of(scene);
    ASSERT_NE(replay->film(), nullptr);
    const RallyFilm& film = *replay->film();
    ASSERT_TRUE(film.landing) << "the re-simulated rally came down too";
    EXPECT_EQ(film.landing->x, live.landing->x);
    EXPECT_EQ(film.landing->y, live.landing->y);
    EXPECT_EQ(film.landing->z, live.landing->z);
    EXPECT_EQ(film.firstFrame + film.landingIndex, live.landingFrame) << "and in the same frame";
    EXPECT_LT(film.firstFrame, live.landingFrame);
    EXPECT_GT(film.frames.size(), film.landingIndex);
    // The landing spot is marked and "REPLAY" is on screen; the live figures are out of view.
    Object* mark = scene.FindAny(InstantReplayNames::kLandingMark);
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->activeInHierarchy());
    EXPECT_FLOAT_EQ(mark->transform.position().x, live.landing->x);
    EXPECT_FLOAT_EQ(mark->transform.position().z, live.landing->z);
    Object* label = scene.FindAny(InstantReplayNames::kLabel);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->activeInHierarchy());
    for (Object* part : replay->liveParts) EXPECT_FALSE(part->GetComponent<MeshRenderer>()->enabled()) << part->name;
    EXPECT_FALSE(offer->activeInHierarchy());

    // Half speed: a click on its button changes the speed and leaves the replay on screen.
    Click(*scene.FindAny(InstantReplayNames::kHalf));
    engine.RunFrames(40);
    ASSERT_TRUE(replay->showing()) << "a click on the replay's own buttons stays in it";
    EXPECT_EQ(replay->speed(), 0.5f);
    EXPECT_NEAR(replay->position(), 20.0, 1.01) << "40 frames at half speed show 20 of the film";
    EXPECT_EQ(Time::time, before.time) << "the match clock does not run meanwhile";
    // The circling camera moves around the court; the match camera shows what it showed.
    Click(*scene.FindAny(InstantReplayNames::kFreeView));
    engine.RunFrame();
    const glm::vec3 a = replay->camera->transform().position();
    engine.RunFrames(10);
    EXPECT_NE(a, replay->camera->transform().position());
    EXPECT_GT(glm::length(glm::vec2(a.x, a.z)), 10.0f);
    // Played to its end it holds the last picture, then plays again.
    engine.RunFrames(int(film.frames.size()) * 2 + 30);
    EXPECT_TRUE(replay->showing());

    // Any key returns; the match stands exactly where it stood.
    PressKey(SDLK_SPACE, SDL_SCANCODE_SPACE);
    engine.RunFrame();
    ASSERT_FALSE(replay->showing());
    const MatchState after = MatchState::Of(scene);
    EXPECT_EQ(after.time, before.time);
    EXPECT_EQ(after.red, before.red);
    EXPECT_EQ(after.blue, before.blue);
    EXPECT_TRUE(after.random == before.random) << "the generator is where it was";
    ASSERT_EQ(after.positions.size(), before.positions.size());
    for (std::size_t i = 0; i < after.positions.size(); ++i) {
      EXPECT_EQ(after.positions[i], before.positions[i]) << after.names[i];
      EXPECT_EQ(after.active[i], before.active[i]) << after.names[i];
    }
    ASSERT_EQ(after.values.size(), before.values.size());
    for (std::size_t i = 0; i < after.values.size(); ++i)
      EXPECT_TRUE(after.values[i].value == before.values[i].value) << after.values[i].name;
    for (Object* part : replay->liveParts)
      if (part->activeInHierarchy()) {
        EXPECT_TRUE(part->GetComponent<MeshRenderer>()->enabled()) << part->name;
      }
    EXPECT_FALSE(scene.FindComponent<MatchPause>()->paused()) << "play goes on at once";
    EXPECT_FALSE(scene.FindComponent<InMatchMenu>()->isOpen()) << "the key that returned opened nothing";

    PlayTo(engine, 4);
    for (const RallyMark& m : replay->tape->rallies()) watched.push_back({0, 0, 0.0, m.landing});
    const Points& points = *scene.FindComponent<Points>();
    watched.push_back({points.redScore(), points.blueScore(), Time::time, std::nullopt});
  }

  // The same match, nobody looking: the same landings, the same score at the same match time.
  ResetRegisterForTests();
  LastMatch::toShow.reset();
  std::vector<Judged> unwatched;
  {
    Engine engine(engineOptions);
    StartMatch(engine);
    PlayTo(engine, 4);
    for (const RallyMark& m : replay->tape->rallies()) unwatched.push_back({0, 0, 0.0, m.landing});
    const Points& points = *engine.scenes().active()->FindComponent<Points>();
    unwatched.push_back({points.redScore(), points.blueScore(), Time::time, std::nullopt});
  }
  ASSERT_EQ(watched.size(), unwatched.size());
  for (std::size_t i = 0; i < watched.size(); ++i) EXPECT_TRUE(watched[i] == unwatched[i]) << "rally " << i + 1;
}

TEST_F(InstantReplayTest, FromTheInMatchMenuAndBackThroughTheCountIn) {
  EngineOptions engineOptions;
  engineOptions.seed = 11;
  Engine engine(engineOptions);
  StartMatch(engine);
  Scene& scene = *engine.scenes().active();
  Object* inMenu = scene.FindAny(MatchHudNames::kMenuReplay);
  ASSERT_NE(inMenu, nullptr);
  auto* menu = scene.FindComponent<InMatchMenu>();
  engine.RunFrame();
  EXPECT_FALSE(inMenu->activeSelf()) << "no rally has been played yet";
  PlayTo(engine, 1);
  // Into the rally that follows, then the menu.
  ASSERT_TRUE(engine.RunUntil([] { return PointsStatics::gameStart; }, 60 * 30));
  EXPECT_FALSE(replay->offered()) << "not offered while a rally is live";
  PressKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
  engine.RunFrame();
  ASSERT_TRUE(menu->isOpen());
  const double stoppedAt = Time::time;
  // The event system outlives the match: the unseen match the replay plays must leave no
  // listener of its own there.
  EventSystem& events = *EventSystem::current();
  const std::size_t menuListeners = events.onMenu.listenerCount();
  const std::size_t pressListeners = events.onAnyPress.listenerCount();
  ASSERT_TRUE(inMenu->activeInHierarchy());
  Click(*inMenu);
  engine.RunFrame();
  ASSERT_TRUE(replay->showing()) << replay->problem();
  EXPECT_FALSE(menu->isOpen()) << "the replay takes the screen";
  EXPECT_EQ(replay->film()->landing, replay->liveLanding());
  // Escape returns from the replay and does not open or close the menu as well.
  engine.RunFrames(5);
  PressKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
  engine.RunFrame();
  EXPECT_FALSE(replay->showing());
  EXPECT_FALSE(menu->isOpen());
  auto* pause = scene.FindComponent<MatchPause>();
  EXPECT_TRUE(pause->countingIn()) << "back into the rally with the count-in, as RESUME does";
  EXPECT_EQ(events.onMenu.listenerCount(), menuListeners);
  EXPECT_EQ(events.onAnyPress.listenerCount(), pressListeners);
  EXPECT_EQ(Time::time, stoppedAt);
  ASSERT_TRUE(engine.RunUntil([&] { return !pause->paused(); }, 60 * 5));
  engine.RunFrames(3);
  EXPECT_GT(Time::time, stoppedAt);
}

}  // namespace

// An online match plays on while its REPLAY shows (the other device never waits): the clock
// runs, the in-match menu offers no REPLAY, the next serve ends the replay, and the match
// goes on exactly as one nobody watched.
TEST_F(InstantReplayTest, PlayingOnNothingStopsAndTheNextServeEndsTheReplay) {
  EngineOptions engineOptions;
  engineOptions.seed = 11;
  const auto landingsAndEnd = [&](Engine& engine) {
    std::vector<Judged> out;
    for (const RallyMark& m : replay->tape->rallies()) out.push_back({0, 0, 0.0, m.landing});
    const Points& points = *engine.scenes().active()->FindComponent<Points>();
    out.push_back({points.redScore(), points.blueScore(), Time::time, std::nullopt});
    return out;
  };
  std::vector<Judged> watched;
  {
    Engine engine(engineOptions);
    StartMatch(engine);
    replay->PlayOn();
    PlayTo(engine, 1);
    Object* inMenu = engine.scenes().active()->FindAny(MatchHudNames::kMenuReplay);
    ASSERT_TRUE(replay->offered());
    PressKey(SDLK_r, kReplayKey);
    engine.RunFrame();
    ASSERT_TRUE(replay->showing()) << replay->problem();
    EXPECT_TRUE(!inMenu || !inMenu->activeSelf()) << "no REPLAY in the menu of a match that plays on";
    const double shownAt = Time::time;
    ASSERT_TRUE(engine.RunUntil([&] { return !replay->showing(); }, 60 * 20)) << "the serve did not end the replay";
    EXPECT_GT(Time::time, shownAt) << "the match clock ran while the replay showed";
    EXPECT_TRUE(PointsStatics::gameStart) << "it ended at the serve";
    PlayTo(engine, 3);
    watched = landingsAndEnd(engine);
  }
  std::vector<Judged> unwatched;
  {
    Engine engine(engineOptions);
    StartMatch(engine);
    PlayTo(engine, 3);
    unwatched = landingsAndEnd(engine);
  }
  ASSERT_EQ(watched.size(), unwatched.size());
  for (std::size_t i = 0; i < watched.size(); ++i) EXPECT_TRUE(watched[i] == unwatched[i]) << "rally " << i + 1;
}
