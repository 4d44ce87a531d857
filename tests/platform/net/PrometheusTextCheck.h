/*
 * Reads a whole metrics page in one call and gathers the broken rules as messages instead of
 * stopping at the first, so a failing test can print them all. The first pass goes line by line:
 * TYPE lines fill a table of types, and each sample is read, assigned to its family with the types
 * known so far, and stored. A second pass over the stored samples checks the histograms, since a
 * bucket can be judged only beside its neighbours and its count. Callers should look at errors
 * before using samples, because a sample with a bad value or a repeated series is still stored.
 */
#pragma once
// A reader of the Prometheus text exposition format (0.0.4), written from the format's rules
// rather than from our writer: every line is a HELP or TYPE line, a comment, a blank line or
// a sample; names, label names and label values follow the grammar; values are floats; a
// family's TYPE comes once and before its samples, its samples stay together, no series comes
// twice, and a histogram's buckets are cumulative up to a +Inf bucket equal to its count.
#include <cctype>
#include <cmath>
#include <limits>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace rp::test {

// Name keeps any suffix such as _bucket, and labels hold the values with their escapes resolved.
// The map sorts labels by name, so their order in the text makes no difference when series are
// compared.
struct PromSample {
  std::string name;
  std::map<std::string, std::string> labels;
  double value = 0.0;
};

struct PromParse {
  std::vector<std::string> errors;
  std::vector<PromSample> samples;
  std::map<std::string, std::string> types;  // family -> type
};

// A digit may not come first, but may follow. The casts matter because isalpha and isalnum are
// undefined for negative char values, which bytes above 127 can be.
inline bool PromIsMetricName(std::string_view s) {
  if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_' || s[0] == ':')) return false;
  for (char c : s)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ':')) return false;
  return true;
}

inline bool PromIsLabelName(std::string_view s) {
  if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
  if (s.substr(0, 2) == "__") return false;  // reserved
  for (char c : s)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  return true;
}

// A float as the format reads it: decimal or exponent forms, NaN, +Inf, -Inf.
inline bool PromParseValue(std::string_view s, double& out) {
  // The comma operator stores the value and then returns true.
  if (s == "NaN") return out = std::numeric_limits<double>::quiet_NaN(), true;
  if (s == "+Inf" || s == "Inf") return out = std::numeric_limits<double>::infinity(), true;
  if (s == "-Inf") return out = -std::numeric_limits<double>::infinity(), true;
  if (s.empty()) return false;
  // strtod alone would also take hexadecimal, leading spaces and other spellings of infinity and
  // NaN, so other characters are refused before it runs.
  for (char c : s)
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-'))
      return false;
  // strtod needs a terminating zero, which a view into a longer line does not have.
  const std::string text(s);
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  // The number must use up the whole text: for "1e" strtod stops before the e, so the value is
  // refused.
  return end == text.c_str() + text.size();
}

// The family a sample belongs to: a histogram's or summary's suffixed samples go to its base.
inline std::string PromFamilyOf(const std::string& sample, const std::map<std::string, std::string>& types) {
  for (const char* suffix : {"_bucket", "_sum", "_count"}) {
    const std::string_view sv(suffix);
    // The name must be longer than the suffix, so that a metric called just "_sum" is not cut down
    // to an empty base.
    if (sample.size() > sv.size() && sample.compare(sample.size() - sv.size(), sv.size(), sv) == 0) {
      const std::string base = sample.substr(0, sample.size() - sv.size());
      auto t = types.find(base);
      // The suffix is cut off only when the base was declared with a fitting type. With h a
      // histogram, h_count belongs to h; without such a TYPE line it is a family of its own.
      if (t != types.end() && (t->second == "histogram" || (t->second == "summary" && sv != "_bucket"))) return base;
    }
  }
  return sample;
}

inline PromParse ParsePrometheusText(const std::string& text) {
  PromParse p;
  const auto fail = [&](std::size_t line, const std::string& why) {
    p.errors.push_back("line " + std::to_string(line) + ": " + why);
  };
  if (!text.empty() && text.back() != '\n') fail(0, "the text does not end with a line feed");
  // The set finished holds families whose run of samples has ended, and series holds one key for
  // each name and label set seen.
  std::set<std::string> helped, finished, series;
  std::string current;  // family of the samples being read
  std::size_t number = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    // Moves past the line feed, or to the end of the text when the last line has none, which ends
    // the loop.
    at = end == std::string::npos ? text.size() : end + 1;
    ++number;
    if (line.empty()) continue;
    if (line[0] == '#') {
      std::string_view rest(line);
      rest.remove_prefix(1);
      while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
      const bool help = rest.substr(0, 5) == "HELP ", type = rest.substr(0, 5) == "TYPE ";
      if (!help && !type) continue;  // a comment
      rest.remove_prefix(5);
      const std::size_t space = rest.find(' ');
      const std::string name(rest.substr(0, space));
      // A missing argument gives an empty view, which a TYPE line then reports as an unknown type.
      const std::string_view arg = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
      if (!PromIsMetricName(name)) fail(number, "bad metric name in a HELP or TYPE line");
      if (help) {
        if (!helped.insert(name).second) fail(number, "a second HELP for " + name);
        // HELP text knows two escapes, a doubled backslash and backslash n. A good escape is
        // skipped as a pair, so the second backslash of a doubled one is not taken for the start
        // of another.
        for (std::size_t i = 0; i < arg.size(); ++i)
          if (arg[i] == '\\' && (i + 1 >= arg.size() || (arg[i + 1] != '\\' && arg[i + 1] != 'n')))
            fail(number, "a bad escape in HELP");
          else if (arg[i] == '\\')
            ++i;
      } else {
        static const std::set<std::string, std::less<>> kTypes{"counter", "gauge", "histogram", "summary", "untyped"};
        if (!kTypes.count(arg)) fail(number, "unknown type " + std::string(arg));
        if (p.types.count(name)) fail(number, "a second TYPE for " + name);
        // The family being read is not in finished yet, so current has to be checked as well.
        if (finished.count(name) || current == name) fail(number, "TYPE after samples of " + name);
        p.types[name] = std::string(arg);
      }
      continue;
    }
    // A sample.
    PromSample s;
    // This cursor is shared by the steps below: it stops after the name, then after the labels,
    // and must then stand on the space before the value.
    std::size_t i = 0;
    while (i < line.size() && line[i] != '{' && line[i] != ' ') ++i;
    s.name = line.substr(0, i);
    if (!PromIsMetricName(s.name)) {
      fail(number, "bad metric name '" + s.name + "'");
      continue;
    }
    bool ok = true;
    if (i < line.size() && line[i] == '{') {
      ++i;
      // Each turn reads one name="value" pair and the comma after it, if there is one. A comma
      // just before the closing brace is accepted, as the loop then meets the brace.
      while (ok && i < line.size() && line[i] != '}') {
        std::size_t eq = line.find('=', i);
        if (eq == std::string::npos) {
          ok = false;
          break;
        }
        const std::string label = line.substr(i, eq - i);
        if (!PromIsLabelName(label)) ok = false;
        i = eq + 1;
        if (i >= line.size() || line[i] != '"') {
          ok = false;
          break;
        }
        ++i;
        std::string value;
        // Runs to the first quote that is not escaped and resolves escapes on the way. The text
        // q\"\n is stored as q, a quote and a line feed.
        while (i < line.size() && line[i] != '"') {
          if (line[i] == '\\') {
            if (i + 1 >= line.size()) {
              ok = false;
              break;
            }
            const char e = line[i + 1];
            if (e == '\\' || e == '"') value += e;
            else if (e == 'n') value += '\n';
            else ok = false;
            // Steps over both characters, so an escaped quote does not end the value.
            i += 2;
          } else {
            value += line[i++];
          }
        }
        if (i >= line.size()) {
          ok = false;
          break;
        }
        ++i;  // closing quote
        if (!s.labels.emplace(label, value).second) ok = false;  // a label twice
        if (i < line.size() && line[i] == ',') ++i;
      }
      if (i >= line.size() || line[i] != '}') ok = false;
      ++i;
    }
    if (!ok) {
      fail(number, "bad labels in " + line);
      continue;
    }
    if (i >= line.size() || line[i] != ' ') {
      fail(number, "no value in " + line);
      continue;
    }
    std::string_view tail(line);
    tail.remove_prefix(i + 1);
    // The value ends at the next space, if any, and the rest is the timestamp. With two spaces
    // after the name the value is empty and is refused.
    const std::size_t space = tail.find(' ');
    if (!PromParseValue(tail.substr(0, space), s.value)) fail(number, "bad value in " + line);
    if (space != std::string_view::npos) {
      const std::string_view stamp = tail.substr(space + 1);
      bool digits = !stamp.empty();
      for (std::size_t k = 0; k < stamp.size(); ++k)
        digits = digits && (std::isdigit(static_cast<unsigned char>(stamp[k])) || (k == 0 && stamp[k] == '-'));
      if (!digits) fail(number, "bad timestamp in " + line);
    }
    const std::string family = PromFamilyOf(s.name, p.types);
    // A change of family closes the previous one, and coming back to a closed family is the error.
    // As h_bucket, h_sum and h_count all map to h, moving between them closes nothing.
    if (family != current) {
      if (finished.count(family)) fail(number, "samples of " + family + " are not together");
      if (!current.empty()) finished.insert(current);
      current = family;
    }
    // Builds the identity of the series from its name and sorted labels, so a{x="1",y="2"} and
    // a{y="2",x="1"} count as the same one.
    std::string key = s.name;
    for (const auto& [k, v] : s.labels) key += "\x1f" + k + "=" + v;
    if (!series.insert(key).second) fail(number, "a series twice: " + line);
    auto t = p.types.find(family);
    if (t != p.types.end() && t->second == "histogram" && s.name == family + "_bucket" && !s.labels.count("le"))
      fail(number, "a bucket without le");
    p.samples.push_back(std::move(s));
  }
  // Histograms: per label set (without le), buckets rise with le and never fall, and +Inf = count.
  for (const auto& [family, type] : p.types) {
    if (type != "histogram") continue;
    // Holds the pairs of le and value in the order of the text, unsorted, because that order is
    // itself checked.
    std::map<std::string, std::vector<std::pair<double, double>>> buckets;
    std::map<std::string, double> counts;
    for (const PromSample& s : p.samples) {
      // Works on a copy, since le is erased to give a bucket the same key as the count of its
      // label set.
      auto labels = s.labels;
      double le = 0.0;
      if (s.name == family + "_bucket") {
        // The index operator adds an empty le when there is none, and an empty text is not a
        // number, so a bucket without le is reported here too.
        if (!PromParseValue(labels["le"], le)) p.errors.push_back(family + ": a bucket's le is not a number");
        labels.erase("le");
      }
      std::string key;
      for (const auto& [k, v] : labels) key += k + "=" + v + ",";
      if (s.name == family + "_bucket") buckets[key].push_back({le, s.value});
      if (s.name == family + "_count") counts[key] = s.value;
    }
    for (const auto& [key, list] : buckets) {
      // The bounds must strictly rise, while the values may stay equal. Buckets (0.5, 1) and
      // (+Inf, 2) pass, and with a count of 2 the last check passes too.
      for (std::size_t k = 1; k < list.size(); ++k)
        if (!(list[k].first > list[k - 1].first) || list[k].second < list[k - 1].second)
          p.errors.push_back(family + "{" + key + "}: buckets not rising and cumulative");
      // Relies on the last bucket being +Inf, as the bounds have to rise. A label set with no
      // _count sample is reported the same way as a count that differs.
      if (list.empty() || !std::isinf(list.back().first)) p.errors.push_back(family + "{" + key + "}: no +Inf bucket");
      else if (!counts.count(key) || counts[key] != list.back().second)
        p.errors.push_back(family + "{" + key + "}: the +Inf bucket is not the count");
    }
  }
  return p;
}

}  // namespace rp::test
