// The hub's first frame, the reading of later frames, and the nulling of session tokens in relayed text. A relayed JSON object must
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
  // The frame reader must see what the parsed document holds.
  auto head = read_frame_head(text);
  if (head.has_value() != in.is_object()) std::abort();
  if (!in.is_object()) return 0;
  auto text_of = [&](const char* k) -> std::optional<std::string> {
    auto it = in.find(k);
    if (it == in.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
  };
  auto int_of = [&](const char* k) -> std::optional<std::int64_t> {
    auto it = in.find(k);
    return it == in.end() ? std::nullopt : as_int64(*it);
  };
  if (head->type != text_of("type") || head->session_token != text_of("session_token") ||
      head->timestamp != int_of("timestamp") || head->since != int_of("since"))
    std::abort();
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
