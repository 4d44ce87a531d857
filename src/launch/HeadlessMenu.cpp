/*
 * Runs the real menu scene in an engine of its own, with a counting object added, and prints what
 * the background rally did. RunHeadlessMenu gets the figures from PlayHeadlessMenu and picks the
 * exit status.
 */
#include "launch/HeadlessMenu.h"

#include <ostream>

#include "launch/GameLauncher.h"
#include "platform/core/Application.h"
#include "platform/core/QuitSignals.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "menus/MainMenu.h"
#include "setup/Register.h"

namespace rp {

MenuRallyFigures PlayHeadlessMenu(const LaunchOptions& options, std::uint64_t seed) {
  // Works on a copy made headless, so that options meant for a windowed run cannot open a window
  // or ask for a screenshot.
  LaunchOptions run = options;
  run.headless = true;
  run.screenshotPath.clear();
  EngineOptions engineOptions;
  engineOptions.headless = true;
  engineOptions.seed = seed;
  Engine engine(engineOptions);
  AddSubsystems(engine, run);
  RegisterGameScenes(engine.scenes(), run);
  engine.LoadSceneNow(MainMenu::kMenuScene);
  MenuRallyTally* tally = nullptr;
  // The scene owns the counter; its figures are returned by value before the engine is destroyed.
  engine.scenes().active()->Instantiate([&tally](Scene& scene) -> Object& {
    Object& counter = scene.CreateObject("MenuRallyTally");
    tally = &counter.AddComponent<MenuRallyTally>();
    return counter;
  });
  const std::uint64_t frames = run.frames ? run.frames : kDefaultMenuFrames;
  // A quit signal ends the run after its frame, like any headless run.
  for (std::uint64_t i = 0; i < frames && !Application::quitRequested; ++i) engine.RunFrame();
  return tally->figures();
}

int RunHeadlessMenu(const LaunchOptions& options, std::uint64_t seed, std::ostream& out) {
  const MenuRallyFigures figures = PlayHeadlessMenu(options, seed);
  PrintMenuRallyFigures(out, figures, BackgroundOptionMenuStatics::staticBackground);
  // The figures gathered up to the signal are still printed.
  if (const int signal = QuitSignalReceived(); signal != 0 && Application::quitRequested) {
    out << "menu run stopped by signal " << signal << "\n";
    return ExitStatusForSignal(signal);
  }
  return 0;
}

}  // namespace rp
