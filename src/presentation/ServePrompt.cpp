#include "presentation/ServePrompt.h"

#include "platform/core/Object.h"
#include "platform/input/ControlLabels.h"
#include "platform/input/sdl/DeviceInput.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "players/CourtPlayerCore.h"
#include "presentation/PhoneControls.h"
#include "setup/MatchConfig.h"
#include "setup/Register.h"

namespace rp {

std::string ServePrompt::Line(std::string_view side, std::string_view shortServe, std::string_view longServe) {
  std::string line(side);
  line.append(" serves: ").append(shortServe).append(" for a short serve, ");
  line.append(longServe).append(" for a long serve");
  return line;
}

const CourtPlayerCore* ServePrompt::Server() const {
  if (matchOver || PointsStatics::gameStart || (shuttle && shuttle->activeSelf())) return nullptr;
  for (const CourtPlayerCore* p : players) {
    if (!p || !p->isActiveAndEnabled() || p->ComputerPlays()) continue;
    if (p->profile().servesWhen == PointsStatics::server) return p;
  }
  return nullptr;
}

std::string ServePrompt::Current() const {
  if (const CourtPlayerCore* p = Server()) {
    // The serve buttons of the court players: "Drop" serves short, "Clear" long. On a phone
    // they are the on-screen buttons, whatever keys may also be bound.
    std::string side = p->profile().mirror > 0.0f ? "Red" : "Blue";
    if (CurrentMatchConfig().doubles) side += " " + std::to_string(p->profile().slot);
    if (SinglePlayerCameraStatics::isMobile) return Line(side, PhoneButtonLabel("Drop"), PhoneButtonLabel("Clear"));
    const bool onPad = PlaysOnPad(p->player);
    return Line(side, ShownLabel(ButtonLabel(p->player, "Drop"), onPad), ShownLabel(ButtonLabel(p->player, "Clear"), onPad));
  }
  return {};
}

void ServePrompt::PlaceFor(const CourtPlayerCore& server) {
  auto* rect = line ? line->GetComponent<RectTransform>() : nullptr;
  if (!rect) return;
  // The first input player holds the left edge (facing +x), the second the right edge. Each
  // line runs along the middle of that half's outer part, clear of the scores, the bars and
  // the message line in the middle of the screen. Reference units from the screen's centre.
  constexpr float kOffCentre = 215.0f;
  constexpr glm::vec2 kSize{600.0f, 38.0f};
  const bool left = server.player == 0;
  rect->SetAnchor({0.5f, 0.5f});
  rect->pivot = {0.5f, 0.5f};
  rect->anchoredPosition = {left ? -kOffCentre : kOffCentre, 0.0f};
  rect->sizeDelta = kSize;
  rect->SetRotation(left ? -90.0f : 90.0f);
}

void ServePrompt::OnFrame() {
  const CourtPlayerCore* server = Server();
  const std::string prompt = Current();
  if (text) text->text = prompt;
  if (server && SinglePlayerCameraStatics::isMobile && CurrentMatchConfig().splitScreen) PlaceFor(*server);
  if (line && line->activeSelf() == prompt.empty()) line->SetActive(!prompt.empty());
}

}  // namespace rp
