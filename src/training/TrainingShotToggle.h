#pragma once
// The three shot toggles of the racquet drill: which shot types the coach feeds. All three
// are on when the training screen starts; each press turns one of them over.
#include "platform/core/Component.h"

namespace rp {

class TrainingShotToggle : public Component {
 public:
  void OnStart() override;
  static void ClearsToggle();
  static void SmashToggle();
  static void DropToggle();
};

}  // namespace rp
