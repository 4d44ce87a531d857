#pragma once
// The game's one connection to the rooms service, kept across scenes, and the server this
// computer hosts when the player chooses HOST ON THIS COMPUTER. OnlinePump services the
// connection at the start of every frame and carries out the room master's scene loads.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Subsystem.h"
#include "platform/net/NetAddress.h"
#include "platform/net/NetClient.h"

namespace rp {

class OnlineService {
 public:
  static net::NetClient& Client();

  // Where NetworkController connects: the hosted server, a typed address or --server.
  static const std::optional<net::ServerAddress>& target();
  static void SetTarget(std::optional<net::ServerAddress> address);

  // The server of --server, offered by JOIN in place of the remembered address.
  static const std::optional<net::ServerAddress>& commandLineServer();
  static void SetCommandLineServer(std::optional<net::ServerAddress> address);

  // Starts the server inside the game on every interface at the host port; false with the
  // reason.
  static bool StartHosting(std::string* error);
  // kDefaultPort unless changed (tests take any free port with 0).
  static void SetHostPort(std::uint16_t port);
  static void StopHosting();
  static bool hosting();
  static std::uint16_t hostedPort();

  // The UDP port hosting answers LAN discovery on, and JOIN asks on (tests: any free one).
  static void SetDiscoveryPort(std::uint16_t port);
  static std::uint16_t discoveryPort();
  // The port this computer's hosting answers discovery on (0 when it does not).
  static std::uint16_t answeringDiscoveryOn();

  // The address a friend types to join this computer (its first LAN address), if any.
  static std::string LanAddress();

  // Preference key of the last typed server address.
  static constexpr const char* kServerAddressKey = "ServerAddress";

  // Set when an online match is left for the lobby: the next main menu opens on the lobby.
  static void SetOpenLobbyOnMenu(bool open);
  // The flag, cleared by reading it.
  static bool TakeOpenLobbyOnMenu();

  // Hangs up, stops hosting, forgets the target (tests; and the end of the application).
  static void Reset();
};

class OnlinePump : public Subsystem {
 public:
  OnlinePump();
  ~OnlinePump() override;
  void PollEvents() override;
};

}  // namespace rp
