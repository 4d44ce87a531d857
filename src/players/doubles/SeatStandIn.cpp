#include "players/doubles/SeatStandIn.h"

#include "players/HumanController.h"
#include "players/doubles/DoublesComputerController.h"
#include "players/doubles/DoublesPlayerCore.h"
#include "setup/Register.h"

namespace rp {

SeatController::SeatController(std::unique_ptr<CourtPlayerController> person,
                               std::unique_ptr<CourtPlayerController> computer)
    : person_(std::move(person)), computer_(std::move(computer)) {}

void SeatController::Start(CourtPlayerCore& player) {
  person_->Start(player);
  computer_->Start(player);
}

void SeatController::SetStandingIn(CourtPlayerCore& player, bool computer) {
  if (computer == standingIn_) return;
  standingIn_ = computer;
  // The one taking over starts clean: no shot pressed before, no serve wait half run.
  Active().Start(player);
}

SeatStandIns::Seat SeatStandIns::Take(DoublesPlayerCore& player) {
  auto controller = std::make_unique<SeatController>(std::make_unique<HumanController>(),
                                                     std::make_unique<DoublesComputerController>(player));
  Seat seat{&player, controller.get()};
  player.SetController(std::move(controller));
  return seat;
}

std::string SeatStandIns::Line() const {
  std::string line;
  for (const Seat& s : seats) {
    if (!s.controller || !s.controller->standingIn()) continue;
    const bool red = s.player->profile().mirror > 0.0f;
    if (!line.empty()) line += "   ";
    line += std::string(red ? "RED " : "BLUE ") + std::to_string(s.player->profile().slot) +
            ": COMPUTER UNTIL PAD " + std::to_string(s.player->player + 1) + " CONNECTS";
  }
  return line;
}

void SeatStandIns::OnStart() { Update(true); }

void SeatStandIns::OnFrame() { Update(!PointsStatics::gameStart); }

void SeatStandIns::Update(bool betweenRallies) {
  for (Seat& s : seats) {
    if (!s.player || !s.controller) continue;
    const bool device = hasDevice && hasDevice(s.player->player);
    // The computer steps in at once when the device goes; the person takes over only between
    // rallies, never in the middle of a stroke the computer is playing.
    if (!device) s.controller->SetStandingIn(*s.player, true);
    else if (betweenRallies) s.controller->SetStandingIn(*s.player, false);
  }
  const std::string line = Line();
  if (line != shown_ && show) show(line);
  shown_ = line;
}

}  // namespace rp
