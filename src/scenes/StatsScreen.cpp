/*
 * Turns a match's figures into display text and builds the screen that shows it. MakeStatsModel
 * copies what it needs out of MatchStats into a plain model, BuildStatsScreen makes the widgets
 * once, empty and hidden, and Show later fills them from a model, so one screen can serve again
 * for other figures. The table has a fixed number of rows, and the model must fit it. Closing is
 * left to the onBack callback: the BACK button does not hide the screen by itself.
 */
#include "scenes/StatsScreen.h"

#include <cstdio>

#include "launch/MatchStats.h"
#include "menus/OptionMenus.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTheme.h"
#include "scenes/MenuWidgets.h"

namespace rp {
namespace {

std::string Decimal(float value) {
  char text[32];
  // snprintf cuts off at 31 characters, so even a huge float cannot overrun the buffer.
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
  return text;
}

// Experience as the result panel writes it: 12, 4.5, 1.1.
std::string Amount(float value) {
  std::string s = Decimal(value);
  // Works on the rounded text: 12.04 becomes 12.0 and then 12, while 10.0 loses just its last two
  // characters and stays 10.
  if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
  return s;
}

// The first row lies at 228 - 26 = 202 and each next one 33 lower, so the thirteenth is at -194.
// Red's and Blue's columns are 114 apart for boxes 110 wide.
constexpr float kTableTop = 228.0f;
constexpr float kRowStep = 33.0f;
constexpr float kCaptionX = -468.0f;
constexpr float kRedX = -282.0f;
constexpr float kBlueX = -168.0f;
constexpr float kTableFont = 24.0f;

}  // namespace

// Five kinds, six counts, the fastest shot and the optional experience line make at most 13 rows,
// exactly StatsView::kRows. Show drops rows beyond that, so a new line here needs a larger kRows.
StatsScreenModel MakeStatsModel(const std::string& heading, const MatchStats& s) {
  StatsScreenModel m;
  m.heading = heading;
  const SideStats& r = s.side(1);
  const SideStats& b = s.side(2);
  const auto count = [&m](const char* caption, int red, int blue) {
    m.rows.push_back({caption, std::to_string(red), std::to_string(blue)});
  };
  // Must stay in the index order of byKind, since the loop pairs them by number.
  const char* kinds[kShotKinds] = {"CLEARS", "DRIVES", "DROPS", "SHORT SERVES", "LONG SERVES"};
  for (int k = 0; k < kShotKinds; ++k) count(kinds[k], r.byKind[std::size_t(k)], b.byKind[std::size_t(k)]);
  count("ALL SHOTS", r.shots.shots, b.shots.shots);
  count("IN", r.shots.end(ShotEnd::In), b.shots.end(ShotEnd::In));
  count("INTO THE NET", r.shots.end(ShotEnd::Net), b.shots.end(ShotEnd::Net));
  count("OUT", r.shots.end(ShotEnd::Out), b.shots.end(ShotEnd::Out));
  count("WINNERS", r.shots.winners, b.shots.winners);
  count("ERRORS", r.errors(), b.errors());
  m.rows.push_back({"FASTEST KM/H", Decimal(r.fastestKmh), Decimal(b.fastestKmh)});
  // Only the career player (Red, against the computer) earns experience.
  if (s.experienceGained) m.rows.push_back({"XP GAINED", "+" + Amount(*s.experienceGained), "-"});
  // Net and out both become false here, which the map's caption calls a ring.
  for (const ShotLanding& l : s.landings) m.landings.push_back({l.side, l.x, l.z, l.end == ShotEnd::In});
  m.rallyLengths = s.RallyHistogram();
  for (const auto& game : s.scoreCourse)
    if (!game.empty()) m.scoreCourse.push_back(game);
  return m;
}

// Rows past the end of the model are blanked, so a shorter table leaves no text of the one before.
// The screen is activated after its contents are set, and BACK takes the selection.
void StatsView::Show(const StatsScreenModel& m) {
  if (heading) heading->text = m.heading;
  for (std::size_t i = 0; i < kRows; ++i) {
    const bool has = i < m.rows.size();
    if (captions[i]) captions[i]->text = has ? m.rows[i].caption : "";
    if (red[i]) red[i]->text = has ? m.rows[i].red : "";
    if (blue[i]) blue[i]->text = has ? m.rows[i].blue : "";
  }
  if (map) map->dots = m.landings;
  if (lengths) lengths->histogram = m.rallyLengths;
  if (course) course->games = m.scoreCourse;
  if (screen) screen->SetActive(true);
  if (EventSystem* events = EventSystem::current(); events && backButton) events->SetSelected(backButton);
}

void StatsView::Hide() {
  // The selection is not given back here; the caller moves it, as the replay's HideStats does.
  if (screen) screen->SetActive(false);
}

bool StatsView::shown() const { return screen && screen->activeSelf(); }

StatsView& BuildStatsScreen(Scene& scene, Object& parent, std::function<void()> onBack) {
  using widgets::MakeElement;
  using widgets::MakeLabel;
  Object& screen = MakeElement(parent, StatsNames::kScreen, {0.5f, 0.5f}, {0, 0}, {1280, 720});
  // The view sits beside the screen under parent, not on it, so switching the screen off does not
  // switch off the component.
  auto& view = scene.CreateObject("StatsView", "Untagged", &parent).AddComponent<StatsView>();
  view.screen = &screen;
  // Nearly opaque: over the result panel, its texts must not show through the table.
  widgets::MakePanel(screen, "StatsPanel", {0, 0}, {1250, 700}, theme::Rgb(8, 14, 28, 0.97f));
  MakeLabel(screen, "StatsTitle", "MATCH STATISTICS", {0, 318}, {900, 50}, 40.0f, TextAlignment::MiddleCenter, true);
  view.heading = &MakeLabel(screen, "StatsHeading", "", {0, 280}, {1180, 30}, 22.0f);
  view.heading->color = theme::kTextDim;
  view.heading->shrinkToFit = true;

  // The table, Red's and Blue's figures side by side.
  MakeLabel(screen, "StatsRedHeader", "RED", {kRedX, kTableTop + 10.0f}, {110, 34}, 26.0f, TextAlignment::MiddleCenter,
            true)
      .color = stats_colours::kRed;
  MakeLabel(screen, "StatsBlueHeader", "BLUE", {kBlueX, kTableTop + 10.0f}, {110, 34}, 26.0f,
            TextAlignment::MiddleCenter, true)
      .color = stats_colours::kBlue;
  for (std::size_t i = 0; i < StatsView::kRows; ++i) {
    const float y = kTableTop - 26.0f - kRowStep * float(i);
    const std::string n = std::to_string(i);
    view.captions[i] = &MakeLabel(screen, "StatsCaption " + n, "", {kCaptionX, y}, {250, 32}, kTableFont,
                                  TextAlignment::MiddleLeft);
    view.captions[i]->color = theme::kTextDim;
    view.red[i] = &MakeLabel(screen, "StatsRed " + n, "", {kRedX, y}, {110, 32}, kTableFont,
                             TextAlignment::MiddleCenter, true);
    view.blue[i] = &MakeLabel(screen, "StatsBlue " + n, "", {kBlueX, y}, {110, 32}, kTableFont,
                              TextAlignment::MiddleCenter, true);
  }

  // Where the shots came down, the net upright in the middle, Red's half on the left.
  MakeLabel(screen, "StatsMapCaption", "WHERE THE SHOTS LANDED   (RING: NET OR OUT)", {250, 240}, {680, 30}, 21.0f);
  Object& map = MakeElement(screen, "StatsMap", {0.5f, 0.5f}, {250, 95}, {660, 262});
  view.map = &map.AddComponent<CourtLandingMap>();
  MakeLabel(screen, "StatsLengthCaption", "RALLY LENGTH (SHOTS)", {80, -62}, {330, 30}, 21.0f);
  Object& lengths = MakeElement(screen, "StatsLengths", {0.5f, 0.5f}, {80, -180}, {330, 200});
  view.lengths = &lengths.AddComponent<RallyLengthChart>();
  MakeLabel(screen, "StatsCourseCaption", "SCORE, RALLY BY RALLY", {420, -62}, {330, 30}, 21.0f);
  Object& course = MakeElement(screen, "StatsCourse", {0.5f, 0.5f}, {420, -180}, {330, 200});
  view.course = &course.AddComponent<ScoreCourseChart>();

  widgets::ButtonParts back = widgets::MakeButton(screen, StatsNames::kBack, "BACK", {-330, -305}, {300, 52},
                                                  std::move(onBack), 28.0f);
  view.backButton = back.object;
  screen.AddComponent<FirstSelected>().FirstObject = back.object;
  screen.SetActive(false);
  return view;
}

}  // namespace rp
