/*
 * Picks a shirt colour by slot and hands it to the shared figure builder, leaving the other figure
 * colours at their defaults.
 */
#include "scenes/CourtPlayerFigure.h"

#include <algorithm>
#include <array>

namespace rp {
namespace {

constexpr std::array<glm::vec3, 4> kSlotShirts = {{{0.86f, 0.13f, 0.12f},
                                                  {0.13f, 0.32f, 0.88f},
                                                  {0.93f, 0.78f, 0.16f},
                                                  {0.16f, 0.70f, 0.30f}}};

}  // namespace

// Slots outside 1 to 4 take the nearest valid colour: 0 gives red and 9 gives green, so the index
// stays within the array.
glm::vec3 SlotShirtColour(int slot) { return kSlotShirts[static_cast<std::size_t>(std::clamp(slot, 1, 4) - 1)]; }

FigureParts AddCourtPlayerFigure(Scene& scene, Object& player, int slot) {
  FigureColours colours;
  colours.shirt = SlotShirtColour(slot);
  return Figure::Build(scene, &player, colours);
}

}  // namespace rp
