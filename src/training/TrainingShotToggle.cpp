/*
 * Flips the coach's shot flags, which are static fields of CoachStatics: the toggles need no
 * instance, and nothing here stops all three from being off together.
 */
#include "training/TrainingShotToggle.h"

#include "setup/Register.h"

namespace rp {

void TrainingShotToggle::OnStart() {
  CoachStatics::enabledClears = true;
  CoachStatics::enabledSmashes = true;
  CoachStatics::enabledDrops = true;
}

void TrainingShotToggle::ClearsToggle() { CoachStatics::enabledClears = !CoachStatics::enabledClears; }
void TrainingShotToggle::SmashToggle() { CoachStatics::enabledSmashes = !CoachStatics::enabledSmashes; }
void TrainingShotToggle::DropToggle() { CoachStatics::enabledDrops = !CoachStatics::enabledDrops; }

}  // namespace rp
