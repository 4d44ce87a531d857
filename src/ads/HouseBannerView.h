#pragma once
// Draws the local provider's visible banners on the canvas it fills, each at the anchor of its
// position code with its size in the canvas's reference pixels, and completes the provider's
// due loads every frame (the real clock in a window, the simulated one headless).
#include "platform/ui/UiBehaviour.h"

namespace rp {

class HouseBannerProvider;

class HouseBannerView : public UiBehaviour {
 public:
  HouseBannerProvider* provider = nullptr;

  void OnFrame() override;
  void Paint(UiDrawList& list, const UiNode& node) override;
};

}  // namespace rp
