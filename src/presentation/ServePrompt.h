#pragma once
// The line under the message line that tells a person it is their serve and which controls
// make a short and a long serve, read from the bindings in use (pad buttons for a person on a
// pad, the on-screen buttons on a phone). It shows while a rally is not live and the server is played by a person, and is gone
// the moment the serve is struck.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

namespace rp {

class CourtPlayerCore;
class Object;
class Text;

class ServePrompt : public Component {
 public:
  std::vector<CourtPlayerCore*> players;  // every court player of the match
  Object* shuttle = nullptr;              // in play from the serve on: the prompt goes with it
  Object* line = nullptr;                 // shown only with a prompt
  Text* text = nullptr;

  // "Red serves: L for a short serve, J for a long serve".
  static std::string Line(std::string_view side, std::string_view shortServe, std::string_view longServe);
  // The prompt for this frame; empty when nobody has to be told.
  std::string Current() const;

  void OnFrame() override;
};

}  // namespace rp
