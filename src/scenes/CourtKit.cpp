#include "scenes/CourtKit.h"

#include <algorithm>
#include <string>

#include "court/NetHitSound.h"
#include "court/Shuttle.h"
#include "court/ShuttleShadow.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/synth/ClipLibrary.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace rp {
namespace {

// Radius of the net's tape and of the posts (units): round tops that nothing can rest on.
constexpr float kTapeRadius = 0.02f;
constexpr float kPostRadius = 0.04f;
// How far the catch-all floor reaches past the "Out" floors (units).
constexpr float kCatchAllExtra = 40.0f;

// A solid box given by its extent in x and z; its top is at y = 0 and it is `thickness` deep.
Object& FloorBox(Scene& scene, const std::string& name, const std::string& tag, Object* parent, float x0, float x1,
                 float z0, float z1, float thickness) {
  Object& box = scene.CreateObject(name, tag, parent);
  box.transform.SetPosition({(x0 + x1) * 0.5f, -thickness * 0.5f, (z0 + z1) * 0.5f});
  box.AddComponent<BoxCollider>().SetSize({x1 - x0, thickness, z1 - z0});
  return box;
}

// One set of landing floors for a court of half-width `sideZ`: "In2" on Red's half and "In"
// on Blue's, both up to the lines, and "Out" all around them. The lines count as in: each
// in-court box reaches exactly to the line and the out boxes start there.
Object& CourtBounds(Scene& scene, const std::string& name, const MatchSceneData& d, float sideZ) {
  Object& root = scene.CreateObject(name);
  const float back = d.backLineX;
  const float far = d.backLineX + d.outMargin;
  const float wide = sideZ + d.outMargin;
  const float t = d.floorThickness;
  FloorBox(scene, name + "In2", "In2", &root, -back, 0.0f, -sideZ, sideZ, t);
  FloorBox(scene, name + "In", "In", &root, 0.0f, back, -sideZ, sideZ, t);
  FloorBox(scene, name + "OutBehindRed", "Out", &root, -far, -back, -wide, wide, t);
  FloorBox(scene, name + "OutBehindBlue", "Out", &root, back, far, -wide, wide, t);
  FloorBox(scene, name + "OutSideNear", "Out", &root, -back, back, -wide, -sideZ, t);
  FloorBox(scene, name + "OutSideFar", "Out", &root, -back, back, sideZ, wide, t);
  return root;
}

}  // namespace

CourtKit BuildCourtKit(Scene& scene, const MatchSceneData& d) {
  Physics::SetGravity(d.gravity);

  // A catch-all floor just under the landing floors, reaching far past them: a shuttle that
  // somehow clears the "Out" floors still lands on something judged out, so no rally can run
  // on for ever.
  const float reach = d.backLineX + d.outMargin + kCatchAllExtra;
  FloorBox(scene, "Floor", "Out", nullptr, -reach, reach, -reach, reach, d.floorThickness)
      .transform.Translate({0.0f, -d.floorThickness, 0.0f}, Space::World);

  Object& singlesBounds = CourtBounds(scene, "SinglesBounds", d, d.singlesSideZ);
  Object& doublesBounds = CourtBounds(scene, "DoublesBounds", d, d.doublesSideZ);

  // Shuttle: a small sphere with swept collision so a smash never passes through the floor.
  Object& shuttleObject = scene.CreateObject("Shuttle", "Shuttle");
  shuttleObject.transform.SetPosition({-3.0f, 3.0f, 0.0f});
  shuttleObject.AddComponent<SphereCollider>().SetRadius(d.shuttleRadius);
  auto& body = shuttleObject.AddComponent<Rigidbody>();
  body.SetMass(d.shuttleMass);
  body.SetDrag(d.shuttleDrag);
  body.SetContinuousCollision(true);
  body.SetFreezeRotation(true);
  auto& shuttle = shuttleObject.AddComponent<Shuttle>();

  // Glow markers, one per slot, and the shadow.
  Object& redGlow = scene.CreateObject("RedGlow");
  Object& blueGlow = scene.CreateObject("BlueGlow");
  Object& yellowGlow = scene.CreateObject("YellowGlow");
  Object& greenGlow = scene.CreateObject("GreenGlow");
  shuttle.redGlow = &redGlow;
  shuttle.blueGlow = &blueGlow;
  shuttle.yellowGlow = &yellowGlow;
  shuttle.greenGlow = &greenGlow;
  Object& shadow = scene.CreateObject("Shadow");
  auto& shadowKeeper = scene.CreateObject("ShadowKeeper").AddComponent<ShuttleShadow>();
  shadowKeeper.shuttle = &shuttleObject;
  shadowKeeper.shuttleTransform = &shuttleObject.transform;
  shadowKeeper.shadow = &shadow;
  shadowKeeper.shadowTransform = &shadow.transform;
  shadowKeeper.redGlow = &redGlow.transform;
  shadowKeeper.blueGlow = &blueGlow.transform;
  shadowKeeper.yellowGlow = &yellowGlow.transform;
  shadowKeeper.greenGlow = &greenGlow.transform;

  // Net: a round tape along z on top of a thin sheet, both without friction. A shuttle that
  // drops onto a flat, gripping top would come to rest there and the rally would never end;
  // on a round, slippery tape it always rolls off to one side and lands.
  Object& net = scene.CreateObject("Net");
  net.transform.SetPosition({0.0f, d.netTop - kTapeRadius, 0.0f});
  // Turned so the capsule's axis (local y) runs across the court (world z); local z is then
  // world down.
  net.transform.SetEulerAngles({90.0f, 0.0f, 0.0f});
  auto& tape = net.AddComponent<CapsuleCollider>();
  tape.SetSize(kTapeRadius, 2.0f * d.netHalfWidth);
  tape.SetFriction(0.0f);
  const float sheetDepth = std::max(d.netDepth - kTapeRadius, 0.01f);
  auto& sheet = net.AddComponent<BoxCollider>();
  sheet.SetSize({std::min(d.netThickness, kTapeRadius), 2.0f * d.netHalfWidth, sheetDepth});
  sheet.SetCenter({0.0f, 0.0f, sheetDepth * 0.5f});
  sheet.SetFriction(0.0f);
  auto& netHit = net.AddComponent<NetHitSound>();
  netHit.shuttle = &body;
  netHit.netSound = &net.AddComponent<AudioSource>();
  netHit.netSound->clip = ClipLibrary::Shared().Get(d.netClip);
  for (float side : {-1.0f, 1.0f}) {
    Object& post = scene.CreateObject(side < 0.0f ? "NetPostNear" : "NetPostFar");
    post.transform.SetPosition({0.0f, d.postHeight * 0.5f, side * d.netHalfWidth});
    auto& postCollider = post.AddComponent<CapsuleCollider>();
    postCollider.SetSize(kPostRadius, d.postHeight);
    postCollider.SetFriction(0.0f);
  }

  // Between rallies nothing flies.
  shuttleObject.SetActive(false);
  for (Object* marker : {&redGlow, &blueGlow, &yellowGlow, &greenGlow, &shadow}) marker->SetActive(false);

  CourtKit kit;
  kit.shuttle = &shuttleObject;
  kit.shuttleBody = &body;
  kit.judgement = &shuttle;
  kit.singlesBounds = &singlesBounds;
  kit.doublesBounds = &doublesBounds;
  kit.net = &net;
  return kit;
}

}  // namespace rp
