#pragma once
// The referee's signals as the court shows them: at every point and every won game the
// umpire calls and the signal object of the scoring side shows for a second (refRight when
// Red scores, refLeft when Blue does). The HUD hangs a flag under each signal object.
#include "platform/core/Component.h"
#include "scoring/RallyRules.h"

namespace rp {

class AudioSource;
class Object;
class Points;

class RefereeSignals : public Component {
 public:
  static constexpr double kSignalSeconds = 1.0;  // how long a signal shows

  Object* refLeft = nullptr;   // shown when Blue scores
  Object* refRight = nullptr;  // shown when Red scores
  AudioSource* umpireSound = nullptr;

  // Follows `points` from now on.
  void Follow(Points& points);

 private:
  Routine Signal(Object* signal);
};

}  // namespace rp
