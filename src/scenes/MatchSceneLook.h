#pragma once
// What the match scene's pieces look like: meshes for the court, the net, the shuttle, the
// glow markers, the shadow and the referee signals. Colliders and game logic are elsewhere;
// these only draw.
namespace rp {

class Object;
class Scene;

// The painted court (floor and lines) and the net mesh with its posts, as drawing-only objects.
void AddCourtLook(Scene& scene);
void AddShuttleLook(Object& shuttle);
// Slot 1 red, 2 blue, 3 yellow, 4 green; drawn without light so they read as a glow.
void AddGlowLook(Object& marker, int slot);
void AddShadowLook(Object& shadow);
// A raised flag in the colour of the side it points at.
void AddRefereeLook(Object& signal, bool pointsAtRed);

}  // namespace rp
