#include "players/PlayerActions.h"

namespace rp {

PlayerActions& DefaultPlayerActions() {
  static PlayerActions actions;
  return actions;
}

}  // namespace rp
