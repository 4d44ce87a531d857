#pragma once
// The crowd cheers as every game opens, the match's first one too.
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace rp {

class AudioSource;
class Points;

class CrowdCheer : public Component {
 public:
  AudioSource* audienceSound = nullptr;
  ClipPtr gameSound;

  // Follows `points` from now on.
  void Follow(Points& points);
};

}  // namespace rp
