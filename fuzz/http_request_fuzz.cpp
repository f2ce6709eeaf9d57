// Request heads and bodies as they arrive, in two pieces, through the parser feed the server uses.
// Every outcome must be an error code or a request; an exception is a fault.
#include <cstring>

#include "http_parse.hpp"

namespace bhttp = boost::beast::http;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  bhttp::request_parser<bhttp::string_body> parser;
  parser.body_limit(1 << 20);
  parser.header_limit(1 << 20);
  boost::beast::flat_buffer buffer;
  std::size_t cut = size ? data[0] % (size + 1) : 0;
  for (auto [from, to] : {std::pair{std::size_t{0}, cut}, std::pair{cut, size}}) {
    if (to > from) {
      auto space = buffer.prepare(to - from);
      std::memcpy(space.data(), data + from, to - from);
      buffer.commit(to - from);
    }
    auto ec = kc::feed_parser(parser, buffer);
    if (ec && ec != bhttp::error::need_more) return 0;
    if (!ec) {
      auto req = parser.release();
      (void)req.target();
      return 0;
    }
  }
  return 0;
}
