/*
 * Works out where an element lies by walking up to the outermost canvas and back down, placing
 * each object inside its parent's rectangle. ResolveObject does the walk and Place does one step
 * of it. The corner, bounds and size queries each run the whole walk again, so they follow the
 * current anchors and Transforms without any cache to refresh.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace rp {

void RectTransform::Stretch(glm::vec4 margins) {
  anchorMin = {0.0f, 0.0f};
  anchorMax = {1.0f, 1.0f};
  pivot = {0.5f, 0.5f};
  // Left/bottom move the min corner in, right/top move the max corner in.
  sizeDelta = {-(margins.x + margins.z), -(margins.y + margins.w)};
  // Shifts the centre by half the difference of opposite margins. Left 10 and right 30 in a parent
  // 200 wide give a size delta of -40 and a shift of -10: 160 wide, centred on 90, from 10 to 170.
  anchoredPosition = {(margins.x - margins.z) * 0.5f, (margins.y - margins.w) * 0.5f};
}

float RectTransform::rotation() const {
  // The screen-plane angle of the turned x axis; any tilt out of the plane is ignored.
  const glm::vec3 x = transform().localRotation() * glm::vec3(1.0f, 0.0f, 0.0f);
  // An x axis pointing straight out of the screen has no angle in its plane.
  if (std::abs(x.x) < 1e-6f && std::abs(x.y) < 1e-6f) return 0.0f;
  return glm::degrees(std::atan2(x.y, x.x));
}

// Replaces the whole local rotation, so any tilt out of the plane is lost.
void RectTransform::SetRotation(float degrees) { transform().SetLocalEulerAngles({0.0f, 0.0f, degrees}); }

RectTransform::Placement RectTransform::Place(const UiRect& parentRect) const {
  const glm::vec2 parentSize = parentRect.size();
  const glm::vec2 anchorLo = parentRect.min + anchorMin * parentSize;
  const glm::vec2 anchorHi = parentRect.min + anchorMax * parentSize;
  const glm::vec2 ownSize = (anchorHi - anchorLo) + sizeDelta;
  const glm::vec2 pivotPoint = anchorLo + (anchorHi - anchorLo) * pivot + anchoredPosition;
  const glm::vec3 scale = transform().localScale();

  Placement p;
  // Applied right to left: scale, turn, then move. The pivot is the origin of the element's frame,
  // so scaling and turning leave it in place.
  p.frameInParent = ui2d::Translate(pivotPoint) * ui2d::Rotate(rotation()) * ui2d::Scale({scale.x, scale.y});
  // For a width of 100 and a pivot of 0.25, x runs from -25 to 75. Scale stays in the frame and
  // does not change this rectangle.
  p.rect = UiRect{-pivot * ownSize, (glm::vec2(1.0f) - pivot) * ownSize};
  return p;
}

bool RectTransform::ResolveObject(const Object& start, UiNode& out) {
  // The outermost canvas above (nested canvases are part of their parent's tree).
  std::vector<Object*> chain;
  Canvas* canvas = nullptr;
  std::size_t canvasAt = 0;
  // Goes on to the root instead of stopping at the first canvas, so the last one found, the
  // outermost, wins.
  for (Object* o = const_cast<Object*>(&start); o; o = o->parent()) {
    chain.push_back(o);
    if (auto* c = o->GetComponent<Canvas>()) {
      canvas = c;
      canvasAt = chain.size() - 1;
    }
  }
  bool found = canvas != nullptr;
  UiNode node;
  if (canvas) {
    node = canvas->RootNode();
    // Drops the canvas object too, since its root node already stands for it. Asking for that
    // canvas itself leaves the chain empty and returns the root node.
    chain.resize(canvasAt);  // the objects below the canvas, nearest first
  } else {
    const glm::vec2 screen(Canvas::screenSize());
    // Flips y up into y down: on a screen 720 high, y 0 lands on pixel row 720 and y 720 on row 0.
    node.pixelFrame = ui2d::Translate({0.0f, screen.y}) * ui2d::Scale({1.0f, -1.0f});
    node.rect = UiRect{{0.0f, 0.0f}, screen};
  }
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    node.object = *it;
    ++node.depth;
    // An object without a RectTransform adds to the depth but hands its parent's frame and
    // rectangle on unchanged.
    if (const auto* rt = (*it)->GetComponent<RectTransform>()) {
      const Placement p = rt->Place(node.rect);
      node.frame = node.frame * p.frameInParent;
      node.pixelFrame = node.pixelFrame * p.frameInParent;
      node.rect = p.rect;
    }
  }
  out = node;
  return found;
}

std::array<glm::vec2, 4> RectTransform::ReferenceCorners() const {
  UiNode node;
  Resolve(node);
  auto corners = node.rect.Corners();
  for (auto& c : corners) c = ui2d::Apply(node.frame, c);
  return corners;
}

std::array<glm::vec2, 4> RectTransform::PixelCorners() const {
  UiNode node;
  Resolve(node);
  auto corners = node.rect.Corners();
  for (auto& c : corners) c = ui2d::Apply(node.pixelFrame, c);
  return corners;
}

UiRect RectTransform::ReferenceRect() const {
  UiNode node;
  Resolve(node);
  // These are upright bounds, so a turned element gets a larger rectangle than its own.
  return ui2d::Bounds(node.frame, node.rect);
}

UiRect RectTransform::PixelRect() const {
  UiNode node;
  Resolve(node);
  return ui2d::Bounds(node.pixelFrame, node.rect);
}

glm::vec2 RectTransform::size() const {
  UiNode node;
  Resolve(node);
  return node.rect.size();
}

}  // namespace rp
