/*
 * Works out afresh every frame whether a person is due to serve and, if so, words the hint for
 * that person's controls. Current returns an empty string for every case without a hint, and
 * OnFrame uses that emptiness alone to decide whether the line shows.
 */
#include "presentation/ServePrompt.h"

#include "platform/core/Object.h"
#include "platform/input/ControlLabels.h"
#include "platform/input/sdl/DeviceInput.h"
#include "platform/ui/Text.h"
#include "players/CourtPlayerCore.h"
#include "presentation/PhoneControls.h"
#include "setup/Register.h"

namespace rp {

std::string ServePrompt::Line(std::string_view side, std::string_view shortServe, std::string_view longServe) {
  std::string line(side);
  line.append(" serves: ").append(shortServe).append(" for a short serve, ");
  line.append(longServe).append(" for a long serve");
  return line;
}

std::string ServePrompt::Current() const {
  if (PointsStatics::gameStart || (shuttle && shuttle->activeSelf())) return {};
  for (const CourtPlayerCore* p : players) {
    if (!p || !p->isActiveAndEnabled() || p->ComputerPlays()) continue;
    // The first enabled, person-played entry whose servesWhen matches the current server supplies
    // the prompt; when the computer serves, no entry qualifies and the result stays empty.
    if (p->profile().servesWhen != PointsStatics::server) continue;
    // The serve buttons of the court players: "Drop" serves short, "Clear" long. On a phone
    // they are the on-screen buttons, whatever keys may also be bound.
    const std::string_view side = p->profile().mirror > 0.0f ? "Red" : "Blue";
    if (SinglePlayerCameraStatics::isMobile) return Line(side, PhoneButtonLabel("Drop"), PhoneButtonLabel("Clear"));
    const bool onPad = PlaysOnPad(p->player);
    return Line(side, ShownLabel(ButtonLabel(p->player, "Drop"), onPad), ShownLabel(ButtonLabel(p->player, "Clear"), onPad));
  }
  return {};
}

void ServePrompt::OnFrame() {
  const std::string prompt = Current();
  if (text) text->text = prompt;
  // Equal values here mean a mismatch, a visible line without a prompt or a hidden line with one,
  // so SetActive runs only on a change.
  if (line && line->activeSelf() == prompt.empty()) line->SetActive(!prompt.empty());
}

}  // namespace rp
