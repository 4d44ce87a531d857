/*
 * Builds the whole main menu in code: a live and a still background, a canvas, and the screens
 * with their buttons, lists and labels. BuildMenuScene makes the shared parts first, then runs the
 * screen builders, which stack their entries through ScreenBuilder and move between screens by
 * name through MenuScreens. The choice of mode and strength is stored outside the menu by
 * functions such as PlayGameEasy, and the line-up screens read it back through CurrentMatchConfig
 * to decide which lists apply. A press therefore stores its choice first and shows the next screen
 * second.
 */
#include "scenes/MenuScene.h"

#include <array>
#include <functional>
#include <map>
#include <utility>

#include "menus/ApplicableLists.h"
#include "menus/ControlsSheet.h"
#include "players/LineUpDescriptions.h"
#include "menus/LevelLine.h"
#include "menus/RebindMenu.h"
#include "progression/SaveSystem.h"
#include "menus/LineUpLists.h"
#include "menus/MainMenu.h"
#include "menus/OptionMenus.h"
#include "menus/PadSeatsLine.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/synth/ClipLibrary.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollingStack.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiBuild.h"
#include "platform/ui/UiTheme.h"
#include "platform/render/Camera.h"
#include "platform/render/CourtMeshes.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Light.h"
#include "presentation/MatchHall.h"
#include "presentation/ResultPanel.h"
#include "presentation/MobileAssembler.h"
#include "presentation/MusicSwitch.h"
#include "progression/Progression.h"
#include "scenes/CustomiseScreen.h"
#include "scenes/MenuBackground.h"
#include "scenes/MenuColumn.h"
#include "launch/LiveMatchStats.h"
#include "platform/ui/EventSystem.h"
#include "scenes/MatchesScreen.h"
#include "scenes/StatsScreen.h"
#include "scenes/MenuScreens.h"
#include "scenes/MenuWidgets.h"
#include "scenes/OnlineScreens.h"
#include "scenes/PhoneBanner.h"
#include "setup/MatchConfig.h"
#include "setup/ModeActions.h"
#include "setup/Register.h"
#include "training/TrainingShotToggle.h"

namespace rp {
namespace {

using widgets::ButtonParts;
using widgets::MakeButton;
using widgets::MakeLabel;
using widgets::MakePanel;

constexpr glm::vec2 kButtonSize{420.0f, 56.0f};
// With buttons 56 high this leaves a gap of 10. Each screen's MenuColumn gets the same step, so
// entries that close up over a hidden one land exactly on the places above.
constexpr float kButtonStep = 66.0f;  // reference units between stacked buttons
// The title panel is 680 high and centred at -20, so its top is at 320 on a screen that reaches
// 360. A rise of 38 brings it to 358, just inside the edge.
constexpr float kPhoneTitleRise = 38.0f;  // reference units
const glm::vec4 kPanelColour = theme::Rgb(8, 14, 28, 0.66f);  // the rally shows through

// The still picture's colours, as the match draws its court.
constexpr glm::vec3 kStillCourtGreen{0.13f, 0.47f, 0.29f};
constexpr glm::vec3 kStillLineWhite{0.96f, 0.96f, 0.96f};
constexpr glm::vec3 kStillNetCord{0.16f, 0.17f, 0.20f};
constexpr glm::vec3 kStillWall{0.36f, 0.40f, 0.48f};

// The still background: the same hall and court, empty and unmoving, seen from high beside
// the court. Nothing in it moves, so it is a picture that costs no animation.
Object& BuildStillHall(Scene& scene) {
  // The number of objects before the build marks where this background begins. The loop at the end
  // walks from here, so it relies on new objects being appended to the scene's list.
  const std::size_t before = scene.objects().size();
  BuildMatchHall(scene);
  scene.CreateObject("StillCourt").AddComponent<MeshRenderer>(MakeCourtMesh(kStillCourtGreen, kStillLineWhite));
  scene.CreateObject("StillNet").AddComponent<MeshRenderer>(MakeNetMesh(kStillNetCord, kStillLineWhite)).doubleSided =
      true;
  Object& sun = scene.CreateObject("StillLight");
  sun.transform.SetEulerAngles({58.0f, 25.0f, 0.0f});
  sun.AddComponent<Light>().intensity = 0.95f;
  Object& eye = scene.CreateObject("StillCamera", "MainCamera");
  eye.transform.SetPosition({-5.0f, 7.5f, -13.0f});
  eye.transform.LookAt({1.5f, 0.5f, 0.0f});
  Camera& view = eye.AddComponent<Camera>();
  view.fieldOfView = 58.0f;
  view.clearColour = kStillWall * 0.6f;
  Object& still = scene.CreateObject(MenuNames::kBackgroundPicture);
  for (std::size_t i = before; i < scene.objects().size(); ++i) {
    Object* o = scene.objects()[i].get();
    // Only objects without a parent are hung under the picture; children already follow their own
    // parent, and moving them would flatten the hall's hierarchy. The picture itself is in the
    // range as well and must be skipped.
    if (o != &still && o->parent() == nullptr) o->SetParent(&still, true);
  }
  return still;
}

// Lays out screens from the top down. For each screen it keeps the y of the next free place, which
// Add and Skip lower, and the first button, which takes the focus. The builder lives only while
// the menu is built, so the callbacks it hands out capture pointers to the menu and the screens,
// never the builder itself.
class ScreenBuilder {
 public:
  ScreenBuilder(Object& canvas, MenuScreens& screens, MainMenu& menu) : canvas_(canvas), screens_(screens), menu_(menu) {}

  // A centred panel with a title; buttons are stacked from the top.
  Object& Screen(const std::string& name, const std::string& title, float panelHeight, float panelWidth = 560.0f) {
    Object& screen = widgets::MakeElement(canvas_, name, {0.5f, 0.5f}, {0, 0}, {1280, 720});
    const glm::vec2 panelCentre{0, -20};
    Object& panel = MakePanel(screen, name + " Panel", panelCentre, {panelWidth, panelHeight}, kPanelColour);
    auto& column = screen.AddComponent<MenuColumn>();
    column.step = kButtonStep;
    column.SetPanel(panel, panelHeight, panelCentre);
    // Title and buttons are measured from half the panel's height. For the title screen's 680 the
    // title is at 280 and the first button at 200; its ninth button is then at 200 - 8 * 66 =
    // -328, with its lower edge at -356, just above the panel's bottom at -360.
    MakeLabel(screen, name + " Title", title, {0, panelHeight * 0.5f - 60.0f}, {540, 70}, theme::kTitleFontSize,
              TextAlignment::MiddleCenter, true);
    screens_.Add(screen);
    nextY_[&screen] = panelHeight * 0.5f - 140.0f;
    return screen;
  }

  // Places a button at the screen's next free y and moves that place down one step. The click
  // sound plays before the action, and an empty action is allowed. The screen must come from
  // Screen(), because its MenuColumn is used without a check. The button's object is named after
  // the screen and the caption, so changing a caption also changes that name.
  ButtonParts Add(Object& screen, const std::string& caption, std::function<void()> onClick) {
    const float y = nextY_[&screen];
    nextY_[&screen] = y - kButtonStep;
    MainMenu* menu = &menu_;
    ButtonParts parts = MakeButton(screen, screen.name + " " + caption, caption, {0, y}, kButtonSize,
                                   [menu, onClick = std::move(onClick)] {
                                     menu->ClickSound();
                                     if (onClick) onClick();
                                   });
    // The column is told the place the button has when nothing is hidden; it works out the
    // closed-up places from that.
    screen.GetComponent<MenuColumn>()->AddEntry(*parts.object, y);
    // Only the first button added to a screen becomes its first selection, so the order of the Add
    // calls decides where the focus starts. Toggles and lists placed without Add are not
    // considered.
    if (!firstOf_.count(&screen)) {
      firstOf_[&screen] = parts.object;
      screen.AddComponent<FirstSelected>().FirstObject = parts.object;
    }
    return parts;
  }

  ButtonParts ComingSoon(Object& screen, const std::string& caption) {
    ButtonParts parts = Add(screen, caption + " - SOON", nullptr);
    parts.button->SetInteractable(false);
    return parts;
  }

  // Leaves room for things placed by hand, such as labels and lists, so that the next Add lands
  // below them.
  void Skip(Object& screen, float amount) { nextY_[&screen] -= amount; }
  float NextY(Object& screen) { return nextY_[&screen]; }

  // The name is copied into the callback and looked up when pressed, so a button may lead to a
  // screen that is built later. The title screen depends on this: it is built before the screens
  // it opens.
  std::function<void()> Go(const std::string& screen) {
    MenuScreens* s = &screens_;
    return [s, screen] { s->Show(screen); };
  }
  std::function<void()> Back() {
    MenuScreens* s = &screens_;
    return [s] { s->Back(); };
  }

 private:
  Object& canvas_;
  MenuScreens& screens_;
  MainMenu& menu_;
  std::map<Object*, float> nextY_;
  std::map<Object*, Object*> firstOf_;
};

// Returns the QUIT entry (a phone hides it).
Object* BuildTitleScreen(ScreenBuilder& b) {
  Object& title = b.Screen(MenuNames::kTitleScreen, "RALLYPOINT", 680);
  b.Add(title, "SINGLES", b.Go(MenuNames::kSinglesScreen));
  b.Add(title, "DOUBLES", b.Go(MenuNames::kDoublesScreen));
  b.Add(title, "TRAINING", b.Go(MenuNames::kTrainingScreen));
  b.Add(title, "ONLINE", b.Go(OnlineScreenNames::kOnline));
  b.Add(title, "MATCHES", b.Go(MatchesScreen::kScreen));
  b.Add(title, "CUSTOMISE", b.Go(MenuNames::kCustomiseScreen));
  b.Add(title, "OPTIONS", b.Go(MenuNames::kOptionsScreen));
  b.Add(title, "CONTROLS", b.Go(MenuNames::kControlsScreen));
  return b.Add(title, "QUIT", [] { MainMenu::QuitGame(); }).object;
}

// What each player presses, from the bindings in use: one row an action, a column for each
// keyboard player and one for the pads.
// Which pads play the doubles partners' slots.
constexpr const char* kDoublesPadsLine = "DOUBLES   RED 3 / BLUE 4: pads 3 and 4 (two vs computer: RED 3 plays as PLAYER 2)";

void BuildControlsScreen(ScreenBuilder& b) {
  Object& controls = b.Screen(MenuNames::kControlsScreen, "CONTROLS", 700, 1180.0f);
  // Centres and widths belong together. The action column runs from -550 to -110, the players'
  // from -50 to 150 and 150 to 360, and the pads' from 365 to 535, all within the panel's half
  // width of 590.
  constexpr float kColumns[] = {-330.0f, 50.0f, 255.0f, 450.0f};  // centre x of each column
  constexpr float kWidths[] = {440.0f, 200.0f, 210.0f, 170.0f};
  auto& view = controls.AddComponent<ControlsSheetView>();
  const float top = b.NextY(controls) + 14.0f;
  float y = top;
  auto row = [&](const ControlsRow& r, bool header) {
    const std::string cells[] = {r.action, r.player1, r.player2, r.pad};
    std::array<Text*, 4> made{};
    for (int i = 0; i < 4; ++i) {
      // The row's y and the column number make each cell's name unique, as every row sits 40 lower
      // than the one before.
      Text& cell = MakeLabel(controls, "ControlsCell " + std::to_string(int(y)) + " " + std::to_string(i), cells[i],
                             {kColumns[i], y}, {kWidths[i], 36}, header ? 22.0f : 23.0f,
                             i == 0 ? TextAlignment::MiddleLeft : TextAlignment::MiddleCenter, header);
      cell.shrinkToFit = true;  // "Keypad 3 / PageDown" and a long key name from the bindings file
      if (header) cell.color = theme::kTextDim;
      made[std::size_t(i)] = &cell;
    }
    // The header is left out, so the view's rows match ControlsRows() one to one and in the same
    // order.
    if (!header) view.cells.push_back(made);
    y -= 40.0f;
  };
  row({"", "PLAYER 1", "PLAYER 2", "PAD"}, true);
  for (const ControlsRow& r : ControlsRows()) row(r, false);
  y -= 6.0f;
  for (const char* line : {kSwingReachLine, kDoublesPadsLine, kMenuKeysLine}) {
    MakeLabel(controls, std::string("ControlsLine ") + std::to_string(int(y)), line, {0, y}, {1120, 34}, 21.0f);
    y -= 36.0f;
  }
  // NextY still stands at top - 14, so taking off top - y - 4 puts the next button at y - 10. The
  // buttons follow the text however many rows there are.
  b.Skip(controls, top - y - 4.0f);
  b.Add(controls, "CHANGE CONTROLS", b.Go(MenuNames::kRebindScreen));
  b.Add(controls, "BACK", b.Back());
}

// A phone's CONTROLS: the touch controls, where they sit and what they do; nothing to rebind.
void BuildTouchControlsScreen(ScreenBuilder& b) {
  // Uses the same screen name as the keyboard and pad sheet, so the title's CONTROLS entry works
  // on either layout. BuildMenuScene builds only one of the two.
  Object& controls = b.Screen(MenuNames::kControlsScreen, "CONTROLS", 660, 1180.0f);
  constexpr float kColumns[] = {-420.0f, -120.0f, 300.0f};  // centre x of each column
  constexpr float kWidths[] = {220.0f, 380.0f, 440.0f};
  const float top = b.NextY(controls) + 14.0f;
  float y = top;
  for (const TouchControlsRow& r : TouchControlsRows()) {
    const std::string cells[] = {r.control, r.place, r.use};
    for (int i = 0; i < 3; ++i) {
      Text& cell = MakeLabel(controls, "TouchControlsCell " + std::to_string(int(y)) + " " + std::to_string(i),
                             cells[i], {kColumns[i], y}, {kWidths[i], 36}, 23.0f,
                             i == 0 ? TextAlignment::MiddleLeft : TextAlignment::MiddleCenter, i == 0);
      cell.shrinkToFit = true;
    }
    y -= 42.0f;
  }
  y -= 6.0f;
  for (const char* line : {kSwingReachLine, kTouchTwoPeopleLine}) {
    MakeLabel(controls, std::string("ControlsLine ") + std::to_string(int(y)), line, {0, y}, {1120, 34}, 21.0f);
    y -= 36.0f;
  }
  // As on the other controls sheet, this puts BACK at y - 10, below the last line of text.
  b.Skip(controls, top - y - 4.0f);
  b.Add(controls, "BACK", b.Back());
}

// CHANGE CONTROLS: whose, which action, the new input; RESET TO DEFAULTS.
void BuildRebindScreen(ScreenBuilder& b, Scene& scene) {
  Object& screen = b.Screen(MenuNames::kRebindScreen, "CHANGE CONTROLS", 600, 760.0f);
  // The callbacks below capture this component by reference. It belongs to an object in the scene,
  // so they stay valid after this function returns, for as long as that object lives.
  auto& rebind = scene.CreateObject("RebindMenu", "Untagged", &screen).AddComponent<RebindMenu>();
  rebind.deviceText = b.Add(screen, "WHOSE", [&rebind] { rebind.NextDevice(); }).label;
  rebind.actionText = b.Add(screen, "ACTION", [&rebind] { rebind.NextAction(); }).label;
  rebind.changeText = b.Add(screen, "CHANGE", [&rebind] { rebind.Change(); }).label;
  b.Add(screen, "RESET TO DEFAULTS", [&rebind] { rebind.ResetToDefaults(); });
  b.Add(screen, "BACK", b.Back());
  // BACK has already moved the free place one step down, so 20 above it is 46 below BACK's centre.
  // BACK is at -104 and ends at -132; this line is centred at -150 and starts at -135.
  rebind.statusText = &MakeLabel(screen, "RebindStatus", "", {0, b.NextY(screen) + 20.0f}, {740, 30}, 19.0f);
}

// The last match's result, shown first when the menu loads after a match.
void BuildResultScreen(ScreenBuilder& b, MenuScreens& screens, Scene& scene, Object& canvas) {
  Object& screen = b.Screen(MenuNames::kResultScreen, "MATCH RESULT", 560, 720.0f);
  // On an object of its own: the screen is inactive until the panel shows it.
  auto& panel = scene.CreateObject(MenuNames::kResultPanel).AddComponent<ResultPanel>();
  panel.title = &MakeLabel(screen, "ResultTitle", "", {0, 150}, {680, 50}, 36.0f, TextAlignment::MiddleCenter, true);
  MakeLabel(screen, "ResultGamesHeader", "GAMES  (RED - BLUE)", {0, 104}, {680, 30}, 20.0f).color = theme::kTextDim;
  panel.games = &MakeLabel(screen, "ResultGames", "", {0, 70}, {680, 40}, 30.0f, TextAlignment::MiddleCenter, true);
  // Experience, level and progress bar hang under one element, so the panel can treat them as one
  // part. Their positions count from this element's centre, not the screen's.
  Object& career = widgets::MakeElement(screen, "ResultCareer", {0.5f, 0.5f}, {0, -10}, {680, 110});
  panel.careerPart = &career;
  panel.experience = &MakeLabel(career, "ResultExperience", "", {0, 36}, {680, 34}, 26.0f);
  panel.experience->color = theme::Rgb(255, 226, 140);
  panel.level = &MakeLabel(career, "ResultLevel", "", {0, 0}, {680, 32}, 24.0f);
  panel.progressFill = &widgets::MakeBar(career, "ResultProgress", {0.5f, 0.5f}, {0, -34}, {420, 16},
                                         theme::Rgb(0, 0, 0, 0.6f), theme::Rgb(90, 200, 120));
  panel.notSaved = &MakeLabel(screen, "ResultNotSaved", "", {0, -80}, {680, 30}, 22.0f);
  panel.notSaved->color = theme::Rgb(255, 120, 112);
  ResultPanel* p = &panel;
  MenuScreens* s = &screens;
  // The first button would stand at 140, in the middle of the result's text. Skipping 260 puts
  // PLAY AGAIN at -120, under the line at -80.
  b.Skip(screen, 260.0f);
  b.Add(screen, "PLAY AGAIN", [p] { p->PlayAgain(); });
  // The match's statistics over the menu; BACK or Escape closes them.
  StatsView& stats = BuildStatsScreen(scene, canvas, nullptr);
  StatsView* view = &stats;
  // The figures are looked up at the press, not when the menu is built, and nothing opens when
  // there are none.
  Object* statsEntry = b.Add(screen, "STATS", [view] {
                          if (LastMatchStats::figures)
                            view->Show(MakeStatsModel(LastMatchStats::heading, *LastMatchStats::figures));
                        }).object;
  b.Add(screen, "MENU", b.Back());
  // Back on the panel, the focus is where it was: on STATS.
  const auto closeStats = [view, statsEntry] {
    view->Hide();
    if (EventSystem* events = EventSystem::current()) events->SetSelected(statsEntry);
  };
  stats.backButton->GetComponent<Button>()->onClick.AddListener(closeStats);
  // Going back has two levels here: while the statistics are shown it closes only them, and
  // otherwise it returns to the title screen by name, whatever was shown before.
  screens.SetBackAction(MenuNames::kResultScreen, [view, closeStats, s] {
    if (view->shown()) return closeStats();
    s->BackTo(MenuNames::kTitleScreen);
  });
  panel.screen = &screen;
  panel.show = [s, statsEntry] {
    // Decided on each showing, because a result can come without figures. When STATS is hidden,
    // the screen's column moves MENU up into its place.
    statsEntry->SetActive(LastMatchStats::figures.has_value());
    s->Show(MenuNames::kResultScreen);
  };
}

// MATCHES: the kept replays in a list that scrolls, BACK under it.
void BuildMatchesScreen(ScreenBuilder& b, MenuScreens& screens, Scene& scene) {
  Object& screen = b.Screen(MatchesScreen::kScreen, "MATCHES", 640, 1120.0f);
  auto& matches = scene.CreateObject("MatchesList", "Untagged", &screen).AddComponent<MatchesScreen>();
  matches.screens = &screens;
  // This object hangs under no screen. It has to start with the menu, while the MATCHES screen is
  // still hidden, in order to open it.
  scene.CreateObject("OpenMatchesOnLoad").AddComponent<OpenMatchesOnLoad>().screens = &screens;
  matches.caption = &MakeLabel(screen, "MatchesCaption", "", {0, 200}, {1060, 30}, 22.0f);
  matches.caption->color = theme::kTextDim;
  Object& rows = widgets::MakeElement(screen, "MatchesRows", {0.5f, 0.5f}, {0, -20}, {1000, 390});
  auto& stack = rows.AddComponent<ScrollingStack>();
  // Seven rows of step 54 run from 162 down to 162 - 6 * 54 = -162. With rows 48 high they reach
  // 186 either way, inside the 195 that half the element's height of 390 gives. Change top, step,
  // kShown and the element's height together.
  stack.top = 162.0f;
  stack.step = 54.0f;
  stack.visible = MatchesScreen::kShown;
  matches.list = &stack;
  matches.container = &rows;
  matches.status = &MakeLabel(screen, "MatchesStatus", "", {0, -232}, {1060, 30}, 21.0f);
  matches.status->color = theme::Rgb(255, 140, 120);
  matches.status->shrinkToFit = true;
  b.Skip(screen, 400.0f);
  matches.back = b.Add(screen, "BACK", b.Back()).object;
}

void BuildSinglesScreen(ScreenBuilder& b, MenuScreens& screens) {
  Object& singles = b.Screen(MenuNames::kSinglesScreen, "SINGLES", 420);
  MenuScreens* s = &screens;
  b.Add(singles, "VS COMPUTER", b.Go(MenuNames::kStrengthScreen));
  b.Add(singles, "TWO PLAYERS", [s] {
    // Sets the mode before the line-up is shown, since that screen's lists ask the match
    // configuration who plays.
    Play2PGame();
    s->Show(MenuNames::kLineUpScreen);
  });
  b.Add(singles, "BACK", b.Back());
}

void BuildStrengthScreen(ScreenBuilder& b, MenuScreens& screens, Scene& scene) {
  Object& strength = b.Screen(MenuNames::kStrengthScreen, "OPPONENT", 640);
  MenuScreens* s = &screens;
  struct Choice {
    const char* caption;
    void (*action)();
  };
  const Choice choices[] = {{"EASY", PlayGameEasy},
                            {"MEDIUM", PlayGameMedium},
                            {"HARD", PlayGameHard},
                            {"VERY HARD", PlayGameVeryHard},
                            {"UNBEATABLE", PlayGameUnbeatable},
                            {"SECRET", PlayGameSecret}};
  Object* secret = nullptr;
  for (const Choice& c : choices) {
    // The function pointer is copied for the callback: the table of choices is a local and is gone
    // by the time a button is pressed.
    auto action = c.action;
    ButtonParts parts = b.Add(strength, c.caption, [s, action] {
      action();
      s->Show(MenuNames::kLineUpScreen);
    });
    // The entry is recognised by its action rather than by its caption or place, so the table can
    // be reordered or reworded freely.
    if (action == PlayGameSecret) secret = parts.object;
  }
  b.Add(strength, "BACK", b.Back());
  scene.CreateObject("SecretEntry", "Untagged", &strength).AddComponent<SecretButton>().secretLevel = secret;
}

// The value a list of characters shows for a stored index: the index itself, or the first
// entry for one out of the list (the computer game's 10).
int CharacterIndex(int stored) { return stored >= 0 && stored < static_cast<int>(kCharacterNames.size()) ? stored : 0; }
int RacquetIndex(int stored) { return stored >= 0 && stored < static_cast<int>(kRacquetNames.size()) ? stored : 0; }
// Turns the stored number into a place in the list: 11 points gives 1. The numbers here must keep
// the order of the captions "7", "11", "21" in both line-up screens, and likewise for the games
// below.
int PointsIndex() { return IndexOf(PointsStatics::pointsToWin, {7, 11, 21}); }
int GamesIndex() { return IndexOf(PointsStatics::gamesToWin, {1, 2, 3}); }

// The singles line-up: a column of lists placed by hand, then START MATCH and BACK through the
// builder. Each list is registered with ApplicableLists together with a test of whether it applies
// and a reader of the stored choice, so the screen can follow a mode that is picked after the menu
// was built.
void BuildLineUpScreen(ScreenBuilder& b) {
  Object& lineUp = b.Screen(MenuNames::kLineUpScreen, "MATCH", 660, 1180.0f);
  float y = b.NextY(lineUp) + 10.0f;
  constexpr float kListX = -240.0f;
  auto& shown = lineUp.AddComponent<ApplicableLists>();
  auto row = [&](const std::string& name, const std::string& caption, std::vector<std::string> options,
                 std::function<void(int)> onChange, std::function<bool()> applies, std::function<int()> current,
                 std::string (*describe)(int) = nullptr) {
    // Every row takes a step of 66 whether or not its list applies, so the places are fixed when
    // the menu is built.
    widgets::DropdownParts parts =
        widgets::MakeDropdown(lineUp, name, caption, std::move(options), {kListX, y}, std::move(onChange));
    ApplicableLists::Entry entry{{&parts.caption->object(), parts.object}, parts.dropdown, 0, std::move(applies),
                                 std::move(current)};
    // The description joins the caption and the list as a part of the same entry, so the three are
    // treated alike when the list does not apply.
    if (describe)
      entry.parts.push_back(
          &widgets::DescribeChoice(parts, name + " Description", {kListX + 575.0f, y}, describe).object());
    shown.entries.push_back(std::move(entry));
    y -= 66.0f;
  };
  // Against the computer the career's player and the strength's values play: only the racquet
  // (the career's own, as chosen in CUSTOMISE) changes anything. Two people play the characters
  // chosen here, and Blue's racquet; Red's racquet counts only in a career match.
  const auto vsComputer = [] { return CurrentMatchConfig().blueIsComputer; };
  // Both tests read the configuration when they are called. Storing their answer here would freeze
  // the mode that was set while the menu was being built.
  const auto twoPeople = [] { return !CurrentMatchConfig().blueIsComputer; };
  using PM = PlayerMovementStatics;
  using BM = BotMovementStatics;
  // The two length lists pass no condition, as points and games count in either mode.
  row("PointsList", "POINTS", {"7", "11", "21"}, OptionsDropDown::DropdownIndexChangePoints, nullptr, PointsIndex);
  row("GamesList", "GAMES TO WIN", {"1", "2", "3"}, OptionsDropDown::DropdownIndexChangeGames, nullptr, GamesIndex);
  row("RedCharacter", "RED PLAYER", kCharacterNames, PlayerDropDown::DropdownIndexChangeRed, twoPeople,
      [] { return CharacterIndex(PM::playerType); }, CharacterDescription);
  row("RedRacquet", "RED RACQUET", kRacquetNames, PlayerDropDown::DropdownIndexRedRacquetType, vsComputer,
      [] { return RacquetIndex(PM::racquetType); }, RacquetDescription);
  row("BlueCharacter", "BLUE PLAYER", kCharacterNames, PlayerDropDown::DropdownIndexChangeBlue, twoPeople,
      [] { return CharacterIndex(BM::playerType); }, CharacterDescription);
  row("BlueRacquet", "BLUE RACQUET", kRacquetNames, PlayerDropDown::DropdownIndexBlueRacquetType, twoPeople,
      [] { return RacquetIndex(BM::racquetType); }, RacquetDescription);
  // Sets the builder's free place to y + 6. From a start of 200 the six rows leave y at -196, so
  // START MATCH stands at -190 and BACK at -256.
  b.Skip(lineUp, (b.NextY(lineUp) - y) - 6.0f);
  b.Add(lineUp, "START MATCH", [] { MainMenu::PlayGame(); });
  b.Add(lineUp, "BACK", b.Back());
}

void BuildTrainingScreens(ScreenBuilder& b, Scene& scene) {
  Object& training = b.Screen(MenuNames::kTrainingScreen, "TRAINING", 420);
  b.Add(training, "FOOTWORK", [] { MainMenu::TrainingMove(); });
  b.Add(training, "RACQUET", b.Go(MenuNames::kRacquetScreen));
  b.Add(training, "BACK", b.Back());

  // The racquet drill: which shot types the coach feeds, chosen before the drill (and again
  // on the drill's own screen).
  Object& racquet = b.Screen(MenuNames::kRacquetScreen, "RACQUET DRILL", 560);
  scene.CreateObject("TrainingShotToggle", "Untagged", &racquet).AddComponent<TrainingShotToggle>();
  struct Choice {
    const char* name;
    const char* caption;
    void (*flip)();
  };
  for (const Choice& c : {Choice{"ClearsToggle", "CLEARS", TrainingShotToggle::ClearsToggle},
                          Choice{"SmashesToggle", "SMASHES", TrainingShotToggle::SmashToggle},
                          Choice{"DropsToggle", "DROPS", TrainingShotToggle::DropToggle}}) {
    // Toggles are placed by hand at the builder's next free y and are not entries of the column.
    // The screen's first selection is therefore START, the first button that goes through Add.
    Toggle& toggle = ui::CreateToggle(scene, racquet, c.name, UiPlace::At({0.5f, 0.5f}, {0.0f, b.NextY(racquet)}, {260, 48}),
                                      c.caption, true);
    // A copy, because c refers to a temporary table that ends with the loop.
    auto flip = c.flip;
    // The toggle's new value is dropped: these functions take no argument and are called once for
    // each change.
    toggle.onValueChanged.AddListener([flip](bool) { flip(); });
    // 58 leaves 10 between toggles 48 high. They stand at 140, 82 and 24, and START follows at
    // -34.
    b.Skip(racquet, 58.0f);
  }
  b.Add(racquet, "START", [] { MainMenu::TrainingRacquet(); });
  b.Add(racquet, "BACK", b.Back());
}

// Doubles: the three modes, the strength where the computer plays, then the line-up of the
// people. Returns the four-person entry (a phone hides it).
Object* BuildDoublesScreens(ScreenBuilder& b, MenuScreens& screens) {
  MenuScreens* s = &screens;
  Object& modes = b.Screen(MenuNames::kDoublesScreen, "DOUBLES", 480, 640.0f);
  // Both modes with computer players go by way of the strength screen. Four people need no
  // strength, so FOUR PLAYERS leads straight to the line-up.
  b.Add(modes, "COMPUTER PARTNER", [s] {
    SinglePlayerDub();
    s->Show(MenuNames::kDoublesStrengthScreen);
  });
  b.Add(modes, "TWO VS COMPUTER", [s] {
    WithBotPlayDoublesGame();
    s->Show(MenuNames::kDoublesStrengthScreen);
  });
  Object* four = b.Add(modes, "FOUR PLAYERS", [s] {
                    PlayDoublesGame();
                    s->Show(MenuNames::kDoublesLineUpScreen);
                  }).object;
  b.Add(modes, "BACK", b.Back());
  // Which four-player seats still need their pads; it goes with the entry (a phone hides both).
  Text& pads = MakeLabel(*four, MenuNames::kPadSeatsLine, "", {0, -122.0f}, {620, 50}, 18.0f);
  pads.color = theme::kTextDim;
  pads.shrinkToFit = true;
  pads.object().AddComponent<PadSeatsLine>().text = &pads;

  Object& strength = b.Screen(MenuNames::kDoublesStrengthScreen, "OPPONENTS", 580);
  const std::pair<const char*, void (*)()> choices[] = {{"EASY", DubGameEasy},
                                                         {"MEDIUM", DubGameMedium},
                                                         {"HARD", DubGameHard},
                                                         {"VERY HARD", DubGameVeryHard},
                                                         {"UNBEATABLE", DubGameUnbeatable}};
  // Each press stores its strength and then shows the doubles line-up, in the same order as in
  // singles. There is no SECRET entry here.
  for (const auto& [caption, action] : choices)
    b.Add(strength, caption, [s, action = action] {
      action();
      s->Show(MenuNames::kDoublesLineUpScreen);
    });
  b.Add(strength, "BACK", b.Back());
  return four;
}

void BuildDoublesLineUpScreen(ScreenBuilder& b) {
  Object& lineUp = b.Screen(MenuNames::kDoublesLineUpScreen, "DOUBLES MATCH", 660, 1260.0f);
  float y = b.NextY(lineUp) + 10.0f;
  // Two columns, Red's slots left and Blue's right, each list narrower than in singles.
  constexpr float kLeftColumn = -290.0f, kRightColumn = 330.0f, kRowStep = 62.0f;
  constexpr glm::vec2 kWidths{240.0f, 270.0f};
  auto& shown = lineUp.AddComponent<ApplicableLists>();
  // Unlike the singles row helper this does not move y: points and games share the top row, one in
  // each column.
  const auto lengthList = [&](const char* name, const char* caption, std::vector<std::string> options, float x,
                              void (*onChange)(int), int (*current)(), int group) {
    widgets::DropdownParts parts =
        widgets::MakeDropdown(lineUp, name, caption, std::move(options), {x, y}, onChange, kWidths);
    shown.entries.push_back({{&parts.caption->object(), parts.object}, parts.dropdown, group, nullptr, current});
  };
  lengthList("DubsPointsList", "POINTS", {"7", "11", "21"}, kLeftColumn, OptionsDropDown::DropdownIndexChangePoints,
             PointsIndex, 10);
  lengthList("DubsGamesList", "GAMES TO WIN", {"1", "2", "3"}, kRightColumn, OptionsDropDown::DropdownIndexChangeGames,
             GamesIndex, 11);
  // Who plays each slot decides its lists. Slot 1 with a computer partner plays the career's
  // base and boosts with its racquet (its character list would change nothing); with a person
  // partner it plays the character chosen here, and no racquet. The other slots a person plays
  // take their character; no racquet reaches them. The computer's slots play the strength.
  // Slot 1's character counts when its partner (slot 3) is a person.
  const std::function<bool()> characterApplies[] = {
      [] { return !CurrentMatchConfig().ComputerPlays(3); }, [] { return !CurrentMatchConfig().ComputerPlays(2); },
      [] { return !CurrentMatchConfig().ComputerPlays(3); }, [] { return !CurrentMatchConfig().ComputerPlays(4); }};
  // This table, the conditions above and the slots below are all read with the same i, so the
  // three must keep the order of slots 1 to 4.
  int* const characterOf[] = {&DubP1MoveStatics::playerType, &DubP2MoveStatics::playerType,
                              &DubP3MoveStatics::playerType, &DubP4MoveStatics::playerType};
  struct Slot {
    const char* name;
    float x;
    int row;
    void (*character)(int);
  };
  const Slot slots[] = {
      {"RED 1", kLeftColumn, 0, PlayerDropDown::DubsDropdownIndexChangeP1},
      {"BLUE 2", kRightColumn, 0, PlayerDropDown::DubsDropdownIndexChangeP2},
      {"RED 3", kLeftColumn, 1, PlayerDropDown::DubsDropdownIndexChangeP3},
      {"BLUE 4", kRightColumn, 1, PlayerDropDown::DubsDropdownIndexChangeP4},
  };
  for (int i = 0; i < 4; ++i) {
    const Slot& slot = slots[i];
    const std::string name = std::string("DubsSlot") + std::to_string(i + 1);
    // Each pair of slots takes two rows, the second one for a racquet list. From y = 200 the first
    // pair stands at 138 and the second at 14, which leaves 76 free for RED 1's racquet.
    const float top = y - kRowStep * static_cast<float>(1 + 2 * slot.row);
    widgets::DropdownParts character = widgets::MakeDropdown(lineUp, name + "Character", std::string(slot.name) + " PLAYER",
                                                             kCharacterNames, {slot.x, top}, slot.character, kWidths);
    // Points at the slot's stored choice, so the list's reader sees the value of the moment. The
    // loop's own variables are gone by then.
    int* stored = characterOf[i];
    shown.entries.push_back({{&character.caption->object(), character.object}, character.dropdown, i + 1,
                             characterApplies[i], [stored] { return CharacterIndex(*stored); }});
    // Only slot 1 has a racquet list. Its condition is the exact opposite of the one on RED 1's
    // character list, so just one of the two applies at any time: the racquet with a computer
    // partner, the character with a person.
    if (i == 0) {
      widgets::DropdownParts racquet =
          widgets::MakeDropdown(lineUp, name + "Racquet", "RED 1 RACQUET", kRacquetNames, {slot.x, top - kRowStep},
                                PlayerDropDown::DubsDropdownIndexRedRacquetTypeP1, kWidths);
      shown.entries.push_back({{&racquet.caption->object(), racquet.object}, racquet.dropdown, i + 1,
                               [] { return CurrentMatchConfig().ComputerPlays(3); },
                               [] { return RacquetIndex(DubP1MoveStatics::racquetType); }});
    }
  }
  // Leaves room for five rows of 62, counting the length lists' row and two for each pair of
  // slots. The free place goes from 190 to 190 - 304 = -114, where START MATCH stands.
  b.Skip(lineUp, kRowStep * 5.0f - 6.0f);
  b.Add(lineUp, "START MATCH", [] { MainMenu::PlayGame(); });
  b.Add(lineUp, "BACK", b.Back());
}

void BuildOptionsScreen(ScreenBuilder& b, Scene& scene, Object* picture, Object* live, AudioSource* click) {
  Object& options = b.Screen(MenuNames::kOptionsScreen, "OPTIONS", 640);
  // One child of the screen carries all five option components. Each gets the label of its own
  // button, so it can write the current setting where the plain caption stood.
  Object& holder = scene.CreateObject("OptionMenus", "Untagged", &options);
  auto& music = holder.AddComponent<MusicOptionMenu>();
  auto& camera = holder.AddComponent<CameraOptionMenu>();
  auto& quality = holder.AddComponent<QualityOptionMenu>();
  auto& background = holder.AddComponent<BackgroundOptionMenu>();
  auto& volumes = holder.AddComponent<VolumeOptionMenu>();
  music.musicText = b.Add(options, "MUSIC", [&music] { music.MusicModifier(); }).label;
  volumes.musicVolumeText = b.Add(options, "MUSIC VOLUME", [&volumes] { volumes.MusicVolumeModifier(); }).label;
  volumes.effectsVolumeText = b.Add(options, "EFFECTS VOLUME", [&volumes] { volumes.EffectsVolumeModifier(); }).label;
  volumes.sample = click;
  camera.cameraText = b.Add(options, "CAMERA", [&camera] { camera.CameraModifier(); }).label;
  quality.qualityText = b.Add(options, "QUALITY", [&quality] { quality.QualityModifier(); }).label;
  background.backgroundText = b.Add(options, "BACKGROUND", [&background] { background.BkrndModifier(); }).label;
  // These are the same two backgrounds that BuildMenuScene gives to MainMenu. Replacing either
  // object means changing both places.
  background.backgroundObject = picture;
  background.backSceneObject = live;
  b.Add(options, "BACK", b.Back());
}

}  // namespace

void BuildMenuScene(Scene& scene, const MenuSceneOptions& options) {
  // The live and the still background each gather the parentless objects created during their own
  // build. They are built one after the other and before the canvas, so neither takes in the
  // other's objects or the menu's.
  Object& live = *BuildMenuBackground(scene).root;

  Object& picture = BuildStillHall(scene);
  // Each background brings its own light and its own camera tagged MainCamera, so the still one
  // starts switched off and leaves the view to the live one.
  picture.SetActive(false);
  Object& canvas = widgets::MakeCanvas(scene, MenuNames::kCanvas);

  Object& menuObject = scene.CreateObject(MenuNames::kMenu);
  // Made before the builder, whose buttons keep a pointer to this component for their click sound.
  auto& menu = menuObject.AddComponent<MainMenu>();
  menu.backgroundObject = &picture;
  menu.backSceneObject = &live;
  auto& click = menuObject.AddComponent<AudioSource>();
  click.clip = ClipLibrary::Shared().Get("click");
  click.volume = 0.6f;
  menu.clickSound = &click;

  auto& screens = canvas.AddComponent<MenuScreens>();
  ScreenBuilder builder(canvas, screens, menu);
  Object* quit = BuildTitleScreen(builder);
  // The rebind screen is reached only from the keyboard and pad sheet, so a phone, which gets the
  // touch sheet, goes without both.
  if (options.phone) {
    BuildTouchControlsScreen(builder);
  } else {
    BuildControlsScreen(builder);
    BuildRebindScreen(builder, scene);
  }
  BuildSinglesScreen(builder, screens);
  BuildStrengthScreen(builder, screens, scene);
  BuildLineUpScreen(builder);
  BuildTrainingScreens(builder, scene);
  Object* fourPlayers = BuildDoublesScreens(builder, screens);
  BuildDoublesLineUpScreen(builder);
  BuildOptionsScreen(builder, scene, &picture, &live, &click);
  BuildCustomiseScreen(canvas, screens, menu);
  BuildOnlineScreens(canvas, screens, menu);

  AddMenuMusic(scene);
  // Only the phone layout carries the device switch; desktop players keep four-person doubles
  // and QUIT.
  AddMobileAssemblerIfPhone(menuObject, fourPlayers, quit, options.phone);
  // A phone's banner takes the bottom of the screen: the title column (eight entries there)
  // rises by as much as the panel's top can give, so its last entry stays clear of it.
  if (options.phone)
    if (auto* place = canvas.FindChild(MenuNames::kTitleScreen)->GetComponent<RectTransform>())
      place->anchoredPosition.y += kPhoneTitleRise;
  AddPhoneMenuBanner(scene, options.phone);

  // The player's level just under the title.
  Object* title = canvas.FindChild(MenuNames::kTitleScreen);
  // The level and the notice are children of the title screen, so they rise with it on a phone.
  // The text shows the level at the time of building; LevelLine keeps pointers to both labels for
  // later changes.
  Text& level = MakeLabel(*title, MenuNames::kLevelLine, "LEVEL " + std::to_string(PlayerMovementStatics::playerLevel),
                          {0, 250}, {600, 30}, 22.0f, TextAlignment::MiddleCenter, false);
  LevelLine& levelLine = level.object().AddComponent<LevelLine>();
  levelLine.text = &level;
  levelLine.notice = &MakeLabel(*title, MenuNames::kCareerNotice, SaveSystem::CareerNotice(), {0, 229}, {1180, 20},
                                15.0f, TextAlignment::MiddleCenter, false);

  BuildMatchesScreen(builder, screens, scene);
  BuildResultScreen(builder, screens, scene, canvas);
  WireOnlineRematch(scene, screens);
  // Runs after all the screen builders above, when the screens are in place.
  LeaveRoomForMenuBanner(screens, options.phone);
}

}  // namespace rp
