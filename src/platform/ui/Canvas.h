#pragma once
// The root of a UI tree: every active object below the canvas's object is part of its UI.
// Layouts are authored at a reference resolution of 1280x720 units and scaled to the
// screen. The default scale is the smaller of the two ratios (width and height), so a
// layout made for 1280x720 always fits entirely on screen; on a wider or taller screen the
// canvas grows in reference units along the spare axis and edge-anchored elements follow.
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/ui/UiGeometry.h"

namespace rp {

class Object;
class Canvas;

enum class CanvasScaleMode {
  Fit,          // pixels per unit = min(width / 1280, height / 720)
  MatchHeight,  // pixels per unit = height / 720
};

// One element of a laid-out tree.
struct UiNode {
  Object* object = nullptr;
  Canvas* canvas = nullptr;
  glm::mat3 frame{1.0f};       // element frame -> canvas reference units (y up)
  glm::mat3 pixelFrame{1.0f};  // element frame -> screen pixels (y down)
  UiRect rect;                 // in the element frame
  int depth = 0;               // 0 for the canvas itself

  // Screen point (pixels) to the element frame; hit tests use it, so rotation is exact.
  glm::vec2 PixelToLocal(glm::vec2 pixel) const;
  bool ContainsPixel(glm::vec2 pixel) const { return rect.Contains(PixelToLocal(pixel)); }
  glm::vec2 PixelCenter() const;
  float pixelsPerUnit() const { return ui2d::UnitLength(pixelFrame); }
};

class Canvas : public Component {
 public:
  glm::vec2 referenceResolution{1280.0f, 720.0f};
  CanvasScaleMode scaleMode = CanvasScaleMode::Fit;
  // Higher draws later (on top) and is hit first.
  int sortOrder = 0;

  // The screen the UI lays out on, in pixels. The UI system sets it from the window each
  // frame; headless runs keep the 1280x720 default.
  static glm::ivec2 screenSize();
  static void SetScreenSize(glm::ivec2 pixels);

  float scaleFactor() const;  // pixels per reference unit
  glm::vec2 size() const;     // the canvas in reference units
  glm::mat3 toPixels() const;  // canvas units (y up, origin bottom left) -> pixels

  // The whole tree, parents before children, children in order; inactive objects and
  // everything below them are left out.
  std::vector<UiNode> CollectNodes() const;
  UiNode RootNode() const;

  // Active and enabled canvases in drawing order (sortOrder, then the order they became active).
  static std::vector<Canvas*> ActiveCanvases();

  ~Canvas() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Collect(Object& object, const UiNode& parent, std::vector<UiNode>& out) const;
};

}  // namespace rp
