#pragma once
// Puts the game together for one run: the stores, the engine and its subsystems, the
// scenes, and the first scene the command line asks for; then runs the frame loop.
#include "launch/LaunchOptions.h"

namespace rp {

class Engine;
class SceneManager;

// Scene 0 (menu) and 1 (match), as the menus address them.
void RegisterGameScenes(SceneManager& scenes, const LaunchOptions& options);

// Adds the subsystems a run needs, in frame order. Windowed runs open the window first;
// false when it cannot be opened (the reason is in Window::lastError()).
bool AddSubsystems(Engine& engine, const LaunchOptions& options);

// Loads the first scene: the main menu, or a match straight from the command line after
// restoring the settings and progression exactly as the menu does.
void StartFirstScene(Engine& engine, const LaunchOptions& options);

// The whole run; returns the process exit code.
int RunGame(const LaunchOptions& options);

}  // namespace rp
