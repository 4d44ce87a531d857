/*
 * Hands out rising voice ids; a null clip gets 0, no voice's id.
 */
#include "platform/audio/NullBackend.h"

namespace rp {

VoiceId NullBackend::Start(const ClipPtr& clip, const VoiceParams&) {
  if (!clip) return 0;
  const VoiceId id = next_++;
  live_.insert(id);
  return id;
}

}  // namespace rp
