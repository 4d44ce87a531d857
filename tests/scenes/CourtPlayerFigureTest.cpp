/*
 * Builds four court player figures in a small scene and checks their shirt colours and the
 * animation states that they can play. The scene callback fills the parts array during loading, so
 * the array is read only after that.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/render/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/CourtPlayerFigure.h"

using namespace rp;

TEST(CourtPlayerFigure, WearsItsSlotsColourAndAnswersThePlayersStateNames) {
  Engine engine;
  std::array<FigureParts, 4> parts;
  engine.scenes().Register(0, "players", [&](Scene& scene) {
    for (int slot = 1; slot <= 4; ++slot)
      parts[static_cast<std::size_t>(slot - 1)] =
          AddCourtPlayerFigure(scene, scene.CreateObject("Player" + std::to_string(slot), "Player"), slot);
  });
  engine.LoadSceneNow(0);
  engine.RunFrame();
  for (int slot = 1; slot <= 4; ++slot) {
    const FigureParts& p = parts[static_cast<std::size_t>(slot - 1)];
    EXPECT_EQ(p.torso->GetComponent<MeshRenderer>()->colour, SlotShirtColour(slot));
    // States are looked up by text, so these strings must match the figure's animator letter for
    // letter.
    for (const char* state : {"Serve Ready", "Ready Position", "Overhead Swing", "Drive Swing", "Life Swing"}) {
      EXPECT_TRUE(p.animator->Play(state)) << state;
      EXPECT_EQ(p.animator->currentState(), state);
    }
  }
  // Four different shirts; out-of-range slots fall back to the nearest.
  for (int a = 1; a <= 4; ++a)
    for (int b = a + 1; b <= 4; ++b) EXPECT_NE(SlotShirtColour(a), SlotShirtColour(b));
  // Slot numbers are clamped to 1..4 here, so 0 takes the first colour and 9 the last.
  EXPECT_EQ(SlotShirtColour(0), SlotShirtColour(1));
  EXPECT_EQ(SlotShirtColour(9), SlotShirtColour(4));
}
