#pragma once
// After the match is won: the result shows for kMatchResultSeconds (and the message that the
// progress was not saved for three seconds more when the match-end policy failed), then the
// match leaves its values for the menu and the main menu loads.
#include "platform/core/Component.h"

namespace rp {

class Points;

class MenuAfterMatch : public Component {
 public:
  static constexpr double kNotSavedSeconds = 3.0;

  // Follows `points` from now on.
  void Follow(Points& points);

 private:
  Routine BackToMenu(const Points* points);
};

}  // namespace rp
