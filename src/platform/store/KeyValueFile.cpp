/*
 * Turns a small TOML file into a map of values and back. Loading reads the bytes through
 * ReadSmallFile and parses them with ParseKeyValueText; a file that is too large or does not parse
 * goes through SetAside. Saving formats the whole map and hands the text to WriteFileAtomically.
 * What AppendKey and AppendQuoted write must parse again here, or the next load would treat the
 * store's own file as damaged.
 */
#include "platform/store/KeyValueFile.h"

#include <algorithm>
#include <sstream>
#include <toml++/toml.h>

#include "platform/core/Log.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/KeptCopies.h"
#include "platform/store/SmallFile.h"
#include "platform/store/Utf8.h"

namespace rp {
namespace {

// Ends the load of a damaged file. The caller gets an empty map whether or not the move worked;
// only the log line tells the two cases apart.
StoredValues SetAside(const std::filesystem::path& file, const std::string& reason) {
  std::string why;
  if (const auto copy = KeepAside(file, &why)) {
    Log::Error("Damaged file " + file.string() + " (" + reason + ") read as empty; kept as " + copy->string());
  } else {
    Log::Error("Damaged file " + file.string() + " (" + reason + ") read as empty; it cannot be moved aside: " + why);
  }
  return {};
}

// The value as the store keeps it, or nothing when the store does not keep that type.
std::optional<StoredValue> Convert(const toml::node& node, StoredKinds kinds) {
  // value_exact does no conversion: 1 is not taken as a bool, nor 3.0 as an integer, so the caller
  // drops both.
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
  // Each byte that is not valid UTF-8 becomes the three bytes of U+FFFD, so three times the input
  // length is the most the result can need and nothing is cut.
  const std::string text = SafeUtf8(raw, raw.size() * 3);
  out += '"';
  for (const char c : text) {
    // As a plain char, a byte from 0x80 up may be negative and would pass the < 0x20 test below,
    // breaking up multi-byte characters.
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
  // TOML has no bare empty key, so that one is quoted. A key with a dot must be quoted too, or it
  // would be read back as a nested table.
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
  RemoveStaleTemporaries(file);
  const SmallFileRead read = ReadSmallFile(file, kMaxKeyValueFileBytes);
  switch (read.status) {
    case SmallFileStatus::Missing:
      Log::Debug("No file " + file.string() + " yet; using defaults");
      return {};
    case SmallFileStatus::NotAFile:
      Log::Error(file.string() + " is not a file; using defaults");
      return {};
    // Nothing is known to be wrong with the contents here, so the file stays in place instead of
    // being set aside.
    case SmallFileStatus::Failed:
      Log::Error("Cannot read " + file.string() + ": " + read.why + "; using defaults");
      return {};
    case SmallFileStatus::TooLarge:
      return SetAside(file, "larger than " + std::to_string(kMaxKeyValueFileBytes) + " bytes");
    case SmallFileStatus::Read: break;
  }

  std::string why;
  std::vector<std::string> dropped;
  std::optional<StoredValues> values = ParseKeyValueText(read.bytes, kinds, &why, &dropped);
  if (!values) return SetAside(file, why);
  for (const std::string& problem : dropped)
    Log::Error("Setting " + problem + " in " + file.string() + "; using its default, the others are kept");
  return std::move(*values);
}

std::optional<StoredValues> ParseKeyValueText(std::string_view text, StoredKinds kinds, std::string* whyDamaged,
                                              std::vector<std::string>* dropped) {
  const auto damaged = [&](std::string why) -> std::optional<StoredValues> {
    if (whyDamaged) *whyDamaged = std::move(why);
    return std::nullopt;
  };
  // Checked here as well because a caller may pass text that did not come through ReadSmallFile.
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
  // Just the top level is walked: a nested table is a single node, which Convert rejects, so its
  // inner keys go with it.
  for (const auto& [key, node] : table) {
    std::optional<StoredValue> value = Convert(node, kinds);
    if (!value) {
      // One value of the wrong type costs only that value; the rest of the file is good.
      if (dropped) dropped->push_back("\"" + std::string(key.str()) + "\" is not " + KindsName(kinds));
      continue;
    }
    values.emplace(std::string(key.str()), std::move(*value));
  }
  return values;
}

std::string FormatKeyValueFile(const StoredValues& values) {
  std::string out;
  // The map iterates in key order, so equal values give the same text whatever order they were set
  // in.
  for (const auto& [key, value] : values) {
    AppendKey(out, key);
    out += " = ";
    if (const bool* b = std::get_if<bool>(&value)) {
      out += *b ? "true" : "false";
    } else if (const std::int64_t* i = std::get_if<std::int64_t>(&value)) {
      out += std::to_string(*i);
    } else {
      // String is the one alternative left; a type added to StoredValue needs its own branch
      // above, or this std::get throws.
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
