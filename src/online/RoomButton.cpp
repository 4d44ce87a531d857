/*
 * Fills one room entry, showing its occupancy as count over size, such as "1/2", and joins by the
 * stored name when pressed.
 */
#include "online/RoomButton.h"

#include "online/OnlineService.h"
#include "platform/ui/Text.h"

namespace rp {

void RoomButton::SetRoom(const std::string& name, std::int32_t size, std::int32_t count) {
  roomName = name;
  roomSize = size;
  playerCount = count;
  if (nameText) nameText->text = name;
  if (sizeText) sizeText->text = std::to_string(count) + "/" + std::to_string(size);
}

void RoomButton::JoinRoomOnClick() { OnlineService::Client().JoinRoom(roomName); }

}  // namespace rp
