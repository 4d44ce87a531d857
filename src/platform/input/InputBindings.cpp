/*
 * Builds the table of keys and controller inputs per player and action in layers: the built-in
 * bindings, the defaults file, then the user's file. Each file's text is parsed as TOML, and a
 * Reader writes its fields into a copy of the layer below, counting problems as it goes. The copy
 * is handed back only when that count is zero, so the caller keeps its earlier bindings whenever a
 * document has a mistake.
 */
#include "platform/input/InputBindings.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include <toml++/toml.h>

#include "platform/core/Log.h"
#include "platform/input/DeviceCodes.h"

namespace rp {
namespace {

// Bounds on outside data: a bindings file is a few kilobytes; nobody binds 9 keys to one action.
constexpr std::uintmax_t kMaxFileBytes = 256 * 1024;
// A list of exactly 8 entries passes; a ninth rejects the list and with it the document.
constexpr std::size_t kMaxInputsPerList = 8;

// Indexed by player number. Raising kInputPlayers without adding names here would leave empty
// strings at the end.
constexpr std::string_view kPlayerTables[kInputPlayers] = {"player0", "player1", "player2", "player3"};

ActionBinding Button(std::vector<KeyCode> keys, std::vector<PadButton> pad) {
  ActionBinding b;
  b.keys = std::move(keys);
  b.padButtons = std::move(pad);
  return b;
}

ActionBinding Axis(std::vector<KeyCode> negative, std::vector<KeyCode> positive,
                   PadButton padNegative, PadButton padPositive, PadAxisCode axis, bool invert) {
  ActionBinding b;
  b.keysNegative = std::move(negative);
  b.keysPositive = std::move(positive);
  b.padNegative = {padNegative};
  b.padPositive = {padPositive};
  b.padAxis = axis;
  b.invert = invert;
  return b;
}

// `false` says that the code is a real button and not a trigger axis.
PadButton Pad(int button) { return PadButton{false, button}; }

// Collects every problem of one document so the log shows them all at once.
class Reader {
 public:
  // Only a view is kept, so the text behind `origin` must outlive the reader.
  explicit Reader(std::string_view origin) : origin_(origin) {}

  bool ok() const { return problems_ == 0; }

  // Counting is what makes ok() false and so rejects the document; the log message alone would
  // not. The line number is added only if `at` is given and has a source position, as in "input
  // bindings data/input.toml:12: ...". The parse error path passes null and puts the line into
  // `what` itself.
  void Problem(const toml::node* at, const std::string& what) {
    ++problems_;
    // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) about
    // `":" + std::to_string(...)` here.
    std::string message = "input bindings ";
    message.append(origin_);
    if (at && at->source().begin.line > 0) {
      message.push_back(':');
      message.append(std::to_string(at->source().begin.line));
    }
    message.append(": ").append(what);
    Log::Error(message);
  }

  // Carries on after a bad entry so that later ones are checked as well. `out` may be partly
  // changed by then, so the caller must drop it unless ok() holds.
  void ReadRoot(const toml::table& root, InputBindings& out) {
    for (auto&& [key, node] : root) {
      const std::string_view name = key.str();
      if (name == "dead_zone") {
        ReadDeadZone(node, out.deadZone);
        continue;
      }
      int player = -1;
      for (int p = 0; p < kInputPlayers; ++p)
        if (name == kPlayerTables[p]) player = p;
      if (player < 0) {
        Problem(&node, "unknown entry \"" + std::string(name) + "\" (expected dead_zone or player0..player3)");
        continue;
      }
      const toml::table* table = node.as_table();
      if (!table) {
        Problem(&node, std::string(name) + " must be a table");
        continue;
      }
      ReadPlayer(*table, std::string(name), player, out);
    }
  }

 private:
  void ReadDeadZone(const toml::node& node, float& out) {
    const std::optional<double> value = node.is_number() ? node.value<double>() : std::nullopt;
    // TOML allows nan and inf as numbers. A nan would slip through both range comparisons, since
    // each is false for it, so the finite test has to stay.
    if (!value || !std::isfinite(*value) || *value < 0.0 || *value >= 1.0) {
      Problem(&node, "dead_zone must be a number from 0 up to (not including) 1");
      return;
    }
    out = static_cast<float>(*value);
  }

  void ReadPlayer(const toml::table& table, const std::string& playerName, int player, InputBindings& out) {
    for (auto&& [key, node] : table) {
      const std::string path = playerName + "." + std::string(key.str());
      // Action names must match exactly, while key and controller names in the lists ignore case:
      // "drop" is refused as an action, but "space" is accepted as a key.
      const std::optional<Action> action = ActionFromName(key.str());
      if (!action) {
        Problem(&node, "unknown action \"" + std::string(key.str()) + "\"");
        continue;
      }
      const toml::table* fields = node.as_table();
      if (!fields) {
        Problem(&node, path + " must be a table");
        continue;
      }
      ReadAction(*fields, path, *action, out.of(player, *action));
    }
  }

  // The kind of action decides which fields are legal: `keys` under "Move Horizontal" is a
  // problem, and so is `invert` under "Jump". `out` already holds the base's binding and only the
  // named fields are written, which is how the others keep their values.
  void ReadAction(const toml::table& fields, const std::string& path, Action action, ActionBinding& out) {
    for (auto&& [key, node] : fields) {
      const std::string_view field = key.str();
      const std::string where = path + "." + std::string(field);
      if (IsAxis(action)) {
        if (field == "keys_negative") ReadKeys(node, where, out.keysNegative);
        else if (field == "keys_positive") ReadKeys(node, where, out.keysPositive);
        else if (field == "buttons_negative") ReadPadButtons(node, where, out.padNegative);
        else if (field == "buttons_positive") ReadPadButtons(node, where, out.padPositive);
        else if (field == "axis") ReadPadAxis(node, where, out.padAxis);
        else if (field == "invert") ReadBool(node, where, out.invert);
        else
          Problem(&node, "unknown field " + where +
                             " (an axis takes keys_negative, keys_positive, buttons_negative, "
                             "buttons_positive, axis, invert)");
      } else {
        if (field == "keys") ReadKeys(node, where, out.keys);
        else if (field == "buttons") ReadPadButtons(node, where, out.padButtons);
        else Problem(&node, "unknown field " + where + " (a button takes keys, buttons)");
      }
    }
  }

  // A list of names, each turned into a code by `lookup`; the old list is replaced only
  // when every name is known.
  template <class Code, class Lookup>
  void ReadNames(const toml::node& node, const std::string& where, const char* kind, Lookup lookup,
                 std::vector<Code>& out) {
    const toml::array* list = node.as_array();
    if (!list) {
      Problem(&node, where + " must be a list of " + kind + " names");
      return;
    }
    if (list->size() > kMaxInputsPerList) {
      Problem(&node, where + " lists more than " + std::to_string(kMaxInputsPerList) + " entries");
      return;
    }
    // Codes gather in a local list, so a bad name at any position leaves `out` as it was. An empty
    // array skips the loop and replaces the old list with an empty one, which lets a file remove a
    // default binding.
    std::vector<Code> codes;
    for (const toml::node& entry : *list) {
      const std::optional<std::string> name = entry.value<std::string>();
      if (!entry.is_string() || !name) {
        Problem(&entry, where + " must hold only strings");
        return;
      }
      const auto code = lookup(*name);
      if (!code) {
        Problem(&entry, "unknown " + std::string(kind) + " name \"" + *name + "\" in " + where);
        return;
      }
      codes.push_back(*code);
    }
    out = std::move(codes);
  }

  void ReadKeys(const toml::node& node, const std::string& where, std::vector<KeyCode>& out) {
    ReadNames(node, where, "key", [](const std::string& n) { return KeyFromName(n); }, out);
  }

  void ReadPadButtons(const toml::node& node, const std::string& where, std::vector<PadButton>& out) {
    ReadNames(node, where, "controller button", [](const std::string& n) { return PadButtonFromName(n); }, out);
  }

  // PadAxisFromName knows the triggers too, so they can serve as axes here. "none" is compared
  // with case, so "None" is looked up as an axis name and refused.
  void ReadPadAxis(const toml::node& node, const std::string& where, std::optional<PadAxisCode>& out) {
    const std::optional<std::string> name = node.is_string() ? node.value<std::string>() : std::nullopt;
    if (!name) {
      Problem(&node, where + " must be a controller axis name, or \"none\"");
      return;
    }
    if (*name == "none") {
      out.reset();
      return;
    }
    const auto axis = PadAxisFromName(*name);
    if (!axis) {
      Problem(&node, "unknown controller axis name \"" + *name + "\" in " + where);
      return;
    }
    out = *axis;
  }

  void ReadBool(const toml::node& node, const std::string& where, bool& out) {
    if (!node.is_boolean()) {
      Problem(&node, where + " must be true or false");
      return;
    }
    out = node.value<bool>().value_or(false);
  }

  std::string_view origin_;
  int problems_ = 0;
};

}  // namespace

InputBindings InputBindings::BuiltIn() {
  // Keep in step with data/input.toml (a test compares the two).
  InputBindings b;
  const auto padAxes = [&](int p) {
    // The court players' "Move Horizontal" grows toward the left of their camera's picture
    // (their own left as they face the net), so the pad's right pushes it negative.
    b.of(p, Action::MoveHorizontal) = Axis({}, {}, Pad(pad::kDpadRight),
                                           Pad(pad::kDpadLeft), pad::kLeftx, true);
    // The stick's y grows downward; the game's vertical axis grows upward.
    b.of(p, Action::MoveVertical) = Axis({}, {}, Pad(pad::kDpadDown),
                                         Pad(pad::kDpadUp), pad::kLefty, true);
  };
  // The controller bindings are the same for each player. These lines replace whole ActionBindings
  // and leave their key lists empty, so they must run before the key assignments below, which they
  // would otherwise wipe out. Players 2 and 3 get no keys and depend on a controller.
  for (int p = 0; p < kInputPlayers; ++p) {
    padAxes(p);
    b.of(p, Action::Clear) = Button({}, {Pad(pad::kY)});
    b.of(p, Action::Drive) = Button({}, {Pad(pad::kB)});
    b.of(p, Action::Drop) = Button({}, {Pad(pad::kX)});
    b.of(p, Action::Jump) = Button({}, {Pad(pad::kA)});
  }
  // Player 0: WASD with the right hand on J K L and the thumb on Space.
  b.of(0, Action::MoveHorizontal).keysNegative = {keys::kD};
  // A, the left key, is the positive one, matching the mirrored direction of the pad bindings
  // above.
  b.of(0, Action::MoveHorizontal).keysPositive = {keys::kA};
  b.of(0, Action::MoveVertical).keysNegative = {keys::kS};
  b.of(0, Action::MoveVertical).keysPositive = {keys::kW};
  b.of(0, Action::Clear).keys = {keys::kJ};
  b.of(0, Action::Drive).keys = {keys::kK};
  b.of(0, Action::Drop).keys = {keys::kL};
  b.of(0, Action::Jump).keys = {keys::kSpace};
  // Player 1: arrows with the keypad, or the Delete/End/PageDown block on keyboards without one.
  b.of(1, Action::MoveHorizontal).keysNegative = {keys::kRight};
  b.of(1, Action::MoveHorizontal).keysPositive = {keys::kLeft};
  b.of(1, Action::MoveVertical).keysNegative = {keys::kDown};
  b.of(1, Action::MoveVertical).keysPositive = {keys::kUp};
  b.of(1, Action::Clear).keys = {keys::kKp1, keys::kDelete};
  b.of(1, Action::Drive).keys = {keys::kKp2, keys::kEnd};
  b.of(1, Action::Drop).keys = {keys::kKp3, keys::kPagedown};
  b.of(1, Action::Jump).keys = {keys::kKp0, keys::kRctrl};
  return b;
}

// An empty document parses to an empty table, so it succeeds and gives back a plain copy of
// `base`.
std::optional<InputBindings> ApplyBindingsText(const InputBindings& base, std::string_view text,
                                               std::string_view origin) {
  Reader reader(origin);
  toml::table root;
  try {
    root = toml::parse(text, origin);
  } catch (const toml::parse_error& error) {
    std::ostringstream message;
    message << "not valid TOML (" << error.description() << " at line " << error.source().begin.line << ")";
    // A parse error leaves no tree to check, so this is the only problem logged for the document.
    reader.Problem(nullptr, message.str());
    return std::nullopt;
  }
  InputBindings result = base;
  reader.ReadRoot(root, result);
  if (!reader.ok()) return std::nullopt;
  return result;
}

std::optional<InputBindings> ApplyBindingsFile(const InputBindings& base, const std::filesystem::path& file,
                                               bool required) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    // An optional file that is absent passes silently, but a path that exists as something else,
    // such as a folder, is logged even when the file is not required.
    if (required || std::filesystem::exists(file, ec))
      Log::Error("input bindings " + file.string() + ": not found or not a file");
    return std::nullopt;
  }
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  // Exactly 262144 bytes still passes. Checking the size first refuses an oversized file without
  // loading it.
  if (ec || size > kMaxFileBytes) {
    Log::Error("input bindings " + file.string() + ": unreadable or larger than " +
               std::to_string(kMaxFileBytes) + " bytes");
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  // Inserting a stream buffer that yields no characters would set failbit on `text`; the size test
  // avoids that. An empty file therefore reads as an empty document and changes nothing.
  if (in.is_open() && size > 0) text << in.rdbuf();
  if (!in.is_open() || in.bad()) {
    Log::Error("input bindings " + file.string() + ": could not be read");
    return std::nullopt;
  }
  return ApplyBindingsText(base, text.str(), file.string());
}

// Each file is applied over the result so far, so the order of the calls sets the precedence. If
// the defaults file only sets dead_zone to 0.3 and the user file only rebinds player 0's "Jump",
// the result has both changes, and all else is built in.
InputBindings LoadInputBindings(const std::filesystem::path& defaults, const std::filesystem::path& userFile) {
  InputBindings bindings = InputBindings::BuiltIn();
  if (auto shipped = ApplyBindingsFile(bindings, defaults, /*required=*/true)) {
    bindings = *shipped;
  } else {
    Log::Error("input bindings: using the built-in defaults instead of " + defaults.string());
  }
  if (userFile.empty()) return bindings;
  std::error_code ec;
  if (!std::filesystem::exists(userFile, ec)) return bindings;  // no personal bindings yet
  if (auto personal = ApplyBindingsFile(bindings, userFile, /*required=*/false)) {
    bindings = *personal;
    Log::Debug("input bindings: applied " + userFile.string());
  } else {
    Log::Error("input bindings: ignoring " + userFile.string() + " as a whole; the defaults stay");
  }
  return bindings;
}

}  // namespace rp
