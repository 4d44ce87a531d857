#pragma once
// Placement of a UI element inside its parent's rectangle.
//
// Anchors are fractions of the parent rectangle (0,0 bottom left, 1,1 top right). The pivot,
// a fraction of the element's own rectangle, sits at the point between the anchors given by
// the pivot, moved by anchoredPosition (reference units). The size is the anchors' span of
// the parent plus sizeDelta. The element turns about its pivot by its object's Transform
// rotation about z (degrees, counter-clockwise on screen) and scales by the Transform's
// local scale x and y; children inherit both.
#include <array>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiGeometry.h"

namespace rp {

class RectTransform : public Component {
 public:
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 anchoredPosition{0.0f, 0.0f};
  glm::vec2 sizeDelta{100.0f, 100.0f};

  // Both anchors at one point (a fixed-size element).
  void SetAnchor(glm::vec2 point) { anchorMin = anchorMax = point; }
  // Fills the parent, inset by the margins (left, bottom, right, top) in reference units.
  void Stretch(glm::vec4 margins = glm::vec4(0.0f));

  // Degrees about z, counter-clockwise on screen; read from and written to the Transform.
  float rotation() const;
  void SetRotation(float degrees);

  // The element's frame relative to its parent's frame and its rectangle in its own frame.
  struct Placement {
    glm::mat3 frameInParent{1.0f};
    UiRect rect;
  };
  Placement Place(const UiRect& parentRect) const;

  // Lays out the chain from the nearest canvas above down to this element. False (and a
  // node as if the element sat on a 1280x720 screen-sized canvas) when no canvas is above.
  bool Resolve(UiNode& out) const { return ResolveObject(object(), out); }
  // The same for any object under a canvas, with or without a RectTransform of its own
  // (an object without one covers its parent's rectangle).
  static bool ResolveObject(const Object& object, UiNode& out);

  // The rectangle's corners in canvas reference units (y up) and in screen pixels (y down),
  // counter-clockwise in the element's frame starting at its bottom left; and their bounds.
  std::array<glm::vec2, 4> ReferenceCorners() const;
  std::array<glm::vec2, 4> PixelCorners() const;
  UiRect ReferenceRect() const;
  UiRect PixelRect() const;
  // Width and height in reference units, before rotation and scale.
  glm::vec2 size() const;
};

}  // namespace rp
