#include "platform/store/KeyValueFile.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>
#include <toml++/toml.h>

#include "platform/core/Log.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/Utf8.h"

namespace rp {
namespace {

std::filesystem::path DamagedName(const std::filesystem::path& file) {
  std::filesystem::path aside = file;
  aside += ".damaged";
  return aside;
}

StoredValues SetAside(const std::filesystem::path& file, const std::string& reason) {
  const std::filesystem::path aside = DamagedName(file);
  std::error_code error;
  std::filesystem::rename(file, aside, error);
  if (error) {
    Log::Error("Damaged file " + file.string() + " (" + reason + ") read as empty; it cannot be moved aside: " +
               error.message());
  } else {
    Log::Error("Damaged file " + file.string() + " (" + reason + ") read as empty; kept as " + aside.string());
  }
  return {};
}

// The value as the store keeps it, or nothing when the store does not keep that type.
std::optional<StoredValue> Convert(const toml::node& node, StoredKinds kinds) {
  if (kinds == StoredKinds::BoolsAndInts) {
    if (auto b = node.value_exact<bool>()) return StoredValue(*b);
    if (auto i = node.value_exact<std::int64_t>()) return StoredValue(*i);
    return std::nullopt;
  }
  if (auto s = node.value_exact<std::string>()) return StoredValue(std::move(*s));
  return std::nullopt;
}

// A one-line TOML basic string. Multi-line and literal forms are never used: a value that
// starts with a newline would lose it when read back. The text is made valid UTF-8 first, or
// the whole file would be unreadable.
void AppendQuoted(std::string& out, std::string_view raw) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  const std::string text = SafeUtf8(raw, raw.size() * 3);
  out += '"';
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (byte < 0x20 || byte == 0x7F) {
          out += "\\u00";
          out += kHex[byte >> 4];
          out += kHex[byte & 0xF];
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

// Keys of letters, digits, '_' and '-' are written bare, as a person would write them.
void AppendKey(std::string& out, std::string_view key) {
  const bool bare = !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
  if (bare) out += key;
  else AppendQuoted(out, key);
}

const char* KindsName(StoredKinds kinds) {
  return kinds == StoredKinds::BoolsAndInts ? "a bool or an integer" : "a string";
}

}  // namespace

StoredValues LoadKeyValueFile(const std::filesystem::path& file, StoredKinds kinds) {
  std::error_code error;
  const auto status = std::filesystem::status(file, error);
  if (!std::filesystem::exists(status)) {
    Log::Debug("No file " + file.string() + " yet; using defaults");
    return {};
  }
  if (!std::filesystem::is_regular_file(status)) {
    Log::Error(file.string() + " is not a file; using defaults");
    return {};
  }
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error) {
    Log::Error("Cannot read " + file.string() + ": " + error.message() + "; using defaults");
    return {};
  }
  if (size > kMaxKeyValueFileBytes) {
    return SetAside(file, "larger than " + std::to_string(kMaxKeyValueFileBytes) + " bytes");
  }

  std::ifstream in(file, std::ios::binary);
  std::string text;
  if (in) {
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
  }
  if (!in) {
    Log::Error("Cannot read " + file.string() + "; using defaults");
    return {};
  }

  std::string why;
  std::optional<StoredValues> values = ParseKeyValueText(text, kinds, &why);
  if (!values) return SetAside(file, why);
  return std::move(*values);
}

std::optional<StoredValues> ParseKeyValueText(std::string_view text, StoredKinds kinds, std::string* whyDamaged) {
  const auto damaged = [&](std::string why) -> std::optional<StoredValues> {
    if (whyDamaged) *whyDamaged = std::move(why);
    return std::nullopt;
  };
  if (text.size() > kMaxKeyValueFileBytes) {
    return damaged("larger than " + std::to_string(kMaxKeyValueFileBytes) + " bytes");
  }
  toml::table table;
  try {
    table = toml::parse(text);
  } catch (const toml::parse_error& parseError) {
    std::ostringstream why;
    why << "bad TOML at line " << parseError.source().begin.line << ": " << parseError.description();
    return damaged(why.str());
  }

  StoredValues values;
  for (const auto& [key, node] : table) {
    std::optional<StoredValue> value = Convert(node, kinds);
    if (!value) return damaged("\"" + std::string(key.str()) + "\" is not " + KindsName(kinds));
    values.emplace(std::string(key.str()), std::move(*value));
  }
  return values;
}

std::string FormatKeyValueFile(const StoredValues& values) {
  std::string out;
  for (const auto& [key, value] : values) {
    AppendKey(out, key);
    out += " = ";
    if (const bool* b = std::get_if<bool>(&value)) {
      out += *b ? "true" : "false";
    } else if (const std::int64_t* i = std::get_if<std::int64_t>(&value)) {
      out += std::to_string(*i);
    } else {
      AppendQuoted(out, std::get<std::string>(value));
    }
    out += '\n';
  }
  return out;
}

bool SaveKeyValueFile(const std::filesystem::path& file, const StoredValues& values) {
  return WriteFileAtomically(file, FormatKeyValueFile(values));
}

}  // namespace rp
