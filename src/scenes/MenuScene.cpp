#include "scenes/MenuScene.h"

#include <functional>
#include <map>

#include "menus/LineUpLists.h"
#include "menus/OptionMenus.h"
#include "menus/Progression.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/synth/ClipLibrary.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTheme.h"
#include "scenes/CustomiseScreen.h"
#include "scenes/MenuScreens.h"
#include "scenes/MenuWidgets.h"
#include "scenes/RenderDemoScene.h"
#include "setup/MainMenu.h"
#include "setup/ModeActions.h"
#include "setup/Register.h"

namespace rp {
namespace {

using widgets::ButtonParts;
using widgets::MakeButton;
using widgets::MakeLabel;
using widgets::MakePanel;

constexpr glm::vec2 kButtonSize{420.0f, 62.0f};
constexpr float kButtonStep = 74.0f;  // reference units between stacked buttons
const glm::vec4 kPanelColour = theme::Rgb(8, 14, 28, 0.80f);

// The live background: the animated court, hung under one object so the background option
// can hide it as a whole.
Object& BuildBackScene(Scene& scene) {
  const std::size_t before = scene.objects().size();
  BuildRenderDemoScene(scene);
  Object& back = scene.CreateObject(MenuNames::kBackScene);
  for (std::size_t i = before; i < scene.objects().size(); ++i) {
    Object* o = scene.objects()[i].get();
    if (o != &back && o->parent() == nullptr) o->SetParent(&back, true);
  }
  return back;
}

class ScreenBuilder {
 public:
  ScreenBuilder(Object& canvas, MenuScreens& screens, MainMenu& menu) : canvas_(canvas), screens_(screens), menu_(menu) {}

  // A centred panel with a title; buttons are stacked from the top.
  Object& Screen(const std::string& name, const std::string& title, float panelHeight) {
    Object& screen = widgets::MakeElement(canvas_, name, {0.5f, 0.5f}, {0, 0}, {1280, 720});
    MakePanel(screen, name + " Panel", {0, -20}, {560, panelHeight}, kPanelColour);
    MakeLabel(screen, name + " Title", title, {0, panelHeight * 0.5f - 60.0f}, {540, 70}, theme::kTitleFontSize,
              TextAlignment::MiddleCenter, true);
    screens_.Add(screen);
    nextY_[&screen] = panelHeight * 0.5f - 150.0f;
    return screen;
  }

  ButtonParts Add(Object& screen, const std::string& caption, std::function<void()> onClick) {
    const float y = nextY_[&screen];
    nextY_[&screen] = y - kButtonStep;
    MainMenu* menu = &menu_;
    ButtonParts parts = MakeButton(screen, screen.name + " " + caption, caption, {0, y}, kButtonSize,
                                   [menu, onClick = std::move(onClick)] {
                                     menu->ClickSound();
                                     if (onClick) onClick();
                                   });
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

  void Skip(Object& screen, float amount) { nextY_[&screen] -= amount; }
  float NextY(Object& screen) { return nextY_[&screen]; }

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

void BuildTitleScreen(ScreenBuilder& b) {
  Object& title = b.Screen(MenuNames::kTitleScreen, "RALLYPOINT", 640);
  b.Add(title, "SINGLES", b.Go(MenuNames::kSinglesScreen));
  b.ComingSoon(title, "DOUBLES");
  b.ComingSoon(title, "TRAINING");
  b.ComingSoon(title, "ONLINE");
  b.Add(title, "CUSTOMISE", b.Go(MenuNames::kCustomiseScreen));
  b.Add(title, "OPTIONS", b.Go(MenuNames::kOptionsScreen));
  b.Add(title, "QUIT", [] { MainMenu::QuitGame(); });
}

void BuildSinglesScreen(ScreenBuilder& b, MenuScreens& screens) {
  Object& singles = b.Screen(MenuNames::kSinglesScreen, "SINGLES", 420);
  MenuScreens* s = &screens;
  b.Add(singles, "VS COMPUTER", b.Go(MenuNames::kStrengthScreen));
  b.Add(singles, "TWO PLAYERS", [s] {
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
    auto action = c.action;
    ButtonParts parts = b.Add(strength, c.caption, [s, action] {
      action();
      s->Show(MenuNames::kLineUpScreen);
    });
    if (action == PlayGameSecret) secret = parts.object;
  }
  b.Add(strength, "BACK", b.Back());
  scene.CreateObject("SecretEntry", "Untagged", &strength).AddComponent<SecretButton>().secretLevel = secret;
}

void BuildLineUpScreen(ScreenBuilder& b) {
  Object& lineUp = b.Screen(MenuNames::kLineUpScreen, "MATCH", 660);
  const std::vector<std::string> characters{"ALL-ROUNDER", "POWER", "SPEED", "PRECISION"};
  const std::vector<std::string> racquets{"BALANCED", "QUICK", "HEAVY"};
  float y = b.NextY(lineUp) + 10.0f;
  auto row = [&](const std::string& name, const std::string& caption, std::vector<std::string> options,
                 std::function<void(int)> onChange) {
    widgets::MakeDropdown(lineUp, name, caption, std::move(options), {-130, y}, std::move(onChange));
    y -= 66.0f;
  };
  row("PointsList", "POINTS", {"7", "11", "21"}, OptionsDropDown::DropdownIndexChangePoints);
  row("GamesList", "GAMES TO WIN", {"1", "2", "3"}, OptionsDropDown::DropdownIndexChangeGames);
  row("RedCharacter", "RED PLAYER", characters, PlayerDropDown::DropdownIndexChangeRed);
  row("RedRacquet", "RED RACQUET", racquets, PlayerDropDown::DropdownIndexRedRacquetType);
  row("BlueCharacter", "BLUE PLAYER", characters, PlayerDropDown::DropdownIndexChangeBlue);
  row("BlueRacquet", "BLUE RACQUET", racquets, PlayerDropDown::DropdownIndexBlueRacquetType);
  b.Skip(lineUp, (b.NextY(lineUp) - y) - 6.0f);
  b.Add(lineUp, "START MATCH", [] { MainMenu::PlayGame(); });
  b.Add(lineUp, "BACK", b.Back());
}

void BuildOptionsScreen(ScreenBuilder& b, Scene& scene, Object* picture, Object* live) {
  Object& options = b.Screen(MenuNames::kOptionsScreen, "OPTIONS", 560);
  Object& holder = scene.CreateObject("OptionMenus", "Untagged", &options);
  auto& music = holder.AddComponent<MusicOptionMenu>();
  auto& camera = holder.AddComponent<CameraOptionMenu>();
  auto& quality = holder.AddComponent<QualityOptionMenu>();
  auto& background = holder.AddComponent<BackgroundOptionMenu>();
  music.musicText = b.Add(options, "MUSIC", [&music] { music.MusicModifier(); }).label;
  camera.cameraText = b.Add(options, "CAMERA", [&camera] { camera.CameraModifier(); }).label;
  quality.qualityText = b.Add(options, "QUALITY", [&quality] { quality.QualityModifier(); }).label;
  background.backgroundText = b.Add(options, "BACKGROUND", [&background] { background.BkrndModifier(); }).label;
  background.backgroundObject = picture;
  background.backSceneObject = live;
  b.Add(options, "BACK", b.Back());
}

}  // namespace

void BuildMenuScene(Scene& scene, const MenuSceneOptions& options) {
  (void)options;  // the phone's device switch joins with the presentation pieces
  Object& live = BuildBackScene(scene);

  Object& canvas = widgets::MakeCanvas(scene, MenuNames::kCanvas);
  // The still picture: a deep blue wash behind the panels.
  Object& picture = widgets::MakeElement(canvas, MenuNames::kBackgroundPicture, {0.5f, 0.5f}, {0, 0}, {1280, 720});
  auto& wash = picture.AddComponent<Image>();
  wash.color = theme::Rgb(14, 30, 62);
  wash.raycast = false;
  picture.SetActive(false);

  Object& menuObject = scene.CreateObject(MenuNames::kMenu);
  auto& menu = menuObject.AddComponent<MainMenu>();
  menu.backgroundObject = &picture;
  menu.backSceneObject = &live;
  auto& click = menuObject.AddComponent<AudioSource>();
  click.clip = ClipLibrary::Shared().Get("click");
  click.volume = 0.6f;
  menu.clickSound = &click;

  auto& screens = canvas.AddComponent<MenuScreens>();
  ScreenBuilder builder(canvas, screens, menu);
  BuildTitleScreen(builder);
  BuildSinglesScreen(builder, screens);
  BuildStrengthScreen(builder, screens, scene);
  BuildLineUpScreen(builder);
  BuildOptionsScreen(builder, scene, &picture, &live);
  BuildCustomiseScreen(canvas, screens, menu);

  // The player's level under the title.
  Object* title = canvas.FindChild(MenuNames::kTitleScreen);
  MakeLabel(*title, "LevelLine", "LEVEL " + std::to_string(PlayerMovementStatics::playerLevel), {0, -360 + 40},
            {600, 40}, 26.0f, TextAlignment::MiddleCenter, false);
}

}  // namespace rp
