/*
 * Looks for hosts on the local network while enabled and shows them in a fixed set of rows.
 * OnEnable opens the scanner and wires the buttons, OnFrame polls it and copies its hosts into
 * shown_, and a press reads shown_ to build the address given to join. Hosts beyond the number of
 * rows are not displayed.
 */
#include "online/LanHostsList.h"

#include <chrono>

#include "online/OnlineService.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace rp {

std::string LanHostsList::Caption(const net::FoundHost& host) {
  const std::string& name = host.answer.hostName.empty() ? host.address : host.answer.hostName;
  if (host.answer.version != net::kProtocolVersion)
    return "ON THIS NETWORK: " + name + " - version " + std::to_string(host.answer.version) +
           ", cannot be joined";
  return "ON THIS NETWORK: " + name + " - " + std::to_string(host.answer.rooms) +
         (host.answer.rooms == 1 ? " room" : " rooms");
}

void LanHostsList::OnEnable() {
  std::string why;
  scanner_ = net::DiscoveryScanner::Open(targets, OnlineService::discoveryPort(), &why);
  if (!scanner_) Log::Notice("join: not looking for games on this network: " + why);
  shown_.clear();
  for (Row& row : rows)
    if (row.object) row.object->SetActive(false);
  // Each row joins the host it shows at the time of the press.
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].button) {
      // OnEnable runs again at each return to the screen; without this, listeners would pile up
      // and one press would call join several times.
      rows[i].button->onClick.RemoveAllListeners();
      rows[i].button->onClick.AddListener([this, i] {
        // The row's index is fixed but shown_ changes with each poll, so the entry and its version
        // are checked at the press.
        if (i >= shown_.size() || shown_[i].answer.version != net::kProtocolVersion || !join) return;
        join(shown_[i].address + ":" + std::to_string(shown_[i].answer.port));
      });
    }
}

void LanHostsList::OnDisable() { scanner_.reset(); }

void LanHostsList::OnFrame() {
  // Without a scanner the rows stay hidden, as OnEnable left them.
  if (!scanner_) return;
  using namespace std::chrono;
  scanner_->Poll(duration<double>(steady_clock::now().time_since_epoch()).count());
  shown_ = scanner_->hosts();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const bool show = i < shown_.size();
    if (rows[i].object && rows[i].object->activeSelf() != show) rows[i].object->SetActive(show);
    if (!show) continue;
    if (rows[i].text) rows[i].text->text = Caption(shown_[i]);
    if (rows[i].button) rows[i].button->SetInteractable(shown_[i].answer.version == net::kProtocolVersion);
  }
}

}  // namespace rp
