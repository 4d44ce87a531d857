/*
 * Builds the menu page where progression points are spent on boosts, a racquet is chosen, and the
 * career is saved or reset. BuildCustomiseScreen creates the CustomizeMenu component first; the
 * card and boost builders then store their labels in its fields and point their controls at its
 * methods. Two small per-frame components read the static career values directly, so the
 * experience bar and the plus buttons need no notification when those change. The reset question
 * is a second screen that shares the same CustomizeMenu.
 */
#include "scenes/CustomiseScreen.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "menus/CustomizeMenu.h"
#include "menus/MainMenu.h"
#include "menus/OptionMenus.h"
#include "players/LineUpDescriptions.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTheme.h"
#include "progression/Progression.h"
#include "scenes/MenuScene.h"
#include "scenes/MenuScreens.h"
#include "scenes/MenuWidgets.h"
#include "setup/Register.h"

namespace rp {
namespace {

using N = CustomiseScreenNames;
using widgets::MakeButton;
using widgets::MakeElement;
using widgets::MakeLabel;
using widgets::MakePanel;

// Reference units of the 1280x720 canvas, from the screen's centre.
constexpr glm::vec2 kPanelSize{960.0f, 620.0f};
constexpr float kPanelY = -10.0f;
// The columns must not meet: the 400 wide card spans -450 to -50 and the 430 wide boost rows span
// 0 to 430, inside a panel that reaches from -480 to 480.
constexpr float kLeftX = -250.0f;   // the progression card
constexpr float kRightX = 215.0f;   // the boosts
constexpr float kBoostTop = 142.0f;
// Rows are 56 high, so a step of 66 leaves a gap of 10 between them.
constexpr float kBoostStep = 66.0f;
constexpr glm::vec2 kBoostRowSize{430.0f, 56.0f};
constexpr glm::vec2 kPlusSize{62.0f, 48.0f};
constexpr float kBottomY = -252.0f;
constexpr glm::vec2 kBottomButtonSize{270.0f, 60.0f};

const glm::vec4 kPanelColour = theme::Rgb(8, 14, 28, 0.84f);
const glm::vec4 kCardColour = theme::Rgb(3, 8, 20, 0.72f);
const glm::vec4 kRowColour = theme::Rgb(255, 255, 255, 0.05f);
const glm::vec4 kResetColour = theme::Rgb(120, 28, 36, 0.92f);

// The experience bar follows the career, a reset of it too.
class ExperienceBarFill : public Component {
 public:
  Image* fill = nullptr;
  void OnFrame() override {
    if (!fill) return;
    // Career values are statics, so the need is looked up anew each frame and a level change shows
    // at once. With 30 of 120 earned the bar is a quarter full; 150 of 120 is held at 1. A need of
    // zero or less gives an empty bar instead of a division by zero.
    const float need = ExperienceToLeaveLevel(PlayerMovementStatics::playerLevel);
    fill->SetFillAmount(need > 0.0f ? std::min(1.0f, PlayerMovementStatics::playerEXP / need) : 0.0f);
  }
};

// Lives only while a screen is being built, so callbacks must not capture it; the screen and the
// menu must outlive the buttons it makes.
class Builder {
 public:
  Builder(Object& screen, MainMenu& menu) : screen_(screen), menu_(menu) {}

  // Buttons play the click first, then do their part.
  widgets::ButtonParts Button(const std::string& name, const std::string& caption, glm::vec2 at, glm::vec2 size,
                              std::function<void()> action, float fontSize = 28.0f) {
    // The pointer is copied for the callback because capturing this would leave it dangling once
    // the local Builder is gone.
    MainMenu* menu = &menu_;
    return MakeButton(screen_, name, caption, at, size,
                      [menu, action = std::move(action)] {
                        menu->ClickSound();
                        action();
                      },
                      fontSize);
  }

  // The text starts empty; the callers here pass the label on to a CustomizeMenu field.
  Text& Label(const std::string& name, glm::vec2 at, glm::vec2 size, float fontSize, TextAlignment alignment,
              bool bold = false) {
    return MakeLabel(screen_, name, "", at, size, fontSize, alignment, bold);
  }

  Object& screen() { return screen_; }

 private:
  Object& screen_;
  MainMenu& menu_;
};

void BuildProgressionCard(Builder& b, CustomizeMenu& customise) {
  Object& screen = b.screen();
  MakePanel(screen, "ProgressionCard", {kLeftX, 52.0f}, {400.0f, 260.0f}, kCardColour);
  customise.levelText = &b.Label(N::kLevel, {kLeftX, 140.0f}, {360, 60}, 46.0f, TextAlignment::MiddleCenter, true);
  Image& bar = widgets::MakeBar(screen, N::kExperienceBar, {0.5f, 0.5f}, {kLeftX, 88.0f}, {320.0f, 16.0f},
                                theme::Rgb(0, 0, 0, 0.6f), theme::kAccent);
  screen.AddComponent<ExperienceBarFill>().fill = &bar;
  customise.expText = &b.Label(N::kExperience, {kLeftX, 56.0f}, {360, 40}, 26.0f, TextAlignment::MiddleCenter);
  customise.expText->color = theme::kTextDim;
  customise.pointsText = &b.Label(N::kPoints, {kLeftX, -6.0f}, {360, 56}, 38.0f, TextAlignment::MiddleCenter, true);
  customise.pointsText->color = theme::kAccent;
  MakeLabel(screen, "PointsHint", "Play matches against the computer to level up", {kLeftX, -52.0f}, {380, 30}, 18.0f)
      .color = theme::kTextDim;

  // The racquet the person takes into matches (the same choice as the line-up's red racquet).
  MakeLabel(screen, "RacquetCaption", "RACQUET", {kLeftX - 120.0f, -128.0f}, {160, 54}, 26.0f,
            TextAlignment::MiddleLeft, true);
  Object& list = MakeElement(screen, N::kRacquet, {0.5f, 0.5f}, {kLeftX + 70.0f, -128.0f}, {250, 54});
  auto& dropdown = list.AddComponent<Dropdown>();
  dropdown.fontSize = 26.0f;
  dropdown.SetOptions(kRacquetNames);
  // Added after the options are set, so filling the list cannot call the racquet handler.
  dropdown.onValueChanged.AddListener(CustomizeMenu::DropdownIndexRacquetType);
  widgets::DescribeChoice({&list, &dropdown, nullptr}, N::kRacquetDescription, {kLeftX, -178.0f}, RacquetDescription,
                          380.0f);
}

// A "+" looks disabled while it cannot buy anything: no points left, or its boost at the cap.
// It stays focusable, so keyboard and pad players keep their place on the screen.
class PlusButtonsLook : public Component {
 public:
  // The boost is held by address, so each frame compares the current value with the cap; a null
  // boost counts as one that cannot be bought.
  struct Plus {
    widgets::ButtonParts parts;
    const int* boost = nullptr;
    int cap = 0;
  };
  // Fill this before the first OnFrame, which is the only pass that saves the enabled colours.
  std::vector<Plus> pluses;

  void OnFrame() override {
    for (Plus& p : pluses) {
      // Both conditions must hold: with 3 points left, a boost already at its cap still looks
      // disabled. This decides the look only; a press still calls the row's increase method.
      const bool canBuy = PlayerMovementStatics::playerPoints > 0 && p.boost && *p.boost < p.cap;
      if (!p.parts.button) continue;
      // Must be read before the first recolouring, or a disabled look would be saved as the
      // enabled one. One set is kept for the whole list, so the pluses have to share the same
      // colours.
      if (!saved_) enabledColours_ = p.parts.button->colors;
      // Starting from the saved colours each frame lets a button recover as soon as it can buy
      // again, for example after a stat reset returns points.
      SelectableColors look = enabledColours_;
      if (!canBuy) look.normal = look.highlighted = look.pressed = look.disabled;
      // Keeps 35% of the selected colour so the focus remains visible on a disabled plus: a
      // channel of 0.2 disabled and 1.0 selected becomes 0.48.
      if (!canBuy) look.selected = glm::mix(look.disabled, enabledColours_.selected, 0.35f);
      p.parts.button->colors = look;
      if (p.parts.label) p.parts.label->color = canBuy ? theme::kText : theme::kTextDisabled;
    }
    saved_ = true;
  }

 private:
  bool saved_ = false;
  SelectableColors enabledColours_;
};

// Returns the object of the topmost plus, which the caller makes the screen's first selected one.
Object* BuildBoosts(Builder& b, CustomizeMenu& customise) {
  Object& screen = b.screen();
  struct Row {
    const char* label;
    const char* plus;
    // Address of the CustomizeMenu field that receives the label made for this row.
    Text** text;
    void (CustomizeMenu::*increase)();
    const int* boost;
    int cap;
  };
  using S = PlayerMovementStatics;
  // A further boost needs only a row here, but it moves the reset button down by 66, from -128 to
  // -194. Its lower edge would then be at -222, exactly where the bottom buttons begin.
  const Row rows[] = {
      {N::kSpeed, N::kSpeedPlus, &customise.spdText, &CustomizeMenu::IncreaseSpeed, &S::speedBoost, kSpeedBoostCap},
      {N::kAccuracy, N::kAccuracyPlus, &customise.accText, &CustomizeMenu::IncreaseAccuracy, &S::accuracyBoost,
       kAccuracyBoostCap},
      {N::kPower, N::kPowerPlus, &customise.pwrText, &CustomizeMenu::IncreaseSmashPower, &S::smashPowerBoost,
       kSmashPowerBoostCap},
      {N::kEnergy, N::kEnergyPlus, &customise.nrgText, &CustomizeMenu::IncreaseEnergy, &S::energyBoost,
       kEnergyBoostCap}};
  auto& look = screen.AddComponent<PlusButtonsLook>();
  Object* first = nullptr;
  float y = kBoostTop;
  for (const Row& row : rows) {
    Object& strip = MakeElement(screen, std::string(row.label) + " Row", {0.5f, 0.5f}, {kRightX, y}, kBoostRowSize);
    auto& stripImage = strip.AddComponent<Image>();
    stripImage.color = kRowColour;
    stripImage.rounding = 12.0f;
    // The strip is mere backing, so it is kept out of pointer hits.
    stripImage.raycast = false;
    *row.text = &b.Label(row.label, {kRightX - 40.0f, y}, {330, 52}, 28.0f, TextAlignment::MiddleLeft);
    CustomizeMenu* menu = &customise;
    // Copied out of the row because the table is local and gone by the time the button is pressed.
    const auto increase = row.increase;
    // Right-aligned in the strip with a margin of 6: the centre is 215 + 215 - 31 - 6 = 393, so
    // the button ends at 424 and the strip at 430.
    auto parts = b.Button(row.plus, "+", {kRightX + kBoostRowSize.x * 0.5f - kPlusSize.x * 0.5f - 6.0f, y}, kPlusSize,
                          [menu, increase] { (menu->*increase)(); }, 36.0f);
    look.pluses.push_back({parts, row.boost, row.cap});
    if (!first) first = parts.object;
    y -= kBoostStep;
  }
  // After four rows y is -122, which puts this button at -128, level with the racquet list in the
  // left column. The captured reference names the component itself, so it stays valid after this
  // function returns.
  b.Button(N::kResetStats, "RESET STAT POINTS", {kRightX, y - 6.0f}, {kBoostRowSize.x, 56.0f},
           [&customise] { customise.ResetStatPoints(); }, 26.0f);
  return first;
}

// The question before the whole career starts again. NO has the focus, so Enter pressed out
// of habit keeps the career; YES resets it and the customise labels show the new career at
// once.
void BuildResetConfirm(Object& canvas, MenuScreens& screens, MainMenu& menu, CustomizeMenu& customise) {
  Object& screen = MakeElement(canvas, N::kResetConfirm, {0.5f, 0.5f}, {0, 0}, {1280, 720});
  MakePanel(screen, "ResetConfirmPanel", {0, 0}, {760.0f, 300.0f}, kPanelColour);
  MakeLabel(screen, N::kResetQuestion, kResetQuestionText, {0, 60.0f}, {700, 60}, 28.0f, TextAlignment::MiddleCenter,
            true);
  Builder b(screen, menu);
  MenuScreens* s = &screens;
  CustomizeMenu* labels = &customise;
  // The order matters: Refresh has to run after the reset to show the new values, and both come
  // before the return to the customise screen. The labels need this call, while the bar and the
  // pluses update themselves each frame.
  auto yes = b.Button(N::kResetYes, "YES, RESET", {-170.0f, -60.0f}, kBottomButtonSize, [s, labels] {
    MainMenu::RESETGame();
    labels->Refresh();
    s->Back();
  });
  yes.button->colors.normal = kResetColour;
  auto no = b.Button(N::kResetNo, "NO", {170.0f, -60.0f}, kBottomButtonSize, [s] { s->Back(); });
  screen.AddComponent<FirstSelected>().FirstObject = no.object;
  screens.Add(screen);
}

}  // namespace

Object& BuildCustomiseScreen(Object& canvas, MenuScreens& screens, MainMenu& menu) {
  Object& screen = MakeElement(canvas, MenuNames::kCustomiseScreen, {0.5f, 0.5f}, {0, 0}, {1280, 720});
  MakePanel(screen, "CustomisePanel", {0, kPanelY}, kPanelSize, kPanelColour);
  MakeLabel(screen, "CustomiseTitle", "CUSTOMISE", {0, kPanelY + kPanelSize.y * 0.5f - 52.0f}, {600, 64},
            theme::kTitleFontSize, TextAlignment::MiddleCenter, true);
  // Has to exist before the builders run, since they write label pointers into it and bind their
  // buttons to it.
  auto& customise = screen.AddComponent<CustomizeMenu>();

  Builder b(screen, menu);
  BuildProgressionCard(b, customise);
  Object* first = BuildBoosts(b, customise);

  MenuScreens* s = &screens;
  b.Button(N::kSave, "SAVE", {-300.0f, kBottomY}, kBottomButtonSize, [] { MainMenu::SaveGame(); });
  // Only opens the question; nothing is erased until YES is pressed there.
  auto reset = b.Button(N::kResetProgress, "RESET PROGRESS", {0.0f, kBottomY}, kBottomButtonSize,
                        [s] { s->Show(N::kResetConfirm); });
  reset.button->colors.normal = kResetColour;
  b.Button(N::kBack, "BACK", {300.0f, kBottomY}, kBottomButtonSize, [s] { s->Back(); });

  screen.AddComponent<FirstSelected>().FirstObject = first;
  screens.Add(screen);
  // Takes the same CustomizeMenu so that YES can refresh the labels of the screen built above.
  BuildResetConfirm(canvas, screens, menu, customise);
  return screen;
}

}  // namespace rp
