#pragma once
// data/players.toml as it was when the game was built (cmake/EmbedText.cmake writes the
// source): the court players' built-in values, so the code holds no second copy of them.
#include <string_view>

namespace rp {

std::string_view BuiltInPlayersText();

}  // namespace rp
