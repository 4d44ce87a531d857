#include "ads/AdsData.h"

#include <cmath>
#include <optional>

#include <toml++/toml.h>

#include "platform/core/Log.h"

namespace rp {
namespace {

void Bad(const std::filesystem::path& file, std::string_view key, std::string_view expected,
         std::string_view consequence = "using the default") {
  Log::Error(file.string() + ": " + std::string(key) + " must be " + std::string(expected) + "; " +
             std::string(consequence));
}

template <typename T>
void ReadValue(const toml::table& table, const std::filesystem::path& file, std::string_view key, T& value,
               std::string_view expected) {
  const toml::node* node = table.get(key);
  if (!node) return;
  if (std::optional<T> read = node->value_exact<T>())
    value = *read;
  else
    Bad(file, key, expected);
}

std::optional<glm::vec4> ReadColour(const toml::node* node) {
  const toml::array* array = node ? node->as_array() : nullptr;
  if (!array || array->size() != 4) return std::nullopt;
  glm::vec4 colour{0.0f};
  for (int i = 0; i < 4; ++i) {
    const std::optional<double> c = (*array)[static_cast<std::size_t>(i)].value<double>();
    if (!c || !std::isfinite(*c) || *c < 0.0 || *c > 1.0) return std::nullopt;
    colour[i] = static_cast<float>(*c);
  }
  return colour;
}

void ReadCatalogue(const toml::table& table, const std::filesystem::path& file, std::vector<HouseBanner>& out) {
  const toml::node* node = table.get("house_banner");
  if (!node) return;
  const toml::array* banners = node->as_array();
  if (!banners) return Bad(file, "house_banner", "a list of [[house_banner]] tables");
  for (const toml::node& entry : *banners) {
    const toml::table* banner = entry.as_table();
    if (!banner) {
      Bad(file, "house_banner", "a table", "the entry is left out");
      continue;
    }
    const std::optional<std::string> headline = (*banner)["headline"].value_exact<std::string>();
    if (!headline || headline->empty()) {
      Bad(file, "house_banner.headline", "a text", "the banner is left out");
      continue;
    }
    HouseBanner house;
    house.headline = *headline;
    house.line = (*banner)["line"].value_or(std::string{});
    if (const toml::node* when = banner->get("only_when")) {
      const std::optional<std::string> condition = when->value_exact<std::string>();
      if (!condition || *condition != kOnlyWithUnspentPoints) {
        Bad(file, "house_banner.only_when", std::string("\"") + kOnlyWithUnspentPoints + "\"", "the banner is left out");
        continue;
      }
      house.onlyWhen = *condition;
    }
    if (const toml::node* colour = banner->get("background")) {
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
  toml::table table;
  try {
    table = toml::parse_file(file.string());
  } catch (const toml::parse_error& error) {
    Log::Error(file.string() + ": cannot be read (" + std::string(error.description()) +
               "); the phone's banners will fail to load");
    return data;
  }
  ReadValue(table, file, "app_id", data.appId, "a text");
  ReadValue(table, file, "banner_unit_id", data.bannerUnitId, "a text");
  ReadValue(table, file, "use_test_ids", data.useTestIds, "true or false");
  std::int64_t placement = data.menuPlacement;
  ReadValue(table, file, "menu_placement", placement, "a whole number from 0 to 6");
  if (placement >= 0 && placement <= 6)
    data.menuPlacement = static_cast<int>(placement);
  else
    Bad(file, "menu_placement", "a whole number from 0 to 6");
  double delay = data.houseBanners.loadDelaySeconds;
  if (const toml::node* node = table.get("load_delay")) {
    const std::optional<double> read = node->value<double>();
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
