// The camera layout for every device and mode: placements, viewports, rolls, joysticks and
// the two-person phone UI, as one table.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "presentation/CameraLayout.h"

using namespace rp;

namespace {

// The two baseline cameras mirror each other across x = 0: same height and same 15 degree tilt,
// with turns of 90 and 270 that are half a circle apart.
constexpr glm::vec3 kRedBaseline{-15, 5, 0}, kRedBaselineTurn{15, 90, 0};
constexpr glm::vec3 kBlueBaseline{15, 5, 0}, kBlueBaselineTurn{15, 270, 0};
// Every side view row expects this one placement for both the main and the second camera.
constexpr glm::vec3 kSide{0, 7, -9}, kSideTurn{25, 0, 0};

// One row of the table: the inputs, then everything the layout should answer. Rows are filled by
// position, so a field added or moved here shifts the meaning of every value after it in each row.
struct LayoutCase {
  std::string name;
  CameraLayoutInputs in;
  glm::vec3 mainAt, mainTurn;
  glm::vec3 secondAt, secondTurn;
  // One value serves both cameras: 60 in the baseline rows and 90 in the side rows.
  float fov;
  // Empty means the layout gives no viewport at all, which differs from giving the full screen. An
  // empty optional equals only another empty one, so the comparison tells the two apart.
  std::optional<ScreenRect> mainViewport, secondViewport;
  // Has three states: true switches the second camera on, false switches it off, and empty leaves
  // it as the scene has it.
  std::optional<bool> secondActive;
  // Not zero only for two people on a phone, where the halves roll by 90 and -90 and so end up
  // half a circle apart.
  float mainRoll, secondRoll;
  // On a phone one person gets sp alone and two people get mp1 and mp2 together. Off a phone all
  // three stay false.
  bool sp, mp1, mp2;  // joysticks
  // Records only whether a phone UI is present. Its contents are checked in the separate test at
  // the end.
  bool phoneUi;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// LayoutCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

//                                         alt    two    mobile doubles
const LayoutCase kCases[] = {
    {"DesktopOnePersonSinglesBaseline", {false, false, false, false}, kRedBaseline, kRedBaselineTurn, kBlueBaseline,
     kBlueBaselineTurn, 60, kFullScreen, std::nullopt, false, 0, 0, false, false, false, false},
    {"DesktopOnePersonSide", {true, false, false, true}, kSide, kSideTurn, kSide, kSideTurn, 90, kFullScreen,
     std::nullopt, false, 0, 0, false, false, false, false},
    // Off a phone two people keep the halves and the UI the scene gave them.
    {"DesktopTwoPersonSinglesBaseline", {false, true, false, false}, kRedBaseline, kRedBaselineTurn, kBlueBaseline,
     kBlueBaselineTurn, 60, std::nullopt, std::nullopt, std::nullopt, 0, 0, false, false, false, false},
    // Both people play on the Red half: both cameras would look from behind it, so they share
    // the main one on the whole screen (one picture, not the same one twice).
    {"DesktopTwoPersonDoublesBaseline", {false, true, false, true}, kRedBaseline, kRedBaselineTurn, kRedBaseline,
     kRedBaselineTurn, 60, kFullScreen, std::nullopt, false, 0, 0, false, false, false, false},
    // The side view's two cameras stand in one place: two people share the main one, full screen.
    {"DesktopTwoPersonSide", {true, true, false, false}, kSide, kSideTurn, kSide, kSideTurn, 90, kFullScreen,
     std::nullopt, false, 0, 0, false, false, false, false},
    {"DesktopTwoPersonDoublesSide", {true, true, false, true}, kSide, kSideTurn, kSide, kSideTurn, 90, kFullScreen,
     std::nullopt, false, 0, 0, false, false, false, false},
    {"PhoneOnePersonSide", {true, false, true, false}, kSide, kSideTurn, kSide, kSideTurn, 90, kFullScreen,
     std::nullopt, false, 0, 0, true, false, false, false},
    {"PhoneOnePersonDoublesBaseline", {false, false, true, true}, kRedBaseline, kRedBaselineTurn, kBlueBaseline,
     kBlueBaselineTurn, 60, kFullScreen, std::nullopt, false, 0, 0, true, false, false, false},
    {"PhoneTwoPersonSinglesBaseline", {false, true, true, false}, kRedBaseline, kRedBaselineTurn, kBlueBaseline,
     kBlueBaselineTurn, 60, kLeftHalf, kRightHalf, true, 90, -90, false, true, true, true},
    // Both people on Red's side: both halves look from behind Red's baseline.
    {"PhoneTwoPersonDoublesBaseline", {false, true, true, true}, kRedBaseline, kRedBaselineTurn, kRedBaseline,
     kRedBaselineTurn, 60, kLeftHalf, kRightHalf, true, 90, -90, false, true, true, true},
    {"PhoneTwoPersonDoublesSide", {true, true, true, true}, kSide, kSideTurn, kSide, kSideTurn, 90, kLeftHalf,
     kRightHalf, true, 90, -90, false, true, true, true},
    {"PhoneTwoPersonSinglesSide", {true, true, true, false}, kSide, kSideTurn, kSide, kSideTurn, 90, kLeftHalf,
     kRightHalf, true, 90, -90, false, true, true, true},
};

// The rows cover all eight two-person combinations of view, device and singles or doubles.
// One-person play has one row for each view on each device.
class CameraLayoutTable : public ::testing::TestWithParam<LayoutCase> {};

// Uses expectations throughout, so a failing row reports every field that differs and not just the
// first.
TEST_P(CameraLayoutTable, MatchesTheDeviceAndMode) {
  const LayoutCase& c = GetParam();
  const CameraLayout layout = DecideCameraLayout(c.in);
  // Floats are compared exactly here and below, so the layout has to return these very constants
  // and not values that carry rounding from a calculation.
  EXPECT_EQ(layout.main.position, c.mainAt);
  EXPECT_EQ(layout.main.eulerDegrees, c.mainTurn);
  EXPECT_EQ(layout.second.position, c.secondAt);
  EXPECT_EQ(layout.second.eulerDegrees, c.secondTurn);
  EXPECT_EQ(layout.main.fieldOfView, c.fov);
  EXPECT_EQ(layout.second.fieldOfView, c.fov);
  EXPECT_EQ(layout.mainViewport, c.mainViewport);
  EXPECT_EQ(layout.secondViewport, c.secondViewport);
  EXPECT_EQ(layout.secondActive, c.secondActive);
  EXPECT_EQ(layout.mainRollDegrees, c.mainRoll);
  EXPECT_EQ(layout.secondRollDegrees, c.secondRoll);
  EXPECT_EQ(layout.p1SPJoystick, c.sp);
  EXPECT_EQ(layout.p1MPJoystick, c.mp1);
  EXPECT_EQ(layout.p2MPJoystick, c.mp2);
  EXPECT_EQ(layout.phoneUi.has_value(), c.phoneUi);
}

// The row's name becomes part of the test's name, so it must be unique and made of letters and
// digits, without spaces or dashes.
INSTANTIATE_TEST_SUITE_P(Modes, CameraLayoutTable, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return param.param.name; });

TEST(CameraLayout, TwoPersonPhoneUiFacesBothEdges) {
  const CameraLayout layout = DecideCameraLayout({false, true, true, false});
  ASSERT_TRUE(layout.phoneUi);
  const PhoneUiLayout& ui = *layout.phoneUi;
  // Scores at the top centre, not turned.
  EXPECT_EQ(ui.p1Score.anchoredPosition, glm::vec2(-70, -55));
  EXPECT_EQ(ui.p2Score.anchoredPosition, glm::vec2(70, -55));
  EXPECT_EQ(ui.p1Score.anchor, glm::vec2(0.5f, 1.0f));
  EXPECT_EQ(ui.p2Score.anchor, glm::vec2(0.5f, 1.0f));
  EXPECT_EQ(ui.p1Score.rollDegrees, 0.0f);
  // Games won at the bottom centre, turned half round about their bottom edge: raised by their
  // height so the turned label stays on the screen.
  EXPECT_EQ(ui.p1Games.anchoredPosition, glm::vec2(-70, 102));
  EXPECT_EQ(ui.p2Games.anchoredPosition, glm::vec2(70, 102));
  EXPECT_EQ(ui.p1Games.anchor, glm::vec2(0.5f, 0.0f));
  EXPECT_EQ(ui.p2Games.anchor, glm::vec2(0.5f, 0.0f));
  EXPECT_EQ(ui.p1Games.rollDegrees, 180.0f);
  EXPECT_EQ(ui.p2Games.rollDegrees, 180.0f);
  EXPECT_TRUE(ui.p1GamesTextUpperLeft);
  EXPECT_EQ(ui.infoAnchoredPosition, glm::vec2(0, -190)) << "under the scores and the bars under them";
  EXPECT_EQ(ui.gameMenu.anchoredPosition, glm::vec2(0, 0));
  EXPECT_EQ(ui.gameMenu.anchor, glm::vec2(0.5f, 0.5f));
  EXPECT_EQ(ui.gameMenu.rollDegrees, -90.0f);
}

}  // namespace
