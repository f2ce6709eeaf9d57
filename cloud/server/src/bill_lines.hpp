// Item lines from the text read off a photographed bill, by the same rules as the app's offline
// reader (tests/cases/bill_lines.json runs against both).
#pragma once
#include <map>
#include <string>
#include <vector>

namespace kc::bill {

struct Line {
  std::string name;
  double qty = 1;
  double rate = 0;
  std::string vendor;
};

// `rates`: known prices by trimmed, lower-cased name, used when a line gives none.
std::vector<Line> parse(const std::string& text, const std::map<std::string, double>& rates = {});

// The name with ASCII letters lower-cased and everything that is not a letter, digit or mark left out.
std::string name_key(const std::string& text);

}  // namespace kc::bill
