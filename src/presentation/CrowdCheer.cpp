/*
 * Subscribes to the referee's events and plays the cheer only for a ServiceChange flagged newGame;
 * without an audio source nothing happens.
 */
#include "presentation/CrowdCheer.h"

#include <variant>

#include "platform/audio/AudioSource.h"
#include "scoring/Points.h"

namespace rp {

void CrowdCheer::Follow(Points& points) {
  points.Subscribe([this](const RefereeEvent& event, const Points&) {
    const auto* change = std::get_if<ServiceChange>(&event);
    if (!change || !change->newGame || !audienceSound) return;
    audienceSound->clip = gameSound;
    audienceSound->Play();
  });
}

}  // namespace rp
