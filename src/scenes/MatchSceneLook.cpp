#include "scenes/MatchSceneLook.h"

#include <glm/glm.hpp>

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/render/CourtMeshes.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace rp {
namespace {

constexpr glm::vec3 kCourtGreen{0.12f, 0.46f, 0.27f};
constexpr glm::vec3 kLineWhite{0.96f, 0.96f, 0.96f};
constexpr glm::vec3 kPost{0.18f, 0.34f, 0.22f};
constexpr glm::vec3 kNetCord{0.08f, 0.08f, 0.09f};
constexpr glm::vec3 kGlowColours[4] = {
    {1.0f, 0.25f, 0.2f}, {0.25f, 0.45f, 1.0f}, {1.0f, 0.9f, 0.2f}, {0.3f, 1.0f, 0.35f}};
constexpr glm::vec3 kShadowColour{0.04f, 0.06f, 0.05f};
constexpr glm::vec3 kRedFlag{0.86f, 0.13f, 0.12f};
constexpr glm::vec3 kBlueFlag{0.13f, 0.32f, 0.88f};

// Sizes (units).
constexpr float kGlowRadius = 0.16f;
constexpr float kShadowRadius = 0.12f;
constexpr float kShadowLift = 0.01f;  // above the painted lines, so it is never hidden by them

MeshRenderer& Draw(Object& object, const MeshPtr& mesh, glm::vec3 colour) {
  return object.AddComponent<MeshRenderer>(mesh, colour);
}

}  // namespace

void AddCourtLook(Scene& scene) {
  Draw(scene.CreateObject("CourtSurface"), MakeCourtMesh(kCourtGreen, kLineWhite), glm::vec3(1.0f));
  auto& net = Draw(scene.CreateObject("NetMesh"), MakeNetMesh(kNetCord, kLineWhite), glm::vec3(1.0f));
  net.doubleSided = true;
  net.castsShadow = true;
  auto post = Mesh::Cylinder(0.045f, CourtLines::kNetTopPosts, DetailSegments(10));
  for (float side : {-1.0f, 1.0f}) {
    Object& o = scene.CreateObject(side < 0.0f ? "NetPostNearMesh" : "NetPostFarMesh");
    o.transform.SetPosition({0.0f, CourtLines::kNetTopPosts * 0.5f, side * (CourtLines::kDoublesSide + 0.05f)});
    Draw(o, post, kPost).castsShadow = true;
  }
}

void AddShuttleLook(Object& shuttle) { Draw(shuttle, MakeShuttleMesh(), glm::vec3(1.0f)).castsShadow = true; }

void AddGlowLook(Object& marker, int slot) {
  static const MeshPtr sphere = Mesh::Sphere(kGlowRadius, 12, 8);
  auto& look = Draw(marker, sphere, kGlowColours[(slot - 1) & 3]);
  look.unlit = true;
  look.receivesShadow = false;
}

void AddShadowLook(Object& shadow) {
  static const MeshPtr disc = Mesh::Disc(kShadowRadius, 16);
  Object& mark = shadow.scene().CreateObject("ShadowMark", "Untagged", &shadow);
  mark.transform.SetLocalPosition({0.0f, kShadowLift, 0.0f});
  auto& look = Draw(mark, disc, kShadowColour);
  look.unlit = true;
  look.receivesShadow = false;
}

void AddRefereeLook(Object& signal, bool pointsAtRed) {
  static const MeshPtr flag = Mesh::Box({0.5f, 0.35f, 0.03f});
  Draw(signal, flag, pointsAtRed ? kRedFlag : kBlueFlag).unlit = true;
}

}  // namespace rp
