/*
 * Turns the text of a bill into items, and reduces names to comparable keys. parse cuts the text
 * at newlines and runs a chain of patterns over each line. take removes what a pattern matched, so
 * the order of the calls decides which figure becomes the rate or the quantity, and what remains
 * is the name. name_key stands apart from that path.
 */
#include "bill_lines.hpp"

#include <cctype>
#include <regex>

namespace kc::bill {
namespace {

const auto kFlags = std::regex::ECMAScript | std::regex::icase;
// The word before a price or a quantity must end first: "Flowers 20" carries no "rs" price.
const std::regex kPrice("(^|[^a-z0-9])(?:rs\\.?|inr|\xE2\x82\xB9|\xE0\xA4\xAE\xE0\xA5\x82\xE0\xA4\xB2\xE0\xA5\x8D\xE0\xA4\xAF|"
                        "\xE0\xA4\xA6\xE0\xA4\xBE\xE0\xA4\xAE|\xE0\xA4\xB0\xE0\xA5\x81|\xE0\xB2\xAC\xE0\xB3\x86\xE0\xB2\xB2\xE0\xB3\x86|"
                        "\xE0\xB2\xA6\xE0\xB2\xB0)\\s*(\\d[\\d,]*(?:\\.\\d{1,2})?)",
                        kFlags);
// The lookahead stops a longer word from passing as a unit: "2 kg" gives 2, but "5 green" is not 5
// g.
const std::regex kQtyUnit("(^|[^a-z0-9])(\\d+)\\s*(?:kg|gm|g|pcs|pc|nos|units|unit|x)(?![a-z0-9])", kFlags);
const std::regex kQtyTimes("(^|[^a-z0-9])x\\s*(\\d+)(?![0-9])", kFlags);
const std::regex kTrailingPrice("(^|[\\s:=-])(\\d+(?:\\.\\d{1,2})?)\\s*$", kFlags);
const std::regex kVendor("(^|[^a-z0-9])(?:vendor|brand|supplier)\\s*[:=-]\\s*([a-z0-9 ]+)", kFlags);

std::string strip_commas(std::string s) {
  std::string out;
  for (char c : s)
    if (c != ',') out += c;
  return out;
}

// Takes the first match out of `line`, keeping the character before it; answers the wanted group.
bool take(std::string& line, const std::regex& re, int group, std::string& out) {
  std::smatch m;
  if (!std::regex_search(line, m, re)) return false;
  out = m[group].str();
  // Group 1 is only the boundary character, so it goes back, and a space keeps the neighbours from
  // fusing. `m` points into `line`, so `out` must be copied before this assignment.
  line = m.prefix().str() + m[1].str() + " " + m.suffix().str();
  return true;
}

bool is_separator(char c) { return c == ' ' || c == '\t' || c == '-' || c == ':' || c == ',' || c == '.' || c == '=' || c == '\r'; }

std::string clean_name(const std::string& s) {
  std::size_t a = 0, b = s.size();
  while (a < b && is_separator(s[a])) ++a;
  while (b > a && is_separator(s[b - 1])) --b;
  std::string out;
  for (std::size_t i = a; i < b; ++i) {
    char c = s[i] == '\t' ? ' ' : s[i];
    if (c == ' ' && !out.empty() && out.back() == ' ') continue;
    out += c;
  }
  return out;
}

std::string lower_trim(const std::string& s) {
  std::size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  std::string out = s.substr(a, b - a);
  for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::vector<Line> parse(const std::string& text, const std::map<std::string, double>& rates) {
  std::vector<Line> out;
  std::string all = text;
  // These characters are not separators to clean_name and would otherwise stick to the name: "|
  // Rice |" becomes "Rice".
  for (auto& c : all)
    if (c == '|' || c == '_' || c == '*') c = ' ';
  std::size_t start = 0;
  while (start <= all.size()) {
    auto nl = all.find('\n', start);
    std::string line = all.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    // Going one past the end stops the loop, as a start equal to the size still reads one last,
    // empty line.
    start = nl == std::string::npos ? all.size() + 1 : nl + 1;
    if (clean_name(line).empty()) continue;
    Line item;
    std::string got;
    // The price must go first: in "Soap Rs 20 x 2" the quantity pattern would read "20 x" as 20
    // pieces. With the price gone, "x 2" gives quantity 2.
    bool priced = take(line, kPrice, 2, got);
    if (priced) item.rate = std::stod(strip_commas(got));
    bool counted = take(line, kQtyUnit, 2, got) || take(line, kQtyTimes, 2, got);
    if (counted) item.qty = std::stod(got);
    if (!priced && !counted && take(line, kTrailingPrice, 2, got)) item.rate = std::stod(got);
    if (take(line, kVendor, 2, got)) item.vendor = clean_name(got);
    item.name = clean_name(line);
    if (item.name.empty()) continue;  // a line of figures alone names nothing
    // A printed price of 0 also lands here; a name absent from `rates` keeps 0.
    if (item.rate == 0) {
      auto it = rates.find(lower_trim(item.name));
      if (it != rates.end()) item.rate = it->second;
    }
    out.push_back(item);
  }
  return out;
}

std::string name_key(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      if (std::isalnum(c)) out += static_cast<char>(std::tolower(c));
      ++i;
      continue;
    }
    // The lead byte gives the length of the UTF-8 sequence. A stray continuation byte counts as 1
    // and is dropped below; substr stops at the end of a cut-off sequence.
    std::size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    std::string cp = text.substr(i, n);
    i += n;
    // no-break spaces, general punctuation, currency signs and symbols are not part of a name
    unsigned char c1 = cp.size() > 1 ? static_cast<unsigned char>(cp[1]) : 0;
    bool punct = (c == 0xC2 && c1 < 0xC0) || (c == 0xE2 && (c1 == 0x80 || c1 == 0x81 || c1 == 0x82 || c1 == 0x84));
    if (!punct && n > 1) out += cp;
  }
  return out;
}

}  // namespace kc::bill
