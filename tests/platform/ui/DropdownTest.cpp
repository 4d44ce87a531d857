/*
 * Drives one drop-down with three entries by mouse and keyboard and records each index its change
 * callback reports. The tests open the list, choose or give up, and then compare the recorded
 * calls with the current value, as a callback is due only when the value changes. Drawing order,
 * the direction the list opens in and the clamping of values are covered too.
 */
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Dropdown.h"
#include "UiFixture.h"

using namespace rp;
using rp::test::UiFixture;

namespace {

// The match-length list: 7, 11 or 21 points.
class PointsDropdown : public UiFixture {
 protected:
  PointsDropdown() {
    Object& canvas = MakeCanvas();
    Object& o = MakeElement(canvas, "points", {0, 0}, {0.5f, 0.5f}, {640, 500}, {300, 60});
    dropdown = &o.AddComponent<Dropdown>();
    dropdown->SetOptions({"7 POINTS", "11 POINTS", "21 POINTS"});
    dropdown->onValueChanged.AddListener([this](int index) { calls.push_back(index); });
  }
  // ItemRect is in the drop-down's own coordinates, and pixelFrame takes its centre to window
  // pixels. It is worked out on each call, so it follows the drop-down when a test moves it.
  glm::vec2 ItemPixel(int i) { return ui2d::Apply(dropdown->node().pixelFrame, dropdown->ItemRect(i).center()); }

  Dropdown* dropdown = nullptr;
  std::vector<int> calls;
};

TEST_F(PointsDropdown, ClickingAnEntryCallsBackWithItsIndex) {
  Click(Px({640, 500}));
  ASSERT_TRUE(dropdown->isOpen());
  Click(ItemPixel(2));
  EXPECT_FALSE(dropdown->isOpen());
  EXPECT_EQ(dropdown->value(), 2);
  EXPECT_EQ(calls, std::vector<int>{2});
}

TEST_F(PointsDropdown, KeyboardOpensMovesAndChooses) {
  events().SetSelected(dropdown);
  Key(SDLK_RETURN);
  ASSERT_TRUE(dropdown->isOpen());
  Key(SDLK_DOWN);
  Key(SDLK_DOWN);
  Key(SDLK_DOWN);  // stays on the last entry
  EXPECT_EQ(dropdown->highlighted(), 2);
  // The highlight went 0, 1, 2 and stayed at 2; one step up makes it 1, the index the callback
  // must report.
  Key(SDLK_UP);
  Key(SDLK_RETURN);
  EXPECT_EQ(calls, std::vector<int>{1});
  EXPECT_TRUE(dropdown->IsSelected()) << "the list closes and the drop-down keeps the focus";
}

TEST_F(PointsDropdown, EscapeOrAPressOutsideClosesWithoutAChange) {
  int cancels = 0;
  events().onCancel.AddListener([&] { ++cancels; });
  events().SetSelected(dropdown);
  Key(SDLK_RETURN);
  // Moves the highlight to entry 1, which Escape must throw away: the value stays 0.
  Key(SDLK_DOWN);
  Key(SDLK_ESCAPE);
  EXPECT_FALSE(dropdown->isOpen());
  EXPECT_EQ(cancels, 0) << "Escape only closed the list";
  Click(Px({640, 500}));
  ASSERT_TRUE(dropdown->isOpen());
  Click(Px({100, 100}));
  EXPECT_FALSE(dropdown->isOpen());
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(dropdown->value(), 0);
}

TEST_F(PointsDropdown, ChoosingTheCurrentEntryDoesNotCallBack) {
  Click(Px({640, 500}));
  // Entry 0 is the value from the start, so choosing it changes nothing.
  Click(ItemPixel(0));
  EXPECT_TRUE(calls.empty());
}

TEST_F(PointsDropdown, OpenListIsDrawnOnTopAndOpensUpwardNearTheBottom) {
  Click(Px({640, 500}));
  engine.RunFrame();
  const auto texts = ui->drawList().Texts();
  ASSERT_EQ(texts.size(), 4u);  // the caption, then the three entries over everything
  EXPECT_EQ(texts.back(), "21 POINTS");
  EXPECT_LT(ItemPixel(0).y, ItemPixel(1).y) << "the list hangs downward on screen";

  // The centre is now 60 units above the canvas bottom and the box is 60 high, which leaves only
  // 30 units below it, too little for three entries.
  dropdown->object().GetComponent<RectTransform>()->anchoredPosition = {640, 60};
  EXPECT_GT(ItemPixel(0).y, ItemPixel(1).y) << "near the bottom the list opens upward";
  // Pixel row 660 is the drop-down's own centre. A smaller y is higher on screen, so even the last
  // entry lies above it.
  EXPECT_LT(ItemPixel(2).y, 720.0f - 60.0f);
}

TEST_F(PointsDropdown, ValueIsKeptInsideTheOptions) {
  // With three options, 7 is brought down to 2, and below -3 is brought up to 0. Both change the
  // value, so both call back.
  dropdown->SetValue(7);
  EXPECT_EQ(dropdown->value(), 2);
  dropdown->SetValue(-3);
  EXPECT_EQ(dropdown->value(), 0);
  EXPECT_EQ(calls, (std::vector<int>{2, 0}));
  dropdown->SetOptions({"ONLY"});
  EXPECT_EQ(dropdown->value(), 0);
  dropdown->SetOptions({});
  Click(Px({640, 500}));
  EXPECT_FALSE(dropdown->isOpen()) << "an empty list does not open";
}

TEST_F(PointsDropdown, HidingTheOpenDropdownClosesIt) {
  Click(Px({640, 500}));
  dropdown->object().SetActive(false);
  EXPECT_FALSE(dropdown->isOpen());
  dropdown->object().SetActive(true);
  // If the list were still open, this press would choose entry 1 and be recorded.
  Click(ItemPixel(1));  // where the list was: nothing is there now
  EXPECT_TRUE(calls.empty());
}

}  // namespace
