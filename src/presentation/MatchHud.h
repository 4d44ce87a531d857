#pragma once
// The match's heads-up display: the score labels ("Red: 3", "Blue: 2") and games won at the
// top centre, the message line under them, an energy bar for each side, the referee's flags
// and the in-match menu with its corner button.
//
// The labels show the referee's Scoreboard and change with it, in the same frame. Each court
// player drives its own bar through its energy-bar hook (colour and fill by the players'
// energy rule). The referee's signal objects (RefereeSignals.refLeft, .refRight) become
// screen flags: each carries a small canvas of its own, so a flag shows exactly while its
// signal object is active.
//
// The camera set-up finds the moved rectangles by name (MatchHudNames, the same names as
// SinglePlayerCameraNames) or takes them from MatchHudRects.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/UiTheme.h"

#include "presentation/SinglePlayerCamera.h"

namespace rp {

class Camera;
class CourtPlayerCore;
class GameMenu;
class Image;
class InMatchMenu;
class MatchPause;
class ServePrompt;
class ShotFeedback;
class Object;
class Points;
class RectTransform;
class Scene;
class SinglePlayerCamera;
class Text;

// The rectangles the camera layout moves keep the names it looks them up by.
struct MatchHudNames {
  static constexpr const char* kCanvas = "HudCanvas";
  static constexpr const char* kP1Score = SinglePlayerCameraNames::kP1Score;
  static constexpr const char* kP2Score = SinglePlayerCameraNames::kP2Score;
  static constexpr const char* kP1Games = SinglePlayerCameraNames::kP1Games;
  static constexpr const char* kP2Games = SinglePlayerCameraNames::kP2Games;
  static constexpr const char* kInfo = SinglePlayerCameraNames::kInfo;
  static constexpr const char* kRedEnergy = SinglePlayerCameraNames::kRedEnergy;
  static constexpr const char* kBlueEnergy = SinglePlayerCameraNames::kBlueEnergy;
  static constexpr const char* kRedPartnerEnergy = SinglePlayerCameraNames::kRedPartnerEnergy;
  static constexpr const char* kBluePartnerEnergy = SinglePlayerCameraNames::kBluePartnerEnergy;
  static constexpr const char* kRefereeFlag = "RefereeFlag";  // child of each signal object
  static constexpr const char* kMenuButton = "MenuButton";
  static constexpr const char* kGameMenu = SinglePlayerCameraNames::kGameMenu;
  static constexpr const char* kResume = "ResumeButton";
  static constexpr const char* kReturnToMenu = "ReturnToMenuButton";
  static constexpr const char* kGameMenuAd = "GameMenuAd";
  static constexpr const char* kGameMenuAdLayer = "GameMenuAdLayer";
  static constexpr const char* kCountIn = "CountIn";
  static constexpr const char* kServePrompt = "ServePrompt";
  static constexpr const char* kSeatLine = "SeatLine";
  static constexpr const char* kSplitDivider = "SplitDivider";  // doubles: the seats the computer plays for now
  static constexpr const char* kRedShot = "RedShotCall";
  static constexpr const char* kBlueShot = "BlueShotCall";
};

// The rectangles the phone's two-person layout moves.
struct MatchHudRects {
  RectTransform* p1ScoreTrans = nullptr;
  RectTransform* p2ScoreTrans = nullptr;
  RectTransform* p1GamesTrans = nullptr;
  RectTransform* p2GamesTrans = nullptr;
  Text* p1GamesText = nullptr;
  RectTransform* info = nullptr;
  RectTransform* gameMenu = nullptr;
};

struct MatchHud {
  Object* canvas = nullptr;
  Text* playerScoreText = nullptr;
  Text* player2ScoreText = nullptr;
  Text* playerGameText = nullptr;
  Text* player2GameText = nullptr;
  Text* winText = nullptr;
  // The fill images of the two energy bars (Red: slot 1, Blue: slot 2).
  Image* redEnergyBar = nullptr;
  Image* blueEnergyBar = nullptr;
  // Doubles only: the bars of slots 3 and 4, under their partners'.
  Image* redPartnerEnergyBar = nullptr;
  Image* bluePartnerEnergyBar = nullptr;
  Object* refLeftFlag = nullptr;
  Object* refRightFlag = nullptr;
  Object* menuButton = nullptr;
  Object* gameMenuPanel = nullptr;
  InMatchMenu* menu = nullptr;
  MatchPause* pause = nullptr;
  ServePrompt* servePrompt = nullptr;
  ShotFeedback* shotFeedback = nullptr;
  GameMenu* gameMenu = nullptr;
  MatchHudRects rects;
};

namespace hud {
// Side colours of the HUD: the tint of the labels and the plates behind them.
inline const glm::vec4 kRedText = theme::Rgb(255, 120, 112);
inline const glm::vec4 kBlueText = theme::Rgb(120, 178, 255);
inline const glm::vec4 kRedPlate = theme::Rgb(168, 30, 38, 0.92f);
inline const glm::vec4 kBluePlate = theme::Rgb(26, 70, 170, 0.92f);
}  // namespace hud

// What differs between the HUDs of the match scenes.
struct MatchHudOptions {
  bool energyBars = true;  // the online players have no energy: no bars that would stand full
  std::string pauseHint = "Paused - ESC or START resumes";  // under the in-match menu's choices
  std::function<void()> returnToMenu;  // RETURN TO MENU; empty: back to the main menu
};

// Builds the HUD and wires it to the referee and its scoreboard and signals, to the players of slot 1 (Red) and slot 2
// (Blue), and to the scene's SinglePlayerCamera when there is one. Any of them may be
// missing: what it would feed is built and left still. Doubles pass slots 3 and 4 as the
// partners and get a second row of energy bars for them.
MatchHud AddMatchHud(Scene& scene, Points* points, CourtPlayerCore* red, CourtPlayerCore* blue,
                     CourtPlayerCore* redPartner = nullptr, CourtPlayerCore* bluePartner = nullptr,
                     const MatchHudOptions& options = {});

// The line at the bottom of the screen that names the seats the computer plays until their
// pads connect (doubles); hidden while its text is empty. Returns its text.
Text& AddSeatLine(Scene& scene, MatchHud& hud);
// Shows `line` on the seat line (hidden when empty).
void ShowSeatLine(Text& seatLine, const std::string& line);

// The line between the two halves of a split screen: shown while the second camera draws a
// part of the screen of its own.
class SplitDivider : public Component {
 public:
  Object* line = nullptr;
  Camera* secondCamera = nullptr;  // found by its name when left empty
  void OnStart() override;
  void OnFrame() override;
};

// A message's plate shows only while there is a message. The last point's message stays up
// through the next rally, so while the shuttle flies behind it on a camera's picture (high
// shuttles in the baseline view) the line fades to a trace and comes back once it has passed.
class MessageLinePlate : public Component {
 public:
  static constexpr float kFadedAlpha = 0.2f;  // of the line's own opacity
  static constexpr float kFadeRate = 10.0f;   // per second, toward the wanted opacity
  static constexpr float kMarginPixels = 30.0f;  // around the plate: the shuttle's own size
  Text* text = nullptr;
  Image* plate = nullptr;
  Object* shuttle = nullptr;           // none: never fades
  std::vector<Camera*> cameras;        // those that may show the shuttle behind the line
  float shown() const { return shown_; }  // 1 clear, kFadedAlpha faded
  void OnFrame() override;

 private:
  bool ShuttleBehind() const;
  float shown_ = 1.0f;
  bool coloursTaken_ = false;
  glm::vec4 plateColour_{0.0f}, textColour_{0.0f};
};

// The in-match menu alone: the corner button, the panel with RESUME and RETURN TO MENU, and
// the phone's advert area, on `canvas` (the training scene has no scoreboard).
void BuildGameMenu(Scene& scene, Object& canvas, MatchHud& hud, const MatchHudOptions& options = {});

// Gives the camera set-up the HUD's rectangles to move for two people on a phone.
void LinkCameraLayout(SinglePlayerCamera& camera, const MatchHudRects& rects);

// The pieces of a HUD already in the scene (by name); empty fields where none is found.
MatchHud FindMatchHud(Scene& scene);

}  // namespace rp
