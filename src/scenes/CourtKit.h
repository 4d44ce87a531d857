#pragma once
// The court every court scene stands on, built one way for all of them: the catch-all floor,
// the singles and doubles landing floors ("In2", "In", "Out"), the net with its tape and
// posts, the shuttle with its body and its judgement, the four glow markers and the shadow.
// The match scenes add the referee and the service markers; training, the menu background
// and online matches add their own players and controllers on top of the same kit.
//
// Objects are named as the shuttle's and the referee's code expect ("Shuttle", "Net",
// "NetPostNear", "NetPostFar", "RedGlow", "BlueGlow", "YellowGlow", "GreenGlow", "Shadow",
// "SinglesBounds", "DoublesBounds"). Between rallies the shuttle and its markers are inactive.
#include "scenes/MatchSceneData.h"

namespace rp {

class Object;
class Rigidbody;
class Scene;
class Shuttle;

struct CourtKit {
  Object* shuttle = nullptr;
  Rigidbody* shuttleBody = nullptr;
  Shuttle* judgement = nullptr;
  Object* singlesBounds = nullptr;
  Object* doublesBounds = nullptr;
  Object* net = nullptr;
};

// Sets the world's gravity from the data and builds the kit.
CourtKit BuildCourtKit(Scene& scene, const MatchSceneData& data);

}  // namespace rp
