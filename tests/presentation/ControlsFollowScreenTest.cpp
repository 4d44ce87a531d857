// The shipped key bindings, held on the real keyboard source, move each person the way their
// own picture shows: right runs right on that person's part of the screen and up runs away
// from their camera. Checked by projecting the body through the match's own cameras before
// and after the key is held, in both views, alone and on a shared screen.
#include <SDL.h>

#include <vector>

#include "platform/core/DataPath.h"
#include "platform/input/sdl/DeviceInput.h"
#include "platform/render/Camera.h"
#include "players/SinglesMatchFixture.h"
#include "presentation/MatchDecor.h"

using namespace rp;
using namespace rp::testing;

namespace {

constexpr glm::ivec2 kScreen{1280, 720};

SDL_Event Key(bool down, SDL_Scancode key) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.type = e.type;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = key;
  return e;
}

class ControlsFollowScreen : public SinglesMatchTest {
 protected:
  void StartWith(bool sideView, bool twoPeople) {
    SinglePlayerCameraStatics::altCamera = sideView;
    SinglePlayerCameraStatics::twoPlayerCam = twoPeople;
    KeyboardOf(*input);  // the real keyboard source, as a windowed run has
    input->LoadBindings(DataPath("input.toml"), {});
    Start(twoPeople ? -1 : 1);
    engine.RunFrames(2);  // the camera set-up has run
    match.shuttle->SetActive(false);
    PointsStatics::gameStart = true;  // running is allowed only in a live rally
  }

  // The camera that shows this slot's person their own picture.
  Camera& OwnCamera(int slot) {
    Object* second = engine.scenes().active()->FindAny(MatchDecorNames::kSecondCamera);
    Object* main = engine.scenes().active()->FindAny(MatchDecorNames::kMainCamera);
    if (slot == 2 && second && second->activeInHierarchy()) return *second->GetComponent<Camera>();
    return *main->GetComponent<Camera>();
  }

  // Holds the key for half a second and reports where the body went on the screen and how
  // far it went from the camera.
  struct Seen {
    glm::vec2 screenMove;
    float awayFromCamera;
    bool inOwnViewport;
  };
  Seen Hold(CourtPlayerCore& player, int slot, SDL_Scancode key) {
    Teleport(player, slot == 1 ? glm::vec3(-5.0f, 0.05f, 0.0f) : glm::vec3(5.0f, 0.05f, 0.0f));
    engine.RunFrames(2);
    const Camera& camera = OwnCamera(slot);
    const glm::vec3 from = player.transform().position();
    input->HandleEvent(Key(true, key));
    engine.RunFrames(30);
    input->HandleEvent(Key(false, key));
    engine.RunFrames(2);
    const glm::vec3 to = player.transform().position();
    const glm::vec3 a = camera.WorldToScreenPoint(from, kScreen);
    const glm::vec3 b = camera.WorldToScreenPoint(to, kScreen);
    const glm::ivec4 vp = camera.PixelViewport(kScreen);
    const bool inside = a.x >= float(vp.x) && a.x <= float(vp.x + vp.z) && a.y >= float(vp.y) &&
                        a.y <= float(vp.y + vp.w) && a.z > 0.0f && a.z < 1.0f;
    const glm::vec3 eye = camera.transform().position();
    return {glm::vec2(b) - glm::vec2(a), glm::length(to - eye) - glm::length(from - eye), inside};
  }
};

TEST_F(ControlsFollowScreen, RightRunsRightAndUpRunsAwayOnEveryPersonsOwnPicture) {
  struct Case {
    const char* what;
    bool sideView;
    bool twoPeople;
    int slot;
    SDL_Scancode right, up;
  };
  const Case cases[] = {
      {"baseline view, one person", false, false, 1, SDL_SCANCODE_D, SDL_SCANCODE_W},
      {"side view, one person", true, false, 1, SDL_SCANCODE_D, SDL_SCANCODE_W},
      {"baseline view, left half", false, true, 1, SDL_SCANCODE_D, SDL_SCANCODE_W},
      {"baseline view, right half", false, true, 2, SDL_SCANCODE_RIGHT, SDL_SCANCODE_UP},
      {"side view, two people, Red", true, true, 1, SDL_SCANCODE_D, SDL_SCANCODE_W},
      {"side view, two people, Blue", true, true, 2, SDL_SCANCODE_RIGHT, SDL_SCANCODE_UP},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartWith(c.sideView, c.twoPeople);
    CourtPlayerCore& player = c.slot == 1 ? static_cast<CourtPlayerCore&>(*match.slot1) : *match.slot2;

    const Seen right = Hold(player, c.slot, c.right);
    EXPECT_TRUE(right.inOwnViewport) << "the person is on their own part of the screen";
    EXPECT_GT(right.screenMove.x, 20.0f) << "right runs to the right of the picture";
    EXPECT_LT(std::fabs(right.screenMove.y), std::fabs(right.screenMove.x) * 0.5f) << "and mostly sideways";

    const Seen up = Hold(player, c.slot, c.up);
    EXPECT_GT(up.awayFromCamera, 0.5f) << "up runs away from the camera";
    EXPECT_GT(up.screenMove.y, 5.0f) << "which is up the picture";
  }
}

TEST_F(ControlsFollowScreen, TheStickAimsWhereThePersonSeesIt) {
  // A held direction aims the clear to that side of the person's own picture: right of the
  // court's middle for a right key, left for a left key, and in the side view toward the far
  // side line for up and the near one for down.
  enum class Expect { Right, Left, Far, Near };
  struct Case {
    const char* what;
    bool sideView;
    int slot;
    SDL_Scancode key;
    Expect expect;
  };
  const Case cases[] = {
      {"baseline view, Red, right", false, 1, SDL_SCANCODE_D, Expect::Right},
      {"baseline view, Red, left", false, 1, SDL_SCANCODE_A, Expect::Left},
      {"baseline view, Blue, right", false, 2, SDL_SCANCODE_RIGHT, Expect::Right},
      {"baseline view, Blue, left", false, 2, SDL_SCANCODE_LEFT, Expect::Left},
      {"side view, Red, up", true, 1, SDL_SCANCODE_W, Expect::Far},
      {"side view, Red, down", true, 1, SDL_SCANCODE_S, Expect::Near},
      {"side view, Blue, up", true, 2, SDL_SCANCODE_UP, Expect::Far},
      {"side view, Blue, down", true, 2, SDL_SCANCODE_DOWN, Expect::Near},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartWith(c.sideView, true);
    CourtPlayerCore& player = c.slot == 1 ? static_cast<CourtPlayerCore&>(*match.slot1) : *match.slot2;
    const Camera& camera = OwnCamera(c.slot);
    input->HandleEvent(Key(true, c.key));
    engine.RunFrames(3);
    player.currentShot = ShotKind::Clear;
    player.CheckHitDirection();
    input->HandleEvent(Key(false, c.key));
    engine.RunFrames(2);
    const glm::vec3 aim = player.targets[static_cast<size_t>(player.targetX)]->position();
    const glm::vec3 middle{aim.x, 0.0f, 0.0f};  // the court's long middle line, level with the marker
    const float sideways = camera.WorldToScreenPoint(aim, kScreen).x - camera.WorldToScreenPoint(middle, kScreen).x;
    const glm::vec3 eye = camera.transform().position();
    const float farther = glm::length(aim - eye) - glm::length(middle - eye);
    switch (c.expect) {
      case Expect::Right: EXPECT_GT(sideways, 20.0f) << "marker " << player.targetX; break;
      case Expect::Left: EXPECT_LT(sideways, -20.0f) << "marker " << player.targetX; break;
      case Expect::Far: EXPECT_GT(farther, 1.0f) << "marker " << player.targetX; break;
      case Expect::Near: EXPECT_LT(farther, -1.0f) << "marker " << player.targetX; break;
    }
  }
}

TEST_F(ControlsFollowScreen, TwoPeopleInTheSideViewShareOneFullScreenCamera) {
  struct Case {
    const char* what;
    bool sideView;
    int activeCameras;
  };
  const Case cases[] = {{"side view", true, 1}, {"baseline view keeps its split", false, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartWith(c.sideView, true);
    std::vector<const Camera*> active;
    for (const auto& object : engine.scenes().active()->objects())
      if (const Camera* camera = object->GetComponent<Camera>(); camera && object->activeInHierarchy())
        active.push_back(camera);
    ASSERT_EQ(static_cast<int>(active.size()), c.activeCameras);
    for (const Camera* camera : active) {
      const glm::ivec4 vp = camera->PixelViewport(kScreen);
      EXPECT_EQ(vp.z, c.activeCameras == 1 ? kScreen.x : kScreen.x / 2);
      EXPECT_EQ(vp.w, kScreen.y);
    }
  }
}

}  // namespace
