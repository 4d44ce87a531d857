#pragma once
// The match scene's look and presentation, added to the scene the match builder made: the
// hall and its crowd (MatchHall.h), the light, the court with its lines, the net and posts,
// the shuttle's model, the four glow markers and the shadow, the two cameras with
// SinglePlayerCamera, the match music and the frame cap.
//
// Call it once, at the end of building the match scene. It finds the builder's objects by
// name ("Shuttle", "Shadow", "RedGlow", "BlueGlow", "YellowGlow", "GreenGlow", "NetPostNear",
// "NetPostFar") and gives each its look; an object that is missing is skipped with a debug line,
// and one the builder already gave a look (a mesh renderer on it or below it, or a court or
// net object of the names below) keeps it, so nothing is drawn twice.
#include <cstddef>

namespace rp {

class Scene;

// Object names the decoration makes, for the scene's other builders and for tests.
struct MatchDecorNames {
  static constexpr const char* kMainCamera = "Main Camera";
  static constexpr const char* kSecondCamera = "Second Camera";
  static constexpr const char* kMusic = "MatchMusic";
  static constexpr const char* kCourt = "CourtSurface";
  static constexpr const char* kNet = "NetMesh";
  static constexpr const char* kLight = "HallLight";
  static constexpr const char* kFrameLimiter = "FrameLimiter";
  static constexpr const char* kShuttleTrail = "ShuttleTrail";
};

// The hall and its crowd are a couple of hundred draw items that nobody sees in a run without a
// window, and gathering them each frame would cost a long headless match most of its time; so
// they are built only when a window is open, or when this is set (tests of the hall and crowd).
struct MatchDecorOptions {
  static inline bool hallWithoutWindow = false;
};

// The hall with its crowd, the court's and net's looks, the shuttle's model, glow rings and
// shadow disc, and the hall's light: everything a court scene shows of the court kit. The menu
// background and training use it as it is. Returns the number of spectators.
std::size_t DecorateCourt(Scene& scene);
// DecorateCourt, then what only a match has: its two cameras, the match music and the frame cap.
void DecorateMatchScene(Scene& scene);
// The match music (with the music option) and the frame cap; training plays with them too.
void AddMatchMusicAndFrameCap(Scene& scene);


// Triangles of every mesh renderer in the scene (one view's worth); activeOnly leaves out
// objects that are not active in the hierarchy (the shuttle and its markers between rallies).
std::size_t SceneTriangleCount(const Scene& scene, bool activeOnly);

}  // namespace rp
