#pragma once
// A rally filmed from its re-simulation: the match is played again headless from its start
// values with the recorded input and clock, and from the rally's first frame on, every frame
// keeps where each moving piece that is drawn stood (the court players' figures, the shuttle,
// its shadow and glow markers) and where the match camera looked. The instant replay shows
// the film on stand-in copies, so the live match is never touched.
//
//   FilmRequest request{&soFar, registerScenes, kMatchScene, fromFrame, toFrame};
//   std::optional<RallyFilm> film = FilmRally(request, &why);
//
// Nothing of the re-simulation stays behind: every process-wide value it may change (the
// register, the generator, the clock, the application's switches, the last match) is put
// back as it was before it returns.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "replay/ReplayFile.h"
#include "replay/Resimulation.h"

namespace rp {

class Object;
class Scene;
class SceneManager;

// The drawn pieces a film keeps, in a fixed order that the live scene and its
// re-simulation share (both are built by the same builder): every object carrying a mesh
// under each court player by slot, then under the shuttle, its shadow and glow markers.
std::vector<Object*> FilmParts(Scene& scene);

struct FilmPose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
  bool shown = false;
};
struct FilmCamera {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float fieldOfView = 60.0f;
  bool found = false;
};
struct FilmFrame {
  std::vector<FilmPose> parts;  // in FilmParts order
  FilmCamera camera;
};

struct RallyFilm {
  std::uint32_t firstFrame = 0;  // the match frame of frames[0]
  std::vector<FilmFrame> frames;
  // Where and in which film frame the shuttle came down (LandingWatch); none if it did not.
  std::optional<glm::vec3> landing;
  std::size_t landingIndex = 0;
  std::size_t partCount() const { return frames.empty() ? 0 : frames.front().parts.size(); }
};

struct FilmRequest {
  const Replay* replay = nullptr;  // the match so far (FinishRecording of its recording)
  SceneRegistration scenes;
  int sceneIndex = 1;
  std::uint32_t fromFrame = 0;  // first frame filmed
  std::uint32_t toFrame = 0;    // frames played in all (at most the replay's)
};

// nullopt, with the reason, when the replay cannot be played back.
std::optional<RallyFilm> FilmRally(const FilmRequest& request, std::string* why = nullptr);

// One pose of a piece in the world: position, rotation and the scale of it and its parents.
FilmPose PoseOf(const Object& object);

}  // namespace rp
