#pragma once
// Draws a shared mesh at its object's transform, in one colour (multiplied with the mesh's
// own vertex colours) under the scene's light.
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/render/RenderTags.h"
#include "platform/render/Mesh.h"

namespace rp {

class MeshRenderer : public Component {
 public:
  MeshRenderer() { lookupTag_ = render_tags::kMeshRenderer; }
  explicit MeshRenderer(MeshPtr meshIn, glm::vec3 colourIn = glm::vec3(1.0f), bool castsShadowIn = false)
      : mesh(std::move(meshIn)), colour(colourIn), castsShadow(castsShadowIn) {
    lookupTag_ = render_tags::kMeshRenderer;
  }

  MeshPtr mesh;
  glm::vec3 colour{1.0f};
  // Into the shadow map (quality 2 and 3) and, for compact bodies, as a blob on the floor
  // (quality 0 and 1).
  bool castsShadow = false;
  // Darkened where the shadow map says the light is blocked (quality 2 and 3). Large surfaces
  // that shadows never reach (hall walls, the floor beyond the court) switch it off: a shadow
  // lookup on every one of their pixels is a large part of a software-rendered frame.
  bool receivesShadow = true;
  // Drawn without the light (glow markers, painted signs).
  bool unlit = false;
  // Both faces drawn and lit (thin sheets such as the net).
  bool doubleSided = false;
};

}  // namespace rp
