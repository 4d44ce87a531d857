#pragma once
// The main menu's "LEVEL n" under the title, kept in step with the career: the saved level is
// read when the menu starts, after the scene was built, so the line follows the value rather
// than keeping the one it was built with.
#include "platform/core/Component.h"

namespace rp {

class Text;

class LevelLine : public Component {
 public:
  Text* text = nullptr;
  // Under it: what went wrong with the saved career, if anything (SaveSystem::CareerNotice).
  Text* notice = nullptr;
  void OnFrame() override;
};

}  // namespace rp
