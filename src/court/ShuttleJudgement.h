#pragma once
// What the shuttle tells the rest of the game when it enters a racquet zone, leaves a
// trigger volume or touches a solid collider, and which glow markers should show. Kept apart
// from the Shuttle component so the rules run without a physics world.
#include <string_view>

namespace rp {

// The slot's glow is wanted: set on entering one of its racquet zones, cleared with the
// stroke states. 1 red, 2 blue, 3 yellow, 4 green.
struct ShuttleGlowFlags {
  bool redBGlow = false;
  bool blueBGlow = false;
  bool yellowBGlow = false;
  bool greenBGlow = false;
};

struct GlowVisibility {
  bool red = false;
  bool blue = false;
  bool yellow = false;
  bool green = false;
};

// Stroke states of every court-player class to 0/0 and the four glow flags off.
void DisableEverything(ShuttleGlowFlags& glow);

// A trigger volume was entered. For a racquet zone, clears everything first so at most one
// slot holds a stroke state, then writes the zone's stroke and the slot's glow flag. Other
// tags change nothing. Returns whether the tag was a racquet zone.
bool EnterTriggerVolume(std::string_view tag, ShuttleGlowFlags& glow);

// A solid collider was touched. For a landing collider: the rally flag (only while the rally
// is live), everything cleared, and the landing written for the menu rally and the drill
// (always). Other colliders (net, walls, posts) change nothing. Returns whether it landed.
bool TouchSolidCollider(std::string_view tag, ShuttleGlowFlags& glow);

// A marker shows while its slot may hit and the shuttle is over that slot's own half
// (Red slots x < 0, Blue slots x > 0); on the net plane none shows.
GlowVisibility VisibleGlows(const ShuttleGlowFlags& glow, float shuttleX);

}  // namespace rp
