/*
 * Answers the referee's events with a sound and a timed signal object: Follow picks the side, and
 * a Signal routine shows it and hides it again.
 */
#include "presentation/RefereeSignals.h"

#include <variant>

#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "scoring/Points.h"

namespace rp {

void RefereeSignals::Follow(Points& points) {
  points.Subscribe([this](const RefereeEvent& event, const Points&) {
    RefereeSignal signal;
    // A point carries its signal in the call, a game derives it from the winner; other events
    // start nothing.
    if (const auto* point = std::get_if<PointWon>(&event)) signal = point->call.signal;
    else if (const auto* game = std::get_if<GameWon>(&event)) signal = SignalFor(game->winner);
    else return;
    StartRoutine(Signal(signal == RefereeSignal::Left ? refLeft : refRight));
  });
}

Routine RefereeSignals::Signal(Object* signal) {
  if (umpireSound) umpireSound->Play();
  if (signal) signal->SetActive(true);
  co_await Wait(kSignalSeconds);
  if (signal) signal->SetActive(false);
}

}  // namespace rp
