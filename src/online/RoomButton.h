#pragma once
// One entry of the lobby's room list; pressing it joins that room.
#include <cstdint>
#include <string>

#include "platform/core/Component.h"

namespace rp {

class Text;

class RoomButton : public Component {
 public:
  Text* nameText = nullptr;
  Text* sizeText = nullptr;
  std::string roomName;
  std::int32_t roomSize = 0;
  std::int32_t playerCount = 0;

  void SetRoom(const std::string& name, std::int32_t size, std::int32_t count);
  void JoinRoomOnClick();
};

}  // namespace rp
