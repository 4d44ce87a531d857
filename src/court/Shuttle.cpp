#include "court/Shuttle.h"

#include "platform/core/Object.h"
#include "platform/physics/Collider.h"

namespace rp {
namespace {

void SetMarkerActive(Object* marker, bool active) {
  if (marker && marker->activeSelf() != active) marker->SetActive(active);
}

}  // namespace

void Shuttle::OnStart() { ShowGlows(GlowVisibility{}); }

void Shuttle::OnFrame() { ShowGlows(VisibleGlows(*this, transform().position().x)); }

void Shuttle::OnTriggerEnter(Collider& other) { ZoneEntered(other.tag()); }

// Leaving any volume clears the stroke, even while the shuttle is still inside another zone
// of the same player: the player must see it enter a zone again.
void Shuttle::OnTriggerExit(Collider&) { ZoneLeft(); }

void Shuttle::OnCollisionEnter(Collision& collision) { Touched(collision.tag()); }

void Shuttle::ZoneEntered(std::string_view tag) { EnterTriggerVolume(tag, *this); }

void Shuttle::ZoneLeft() { DisableEverything(); }

void Shuttle::Touched(std::string_view tag) { TouchSolidCollider(tag, *this); }

void Shuttle::DisableEverything() { rp::DisableEverything(*this); }

void Shuttle::ShowGlows(const GlowVisibility& visible) {
  SetMarkerActive(redGlow, visible.red);
  SetMarkerActive(blueGlow, visible.blue);
  SetMarkerActive(yellowGlow, visible.yellow);
  SetMarkerActive(greenGlow, visible.green);
}

}  // namespace rp
