/*
 * Builds a jointed figure with a racquet out of simple solids and hands back pointers to its
 * pieces. Build fetches the meshes for the colours from a cache, creates a tree of joint objects
 * under a scaled root, and hangs a drawn part on each joint. Rotating a joint therefore swings its
 * part and all joints below it. The Animator is bound last, because Bind records each joint's
 * local position as its rest position.
 */
#include "platform/render/Figure.h"

#include <array>
#include <map>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Application.h"
#include "platform/core/Scene.h"
#include "platform/render/Animator.h"
#include "platform/render/MeshRenderer.h"

namespace rp {
namespace {

// Proportions of a 1.75 m person; the figure's root scales them to the asked height.
constexpr float kModelHeight = 1.75f;
// The leg lengths have to agree with this: the hip joints sit 0.04 lower at 0.88, the knees at
// 0.44 and the ankle ends at 0.01, just above the root.
constexpr float kHipHeight = 0.92f;
constexpr float kThigh = 0.44f;
constexpr float kShin = 0.43f;
constexpr float kUpperArm = 0.29f;
constexpr float kForearm = 0.27f;
constexpr float kTorso = 0.52f;
constexpr glm::vec3 kWhite{1.0f};

// Parts shared by every figure of one quality level; vertex colours paint skin and shoes so the
// renderer's colour (the player's) only tints what it should.
struct FigureMeshes {
  // Left and right limbs share one mesh each.
  MeshPtr pelvis, torso, head, upperArm, lowerArm, upperLeg, lowerLeg, racquet;
};

// Bakes the colour and placement into a new mesh, so the scaling or paint needs no extra object in
// the scene.
MeshPtr Painted(const MeshPtr& mesh, glm::vec3 colour, const glm::mat4& placement = glm::mat4(1.0f)) {
  auto painted = std::make_shared<Mesh>();
  painted->name = mesh->name;
  painted->Append(*mesh, placement, colour);
  return painted;
}

// Pelvis, upper arms and upper legs stay unpainted and the torso is white, so Build can tint them
// with shirt and shorts. Parts painted in skin, hair or shoe colours are drawn with kWhite there
// instead, which leaves their paint as it is.
FigureMeshes MakeMeshes(const FigureColours& c) {
  const int round = DetailSegments(12);
  // A round of 12 gives 3 rings; the floor of 2 holds for coarse levels, where a quarter would
  // drop to 1.
  const int rings = std::max(2, round / 4);
  FigureMeshes m;
  m.pelvis = Mesh::Capsule(0.15f, 0.34f, round, rings);
  m.pelvis->name = "Pelvis";
  // The torso is a capsule squashed front to back, broader at the shoulders.
  m.torso = Painted(Mesh::Capsule(0.17f, kTorso + 0.1f, round, rings), kWhite,
                    glm::scale(glm::mat4(1.0f), glm::vec3(1.15f, 1.0f, 0.72f)));
  m.torso->name = "Torso";
  m.head = Painted(Mesh::Sphere(0.115f, round + 2, round / 2 + 2), c.skin);
  // The neck, reaching down from the head towards the torso.
  m.head->Append(*Mesh::Cylinder(0.05f, 0.12f, round / 2), glm::translate(glm::mat4(1.0f), {0, -0.12f, 0}), c.skin);
  // Hair: the upper back of the head in a darker cap.
  m.head->Append(*Mesh::Sphere(0.121f, round + 2, round / 2 + 2), glm::translate(glm::mat4(1.0f), {0, 0.03f, -0.025f}),
                 c.hair);
  m.head->name = "Head";
  m.upperArm = Mesh::Capsule(0.055f, kUpperArm + 0.08f, round, rings);
  m.upperArm->name = "UpperArm";
  m.lowerArm = Painted(Mesh::Capsule(0.045f, kForearm + 0.05f, round, rings), c.skin);
  // The hand. Build centres this mesh half a forearm below the elbow, so the hand's centre ends up
  // 0.30 below it, around the racquet's origin at 0.29.
  m.lowerArm->Append(*Mesh::Sphere(0.055f, round, round / 2), glm::translate(glm::mat4(1.0f), {0, -kForearm * 0.5f - 0.03f, 0}),
                     c.skin);
  m.lowerArm->name = "LowerArm";
  m.upperLeg = Mesh::Capsule(0.08f, kThigh + 0.1f, round, rings);
  m.upperLeg->name = "UpperLeg";
  m.lowerLeg = Painted(Mesh::Capsule(0.06f, kShin + 0.04f, round, rings), c.skin);
  // The shoe, moved forward along +z so that the toes reach out past the shin. Its centre comes to
  // 0.045 above the root when the leg hangs straight.
  m.lowerLeg->Append(*Mesh::Box({0.11f, 0.08f, 0.27f}), glm::translate(glm::mat4(1.0f), {0, -kShin * 0.5f + 0.035f, 0.06f}),
                     c.shoes);
  m.lowerLeg->name = "LowerLeg";

  // The racquet along +z from the grip: handle, shaft, an oval head (a frame ring of boxes
  // around a pale string bed).
  auto racquet = std::make_shared<Mesh>();
  racquet->name = "Racquet";
  // A quarter turn about x takes the cylinders' y axis to z.
  const glm::mat4 alongZ = glm::rotate(glm::mat4(1.0f), glm::half_pi<float>(), glm::vec3(1, 0, 0));
  // The pieces meet end to end along z: the handle from -0.05 to 0.15, the shaft from 0.15 to
  // 0.39, and the head from 0.39 to 0.65 around its centre at 0.52. Changing one length means
  // moving the others.
  racquet->Append(*Mesh::Cylinder(0.018f, 0.2f, 8), glm::translate(glm::mat4(1.0f), {0, 0, 0.05f}) * alongZ, c.racquet);
  racquet->Append(*Mesh::Cylinder(0.007f, 0.24f, 6), glm::translate(glm::mat4(1.0f), {0, 0, 0.27f}) * alongZ,
                  glm::vec3(0.7f));
  const glm::vec3 headCentre(0.0f, 0.0f, 0.52f);
  const int frameSegments = DetailSegments(16);
  // Each box spans one chord of the oval. The last one ends at a full turn, which is where the
  // first began, so the ring closes.
  for (int s = 0; s < frameSegments; ++s) {
    const float a0 = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(frameSegments);
    const float a1 = glm::two_pi<float>() * static_cast<float>(s + 1) / static_cast<float>(frameSegments);
    const glm::vec3 p0 = headCentre + glm::vec3(0.1f * std::cos(a0), 0.0f, 0.13f * std::sin(a0));
    const glm::vec3 p1 = headCentre + glm::vec3(0.1f * std::cos(a1), 0.0f, 0.13f * std::sin(a1));
    const glm::vec3 mid = 0.5f * (p0 + p1), along = p1 - p0;
    // The turn about y that takes a box's z axis onto the chord: a chord along +x gives 90
    // degrees.
    const float angle = std::atan2(along.x, along.z);
    // The extra 0.006 makes neighbouring boxes overlap, which covers the gaps at the corners.
    racquet->Append(*Mesh::Box({0.016f, 0.02f, glm::length(along) + 0.006f}),
                    glm::rotate(glm::translate(glm::mat4(1.0f), mid), angle, glm::vec3(0, 1, 0)), c.racquet);
  }
  // A sphere of radius 1 makes the scale factors its half-sizes: 0.095 by 0.125, just within the
  // frame's 0.1 by 0.13, and almost flat in y.
  racquet->Append(*Painted(Mesh::Sphere(1.0f, frameSegments, 2), glm::vec3(0.92f)),
                  glm::scale(glm::translate(glm::mat4(1.0f), headCentre), glm::vec3(0.095f, 0.004f, 0.125f)));
  m.racquet = racquet;
  return m;
}

// Figures with equal keys share meshes. Shirt and shorts are left out of the key because they are
// applied as renderer colours, so players who differ in those alone still share. Entries are not
// removed, and a map keeps its elements in place, so the returned reference stays good as more are
// added.
const FigureMeshes& MeshesFor(const FigureColours& colours) {
  // Keyed by quality and the colours baked into vertices (skin, shoes, racquet, hair).
  using Key = std::array<float, 13>;
  static std::map<Key, FigureMeshes> cache;
  const Key key{static_cast<float>(Application::qualityLevel), colours.skin.r, colours.skin.g, colours.skin.b,
                colours.shoes.r, colours.shoes.g, colours.shoes.b, colours.racquet.r, colours.racquet.g,
                colours.racquet.b, colours.hair.r, colours.hair.g, colours.hair.b};
  auto it = cache.find(key);
  // MakeMeshes runs on a miss only; a hit costs just the lookup.
  if (it == cache.end()) it = cache.emplace(key, MakeMeshes(colours)).first;
  return it->second;
}

// Takes the position relative to the parent joint, in unscaled model units, and records the object
// in parts for the binding at the end of Build.
Object& Joint_(Scene& scene, FigureParts& parts, Joint joint, Object* parent, glm::vec3 at) {
  Object& object = scene.CreateObject(std::string(JointName(joint)), "Untagged", parent);
  object.transform.SetLocalPosition(at);
  parts.joints[static_cast<std::size_t>(joint)] = &object;
  return object;
}

// The mesh sits on a child of the joint, not on the joint itself, so at can shift it while the
// pivot stays at the joint.
Object* Part(Scene& scene, const char* name, Object& joint, const MeshPtr& mesh, glm::vec3 colour, glm::vec3 at) {
  Object& object = scene.CreateObject(name, "Untagged", &joint);
  object.transform.SetLocalPosition(at);
  object.AddComponent<MeshRenderer>(mesh, colour, true);
  return &object;
}

}  // namespace

FigureParts Figure::Build(Scene& scene, Object* parent, const FigureColours& colours, float height) {
  const FigureMeshes& m = MeshesFor(colours);
  FigureParts parts;
  Object& root = scene.CreateObject("Figure", "Untagged", parent);
  // One uniform scale on the root resizes everything below, so the offsets that follow stay in
  // model units. A height of 1.4 gives 0.8.
  root.transform.SetLocalScale(glm::vec3(height / kModelHeight));
  parts.root = &root;

  Object& hips = Joint_(scene, parts, Joint::Hips, &root, {0, kHipHeight, 0});
  parts.pelvis = Part(scene, "Pelvis", hips, m.pelvis, colours.shorts, {0, -0.02f, 0});
  // Spine and legs are separate branches under the hips, so bending the spine moves the head and
  // arms but leaves the legs.
  Object& spine = Joint_(scene, parts, Joint::Spine, &hips, {0, 0.06f, 0});
  parts.torso = Part(scene, "Torso", spine, m.torso, colours.shirt, {0, kTorso * 0.5f, 0});
  Object& head = Joint_(scene, parts, Joint::Head, &spine, {0, kTorso + 0.03f, 0});
  parts.head = Part(scene, "Head", head, m.head, kWhite, {0, 0.14f, 0});

  // The shoulders come to 1.44 above the root (0.92 + 0.06 + 0.46), which puts the elbows at 1.15
  // and the wrists at 0.88.
  const float shoulderX = 0.24f, shoulderY = kTorso - 0.06f;
  Object& shoulderL = Joint_(scene, parts, Joint::ShoulderL, &spine, {-shoulderX, shoulderY, 0});
  parts.upperArmL = Part(scene, "UpperArmL", shoulderL, m.upperArm, colours.shirt, {0, -kUpperArm * 0.5f, 0});
  Object& elbowL = Joint_(scene, parts, Joint::ElbowL, &shoulderL, {0, -kUpperArm, 0});
  parts.lowerArmL = Part(scene, "LowerArmL", elbowL, m.lowerArm, kWhite, {0, -kForearm * 0.5f, 0});
  Object& shoulderR = Joint_(scene, parts, Joint::ShoulderR, &spine, {shoulderX, shoulderY, 0});
  parts.upperArmR = Part(scene, "UpperArmR", shoulderR, m.upperArm, colours.shirt, {0, -kUpperArm * 0.5f, 0});
  Object& elbowR = Joint_(scene, parts, Joint::ElbowR, &shoulderR, {0, -kUpperArm, 0});
  parts.lowerArmR = Part(scene, "LowerArmR", elbowR, m.lowerArm, kWhite, {0, -kForearm * 0.5f, 0});
  // In the fist, angled forward from the forearm as a grip holds it.
  Object& racquet = scene.CreateObject("Racquet", "Untagged", &elbowR);
  // A child of the right elbow, so it follows the forearm without a joint of its own, and no
  // animation key can turn it separately.
  racquet.transform.SetLocalPosition({0, -kForearm - 0.02f, 0.0f});
  racquet.transform.SetLocalEulerAngles({45.0f, 0.0f, 0.0f});
  racquet.AddComponent<MeshRenderer>(m.racquet, kWhite, true);
  parts.racquet = &racquet;

  const float hipX = 0.1f;
  Object& hipL = Joint_(scene, parts, Joint::HipL, &hips, {-hipX, -0.04f, 0});
  parts.upperLegL = Part(scene, "UpperLegL", hipL, m.upperLeg, colours.shorts, {0, -kThigh * 0.5f, 0});
  Object& kneeL = Joint_(scene, parts, Joint::KneeL, &hipL, {0, -kThigh, 0});
  parts.lowerLegL = Part(scene, "LowerLegL", kneeL, m.lowerLeg, kWhite, {0, -kShin * 0.5f, 0});
  Object& hipR = Joint_(scene, parts, Joint::HipR, &hips, {hipX, -0.04f, 0});
  parts.upperLegR = Part(scene, "UpperLegR", hipR, m.upperLeg, colours.shorts, {0, -kThigh * 0.5f, 0});
  Object& kneeR = Joint_(scene, parts, Joint::KneeR, &hipR, {0, -kThigh, 0});
  parts.lowerLegR = Part(scene, "LowerLegR", kneeR, m.lowerLeg, kWhite, {0, -kShin * 0.5f, 0});

  Animator& animator = root.AddComponent<Animator>();
  // Reads an entry for each Joint value, so a joint added to the enum needs its Joint_ call above.
  // The positions must be final by now, since Apply puts the hips back to the recorded rest
  // position plus the pose's offset.
  for (int j = 0; j < kJointCount; ++j) animator.Bind(static_cast<Joint>(j), &parts.joints[static_cast<std::size_t>(j)]->transform);
  parts.animator = &animator;
  return parts;
}

}  // namespace rp
