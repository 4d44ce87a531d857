#pragma once
// The stylised figure of a court player, in its slot's shirt colour.
#include <glm/glm.hpp>

#include "platform/render/Figure.h"

namespace rp {

class Object;
class Scene;

// Slot 1 red and 2 blue (the singles sides), 3 yellow and 4 green (their doubles partners).
glm::vec3 SlotShirtColour(int slot);

// Builds the figure on the court player's object: standing on its origin, facing its forward.
// The court player's code plays animation states through the returned animator.
FigureParts AddCourtPlayerFigure(Scene& scene, Object& player, int slot);

}  // namespace rp
