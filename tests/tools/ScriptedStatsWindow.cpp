// Plays the statistics tests' scripted match (support/ScriptedMatch.h) in a window, on the
// fixed clock so it plays exactly as in the tests, then opens STATS from the result panel and
// leaves it on screen for a person (or a screenshot) to look at. Stores go to a temporary
// folder. Usage: scripted_stats_window [seconds to keep STATS up, default 120]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "launch/GameLauncher.h"
#include "launch/LaunchOptions.h"
#include "menus/MainMenu.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/render/Window.h"
#include "platform/ui/Button.h"
#include "players/CourtPlayerCore.h"
#include "scoring/Points.h"
#include "support/ScriptedMatch.h"
#include "support/TempFolder.h"

using namespace rp;

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 120;
  if (seconds <= 0) {
    std::fprintf(stderr, "scripted_stats_window: the seconds must be a whole number above 0\n");
    return 2;
  }
  test::StoreSandbox sandbox;
  LaunchOptions options;
  options.headless = false;
  options.windowWidth = 1280;
  options.windowHeight = 720;
  options.autopilot = false;
  options.match = MatchKind::Singles;
  options.difficulty = 2;
  options.points = test::kStatsScriptPoints;
  options.games = test::kStatsScriptGames;
  options.seed = 5;
  test::MatchScript script(test::StatsScript());
  {
    Engine engine(EngineOptions{.headless = false, .seed = 5, .fixedClock = true});
    if (!AddSubsystems(engine, options)) {
      std::fprintf(stderr, "%s\n", Window::FailureMessage().c_str());
      return 1;
    }
    RegisterGameScenes(engine.scenes(), options);
    StartFirstScene(engine, options);
    Scene& match = *engine.scenes().active();
    std::vector<CourtPlayerCore*> players;
    for (const auto& o : match.objects())
      if (auto* p = o->GetComponent<CourtPlayerCore>()) players.push_back(p);
    Points* points = match.FindComponent<Points>();
    if (!points || players.size() != 2) {
      std::fprintf(stderr, "scripted_stats_window: the match scene has no referee or not two players\n");
      return 1;
    }
    test::PlayToScript(script, players, *points);
    for (int i = 0; i < 60 * 60 * 5 && !Application::quitRequested; ++i) {
      engine.RunFrame();
      if (engine.scenes().activeIndex() == MainMenu::kMenuScene) break;
    }
    for (const std::string& problem : script.problems()) std::printf("off the script: %s\n", problem.c_str());
    engine.RunFrames(2);
    Object* stats = engine.scenes().active()->Find("ResultScreen STATS");
    if (!stats || !stats->activeInHierarchy()) {
      std::fprintf(stderr, "scripted_stats_window: no STATS on the result panel\n");
      return 1;
    }
    stats->GetComponent<Button>()->onClick.Invoke();
    std::printf("STATS shown\n");
    std::fflush(stdout);
    for (int i = 0; i < 60 * seconds && !Application::quitRequested; ++i) engine.RunFrame();
    engine.NotifyQuit();
  }
  return 0;
}
