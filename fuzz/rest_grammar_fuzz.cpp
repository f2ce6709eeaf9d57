// The select, filter, logic-tree, order and header parsers one by one: the first byte picks the
// parser, the rest is its text. A parse error is an answer; any other exception is a fault.
#include "query.hpp"

using namespace kc;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  auto split = [&](std::string& key, std::string& value) {
    auto eq = text.find('=');
    key = text.substr(0, eq);
    value = eq == std::string::npos ? "" : text.substr(eq + 1);
  };
  try {
    std::string key, value;
    switch (data[0] % 9) {
      case 0: query::parse_select(text); break;
      case 1: {
        static const char* keys[] = {"or", "and", "not.or", "not.and"};
        query::parse_logic(keys[(data[0] / 9) % 4], text);
        break;
      }
      case 2: split(key, value); query::parse_filter(key, value, false); break;
      case 3: split(key, value); query::parse_filter(key, value, true); break;
      case 4: query::parse_filter_list(text); break;
      case 5: query::parse_order(text); break;
      case 6: query::parse_column_list(text); break;
      case 7: query::parse_prefer({text, text}); break;
      case 8: {
        long long offset = 0;
        std::optional<long long> limit;
        query::parse_range(text, offset, limit);
        break;
      }
    }
  } catch (const ApiError&) {
  }
  return 0;
}
