/*
 * Plays a recorded match again in its own headless engine and keeps poses of the moving pieces and
 * the camera for a span of frames. FilmRally saves the process-wide values in ProcessValues,
 * restores the replay's start values, builds the scene and lists its pieces once through
 * FilmParts. It then steps the engine, sampling with PoseOf and MatchCameraOf from the requested
 * frame on. The engine is gone before the saved values go back, so its last writes to them are
 * overwritten too.
 */
#include "presentation/RallyFilm.h"

#include <algorithm>
#include <memory>
#include <random>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "players/CourtPlayerCore.h"
#include "replay/LandingWatch.h"
#include "replay/RegisterSnapshot.h"
#include "replay/TapedLink.h"
#include "replay/ReplaySession.h"
#include "scoring/MatchResult.h"

namespace rp {
namespace {

// Walks parent before child and takes hidden pieces as well: PoseOf records visibility per frame,
// so a piece keeps its index while it comes and goes.
void AddMeshParts(Object& root, std::vector<Object*>& out) {
  if (root.GetComponent<MeshRenderer>()) out.push_back(&root);
  for (Object* child : root.children()) AddMeshParts(*child, out);
}

// Every value outside the scene that building and running a match may write, as it is now.
class ProcessValues {
 public:
  ProcessValues()
      : register_(CaptureRegister()),
        random_(Random::Engine()),
        time_{Time::deltaTime, Time::fixedDeltaTime, Time::time, Time::unscaledTime, Time::timeScale,
              Time::frameCount, Time::inFixedStep, Time::frameStill},
        app_{Application::targetFrameRate, Application::qualityLevel, Application::isHeadless,
             Application::quitRequested, Application::hasFocus, Application::exitCode},
        building_(LastMatch::building),
        toShow_(LastMatch::toShow),
        gravity_(Physics::gravity()),
        ambient_(RenderSettings::ambientColour),
        shadowStrength_(RenderSettings::shadowStrength),
        shadowCentre_(RenderSettings::shadowCentre),
        shadowRadius_(RenderSettings::shadowRadius),
        screen_(Canvas::screenSize()),
        roomTape_(RoomTapePump::current) {}

  // A further process-wide value that a match may write needs a member, its capture in the
  // constructor and its line here; without all three the live match would go on with the
  // re-simulation's value.
  void PutBack() const {
    RestoreRegister(register_);
    // Copying the whole generator resumes the live random sequence at the exact draw where it
    // stood, which seeding again would not.
    Random::Engine() = random_;
    Time::deltaTime = time_.deltaTime;
    Time::fixedDeltaTime = time_.fixedDeltaTime;
    Time::time = time_.time;
    Time::unscaledTime = time_.unscaledTime;
    Time::timeScale = time_.timeScale;
    Time::frameCount = time_.frameCount;
    Time::inFixedStep = time_.inFixedStep;
    Time::frameStill = time_.frameStill;
    Application::targetFrameRate = app_.targetFrameRate;
    Application::qualityLevel = app_.qualityLevel;
    Application::isHeadless = app_.isHeadless;
    Application::quitRequested = app_.quitRequested;
    Application::hasFocus = app_.hasFocus;
    Application::exitCode = app_.exitCode;
    LastMatch::building = building_;
    LastMatch::toShow = toShow_;
    Physics::SetGravity(gravity_);
    RenderSettings::ambientColour = ambient_;
    RenderSettings::shadowStrength = shadowStrength_;
    RenderSettings::shadowCentre = shadowCentre_;
    RenderSettings::shadowRadius = shadowRadius_;
    Canvas::SetScreenSize(screen_);
    RoomTapePump::current = roomTape_;
  }

 private:
  // The constructor fills this struct and the next by position, so their field order must match
  // the lists there.
  struct TimeValues {
    float deltaTime, fixedDeltaTime;
    double time, unscaledTime;
    float timeScale;
    std::uint64_t frameCount;
    bool inFixedStep, frameStill;
  };
  struct AppValues {
    int targetFrameRate, qualityLevel;
    bool isHeadless, quitRequested, hasFocus;
    int exitCode;
  };
  RegisterSnapshot register_;
  std::mt19937_64 random_;
  TimeValues time_;
  AppValues app_;
  MatchResult building_;
  std::optional<MatchResult> toShow_;
  glm::vec3 gravity_;
  glm::vec3 ambient_;
  float shadowStrength_;
  glm::vec3 shadowCentre_;
  float shadowRadius_;
  glm::ivec2 screen_;
  std::weak_ptr<TapedLink> roomTape_;  // the live online match's network turn
};

// Takes the first active object with an enabled camera, in scene order. With none, found stays
// false and the defaults remain. It is asked again for every filmed frame, so a change of camera
// is followed.
FilmCamera MatchCameraOf(Scene& scene) {
  FilmCamera out;
  for (const auto& o : scene.objects()) {
    if (!o->activeInHierarchy()) continue;
    const Camera* camera = o->GetComponent<Camera>();
    if (!camera || !camera->enabled()) continue;
    out.position = o->transform.position();
    out.rotation = o->transform.rotation();
    out.fieldOfView = camera->fieldOfView;
    out.found = true;
    break;
  }
  return out;
}

}  // namespace

std::vector<Object*> FilmParts(Scene& scene) {
  std::vector<Object*> parts;
  std::vector<CourtPlayerCore*> players;
  for (const auto& o : scene.objects())
    if (auto* p = o->GetComponent<CourtPlayerCore>()) players.push_back(p);
  // Sorting by slot makes the order independent of where the players stand in the scene's list;
  // equal slots keep their scene order.
  std::stable_sort(players.begin(), players.end(),
                   [](const CourtPlayerCore* a, const CourtPlayerCore* b) { return a->profile().slot < b->profile().slot; });
  for (CourtPlayerCore* p : players) AddMeshParts(p->object(), parts);
  // A name the scene lacks adds nothing and leaves no gap, so the pieces after it move up.
  for (const char* name : {"Shuttle", "Shadow", "RedGlow", "BlueGlow", "YellowGlow", "GreenGlow"})
    if (Object* o = scene.FindAny(name)) AddMeshParts(*o, parts);
  return parts;
}

FilmPose PoseOf(const Object& object) {
  FilmPose pose;
  pose.position = object.transform.position();
  pose.rotation = object.transform.rotation();
  // Multiplies local scales up to the root: a piece of scale 2 under parents of 0.5 and 3 gets 2 *
  // 0.5 * 3 = 3.
  for (const Object* o = &object; o; o = o->parent()) pose.scale *= o->transform.localScale();
  const MeshRenderer* renderer = object.GetComponent<MeshRenderer>();
  pose.shown = object.activeInHierarchy() && renderer && renderer->enabled();
  return pose;
}

std::optional<RallyFilm> FilmRally(const FilmRequest& request, std::string* why) {
  // Checked before anything process-wide is touched, so this exit has nothing to put back.
  if (!request.replay || !request.scenes) {
    if (why) *why = "there is nothing to play";
    return std::nullopt;
  }
  const Replay& replay = *request.replay;
  // The end is exclusive and capped by the recording: from 600 to 900 in a replay of 700 frames
  // films frames 600 to 699, 100 in all.
  const std::uint32_t toFrame = std::min(request.toFrame, replay.frames);
  // Must be captured before the start values are restored and the engine is built.
  const ProcessValues live;
  std::optional<RallyFilm> film;
  Resimulation::running = true;
  {
    std::string problem;
    if (RestoreReplayStartValues(replay, &problem)) {
      EngineOptions options;
      options.headless = true;
      options.seed = replay.seed;
      Engine engine(options);
      engine.AddSubsystem(std::make_unique<RoomTapePump>());  // an online match's stand-in network
      auto& input = engine.AddSubsystem(std::make_unique<InputSystem>());
      engine.AddSubsystem(std::make_unique<PhysicsWorld>());
      if (const std::optional<ReplayPlayback> playback = BeginPlayback(input, replay, &problem)) {
        request.scenes(engine.scenes());
        engine.LoadSceneNow(request.sceneIndex);
        Scene* scene = engine.scenes().active();
        if (scene) {
          // The film exists from here on, so a match that ends early gives a shorter or even empty
          // film, not a failure.
          film.emplace();
          film->firstFrame = request.fromFrame;
          const std::vector<Object*> parts = FilmParts(*scene);
          std::uint32_t frame = 0;
          if (Object* shuttle = scene->FindAny("Shuttle")) {
            auto& watch = shuttle->AddComponent<LandingWatch>();
            watch.onLanding = [&film, &frame, &request](const glm::vec3& where) {
              // Only the first landing at or after the first filmed frame counts. The callback
              // sees the loop's current frame: a landing in frame 650 of a film from 600 gets
              // index 50, the place where that frame's poses are stored.
              if (frame < request.fromFrame || film->landing) return;
              film->landing = where;
              film->landingIndex = frame - request.fromFrame;
            };
          }
          for (; frame < toFrame && !playback->finished(); ++frame) {
            engine.RunFrame();
            // The scene and part pointers belong to the first scene, so the loop must leave before
            // reading them once another is active.
            if (engine.scenes().active() != scene) break;  // the match ended and left
            // Earlier frames are still simulated, because the rally's state comes only from
            // playing everything before it.
            if (frame < request.fromFrame) continue;
            FilmFrame shot;
            shot.parts.reserve(parts.size());
            for (const Object* part : parts) shot.parts.push_back(PoseOf(*part));
            shot.camera = MatchCameraOf(*scene);
            film->frames.push_back(std::move(shot));
          }
        } else {
          problem = "its scene cannot be built";
        }
      }
    }
    if (!film && why) *why = problem;
  }
  // The inner block has closed, so the engine and its scene are already destroyed when the flag
  // drops and the live values return.
  Resimulation::running = false;
  live.PutBack();
  return film;
}

}  // namespace rp
