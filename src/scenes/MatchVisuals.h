#pragma once
// The look of the match scene: the hall and court around the landing colliders, a net mesh over
// the net's collider, the shuttle's model, the glow markers' rings and the shadow's disc, the
// light, and a side camera when the scene has none. Call after BuildMatchScene; it finds the
// match objects by name and only adds renderers and children, so the game logic is untouched.
#include <glm/glm.hpp>

#include "platform/render/Figure.h"

namespace rp {

class Object;
class Scene;

struct MatchVisualsNames {
  static constexpr const char* kShuttleModel = "ShuttleModel";  // child of "Shuttle"
  static constexpr const char* kCamera = "MatchCamera";         // only when the scene had none
  static constexpr const char* kLight = "HallLight";
};

// Shirt colours of the four slots: 1 red, 2 blue (singles), 3 and 4 their doubles partners.
glm::vec3 SlotShirtColour(int slot);

void AddMatchVisuals(Scene& scene);

// A stylised player standing on the court player's object, facing its forward, in its slot's
// colour. The court player's code plays its animations through the returned animator.
FigureParts AddCourtPlayerFigure(Scene& scene, Object& player, int slot);

}  // namespace rp
