/*
 * Builds the match's screen overlay on one canvas and wires it to the objects that feed it. Data
 * arrives by callback: the scoreboard's change event copies its texts into the labels, and the
 * players push energy looks and shot outcomes to the elements they were given. Components on the
 * canvas work the divider, the message plate, the serve prompt and the in-match menu. The
 * callbacks and the returned MatchHud hold plain pointers and references into the scene and own
 * nothing, so the overlay's objects must outlive whatever uses them. FindMatchHud goes the other
 * way, looking up an overlay already in the scene by its object names.
 */
#include "presentation/MatchHud.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <variant>
#include <string>
#include <utility>

#include "menus/MainMenu.h"
#include "menus/OptionMenus.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"
#include "players/CourtPlayerCore.h"
#include "players/EnergyModel.h"
#include "presentation/InMatchMenu.h"
#include "presentation/MatchDecor.h"
#include "presentation/MatchPause.h"
#include "presentation/RefereeSignals.h"
#include "presentation/Scoreboard.h"
#include "presentation/ServePrompt.h"
#include "presentation/ShotFeedback.h"
#include "presentation/SinglePlayerCamera.h"
#include "scoring/Points.h"

namespace rp {
namespace {

// Layout in reference units of the 1280x720 canvas. The scoreboard hangs from the top
// centre: Red's score and games left of the middle, Blue's right of it, the energy bars
// under them and the message line below.
constexpr float kTop = -16.0f;
// The row of labels is worked out from the middle: a games box centred at 30 and 52 wide covers 4
// to 56, a score box centred at 137 and 150 wide covers 62 to 212. Changing a width here means
// moving the centres below as well.
constexpr glm::vec2 kScoreSize{150.0f, 52.0f};
constexpr glm::vec2 kGamesSize{52.0f, 52.0f};
constexpr float kScoreX = 137.0f;
constexpr float kGamesX = 30.0f;
// 208 wide about a centre of 108 gives 4 to 212, the combined span of a side's games and score
// boxes, so the bar lines up with both outer edges.
constexpr glm::vec2 kBarSize{208.0f, 12.0f};
constexpr float kBarX = 108.0f;
// The labels end at -68 (16 down plus 52 high); a bar 12 high centred at -80 covers -74 to -86,
// which leaves a gap of 6.
constexpr float kBarY = -80.0f;  // centre
// Puts the second bar's centre at -96, covering -90 to -102. The message line, 64 high about -134,
// starts at -102, so a larger step would run into it.
constexpr float kPartnerBarStep = -16.0f;  // the doubles partners' bars sit under the first row
constexpr glm::vec2 kInfoSize{720.0f, 64.0f};
constexpr float kInfoY = -134.0f;  // centre
constexpr glm::vec2 kPromptSize{800.0f, 38.0f};
constexpr float kPromptTextMargin = 16.0f;  // each side, inside the plate
// The plate covers -171 to -209, 5 units below the message line's lower edge at -166.
constexpr float kPromptY = -190.0f;  // centre, under the message line
constexpr glm::vec2 kFlagSize{56.0f, 56.0f};
// The badge covers 220 to 276 on its side, 8 units clear of the score box that ends at 212.
constexpr float kFlagX = 248.0f;
constexpr glm::vec2 kMenuButtonSize{124.0f, 46.0f};
constexpr glm::vec2 kMenuPanelSize{500.0f, 356.0f};
constexpr glm::vec2 kMenuChoiceSize{400.0f, 64.0f};
constexpr glm::vec2 kCountInSize{180.0f, 180.0f};
constexpr glm::vec2 kShotLabelSize{320.0f, 40.0f};
constexpr glm::vec2 kSeatLineSize{900.0f, 38.0f};
constexpr float kDividerWidth = 6.0f;  // between the halves of a split screen; taller than any screen

const glm::vec4 kDarkPlate = theme::Rgb(8, 14, 28, 0.97f);
const glm::vec4 kBarBack = theme::Rgb(0, 0, 0, 0.6f);

// An outline colour with zero alpha stands for no outline: the width is then 0 instead of 2, which
// is why callers pass an all-zero colour.
Image& Plate(Object& element, glm::vec4 colour, glm::vec4 outline, float rounding) {
  auto& image = element.AddComponent<Image>();
  image.color = colour;
  image.outlineColor = outline;
  image.outlineWidth = outline.a > 0.0f ? 2.0f : 0.0f;
  image.rounding = rounding;
  image.raycast = false;  // the HUD never takes a press meant for the menu button
  return image;
}

Text& Caption(Object& element, const std::string& text, float size, glm::vec4 colour) {
  auto& label = element.AddComponent<Text>();
  label.text = text;
  label.fontSize = size;
  label.color = colour;
  label.style = FontStyle::Bold;
  return label;
}

// One label of the scoreboard: a plate with the text on it, both on the named object, so
// the camera set-up moves them together.
Text& ScoreLabel(Scene& scene, Object& canvas, const char* name, glm::vec2 position, glm::vec2 size,
                 glm::vec4 plate, glm::vec4 outline, glm::vec4 colour, const std::string& initial) {
  // Anchor and pivot are both the top middle, so opposite x values mirror the two sides and y is
  // the label's upper edge, not its centre.
  Object& element = ui::CreateElement(scene, canvas, name, UiPlace::At({0.5f, 1.0f}, position, size, {0.5f, 1.0f}));
  Plate(element, plate, outline, 12.0f);
  return Caption(element, initial, 30.0f, colour);
}

// Returns the inner fill, not the dark back, because the fill is what the player's callback
// recolours and shortens. The fill's name is the given name plus " Fill", and FindMatchHud relies
// on that suffix.
Image& EnergyBar(Scene& scene, Object& canvas, const char* name, float centreX, float centreY = kBarY) {
  Object& back =
      ui::CreateElement(scene, canvas, name, UiPlace::At({0.5f, 1.0f}, {centreX, centreY}, kBarSize, {0.5f, 0.5f}));
  Plate(back, kBarBack, glm::vec4(0.0f), kBarSize.y * 0.5f);
  // An inset of 2 on each side leaves the fill 8 high inside the 12 high back; its rounding of (12
  // - 4) * 0.5 = 4 keeps the ends fully round.
  Object& fill = ui::CreateElement(scene, back, std::string(name) + " Fill", UiPlace::Fill({2, 2, 2, 2}));
  Image& image = Plate(fill, {1.0f, 1.0f, 0.0f, 1.0f}, glm::vec4(0.0f), (kBarSize.y - 4.0f) * 0.5f);
  return image;
}

// A missing player is skipped and the bar keeps the look it was built with. The bar itself must
// not be null, since the callback uses it unchecked, and assigning the callback replaces one set
// earlier.
void WireEnergyBar(CourtPlayerCore* player, Image* bar) {
  if (!player) return;
  player->showEnergyBar = [bar](const EnergyBarLook& look) {
    bar->color = look.colour;
    bar->SetFillAmount(look.fill);
  };
}

// A referee's flag: a white pole with a cloth in the scoring side's colour, on a dark badge.
// It hangs under the signal object, which gets a canvas of its own: the flag is drawn
// exactly while the referee keeps that object active.
Object* RefereeFlag(Scene& scene, Object* signal, float centreX, glm::vec4 cloth, bool clothToTheLeft) {
  // No signal object means no flag, and the caller's field becomes nullptr.
  if (!signal) return nullptr;
  // A canvas already on the signal keeps its own sort order; only one added here gets 1.
  if (!signal->GetComponent<Canvas>()) signal->AddComponent<Canvas>().sortOrder = 1;
  // Both flags' badges have the same name, so a search by that name must start from the signal
  // object, as FindMatchHud does.
  Object& badge = ui::CreateElement(scene, *signal, MatchHudNames::kRefereeFlag,
                                    UiPlace::At({0.5f, 1.0f}, {centreX, kTop}, kFlagSize, {0.5f, 1.0f}));
  Plate(badge, kDarkPlate, cloth, 14.0f);
  // With the cloth to the left the pole is centred at 10 and covers 8 to 12, and the cloth, 24
  // wide about 10 - 13 = -3, covers -15 to 9. The overlap of 1 unit leaves no gap between them,
  // and shifting the pole off centre keeps the pair roughly in the middle of the badge.
  const float poleX = clothToTheLeft ? 10.0f : -10.0f;
  Object& pole = ui::CreateElement(scene, badge, "Pole", UiPlace::At({0.5f, 0.5f}, {poleX, -2.0f}, {4.0f, 40.0f}));
  Plate(pole, theme::Rgb(240, 240, 240), glm::vec4(0.0f), 1.0f);
  const float clothX = poleX + (clothToTheLeft ? -13.0f : 13.0f);
  Object& flag = ui::CreateElement(scene, badge, "Cloth", UiPlace::At({0.5f, 0.5f}, {clothX, 8.0f}, {24.0f, 18.0f}));
  Plate(flag, cloth, glm::vec4(0.0f), 2.0f);
  return &badge;
}

// The names of the shots over the hitters' heads, one label a side.
void BuildShotFeedback(Scene& scene, Object& canvas, MatchHud& hud, std::initializer_list<CourtPlayerCore*> players) {
  auto& feedback = canvas.AddComponent<ShotFeedback>();
  feedback.canvas = canvas.GetComponent<Canvas>();
  // Indexed by side, 0 for Red and 1 for Blue, the same order as the feedback's labels.
  const glm::vec4 colours[] = {hud::kRedText, hud::kBlueText};
  for (int side = 0; side < 2; ++side) {
    // The anchor is the canvas's lower left corner and the pivot the label's lower middle, so a
    // position given to the rect is where the label's bottom edge is centred.
    Object& element = ui::CreateElement(scene, canvas, side == 0 ? MatchHudNames::kRedShot : MatchHudNames::kBlueShot,
                                        UiPlace::At({0.0f, 0.0f}, {0.0f, 0.0f}, kShotLabelSize, {0.5f, 0.0f}));
    ShotFeedback::Label& label = feedback.labels[static_cast<size_t>(side)];
    label.object = &element;
    label.rect = element.GetComponent<RectTransform>();
    label.text = &Caption(element, "", 28.0f, colours[side]);
    // Hidden until there is a shot to name; the text is still empty at this point.
    element.SetActive(false);
  }
  // Partners share their side's label: one of them hits at a time.
  for (CourtPlayerCore* player : players)
    if (player)
      player->showShot = [&feedback](const CourtPlayerCore& hitter, const HitOutcome& outcome) {
        // The callback holds a reference to the component on the canvas, so it may only be called
        // while the canvas exists.
        feedback.Show(hitter, outcome);
      };
  hud.shotFeedback = &feedback;
}

}  // namespace

// Keeps a camera assigned beforehand and otherwise looks for the decor's second camera by name. If
// there is none the pointer stays null, and OnFrame then treats the screen as not split.
void SplitDivider::OnStart() {
  if (secondCamera) return;
  if (Object* o = object().scene().FindAny(MatchDecorNames::kSecondCamera)) secondCamera = o->GetComponent<Camera>();
}

// Checked every frame, so the line follows a second camera that is switched on or off, or whose
// viewport changes, during the match. The width test stays just under 1 to tell a part of the
// screen from the whole: 0.5 counts as split, 1.0 does not.
void SplitDivider::OnFrame() {
  const bool split = secondCamera && secondCamera->object().activeInHierarchy() &&
                     secondCamera->viewport.width < 0.99f;
  // Switches the object only when the state differs, not on every frame.
  if (line && line->activeSelf() != split) line->SetActive(split);
}

// Projects the shuttle through each active camera and tests the pixel against the plate's
// rectangle, widened by a margin so the fade starts before the two touch. One camera with the
// shuttle behind the plate is enough, as both views of a split screen share this message line.
bool MessageLinePlate::ShuttleBehind() const {
  if (!shuttle || !shuttle->activeInHierarchy() || !plate) return false;
  const glm::ivec2 screen = Canvas::screenSize();
  UiRect r = plate->object().GetComponent<RectTransform>()->PixelRect();
  r.min -= glm::vec2(kMarginPixels);
  r.max += glm::vec2(kMarginPixels);
  for (const Camera* camera : cameras) {
    if (!camera || !camera->object().activeInHierarchy()) continue;
    const glm::vec3 p = camera->WorldToScreenPoint(shuttle->transform.position(), screen);
    // A point behind the camera can still project to a position on the screen, so the depth has to
    // be checked before x and y mean anything.
    if (p.z <= 0.0f || p.z >= 1.0f) continue;
    // On a screen 720 pixels high, a projected y of 600 becomes 120 from the top, which can be
    // compared with the plate's rectangle.
    const glm::vec2 px{p.x, static_cast<float>(screen.y) - p.y};  // the UI's pixels grow downward
    if (px.x >= r.min.x && px.x <= r.max.x && px.y >= r.min.y && px.y <= r.max.y) return true;
  }
  return false;
}

// Does two separate jobs: hiding the plate while there is no message, and fading plate and words
// while the shuttle is behind them.
void MessageLinePlate::OnFrame() {
  // Comes before the check for a shuttle, so the plate still appears and disappears with its text
  // in a scene that has none.
  if (text && plate) plate->SetEnabled(!text->text.empty());
  if (!text || !plate || !shuttle) return;
  // Runs once, on the first frame that has all the parts, and must come before the alphas are
  // written below. Those writes change the same colours, so reading them again later would
  // multiply the fade into itself frame after frame. Looking up the cameras here also means they
  // need not exist yet when the HUD is built.
  if (!coloursTaken_) {
    // The match's cameras, made with the scene's decor.
    if (cameras.empty())
      for (const char* name : {MatchDecorNames::kMainCamera, MatchDecorNames::kSecondCamera})
        if (Object* o = object().scene().FindAny(name)) cameras.push_back(o->GetComponent<Camera>());
    plateColour_ = plate->color;
    textColour_ = text->color;
    coloursTaken_ = true;
  }
  const float wanted = ShuttleBehind() ? kFadedAlpha : 1.0f;
  // Moves a share of the remaining distance each frame, so the fade starts fast and eases out. The
  // cap at 1 makes a very long frame land on the target instead of overshooting it, and a delta
  // time of 0 leaves the fade where it is.
  shown_ += (wanted - shown_) * std::min(1.0f, kFadeRate * Time::deltaTime);
  // Scales the alpha taken at the start: a plate built with 0.62 has 0.31 when shown_ is 0.5. Only
  // alpha is written, so a colour change made elsewhere survives but an alpha change does not.
  plate->color.a = plateColour_.a * shown_;
  text->color.a = textColour_.a * shown_;
}

// The in-match menu: the corner button and the panel it opens.
void BuildGameMenu(Scene& scene, Object& canvas, MatchHud& hud, const MatchHudOptions& options) {
  Button& corner = ui::CreateButton(scene, canvas, MatchHudNames::kMenuButton,
                                    UiPlace::At({1.0f, 1.0f}, {-16.0f, kTop}, kMenuButtonSize), "MENU", 24.0f);
  corner.navigable = false;  // arrows and the d-pad belong to the players while the menu is closed
  hud.menuButton = &corner.object();

  Image& panelImage = ui::CreatePanel(scene, canvas, MatchHudNames::kGameMenu,
                                      UiPlace::At({0.5f, 0.5f}, {0.0f, 0.0f}, kMenuPanelSize), kDarkPlate, 22.0f);
  Object& panel = panelImage.object();
  hud.gameMenuPanel = &panel;
  ui::CreateText(scene, panel, "Title", UiPlace::At({0.5f, 1.0f}, {0.0f, -30.0f}, {440.0f, 56.0f}), "MATCH MENU",
                 40.0f, FontStyle::Bold);
  // RESUME covers 50 down to -14 about the panel's middle and the button below it -30 to -94, so
  // they stand 16 apart, and the hint's upper edge is at -122.
  Button& resume = ui::CreateButton(scene, panel, MatchHudNames::kResume,
                                    UiPlace::At({0.5f, 0.5f}, {0.0f, 18.0f}, kMenuChoiceSize), "RESUME", 30.0f);
  Button& leave = ui::CreateButton(scene, panel, MatchHudNames::kReturnToMenu,
                                   UiPlace::At({0.5f, 0.5f}, {0.0f, -62.0f}, kMenuChoiceSize), "RETURN TO MENU",
                                   30.0f);
  Text& hint = ui::CreateText(scene, panel, "Hint", UiPlace::At({0.5f, 0.0f}, {0.0f, 26.0f}, {440.0f, 30.0f}),
                              options.pauseHint, 20.0f);
  hint.color = theme::kTextDim;
  panel.AddComponent<FirstSelected>().FirstObject = &resume.object();

  // The count-in after RESUME: one large number in the middle of the screen.
  Object& count = ui::CreateElement(scene, canvas, MatchHudNames::kCountIn,
                                    UiPlace::At({0.5f, 0.5f}, {0.0f, 40.0f}, kCountInSize));
  // Rounding by half of the 180 unit square turns the plate into a disc.
  Plate(count, theme::Rgb(8, 14, 28, 0.7f), theme::kPanelBorder, kCountInSize.y * 0.5f);
  Text& countText = Caption(count, "", 96.0f, theme::kText);
  count.SetActive(false);
  // Made before the menu, which needs a pointer to it.
  auto& pause = canvas.AddComponent<MatchPause>();
  pause.countdownObject = &count;
  pause.countdownText = &countText;
  hud.pause = &pause;

  auto& menu = canvas.AddComponent<InMatchMenu>();
  menu.panel = &panel;
  menu.menuButton = &corner.object();
  menu.pause = &pause;
  hud.menu = &menu;
  // The buttons call into the menu component by reference; buttons and component live under the
  // same canvas.
  corner.onClick.AddListener([&menu] { menu.Toggle(); });
  resume.onClick.AddListener([&menu] { menu.Close(); });
  // A callback from the options replaces the default way out, so the two never both run.
  if (options.returnToMenu) leave.onClick.AddListener(options.returnToMenu);
  else leave.onClick.AddListener([] { GameMenu::ReturnToMain(); });
  panel.SetActive(false);

  // Where the in-match advert goes on a phone (an empty area until the advert fills it);
  // the game menu switches it on when it starts on a phone and leaves it off elsewhere. It is
  // part of the in-match menu: a layer over the whole screen that opens and closes with the
  // panel, so the banner (placed by its own position code, at the top) never covers the score
  // during play.
  Object& adLayer = ui::CreateElement(scene, canvas, MatchHudNames::kGameMenuAdLayer, UiPlace::Fill());
  adLayer.SetActive(false);
  menu.advertLayer = &adLayer;
  Object& ad = ui::CreateElement(scene, adLayer, MatchHudNames::kGameMenuAd, UiPlace::Fill());
  // The advert has a switch of its own besides its layer's: it shows only when both are active, so
  // opening the menu does not reveal it where it was left off.
  ad.SetActive(false);
  hud.gameMenu = &canvas.AddComponent<GameMenu>();
  hud.gameMenu->adObject = &ad;
  // Filled in here because the panel is local to this function. AddMatchHud must therefore call it
  // before it hands the rects to the camera.
  hud.rects.gameMenu = panel.GetComponent<RectTransform>();
}

// Points and every player may be null: the parts that depend on them are then left unwired or not
// made, while the labels, message line, prompt and menu are still built. Elements are created in
// drawing order, from back to front.
MatchHud AddMatchHud(Scene& scene, Points* points, CourtPlayerCore* red, CourtPlayerCore* blue,
                     CourtPlayerCore* redPartner, CourtPlayerCore* bluePartner, const MatchHudOptions& options) {
  MatchHud hud;
  Object& canvas = ui::CreateCanvas(scene, MatchHudNames::kCanvas);
  hud.canvas = &canvas;
  const glm::vec4 none(0.0f);

  // First of the HUD, so every label is drawn over it.
  Object& divider = ui::CreateElement(scene, canvas, MatchHudNames::kSplitDivider,
                                      UiPlace::At({0.5f, 0.5f}, {0.0f, 0.0f}, {kDividerWidth, 4000.0f}));
  Plate(divider, theme::Rgb(8, 14, 28, 0.95f), theme::Rgb(235, 240, 250, 0.6f), 0.0f);
  divider.SetActive(false);
  canvas.AddComponent<SplitDivider>().line = &divider;

  // The starting texts stay on screen until the scoreboard reports its first change.
  hud.playerScoreText = &ScoreLabel(scene, canvas, MatchHudNames::kP1Score, {-kScoreX, kTop}, kScoreSize, kDarkPlate,
                                    hud::kRedPlate, hud::kRedText, "Red: 0");
  hud.playerGameText = &ScoreLabel(scene, canvas, MatchHudNames::kP1Games, {-kGamesX, kTop}, kGamesSize,
                                   hud::kRedPlate, none, theme::kText, "0");
  hud.player2GameText = &ScoreLabel(scene, canvas, MatchHudNames::kP2Games, {kGamesX, kTop}, kGamesSize,
                                    hud::kBluePlate, none, theme::kText, "0");
  hud.player2ScoreText = &ScoreLabel(scene, canvas, MatchHudNames::kP2Score, {kScoreX, kTop}, kScoreSize, kDarkPlate,
                                     hud::kBluePlate, hud::kBlueText, "Blue: 0");

  Object& info = ui::CreateElement(scene, canvas, MatchHudNames::kInfo,
                                   UiPlace::At({0.5f, 1.0f}, {0.0f, kInfoY}, kInfoSize, {0.5f, 0.5f}));
  Image& infoPlate = Plate(info, theme::Rgb(8, 14, 28, 0.62f), none, 16.0f);
  hud.winText = &Caption(info, "", 40.0f, theme::kText);
  hud.winText->shrinkToFit = true;
  auto& plateSwitch = canvas.AddComponent<MessageLinePlate>();
  plateSwitch.text = hud.winText;
  plateSwitch.plate = &infoPlate;
  // Copies the pointer as it is now, so the shuttle must already be set on the points object.
  // Without it the plate still follows its text but does not fade.
  if (points) plateSwitch.shuttle = points->shuttle;
  // The message starts empty; this hides the plate until the first OnFrame takes over.
  infoPlate.SetEnabled(false);

  Object& prompt = ui::CreateElement(scene, canvas, MatchHudNames::kServePrompt,
                                     UiPlace::At({0.5f, 1.0f}, {0.0f, kPromptY}, kPromptSize, {0.5f, 0.5f}));
  Plate(prompt, theme::Rgb(8, 14, 28, 0.55f), none, 12.0f);
  auto& serve = canvas.AddComponent<ServePrompt>();
  // Entries may be null, since a singles match has no partners.
  serve.players = {red, blue, redPartner, bluePartner};
  if (points) serve.shuttle = points->shuttle;
  serve.line = &prompt;
  // The words sit inside the plate with a margin, made smaller when a long key name needs it.
  Object& promptWords = ui::CreateElement(scene, prompt, "Words", UiPlace::Fill({kPromptTextMargin, 0, kPromptTextMargin, 0}));
  serve.text = &Caption(promptWords, "", 24.0f, theme::Rgb(255, 226, 140));
  serve.text->shrinkToFit = true;
  prompt.SetActive(false);
  if (points)
    points->Subscribe([&serve](const RefereeEvent& event, const Points&) {
      // Set when the match is won and not cleared here, so this HUD is meant for a single match.
      if (std::holds_alternative<MatchWon>(event)) serve.matchOver = true;
    });
  hud.servePrompt = &serve;

  if (options.energyBars) {
    hud.redEnergyBar = &EnergyBar(scene, canvas, MatchHudNames::kRedEnergy, -kBarX);
    hud.blueEnergyBar = &EnergyBar(scene, canvas, MatchHudNames::kBlueEnergy, kBarX);
    WireEnergyBar(red, hud.redEnergyBar);
    WireEnergyBar(blue, hud.blueEnergyBar);
  }
  // Either partner is enough to make both bars, which keeps the second row symmetrical; a missing
  // partner is skipped in the wiring.
  if (options.energyBars && (redPartner || bluePartner)) {
    const float y = kBarY + kPartnerBarStep;
    hud.redPartnerEnergyBar = &EnergyBar(scene, canvas, MatchHudNames::kRedPartnerEnergy, -kBarX, y);
    hud.bluePartnerEnergyBar = &EnergyBar(scene, canvas, MatchHudNames::kBluePartnerEnergy, kBarX, y);
    WireEnergyBar(redPartner, hud.redPartnerEnergyBar);
    WireEnergyBar(bluePartner, hud.bluePartnerEnergyBar);
  }

  // Needs the canvas component that CreateCanvas made, as the feedback takes a pointer to it.
  BuildShotFeedback(scene, canvas, hud, {red, blue, redPartner, bluePartner});
  BuildGameMenu(scene, canvas, hud, options);

  hud.rects.p1ScoreTrans = hud.playerScoreText->object().GetComponent<RectTransform>();
  hud.rects.p2ScoreTrans = hud.player2ScoreText->object().GetComponent<RectTransform>();
  hud.rects.p1GamesTrans = hud.playerGameText->object().GetComponent<RectTransform>();
  hud.rects.p2GamesTrans = hud.player2GameText->object().GetComponent<RectTransform>();
  hud.rects.p1GamesText = hud.playerGameText;
  hud.rects.info = info.GetComponent<RectTransform>();
  // Links only a camera set-up that is already in the scene, so the cameras have to be built
  // before the HUD. If they come later, LinkCameraLayout must be called with the returned rects.
  if (auto* camera = scene.FindComponent<SinglePlayerCamera>()) LinkCameraLayout(*camera, hud.rects);

  if (Scoreboard* board = points ? Scoreboard::Of(*points) : nullptr) {
    // Pairs each label with the scoreboard member it shows, so one loop can copy them all. The
    // callback takes its own copy of the table, because this local one is gone by the time a
    // change arrives.
    const std::pair<Text*, std::string Scoreboard::*> shown[] = {{hud.playerScoreText, &Scoreboard::playerScoreText},
                                                                 {hud.player2ScoreText, &Scoreboard::player2ScoreText},
                                                                 {hud.playerGameText, &Scoreboard::playerGameText},
                                                                 {hud.player2GameText, &Scoreboard::player2GameText},
                                                                 {hud.winText, &Scoreboard::winText}};
    // Every change touches some of the texts; copying all five keeps them in step.
    board->OnChange([labels = std::to_array(shown)](const Scoreboard& changed) {
      for (const auto& [label, text] : labels)
        if (label) label->text = changed.*text;
    });
  }
  // Looks for the signals on the same object as the points; without them both flag pointers stay
  // null.
  if (RefereeSignals* signals = points ? points->object().GetComponent<RefereeSignals>() : nullptr) {
    // refRight is the signal for Red, refLeft for Blue: each flag beside its side's score.
    hud.refRightFlag = RefereeFlag(scene, signals->refRight, -kFlagX, hud::kRedPlate, true);
    // Blue's flag mirrors Red's: it sits to the right of the scores with its cloth flying to the
    // right, so both cloths point outward.
    hud.refLeftFlag = RefereeFlag(scene, signals->refLeft, kFlagX, hud::kBluePlate, false);
  }
  return hud;
}

// Needs a HUD whose canvas is set. The returned text sits on a child of the plate, and
// ShowSeatLine depends on that nesting to find the plate. The line starts hidden, 18 units above
// the bottom edge.
Text& AddSeatLine(Scene& scene, MatchHud& hud) {
  Object& line = ui::CreateElement(scene, *hud.canvas, MatchHudNames::kSeatLine,
                                   UiPlace::At({0.5f, 0.0f}, {0.0f, 18.0f}, kSeatLineSize, {0.5f, 0.0f}));
  Plate(line, theme::Rgb(8, 14, 28, 0.7f), theme::kPanelBorder, 10.0f);
  Object& words = ui::CreateElement(scene, line, "Words", UiPlace::Fill({12, 0, 12, 0}));
  Text& text = Caption(words, "", 22.0f, theme::kText);
  text.shrinkToFit = true;
  line.SetActive(false);
  return text;
}

// An empty line hides the whole plate, not just the words. Pass the text that AddSeatLine
// returned: the object switched is its direct parent, whatever that is.
void ShowSeatLine(Text& seatLine, const std::string& line) {
  seatLine.text = line;
  if (Object* plate = seatLine.object().parent()) plate->SetActive(!line.empty());
}

// Copies all the pointers, nulls included, so calling it with rects that were only partly found
// clears links made earlier.
void LinkCameraLayout(SinglePlayerCamera& camera, const MatchHudRects& rects) {
  camera.p1ScoreTrans = rects.p1ScoreTrans;
  camera.p2ScoreTrans = rects.p2ScoreTrans;
  camera.p1GamesTrans = rects.p1GamesTrans;
  camera.p2GamesTrans = rects.p2GamesTrans;
  camera.p1GamesText = rects.p1GamesText;
  camera.info = rects.info;
  camera.gameMenu = rects.gameMenu;
}

// Each lookup that fails leaves a null pointer, so a scene without a HUD gives an empty result
// instead of an error, and callers must check what they use.
MatchHud FindMatchHud(Scene& scene) {
  MatchHud hud;
  hud.canvas = scene.FindAny(MatchHudNames::kCanvas);
  auto text = [&scene](const char* name) -> Text* {
    Object* o = scene.FindAny(name);
    return o ? o->GetComponent<Text>() : nullptr;
  };
  auto rect = [&scene](const char* name) -> RectTransform* {
    Object* o = scene.FindAny(name);
    return o ? o->GetComponent<RectTransform>() : nullptr;
  };
  auto fill = [&scene](const char* name) -> Image* {
    // The named object is only the bar's dark back; the image that changes is its child with the "
    // Fill" suffix.
    Object* o = scene.FindAny(std::string(name) + " Fill");
    return o ? o->GetComponent<Image>() : nullptr;
  };
  hud.playerScoreText = text(MatchHudNames::kP1Score);
  hud.player2ScoreText = text(MatchHudNames::kP2Score);
  hud.playerGameText = text(MatchHudNames::kP1Games);
  hud.player2GameText = text(MatchHudNames::kP2Games);
  hud.winText = text(MatchHudNames::kInfo);
  hud.redEnergyBar = fill(MatchHudNames::kRedEnergy);
  hud.blueEnergyBar = fill(MatchHudNames::kBlueEnergy);
  hud.menuButton = scene.FindAny(MatchHudNames::kMenuButton);
  hud.gameMenuPanel = scene.FindAny(MatchHudNames::kGameMenu);
  if (RefereeSignals* signals = scene.FindComponent<RefereeSignals>()) {
    // Searched under each signal because the two badges share one name; a lookup across the scene
    // could return the other side's flag.
    if (signals->refLeft) hud.refLeftFlag = signals->refLeft->FindChild(MatchHudNames::kRefereeFlag);
    if (signals->refRight) hud.refRightFlag = signals->refRight->FindChild(MatchHudNames::kRefereeFlag);
  }
  if (hud.canvas) {
    hud.menu = hud.canvas->GetComponent<InMatchMenu>();
    hud.pause = hud.canvas->GetComponent<MatchPause>();
    hud.servePrompt = hud.canvas->GetComponent<ServePrompt>();
    hud.shotFeedback = hud.canvas->GetComponent<ShotFeedback>();
    hud.gameMenu = hud.canvas->GetComponent<GameMenu>();
  }
  // Filled by position, so the order must match the struct's fields. The compiler would not notice
  // two swapped rects, as they have the same type.
  hud.rects = {rect(MatchHudNames::kP1Score), rect(MatchHudNames::kP2Score), rect(MatchHudNames::kP1Games),
               rect(MatchHudNames::kP2Games), hud.playerGameText,       rect(MatchHudNames::kInfo),
               rect(MatchHudNames::kGameMenu)};
  return hud;
}

}  // namespace rp
