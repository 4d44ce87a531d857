#pragma once
// The lines a headless online match prints, the same whether it is played or played again
// from its replay: one per judged rally in the referee's numbering (a device let back after a
// drop is sent the calls it missed, a restarted one all of them, and prints each once), then
// the result, and the disagreements with the referee if there were any.
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

namespace rp {

class Points;
namespace online {
class OnlineMatch;
}

class OnlineMatchLines {
 public:
  // Prints the rally lines as the match judges or hears them, until destroyed.
  OnlineMatchLines(online::OnlineMatch& match, const Points& points, std::ostream& out);
  ~OnlineMatchLines();
  OnlineMatchLines(const OnlineMatchLines&) = delete;
  OnlineMatchLines& operator=(const OnlineMatchLines&) = delete;

  // Stops printing rally lines (before the match may go with its scene); the destructor does
  // it too.
  void Detach();
  // The result line of a won match (and the disagreements).
  void PrintResult();
  int rallies() const { return rallies_; }
  // "Red wins 1-0 (21-15)", as the kept replays list it.
  std::string ResultText() const;

 private:
  std::vector<std::pair<int, int>> Games() const;

  online::OnlineMatch& match_;
  const Points& points_;
  std::ostream& out_;
  int rallies_ = 0;
  std::size_t gamesSeen_ = 0;
  bool attached_ = true;
};

}  // namespace rp
