#pragma once
// The shot a player just played, named over their head for a moment with its speed off the
// racquet: "SMASH  231 km/h". Each side has its own label, drawn where the hitter stands on
// their own camera's picture and fading out after a second; the hit's own sound plays with it
// (the court player's racquet sound).
#include <array>
#include <string>

#include "platform/core/Component.h"
#include "players/ShotModel.h"

namespace rp {

class Camera;
class Canvas;
class CourtPlayerCore;
class Object;
class RectTransform;
class Text;

class ShotFeedback : public Component {
 public:
  // Seconds a label shows, the last of them fading (game time: a pause holds it).
  static constexpr float kShowSeconds = 1.3f;
  static constexpr float kFadeSeconds = 0.45f;
  // Height above the hitter's feet the label stands at (units).
  static constexpr float kAboveFeet = 2.9f;

  struct Label {
    Object* object = nullptr;
    RectTransform* rect = nullptr;
    Text* text = nullptr;
  };
  std::array<Label, 2> labels;  // Red's, Blue's
  Canvas* canvas = nullptr;
  // Found by their names when left empty.
  Camera* mainCamera = nullptr;
  Camera* secondCamera = nullptr;

  void Show(const CourtPlayerCore& hitter, const HitOutcome& outcome);
  // The text on show for a side (0 Red, 1 Blue), empty when none.
  std::string Shown(int side) const;

  void OnStart() override;
  void OnFrame() override;

 private:
  struct Showing {
    const CourtPlayerCore* hitter = nullptr;
    float age = 0.0f;
  };
  const Camera* CameraFor(const CourtPlayerCore& hitter) const;
  void Place(int side);

  std::array<Showing, 2> showing_{};
};

}  // namespace rp
