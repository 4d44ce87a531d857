/*
 * Hangs a flat flag box on a referee signal, red or blue, drawn unlit; the static mesh is built on
 * the first call and shared by later ones.
 */
#include "scenes/MatchSceneLook.h"

#include <glm/glm.hpp>

#include "platform/core/Object.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace rp {
namespace {

constexpr glm::vec3 kRedFlag{0.86f, 0.13f, 0.12f};
constexpr glm::vec3 kBlueFlag{0.13f, 0.32f, 0.88f};

}  // namespace

void AddRefereeLook(Object& signal, bool pointsAtRed) {
  static const MeshPtr flag = Mesh::Box({0.5f, 0.35f, 0.03f});  // units
  signal.AddComponent<MeshRenderer>(flag, pointsAtRed ? kRedFlag : kBlueFlag).unlit = true;
}

}  // namespace rp
