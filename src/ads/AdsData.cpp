/*
 * Builds the banner settings by starting from the defaults and overwriting a field only when the
 * file holds a value of the right type and range. An absent key is passed over silently, while a
 * bad one is logged and leaves the default. Single values and the banner catalogue are checked
 * separately, so one bad catalogue entry costs that entry and not the rest of the file.
 */
#include "ads/AdsData.h"

#include <cmath>
#include <optional>

#include "platform/core/Log.h"
#include "platform/data/DataTree.h"

namespace rp {
namespace {

void Bad(const std::filesystem::path& file, std::string_view key, std::string_view expected,
         std::string_view consequence = "using the default") {
  Log::Error(file.string() + ": " + std::string(key) + " must be " + std::string(expected) + "; " +
             std::string(consequence));
}

// The value itself, only when it is of the type asked for.
std::optional<std::string> Exact(DataNode node, const std::string*) { return node.Text(); }
std::optional<bool> Exact(DataNode node, const bool*) { return node.Flag(); }
std::optional<std::int64_t> Exact(DataNode node, const std::int64_t*) { return node.Integer(); }

template <typename T>
void ReadValue(DataNode table, const std::filesystem::path& file, std::string_view key, T& value,
               std::string_view expected) {
  const DataNode node = table[key];
  if (!node) return;
  // The null pointer is never read: its type alone picks the Exact overload, so T must be one of
  // the types that has one. The old value stays when the node holds another type.
  if (std::optional<T> read = Exact(node, static_cast<const T*>(nullptr)))
    value = *read;
  else
    Bad(file, key, expected);
}

std::optional<glm::vec4> ReadColour(DataNode node) {
  if (!node.IsList() || node.size() != 4) return std::nullopt;
  glm::vec4 colour{0.0f};
  for (int i = 0; i < 4; ++i) {
    const std::optional<double> c = node[static_cast<std::size_t>(i)].Number();
    // NaN fails neither comparison, so the finite check is what keeps it out. One bad channel
    // refuses the whole colour.
    if (!c || !std::isfinite(*c) || *c < 0.0 || *c > 1.0) return std::nullopt;
    colour[i] = static_cast<float>(*c);
  }
  return colour;
}

void ReadCatalogue(DataNode table, const std::filesystem::path& file, std::vector<HouseBanner>& out) {
  const DataNode banners = table["house_banner"];
  if (!banners) return;
  if (!banners.IsList()) return Bad(file, "house_banner", "a list of [[house_banner]] tables");
  for (size_t i = 0; i < banners.size(); ++i) {
    const DataNode banner = banners[i];
    if (!banner.IsTable()) {
      Bad(file, "house_banner", "a table", "the entry is left out");
      continue;
    }
    const std::optional<std::string> headline = banner["headline"].Text();
    if (!headline || headline->empty()) {
      Bad(file, "house_banner.headline", "a text", "the banner is left out");
      continue;
    }
    HouseBanner house;
    house.headline = *headline;
    house.line = banner["line"].Text().value_or(std::string{});
    // An unknown condition drops the banner instead of showing it to everyone. A bad background,
    // below, costs only the colour, and the banner is still added.
    if (const DataNode when = banner["only_when"]) {
      const std::optional<std::string> condition = when.Text();
      if (!condition || *condition != kOnlyWithUnspentPoints) {
        Bad(file, "house_banner.only_when", std::string("\"") + kOnlyWithUnspentPoints + "\"", "the banner is left out");
        continue;
      }
      house.onlyWhen = *condition;
    }
    if (const DataNode colour = banner["background"]) {
      if (std::optional<glm::vec4> read = ReadColour(colour))
        house.background = *read;
      else
        Bad(file, "house_banner.background", "four numbers from 0 to 1");
    }
    out.push_back(std::move(house));
  }
}

}  // namespace

AdsData LoadAdsData(const std::filesystem::path& file) {
  AdsData data;
  std::string error;
  const DataTree tree = DataTree::ParseFile(file, &error);
  if (!error.empty()) {
    Log::Error(file.string() + ": cannot be read (" + error + "); the phone's banners will fail to load");
    return data;
  }
  const DataNode table = tree.root();
  ReadValue(table, file, "app_id", data.appId, "a text");
  ReadValue(table, file, "banner_unit_id", data.bannerUnitId, "a text");
  ReadValue(table, file, "use_test_ids", data.useTestIds, "true or false");
  // Read at 64 bits and narrowed only after the range check, so 4294967297 is refused and cannot
  // wrap round to 1. A value of the wrong type is logged by ReadValue and leaves the default here,
  // which passes the check, so it is reported once.
  std::int64_t placement = data.menuPlacement;
  ReadValue(table, file, "menu_placement", placement, "a whole number from 0 to 6");
  if (placement >= 0 && placement <= 6)
    data.menuPlacement = static_cast<int>(placement);
  else
    Bad(file, "menu_placement", "a whole number from 0 to 6");
  double delay = data.houseBanners.loadDelaySeconds;
  if (const DataNode node = table["load_delay"]) {
    const std::optional<double> read = node.Number();
    // Out of range values are refused, not clamped: 45 leaves the default delay, not 30.
    if (read && std::isfinite(*read) && *read >= 0.0 && *read <= 30.0)
      delay = *read;
    else
      Bad(file, "load_delay", "seconds from 0 to 30");
  }
  data.houseBanners.loadDelaySeconds = delay;
  ReadCatalogue(table, file, data.houseBanners.catalogue);
  return data;
}

}  // namespace rp
