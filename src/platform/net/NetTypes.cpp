/*
 * Turns a disconnect reason into one sentence for the player, giving None and any unknown value
 * the same general text.
 */
#include "platform/net/NetTypes.h"

namespace rp::net {

std::string DescribeDisconnect(DisconnectReason reason) {
  switch (reason) {
    case DisconnectReason::None: return "The connection to the server was lost.";
    case DisconnectReason::VersionMismatch: return "The server runs another version of the game. Update both to play.";
    case DisconnectReason::ServerFull: return "The server is full. Try again later.";
    case DisconnectReason::Flooding: return "The server dropped us for sending too much.";
    case DisconnectReason::Garbage: return "The server dropped us for a message it could not read.";
    case DisconnectReason::ShuttingDown: return "The server was shut down.";
    case DisconnectReason::HandshakeTimeout: return "The server did not hear from us in time.";
    case DisconnectReason::InvalidName: return "The server refused our online name.";
    case DisconnectReason::Idle: return "The server let us go after a long time without a word from us.";
  }
  // Reached when the number matches no enumerator, which can happen because reasons travel as
  // plain data. The switch has no default, so a compiler that checks enum switches can point out a
  // missing case.
  return "The connection to the server was lost.";
}

}  // namespace rp::net
