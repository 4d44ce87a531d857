#pragma once
// A small physics demonstration: a ball bounces along a floor and through a trigger gate.
// A reporter component tells what happened, one line per event, with the physics step.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Component.h"

namespace rp {

class Scene;

// On the ball: turns its contact events into lines such as "step 34: Ball entered Gate".
class DemoReporter : public Component {
 public:
  // Receives each line; BuildDemoScene points it at standard output.
  std::function<void(const std::string&)> report;

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void OnCollisionEnter(Collision& collision) override;

 private:
  void Say(const std::string& what) const;
};

// The floor ("Floor"), the gate trigger ("Gate") and the ball ("Ball", with the reporter).
// The ball's launch speed is drawn from the engine's generator, so the seed changes the run.
void BuildDemoScene(Scene& scene);

// Runs the demo headless for the frames with the seed and prints one line per event to
// standard output. Returns the process exit code: 0, or 128 + the signal that stopped it.
int RunHeadlessDemo(int frames, std::uint64_t seed);

}  // namespace rp
