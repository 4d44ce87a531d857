#pragma once
// The training scene (build index 2): the court kit and hall of the matches without a
// referee, the training controller, the training player on the Red half and the coach on the
// Blue half, the footwork cubes' spots and the coach's feed spots (data/training.toml), the
// camera, and the drill's screen: message line, clock, score, the three shot toggles of the
// racquet drill, the phone's stick and the in-match menu to leave.
#include <cstdint>

namespace rp {

class Autopilot;
class Coach;
class Object;
class PlayerMovementTrain;
class Scene;
class TrainingS;

constexpr int kTrainingSceneIndex = 2;

struct TrainingSceneOptions {
  bool autopilot = false;
  std::uint64_t autopilotSeed = 1;
  // Figures, sounds and the screen. Headless drills leave them out: they change nothing in
  // play.
  bool looks = true;
};

struct TrainingScene {
  TrainingS* training = nullptr;
  PlayerMovementTrain* player = nullptr;
  Coach* coach = nullptr;
  Object* shuttle = nullptr;
  Object* cubes = nullptr;  // the cubes' holder (modPosition)
  Autopilot* autopilot = nullptr;
};

// Builds the drill TrainingS.trainingType names.
TrainingScene BuildTrainingScene(Scene& scene, const TrainingSceneOptions& options);
// The pieces of a loaded training scene.
TrainingScene FindTrainingScene(Scene& scene);

}  // namespace rp
