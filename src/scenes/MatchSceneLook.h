#pragma once
// The referee signals' look: a raised flag in the colour of the side it points at. The court,
// net, posts, shuttle, glow markers and shadow get their looks from the match decoration.
namespace rp {

class Object;

void AddRefereeLook(Object& signal, bool pointsAtRed);

}  // namespace rp
