#pragma once
// The online match's link to the game's one connection to the rooms service
// (OnlineService): its messages go out on that client, its inbox is the shared match inbox,
// and it connects again to the server the match was found on.
#include "onlinematch/MatchLink.h"

namespace rp {

online::MatchLink& ServiceMatchLink();

}  // namespace rp
