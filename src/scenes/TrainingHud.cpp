#include "scenes/TrainingHud.h"

#include <memory>

#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/TouchButton.h"
#include "platform/ui/TouchJoystick.h"
#include "platform/ui/UiBuild.h"
#include "players/CourtPlayerCore.h"
#include "presentation/MatchHud.h"
#include "presentation/SinglePlayerCamera.h"
#include "setup/Register.h"
#include "training/PlayerMovementTrain.h"
#include "training/TrainingS.h"
#include "training/TrainingShotToggle.h"

namespace rp {
namespace {

// Layout in reference units of the 1280x720 canvas.
constexpr glm::vec2 kInfoSize{900.0f, 64.0f};
constexpr float kInfoY = -96.0f;
constexpr glm::vec2 kClockSize{160.0f, 60.0f};
constexpr glm::vec2 kPointsSize{330.0f, 52.0f};
constexpr glm::vec2 kToggleSize{220.0f, 44.0f};
// Toggles are 44 tall, so a step of 52 leaves a gap of 8 between rows.
constexpr float kToggleStep = 52.0f;
constexpr glm::vec2 kStickSize{260.0f, 260.0f};
constexpr glm::vec2 kKeySize{104.0f, 104.0f};
const glm::vec4 kPlate = theme::Rgb(8, 14, 28, 0.62f);

// Keeps each toggle's tick in step with the coach's flags, which the menu or the coach may
// have changed since the screen was built.
class ShotToggleView : public Component {
 public:
  // Null until AddTrainingHud assigns them after adding the component, hence the checks in
  // OnFrame.
  Toggle* clears = nullptr;
  Toggle* smashes = nullptr;
  Toggle* drops = nullptr;
  void OnFrame() override {
    // Has to be the silent setter: a notifying one would run the listener from ShotToggle, which
    // calls the flip function, so merely syncing the tick would change the flag it was copied
    // from.
    if (clears) clears->SetIsOnWithoutNotify(CoachStatics::enabledClears);
    if (smashes) smashes->SetIsOnWithoutNotify(CoachStatics::enabledSmashes);
    if (drops) drops->SetIsOnWithoutNotify(CoachStatics::enabledDrops);
  }
};

Text& PlatedLabel(Scene& scene, Object& canvas, const char* name, const UiPlace& place, float fontSize) {
  Object& element = ui::CreateElement(scene, canvas, name, place);
  auto& plate = element.AddComponent<Image>();
  plate.color = kPlate;
  plate.rounding = 14.0f;
  plate.raycast = false;
  // Starts hidden because the label has no text yet; MessageLinePlate below gets both the text and
  // the plate.
  plate.SetEnabled(false);
  auto& text = element.AddComponent<Text>();
  text.fontSize = fontSize;
  text.style = FontStyle::Bold;
  // The plate shows only while the label has something to say.
  auto& view = element.AddComponent<MessageLinePlate>();
  view.text = &text;
  view.plate = &plate;
  return text;
}

Toggle& ShotToggle(Scene& scene, Object& canvas, const char* name, const char* caption, int row, bool on,
                   void (*flip)()) {
  // Rows count down from the top right corner: row 0 sits at -90, row 2 at -90 - 52 * 2 = -194.
  const UiPlace place = UiPlace::At({1.0f, 1.0f}, {-24.0f, -90.0f - kToggleStep * static_cast<float>(row)}, kToggleSize);
  Toggle& toggle = ui::CreateToggle(scene, canvas, name, place, caption, on);
  toggle.navigable = false;  // arrows and the pad belong to the player during the drill
  // The new tick value is dropped and flip is called instead, so the tick and the flag have to
  // agree before a click; ShotToggleView sees to that every frame.
  toggle.onValueChanged.AddListener([flip](bool) { flip(); });
  return toggle;
}

}  // namespace

void RacquetDrillScore::Feed(DrillLanding landed) {
  ++feeds;
  if (returnedThisFeed) ++returned;
  if (returnedThisFeed && landed == DrillLanding::CoachHalf) ++returnedIn;
  returnedThisFeed = false;
}

std::string RacquetDrillScore::Text() const {
  return "Returned " + std::to_string(returned) + " of " + std::to_string(feeds) + ", " + std::to_string(returnedIn) +
         " in";
}

TrainingHud AddTrainingHud(Scene& scene, TrainingS& training, PlayerMovementTrain& player) {
  TrainingHud hud;
  Object& canvas = ui::CreateCanvas(scene, TrainingHudNames::kCanvas);
  hud.canvas = &canvas;
  hud.winText = &PlatedLabel(scene, canvas, TrainingHudNames::kInfo,
                             UiPlace::At({0.5f, 1.0f}, {0.0f, kInfoY}, kInfoSize, {0.5f, 0.5f}), 34.0f);
  hud.timerText = &PlatedLabel(scene, canvas, TrainingHudNames::kClock,
                               UiPlace::At({0.5f, 1.0f}, {0.0f, -16.0f}, kClockSize), 46.0f);
  hud.pointsText = &PlatedLabel(scene, canvas, TrainingHudNames::kPoints,
                                UiPlace::At({0.0f, 1.0f}, {16.0f, -16.0f}, kPointsSize), 30.0f);
  const auto showOn = [](Text* label) { return [label](const std::string& text) { label->text = text; }; };
  training.showWinText = showOn(hud.winText);
  training.showTimerText = showOn(hud.timerText);
  player.showPoints = showOn(hud.pointsText);

  if (training.racquet()) {
    // The drill's score where the footwork drill keeps its points: feeds returned, and how
    // many of those came down in on the coach's half.
    auto score = std::make_shared<RacquetDrillScore>();
    Text* label = hud.pointsText;
    label->shrinkToFit = true;
    player.showPoints = nullptr;  // the label is the drill score's
    player.showShot = [score](const CourtPlayerCore&, const HitOutcome&) { score->returnedThisFeed = true; };
    training.onFeedLanded = [score, label](DrillLanding landed) {
      score->Feed(landed);
      label->text = score->Text();
    };
    label->text = score->Text();
  }

  if (training.racquet()) {
    hud.clears = &ShotToggle(scene, canvas, TrainingHudNames::kClears, "CLEARS", 0, CoachStatics::enabledClears,
                             TrainingShotToggle::ClearsToggle);
    hud.smashes = &ShotToggle(scene, canvas, TrainingHudNames::kSmashes, "SMASHES", 1, CoachStatics::enabledSmashes,
                              TrainingShotToggle::SmashToggle);
    hud.drops = &ShotToggle(scene, canvas, TrainingHudNames::kDrops, "DROPS", 2, CoachStatics::enabledDrops,
                            TrainingShotToggle::DropToggle);
    auto& view = canvas.AddComponent<ShotToggleView>();
    view.clears = hud.clears;
    view.smashes = hud.smashes;
    view.drops = hud.drops;
  }

  // The phone's controls: the stick bottom left, the shot and jump buttons bottom right, all
  // under one object that the camera shows on a phone.
  Object& phone = ui::CreateElement(scene, canvas, SinglePlayerCameraNames::kP1SPJoystick, UiPlace::Fill());
  ui::CreateTouchJoystick(scene, phone, "Stick", UiPlace::At({0.0f, 0.0f}, {40.0f, 40.0f}, kStickSize), 0);
  struct Key {
    const char* action;
    const char* label;
    glm::vec2 at;  // from the bottom right corner (reference units)
  };
  for (const Key& k : {Key{"Clear", "CLEAR", {-250.0f, 186.0f}}, Key{"Drive", "DRIVE", {-130.0f, 246.0f}},
                       Key{"Drop", "DROP", {-130.0f, 126.0f}}, Key{"Jump", "JUMP", {-250.0f, 66.0f}}})
    ui::CreateTouchButton(scene, phone, std::string(k.label) + "Button", UiPlace::At({1.0f, 0.0f}, k.at, kKeySize,
                                                                                   {0.5f, 0.5f}),
                          0, k.action, k.label);
  hud.joystick = &phone;
  phone.SetActive(false);

  MatchHud menu;
  BuildGameMenu(scene, canvas, menu);
  return hud;
}

}  // namespace rp
