#include "scenes/OnlineMatchScene.h"

#include <string>

#include "menus/MainMenu.h"
#include "online/NetworkController.h"
#include "online/OnlineService.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTheme.h"
#include "scenes/MenuWidgets.h"

namespace rp {
namespace {

// Keeps the line of players current while people come and go.
class OnlinePlayersLine : public Component {
 public:
  Text* line = nullptr;
  void OnFrame() override {
    const net::NetClient& client = OnlineService::Client();
    std::string text;
    for (const net::RoomPlayer& p : client.PlayerList()) text += (text.empty() ? "" : "  VS  ") + p.name;
    line->text = client.InRoom() ? text : "NOT IN A ROOM";
  }
};

}  // namespace

void BuildOnlineMatchScene(Scene& scene) {
  NetworkController::networkMode = true;
  Object& canvas = widgets::MakeCanvas(scene, "OnlineMatchCanvas");
  widgets::MakePanel(canvas, "OnlineMatchPanel", {0, 0}, {760, 360}, theme::Rgb(8, 14, 28, 0.84f));
  widgets::MakeLabel(canvas, "OnlineMatchTitle", "ONLINE MATCH", {0, 120}, {700, 60}, theme::kTitleFontSize,
                     TextAlignment::MiddleCenter, true);
  Text& players = widgets::MakeLabel(canvas, OnlineMatchNames::kPlayers, "", {0, 40}, {700, 50}, 30.0f);
  canvas.AddComponent<OnlinePlayersLine>().line = &players;
  widgets::MakeButton(canvas, OnlineMatchNames::kLeave, "LEAVE", {0, -100}, {300, 56}, [] {
    OnlineService::Client().LeaveRoom();
    NetworkController::networkMode = false;
    SceneManager::LoadScene(MainMenu::kMenuScene);
  });
}

}  // namespace rp
