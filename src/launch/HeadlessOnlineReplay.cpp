/*
 * Plays a recorded online match with a ReplayedLink standing where the network would be. The room
 * tape is decoded and the start values restored before an engine exists; then the waiting scene
 * loads, playback is attached to the input system, and only after that the match scene loads.
 * Frames run until playback finishes, the link reports a divergence or the application is asked to
 * quit, and what ended the run picks the exit status. RoomTapePump::current is a static, so each
 * return after it is set clears it first.
 */
#include "launch/HeadlessOnlineReplay.h"

#include <memory>
#include <ostream>

#include "launch/HeadlessEngine.h"
#include "launch/HeadlessMatch.h"
#include "launch/HeadlessOnline.h"
#include "launch/OnlineMatchLines.h"
#include "onlinematch/OnlineMatch.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSystem.h"
#include "replay/ReplaySession.h"
#include "replay/ReplayedLink.h"
#include "scenes/OnlineMatchScene.h"
#include "scenes/OnlineScreens.h"
#include "scoring/Points.h"

namespace rp {

int RunHeadlessOnlineReplay(const Replay& replay, const std::string& file, std::ostream& out, std::ostream& err) {
  const auto refuse = [&](const std::string& why) {
    err << "rallypoint: cannot play the replay " << file << ": " << why << "\n";
    return kExitReplayUnusable;
  };
  std::optional<RoomPlayback> room = RoomPlayback::Decode(replay.room, replay.frames);
  if (!room) return refuse("its recorded room is damaged");
  std::string why;
  if (!RestoreReplayStartValues(replay, &why)) return refuse(why);

  // The stand-in outlives the engine: the match leaves it when its scene goes.
  auto link = std::make_shared<ReplayedLink>(std::move(*room));
  Engine engine(HeadlessEngineOptions(replay.seed));
  // The stand-in takes its turn where the online pump would.
  engine.AddSubsystem(std::make_unique<RoomTapePump>());
  AddHeadlessCourtSubsystems(engine);
  RoomTapePump::current = link;
  OnlineMatchOptions options;
  options.autopilot = false;  // its presses are in the recorded input
  options.looks = false;
  options.hud = false;
  options.link = link.get();
  // The match's clock is the link's, not the wall's. The captured raw pointer stays valid because
  // `link` is declared before the engine and is therefore destroyed after it.
  options.clock = [l = link.get()] { return l->Seconds(); };
  options.keepsSeat = false;
  // The device waited on a scene of its own before the match, as here.
  engine.scenes().Register(0, "waiting", [](Scene& s) { s.CreateObject("Waiting"); });
  engine.scenes().Register(kOnlineMatchScene, "online match", [options](Scene& s) { BuildOnlineMatchScene(s, options); });
  engine.LoadSceneNow(0);
  std::optional<ReplayPlayback> playback = BeginPlayback(*engine.GetSubsystem<InputSystem>(), replay, &why);
  if (!playback) {
    RoomTapePump::current.reset();
    return refuse(why);
  }
  engine.LoadSceneNow(kOnlineMatchScene);
  Scene& scene = *engine.scenes().active();
  auto* match = scene.FindComponent<online::OnlineMatch>();
  auto* points = scene.FindComponent<Points>();
  if (!match || !points) {
    RoomTapePump::current.reset();
    return refuse("the match scene has no online match");
  }
  // `match` and `points` point into the scene and are read again after the loop, so the scene must
  // still be there when the match ends.
  match->leaveOnEnd = false;
  int status = 0;
  {
    OnlineMatchLines lines(*match, *points, out);
    while (!playback->finished() && !link->divergence() && !Application::quitRequested) engine.RunFrame();
    // Divergence is tested before the result: a match that was won after drifting from the
    // recording is refused, not reported as the recorded one.
    if (link->divergence()) {
      status = refuse("it no longer plays as it was recorded (" + *link->divergence() + ")");
    } else if (match->matchWon()) {
      lines.PrintResult();
    } else if (match->endedEarly()) {
      out << "match ended early: " << match->endMessage() << "\n";
      status = kExitOpponentGone;
    } else {
      out << "match given up without a result\n";
      status = kExitMatchGivenUp;
    }
  }
  RoomTapePump::current.reset();
  return status;
}

}  // namespace rp
