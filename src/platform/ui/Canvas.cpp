/*
 * Lays out a tree of UI objects as a flat list of nodes and maps between canvas units and pixels.
 * RootNode sets up the root from the screen size and scale, and Collect walks down from it,
 * combining each RectTransform's placement with the parent's frames. Canvases enter and leave
 * gActive as they are enabled and disabled, and ActiveCanvases returns the outermost ones in sort
 * order.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"

namespace rp {
namespace {

glm::ivec2 gScreen{1280, 720};
std::vector<Canvas*> gActive;  // in the order they became active

// A nested canvas is left out of ActiveCanvases because the outer canvas's Collect already walks
// its objects.
bool UnderAnotherCanvas(const Canvas& canvas) {
  for (Object* o = canvas.object().parent(); o; o = o->parent())
    if (o->GetComponent<Canvas>()) return true;
  return false;
}

}  // namespace

glm::vec2 UiNode::PixelToLocal(glm::vec2 pixel) const {
  // An element scaled to nothing covers no point at all.
  if (std::abs(glm::determinant(pixelFrame)) < 1e-12f) return glm::vec2(INFINITY);
  return ui2d::Apply(glm::inverse(pixelFrame), pixel);
}

glm::vec2 UiNode::PixelCenter() const { return ui2d::Apply(pixelFrame, rect.center()); }

glm::ivec2 Canvas::screenSize() { return gScreen; }

// Kept to at least 1 by 1, so the scale cannot be zero, which size() would divide by.
void Canvas::SetScreenSize(glm::ivec2 pixels) { gScreen = glm::max(pixels, glm::ivec2(1)); }

float Canvas::scaleFactor() const {
  const glm::vec2 screen(gScreen);
  const glm::vec2 ref = glm::max(referenceResolution, glm::vec2(1.0f));
  if (scaleMode == CanvasScaleMode::MatchHeight) return screen.y / ref.y;
  // The smaller ratio makes the whole reference area fit: 1280x720 against 1920x1000 gives
  // min(0.667, 0.72), and size() is then 1920x1080.
  return std::min(screen.x / ref.x, screen.y / ref.y);
}

glm::vec2 Canvas::size() const { return glm::vec2(gScreen) / scaleFactor(); }

glm::mat3 Canvas::toPixels() const {
  const float s = scaleFactor();
  // Canvas y runs up while pixel y runs down: at scale 1 and height 720, y = 0 maps to pixel 720
  // and y = 720 to pixel 0.
  return ui2d::Translate({0.0f, static_cast<float>(gScreen.y)}) * ui2d::Scale({s, -s});
}

UiNode Canvas::RootNode() const {
  UiNode root;
  root.object = &object();
  root.canvas = const_cast<Canvas*>(this);
  root.frame = glm::mat3(1.0f);
  root.pixelFrame = toPixels();
  root.rect = UiRect{{0.0f, 0.0f}, size()};
  return root;
}

std::vector<UiNode> Canvas::CollectNodes() const {
  std::vector<UiNode> out;
  if (!object().activeInHierarchy()) return out;
  const UiNode root = RootNode();
  out.push_back(root);
  for (Object* child : object().children()) Collect(*child, root, out);
  return out;
}

void Canvas::Collect(Object& o, const UiNode& parent, std::vector<UiNode>& out) const {
  if (!o.activeSelf() || o.destroyed()) return;
  // Starts as a copy, so an object without a RectTransform passes its parent's rect and frames on
  // to its children.
  UiNode node = parent;
  node.object = &o;
  node.depth = parent.depth + 1;
  if (const auto* rt = o.GetComponent<RectTransform>()) {
    const RectTransform::Placement p = rt->Place(parent.rect);
    node.frame = parent.frame * p.frameInParent;
    node.pixelFrame = parent.pixelFrame * p.frameInParent;
    node.rect = p.rect;
  }
  out.push_back(node);
  for (Object* child : o.children()) Collect(*child, node, out);
}

std::vector<Canvas*> Canvas::ActiveCanvases() {
  std::vector<Canvas*> out;
  for (Canvas* c : gActive)
    if (c->isActiveAndEnabled() && !UnderAnotherCanvas(*c)) out.push_back(c);
  // Stable, so canvases with equal sortOrder keep the order in which they became active.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
  return out;
}

void Canvas::OnEnable() {
  if (std::find(gActive.begin(), gActive.end(), this) == gActive.end()) gActive.push_back(this);
}

void Canvas::OnDisable() { std::erase(gActive, this); }

// gActive holds raw pointers, so a canvas must be out of it before its memory goes.
Canvas::~Canvas() { std::erase(gActive, this); }

}  // namespace rp
