// Feeding buffered bytes to Beast's request parser, apart from the socket so it can be tested and fuzzed.
#pragma once
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <stdexcept>

namespace kc {

// Parses what `buffer` holds into `parser`, consuming it. Answers need_more when the request is not
// complete yet. Beast's field store throws on a single value over 64 KiB; that is the client's fault
// and comes back as header_limit rather than an exception out of the I/O thread.
inline boost::beast::error_code feed_parser(boost::beast::http::request_parser<boost::beast::http::string_body>& parser,
                                            boost::beast::flat_buffer& buffer) {
  namespace bhttp = boost::beast::http;
  boost::beast::error_code ec;
  try {
    while (buffer.size() > 0 && !parser.is_done()) {
      std::size_t used = parser.put(buffer.data(), ec);
      buffer.consume(used);
      if (ec == bhttp::error::need_more || (!ec && used == 0)) return bhttp::error::need_more;
      if (ec) return ec;
    }
  } catch (const std::length_error&) {
    return bhttp::error::header_limit;
  }
  return parser.is_done() ? boost::beast::error_code{} : bhttp::error::need_more;
}

}  // namespace kc
