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
  std::vector<CourtPlayerCore*> players;  // every court player of the match, each a person's or not
  Object* shuttle = nullptr;              // in play from the serve on: the prompt goes with it
  Object* line = nullptr;                 // shown only with a prompt
  Text* text = nullptr;
  bool matchOver = false;                 // the match is won: nobody serves again

  // "Red serves: L for a short serve, J for a long serve"; in doubles the side and the slot,
  // "Red 3 serves: ...", since two people may share a side.
  static std::string Line(std::string_view side, std::string_view shortServe, std::string_view longServe);
  // The prompt for this frame; empty when nobody has to be told.
  std::string Current() const;

  void OnFrame() override;

 private:
  // The person who has to serve now; null when nobody has to be told.
  const CourtPlayerCore* Server() const;
  // On a phone shared by two people the line goes to the server's half, turned to face them.
  void PlaceFor(const CourtPlayerCore& server);
};

}  // namespace rp
