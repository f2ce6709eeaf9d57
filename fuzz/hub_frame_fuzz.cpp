// The hub's first frame and the nulling of session tokens in relayed text. A relayed JSON object must
// come out with its top-level session_token null and every other member as it was.
#include <algorithm>
#include <cstdlib>

#include "hub/protocol.hpp"

using nlohmann::json;
using namespace kestrova::hub;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  (void)parse_auth_message(text);
  std::string out = without_session_token(text);
  // The checker's own json comparison recurses; such depth says nothing about the hub's code.
  int depth = 0, deepest = 0;
  for (char c : text) deepest = std::max(deepest, depth += c == '[' || c == '{' ? 1 : c == ']' || c == '}' ? -1 : 0);
  if (deepest > 200) return 0;
  json in = json::parse(text, nullptr, false);
  if (!in.is_object()) return 0;
  json got = json::parse(out, nullptr, false);
  if (!got.is_object()) std::abort();
  for (auto it = in.begin(); it != in.end(); ++it) {
    if (it.key() == "session_token") {
      if (!got[it.key()].is_null()) std::abort();
    } else if (!got.contains(it.key()) || got[it.key()] != it.value()) {
      std::abort();
    }
  }
  if (got.size() != in.size()) std::abort();
  return 0;
}
