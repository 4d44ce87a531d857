#pragma once
// A person's seat that may have no device yet: in the four-player game slots 3 and 4 play on
// pads 3 and 4 only. While such a seat's input player has no device the computer plays it, so
// every serve is struck and a match always starts; the moment a device arrives (between
// rallies) the person takes over, and the computer comes back if the pad goes away.
//
// SeatController holds both ways of playing the seat for the whole match and hands each call
// to the one in charge, so neither is destroyed while one of its timed routines waits.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "players/CourtPlayerController.h"

namespace rp {

class DoublesPlayerCore;

class SeatController : public CourtPlayerController {
 public:
  SeatController(std::unique_ptr<CourtPlayerController> person, std::unique_ptr<CourtPlayerController> computer);

  bool standingIn() const { return standingIn_; }
  void SetStandingIn(CourtPlayerCore& player, bool computer);

  void Start(CourtPlayerCore& player) override;
  FrameIntent Frame(CourtPlayerCore& player) override { return Active().Frame(player); }
  StrokeIntent ServeStep(CourtPlayerCore& player) override { return Active().ServeStep(player); }
  StrokeIntent SwingStep(CourtPlayerCore& player) override { return Active().SwingStep(player); }
  int ChooseTarget(CourtPlayerCore& player, ShotKind shot) override { return Active().ChooseTarget(player, shot); }
  void AfterOwnHit(CourtPlayerCore& player) override { Active().AfterOwnHit(player); }
  bool IsComputer() const override { return standingIn_; }

 private:
  CourtPlayerController& Active() { return standingIn_ ? *computer_ : *person_; }
  std::unique_ptr<CourtPlayerController> person_;
  std::unique_ptr<CourtPlayerController> computer_;
  bool standingIn_ = false;
};

// Watches the seats each frame. `hasDevice` says whether an input player has a device now
// (a pad playing as it, or keys bound on a keyboard); `show` gets the line that tells the
// people which seats the computer plays ("" when none).
class SeatStandIns : public Component {
 public:
  struct Seat {
    DoublesPlayerCore* player = nullptr;
    SeatController* controller = nullptr;
  };
  std::vector<Seat> seats;
  std::function<bool(int inputPlayer)> hasDevice;
  std::function<void(const std::string&)> show;

  // Puts a SeatController on the player (before it starts). Returns the seat.
  static Seat Take(DoublesPlayerCore& player);
  // "RED 3 is played by the computer until pad 3 connects" for the seats stood in for.
  std::string Line() const;

  void OnStart() override;
  void OnFrame() override;

 private:
  void Update(bool betweenRallies);
  std::string shown_ = "-";  // never a real line: the first update always shows
};

}  // namespace rp
