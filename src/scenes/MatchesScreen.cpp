/*
 * Lists the kept replays as rows of buttons and starts the one that is pressed. Refresh reads the
 * store into kept_, words each replay through MakeMatchesLine and builds its row; the row's
 * buttons come back to Open with an index into kept_. The rows and kept_ are therefore replaced
 * together. Focus is left to a later frame, once the rows are really on screen.
 */
#include "scenes/MatchesScreen.h"

#include <cctype>
#include <ctime>

#include "launch/HeadlessReplay.h"
#include "online/ListEntries.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ScrollingStack.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTheme.h"
#include "scenes/MenuScreens.h"
#include "scenes/MenuWidgets.h"
#include "scenes/ReplayScene.h"

namespace rp {
namespace {

std::string Upper(std::string s) {
  // toupper is undefined for negative values, which a plain char above 127 can be, hence the cast.
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string LocalWhen(std::int64_t utcSeconds) {
  const std::time_t t = std::time_t(utcSeconds);
  std::tm tm{};
  if (!localtime_r(&t, &tm)) return "?";
  char text[32];
  std::strftime(text, sizeof text, "%d %b %H:%M", &tm);
  return Upper(text);
}

}  // namespace

MatchesLine MakeMatchesLine(const Replay& r) {
  MatchesLine line;
  line.when = LocalWhen(r.recordedAt);
  line.mode = Upper(ReplayKindName(r.kind));
  line.players = r.players;
  line.result = r.result;
  line.hasStats = r.kind == ReplayKind::Singles || r.kind == ReplayKind::Doubles;
  // This comes after the kind has set hasStats, so an unplayable singles match loses its STATS
  // button too.
  if (const auto why = ReplayUnwatchable(r)) {
    line.playable = false;
    line.hasStats = false;
    line.players = "cannot be played: " + *why;
    line.result.clear();
  }
  return line;
}

void MatchesScreen::OnEnable() { Refresh(); }

void OpenMatchesOnLoad::OnStart() {
  if (MatchesScreen::openOnLoad && screens) {
    // Cleared before showing, so one request opens the list once and the next load of the menu
    // starts normally.
    MatchesScreen::openOnLoad = false;
    screens->Show(MatchesScreen::kScreen);
  }
}

void MatchesScreen::Refresh() {
  if (!container) return;
  for (Object* line : lines_) RemoveEntry(object().scene(), *line);
  lines_.clear();
  kept_ = ListKeptReplays();
  if (caption) caption->text = kept_.empty() ? "NO MATCHES KEPT YET - PLAY ONE" : "PRESS A MATCH TO WATCH IT";
  if (status) status->text.clear();
  for (std::size_t i = 0; i < kept_.size(); ++i) {
    const MatchesLine m = MakeMatchesLine(kept_[i].replay);
    MatchesScreen* self = this;
    // The press captures the index, not the replay, because kept_ is refilled on each Refresh.
    widgets::ButtonParts row = widgets::MakeButton(*container, "MatchEntry " + std::to_string(i), "", {0, 0},
                                                   {1000, 48}, [self, i] { self->Open(i, false); });
    Object& o = *row.object;
    widgets::MakeLabel(o, "MatchWhen", m.when, {-395, 0}, {190, 44}, 22.0f, TextAlignment::MiddleLeft);
    widgets::MakeLabel(o, "MatchMode", m.mode, {-235, 0}, {130, 44}, 22.0f, TextAlignment::MiddleLeft, true)
        .shrinkToFit = true;
    // A playable row's names span x -160 to 170, short of the result at 190. An unplayable row has
    // no result or STATS, so its reason may run on to 350.
    Text& players = widgets::MakeLabel(o, "MatchPlayers", m.players, {m.playable ? 5.0f : 95.0f, 0},
                                       {m.playable ? 330.0f : 510.0f, 44}, 22.0f, TextAlignment::MiddleLeft);
    players.shrinkToFit = true;
    if (!m.playable) players.color = theme::Rgb(255, 140, 120);
    Text& result = widgets::MakeLabel(o, "MatchResult", m.result, {285, 0}, {190, 44}, 22.0f, TextAlignment::MiddleLeft);
    result.shrinkToFit = true;
    if (m.hasStats)
      widgets::MakeButton(o, "MatchStats", "STATS", {440, 0}, {100, 40}, [self, i] { self->Open(i, true); }, 20.0f);
    lines_.push_back(&o);
  }
  focusFirst_ = !lines_.empty();
}

void MatchesScreen::OnFrame() {
  // The request stays pending while the screen is hidden, since Refresh may run before the rows
  // are active.
  if (!focusFirst_ || lines_.empty() || !lines_.front()->activeInHierarchy()) return;
  focusFirst_ = false;
  // Keys and pads move a focus; fingers need none (a phone shows none until a key is used).
  if (EventSystem* events = EventSystem::current(); events && events->selected()) events->SetSelected(lines_.front());
}

void MatchesScreen::Open(std::size_t index, bool stats) {
  if (index >= kept_.size()) return;
  const KeptReplay& k = kept_[index];
  // Unplayable rows are still buttons, so the check is repeated here and the full reason goes to
  // the status line.
  if (const auto why = ReplayUnwatchable(k.replay)) {
    if (status) status->text = "This replay cannot be played: " + *why;
    return;
  }
  // The replay is handed over before the load, for the replay scene to find.
  BeginWatching(k.replay, k.path.string(), true, stats);
  SceneManager::LoadScene(kReplayScene);
}

}  // namespace rp
