/*
 * Queues the match's messages in order of arrival until the match takes them, and ignores message
 * types outside the match's own range.
 */
#include "onlinematch/MatchInbox.h"

#include "onlinematch/OnlineMessages.h"

namespace rp::online {

void MatchInbox::OnRoomMessage(const net::RoomMessage& message) {
  if (message.type < static_cast<std::uint8_t>(MatchMessageType::Instantiate) ||
      message.type > static_cast<std::uint8_t>(MatchMessageType::Resume))
    return;  // not the match's
  // With 4096 held, the oldest goes before the new one is added, so the size never passes the
  // limit.
  if (held_.size() >= kMaxHeld) {
    held_.pop_front();
    ++dropped_;
  }
  held_.push_back(message);
}

std::deque<net::RoomMessage> MatchInbox::Take() {
  std::deque<net::RoomMessage> out;
  out.swap(held_);
  return out;
}

MatchInbox& SharedMatchInbox() {
  static MatchInbox inbox;
  return inbox;
}

}  // namespace rp::online
