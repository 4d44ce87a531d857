// Cost of the input update and of the name lookups game code makes every frame.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"

namespace {

void BM_InputUpdate(benchmark::State& state) {
  rp::Engine engine;
  auto& input = engine.AddSubsystem(std::make_unique<rp::InputSystem>());
  int frame = 0;
  for (auto _ : state) {
    input.scripted().SetAxis(frame % 4, rp::Action::MoveHorizontal, 0.5f);
    if (frame % 7 == 0) input.scripted().Press(frame % 4, rp::Action::Drop);
    input.PollEvents();
    ++frame;
  }
}
BENCHMARK(BM_InputUpdate);

// What one court player reads per frame: two axes and four buttons, by name.
void BM_ReadOnePlayersActions(benchmark::State& state) {
  rp::Engine engine;
  engine.AddSubsystem(std::make_unique<rp::InputSystem>());
  const rp::InputPlayer player = rp::Input::Player(0);
  for (auto _ : state) {
    float h = player.GetAxis("Move Horizontal") + player.GetAxis("Move Vertical");
    bool b = player.GetButtonDown("Clear") | player.GetButtonDown("Drive") | player.GetButtonDown("Drop") |
             player.GetButton("Jump");
    benchmark::DoNotOptimize(h);
    benchmark::DoNotOptimize(b);
  }
}
BENCHMARK(BM_ReadOnePlayersActions);

}  // namespace

BENCHMARK_MAIN();
