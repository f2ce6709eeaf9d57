/*
 * Serves HTTP connections, from accepting the socket to writing the answer. A Listener gives each
 * accepted socket to an HttpSession, which goes round read, on_read, answer and send until the
 * connection closes. Table reads may be answered through the database reader of the connection's
 * I/O context; other requests run route() on the worker pool, which picks a handler by path. Both
 * ways return through a post to the session's strand, where the socket is used. The token checks
 * here serve the handlers; route() itself identifies nobody.
 */
#include "http.hpp"

#include <array>
#include <iostream>

#include "http_parse.hpp"
#include "jwt.hpp"
#include "realtime.hpp"

namespace kc {

namespace beast = boost::beast;
namespace bhttp = beast::http;
namespace net = boost::asio;
using tcp = net::ip::tcp;

Response json_response(int status, const json& body) {
  Response r;
  r.status = status;
  // Text from the client (a name in an error message) may not be valid UTF-8; it must not stop the answer.
  r.body = body.dump(-1, ' ', false, json::error_handler_t::replace);
  return r;
}

Response error_response(const ApiError& e) {
  Response r = json_response(e.status, e.body());
  // HTTP expects a 401 to name the authentication scheme, so the challenge is added here for every
  // handler that throws.
  if (e.status == 401) r.headers.emplace_back("WWW-Authenticate", "Bearer error=\"invalid_token\"");
  return r;
}

db::Identity identify_token(const App& app, const std::string& token) {
  auto v = jwt::verify(token, app.keys.jwt_secret, now_seconds());
  if (v.failure == jwt::Failure::expired) throw ApiError(401, "PGRST303", "JWT expired");
  if (v.failure == jwt::Failure::bad_signature) throw ApiError(401, "PGRST301", "JWSError JWSInvalidSignature");
  // The failures with an answer of their own are tested first; the plain !v below takes whatever
  // is left under one message.
  if (v.failure == jwt::Failure::bad_claims)
    throw ApiError(401, "PGRST303", "JWT claims validation failed", "the role and sub claims must be strings");
  if (!v) throw ApiError(401, "PGRST301", "JWSError (CompactDecodeError Invalid number of parts)");
  db::Identity id;
  id.claims = v.claims;
  // A token without a role claim counts as anon. value() cannot throw on a role of another type
  // here, because verify() has already refused that as bad_claims.
  id.role = v.claims.value("role", std::string("anon"));
  // A correct signature is not enough: the role must be one of these three names before the
  // identity reaches a handler.
  if (id.role != "anon" && id.role != "authenticated" && id.role != "service_role")
    throw ApiError(401, "PGRST303", "JWT claims validation failed", "role \"" + id.role + "\" is not allowed");
  return id;
}

// An Authorization header wins over the apikey header, and that over the apikey query parameter. A
// header with another scheme is refused at once instead of falling back to the apikey.
db::Identity identify(const App& app, const Request& req) {
  std::string auth = req.header("authorization");
  std::string token;
  if (!auth.empty()) {
    // substr(0, 7) copes with a shorter header, which then fails the comparison; once it matches,
    // substr(7) is within range. "Bearer " with nothing after it leaves an empty token and gets
    // the "No API key" answer.
    if (to_lower(auth.substr(0, 7)) != "bearer ") throw ApiError(401, "PGRST302", "Authorization header is not a bearer token");
    token = trim(auth.substr(7));
  } else {
    token = req.header("apikey");
    if (token.empty()) token = req.param("apikey");
  }
  if (token.empty())
    throw ApiError(401, "PGRST302", "No API key found in request", std::nullopt,
                   "No `apikey` request header or url param was found.");
  return identify_token(app, token);
}

Response route(App& app, const Request& req) {
  const std::string& p = req.path;
  auto under = [&](const std::string& prefix, std::string& rest) {
    if (p == prefix) {
      rest = "";
      return true;
    }
    // The slash is part of the match, so "/auth/v10" is not taken for "/auth/v1". With prefix
    // "/rest/v1", the path "/rest/v1/items" leaves "items" in rest, and "/rest/v1" itself leaves
    // "".
    if (p.rfind(prefix + "/", 0) == 0) {
      rest = p.substr(prefix.size() + 1);
      return true;
    }
    return false;
  };
  std::string rest;
  // Must come before the "/invoice-api" branch, which would otherwise take the upload and delete
  // addresses. An empty optional means the path is not one of its own.
  if (auto hosted = handle_invoice_hosting(app, req)) return std::move(*hosted);
  if (under("/rest/v1", rest)) return handle_rest(app, req, rest);
  if (under("/auth/v1", rest)) return handle_auth(app, req, rest);
  if (under("/functions/v1", rest)) return handle_functions(app, req, rest);
  if (under("/realtime/v1", rest)) return handle_realtime_http(app, req, rest);
  if (under("/invoice-api", rest)) {
    bool scanned = false;
    Response out = handle_scan(app, req, rest, scanned);
    // handle_scan tells through the flag whether the request was its own; if not, its response is
    // dropped and the signing page answers.
    return scanned ? out : handle_signing_page(app, req, rest);
  }
  if (under("/wp-json/kestrova/v1", rest)) return handle_support(app, req, rest);
  if (under("/pincode", rest)) return handle_pincode(app, req, rest);
  if (under("/storage/v1", rest)) return handle_storage(app, req, rest);
  if (p == "/a" || p == "/a/index.html") return handle_attendance_page(app, req);  // "/a/" arrives as "/a"
  return json_response(404, {{"message", "no route matched with those values"}});
}

namespace {

void add_cors(bhttp::response<bhttp::string_body>& res, const bhttp::request<bhttp::string_body>& req) {
  res.set("Access-Control-Allow-Origin", "*");
  res.set("Access-Control-Expose-Headers",
          "Content-Range, Content-Location, Location, X-Total-Count, X-Supabase-Api-Version, Preference-Applied");
  if (req.method() == bhttp::verb::options) {
    res.set("Access-Control-Allow-Methods", "GET, HEAD, POST, PUT, PATCH, DELETE, OPTIONS");
    auto asked = req["Access-Control-Request-Headers"];
    // The list the browser asks for is echoed, so a new client header needs no change here. The
    // fixed list serves a preflight that names none.
    res.set("Access-Control-Allow-Headers",
            asked.empty() ? std::string("authorization, x-client-info, apikey, content-type, prefer, range, accept-profile, "
                                        "content-profile, x-supabase-api-version")
                          : std::string(asked));
    res.set("Access-Control-Max-Age", "86400");
  }
}

// "/a/?x=1" becomes path "/a" with query x=1. The query is cut off before decoding, so an encoded
// question mark stays in the path. Field names are lower-cased because the handlers look them up
// that way. An ApiError thrown in here is answered by on_read.
Request to_request(const bhttp::request<bhttp::string_body>& r) {
  Request out;
  out.method = std::string(r.method_string());
  out.target = std::string(r.target());
  auto q = out.target.find('?');
  out.path = url_decode(out.target.substr(0, q), false);
  while (out.path.size() > 1 && out.path.back() == '/') out.path.pop_back();
  if (q != std::string::npos) out.query = parse_query_string(std::string_view(out.target).substr(q + 1));
  for (const auto& f : r) out.headers.emplace(to_lower(std::string(f.name_string())), std::string(f.value()));
  out.body = r.body();
  return out;
}

// Request line and fields together; a single field's value is limited to 64 KiB by the field store.
constexpr std::uint32_t kHeaderLimit = 1024 * 1024;

// One connection, handling one request at a time. Every pending operation or reply holds a
// shared_ptr to the session, so it lives until no handler is left.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
 public:
  HttpSession(App& app, db::AsyncReader* reader, tcp::socket s) : app_(app), reader_(reader), stream_(std::move(s)) {}
  void run() { read(); }

 private:
  void read() {
    // A Beast parser takes a single message, so each request gets a new one. buffer_ stays, as it
    // may already hold the start of the next request; that is why the buffer is parsed before the
    // socket is read.
    parser_.emplace();
    parser_->body_limit(app_.cfg.body_limit);
    parser_->header_limit(kHeaderLimit);  // long in.(...) id lists travel in the query string
    // Set once per request and not renewed by read_more, so the 60 seconds cover the idle wait and
    // the whole request together.
    stream_.expires_after(std::chrono::seconds(60));
    parse_buffered();
  }

  void read_more() {
    stream_.async_read_some(buffer_.prepare(65536), [self = shared_from_this()](beast::error_code ec, std::size_t n) {
      self->buffer_.commit(n);
      // The peer ended the connection, between requests or in the middle of one: nobody to answer.
      if (ec == net::error::eof) return self->close();
      if (ec) return self->on_read(ec);
      self->parse_buffered();
    });
  }

  void parse_buffered() {
    auto ec = feed_parser(*parser_, buffer_);
    // Only an incomplete request goes back to the socket; a complete one and every error go on to
    // on_read.
    if (ec == bhttp::error::need_more) return read_more();
    on_read(ec);
  }

  // Answers when the parser gave up, so there is no request to take the version or keep-alive
  // from: 11 stands for HTTP/1.1. The connection must close, because the unread rest of the body
  // would be parsed as the next request.
  void refuse(bhttp::status status, const char* code, const char* message, bool drain) {
    auto res = std::make_shared<bhttp::response<bhttp::string_body>>(status, 11);
    res->set(bhttp::field::content_type, "application/json");
    res->set("Access-Control-Allow-Origin", "*");
    res->body() = json{{"code", code}, {"message", message}, {"details", nullptr}, {"hint", nullptr}}.dump();
    res->keep_alive(false);
    res->prepare_payload();
    send(res, true, drain);
  }

  void on_read(beast::error_code ec) {
    // These mean a connection that ended or ran out of time. Of the remaining errors only the two
    // size limits get an HTTP answer; the others close without one.
    if (ec == bhttp::error::end_of_stream || ec == beast::error::timeout || ec == net::error::operation_aborted) return close();
    if (ec == bhttp::error::body_limit) return refuse(bhttp::status::payload_too_large, "PGRST413", "Payload Too Large", true);
    if (ec == bhttp::error::header_limit)
      return refuse(bhttp::status::request_header_fields_too_large, "PGRST431", "Request Header Fields Too Large", true);
    if (ec) return close();
    auto req = parser_->release();
    if (beast::websocket::is_upgrade(req)) {
      Request r = to_request(req);
      if (r.path == "/realtime/v1/websocket" || r.path == "/realtime/v1") {
        // The stream's timer is switched off before its socket is given away. Returning without
        // starting another operation lets the session end, while the socket lives on with the
        // realtime side. An upgrade on another path is treated as an ordinary request.
        stream_.expires_never();
        realtime::accept(app_, stream_.release_socket(), std::move(req));
        return;
      }
    }
    // A preflight carries no token, so it is answered here without routing or a worker.
    if (req.method() == bhttp::verb::options) return answer(std::move(req), Response{});
    beast::error_code aec;
    // Fails when the peer has already gone; the error code keeps that from throwing, and r.remote
    // is then left unset.
    auto peer = stream_.socket().remote_endpoint(aec);
    // answer() still needs the method, version, keep-alive and preflight fields after r has moved
    // to a worker. Sharing the request also keeps the reply callback copyable.
    auto shared = std::make_shared<bhttp::request<bhttp::string_body>>(std::move(req));
    Request r;
    try {
      r = to_request(*shared);
    } catch (const ApiError& e) {
      return answer(std::move(*shared), error_response(e));
    }
    if (!aec) r.remote = peer.address().to_string();
    // Table reads wait on the database's socket; everything else runs on a worker, and the answer comes
    // back to this session's strand either way.
    auto reply = [self = shared_from_this(), shared](Response out) {
      // The post returns to the strand, since a worker must not touch the stream. The shared
      // request is moved out here, so reply may be called only once per request.
      net::post(self->stream_.get_executor(), [self, shared, out = std::move(out)]() mutable {
        self->answer(std::move(*shared), std::move(out));
      });
    };
    std::string rest;
    // The 9 is the length of "/rest/v1/". A true result means the reader has taken the request and
    // will call reply; false sends it to a worker like any other, as does a null reader_.
    if (reader_ && r.path.rfind("/rest/v1/", 0) == 0 && handle_rest_read_async(app_, *reader_, r, r.path.substr(9), reply))
      return;
    net::post(app_.workers, [self = shared_from_this(), r = std::move(r), reply]() mutable {
      Response out;
      try {
        out = route(self->app_, r);
      } catch (const ApiError& e) {
        out = error_response(e);
      } catch (const std::exception& e) {
        // The cause goes to the log only; the client gets a fixed message with no internals in it.
        std::cerr << "kestrova-cloud: request failed: " << e.what() << "\n";
        out = json_response(500, {{"code", "PGRST000"}, {"message", "Internal server error"}, {"details", nullptr}, {"hint", nullptr}});
      }
      reply(std::move(out));
    });
  }

  void answer(bhttp::request<bhttp::string_body> req, Response out) {
    auto res = std::make_shared<bhttp::response<bhttp::string_body>>();
    res->version(req.version());
    res->keep_alive(req.keep_alive());
    if (req.method() == bhttp::verb::options) {
      res->result(bhttp::status::no_content);
    } else {
      res->result(static_cast<unsigned>(out.status));
      // set() replaces an earlier field of the same name, so a header listed twice in the Response
      // goes out once, with the last value.
      for (const auto& [k, v] : out.headers) res->set(k, v);
      if (!out.body.empty() || out.status != 204) res->set(bhttp::field::content_type, out.content_type);
      if (req.method() != bhttp::verb::head) res->body() = std::move(out.body);
      else res->content_length(out.body.size());
    }
    add_cors(*res, req);
    if (req.method() != bhttp::verb::head) res->prepare_payload();
    stream_.expires_after(std::chrono::seconds(60));  // the read's deadline may have passed while the handler ran
    send(res, !res->keep_alive());
  }

  void send(std::shared_ptr<bhttp::response<bhttp::string_body>> res, bool close_after, bool drain = false) {
    // The handler holds res because async_write only refers to the message, which must exist until
    // the write ends. The next read starts only after that, so answers leave in the order of the
    // requests.
    bhttp::async_write(stream_, *res, [self = shared_from_this(), res, close_after, drain](beast::error_code ec, std::size_t) {
      if (ec || close_after) {
        self->close();
        // The client may still be sending the refused body; reading it off lets it see the answer
        // instead of a reset connection.
        if (drain && !ec) self->drain();
        return;
      }
      self->read();
    });
  }

  // Reads into scratch_ and forgets the bytes until the client stops sending, the connection fails
  // or 10 seconds pass without data.
  void drain() {
    stream_.expires_after(std::chrono::seconds(10));
    stream_.async_read_some(net::buffer(scratch_), [self = shared_from_this()](beast::error_code ec, std::size_t) {
      if (!ec) self->drain();
    });
  }

  void close() {
    beast::error_code ec;
    // Only the sending side is shut, so drain() can still read. The socket itself closes when the
    // last shared_ptr to the session goes. An error here just means the peer was faster.
    stream_.socket().shutdown(tcp::socket::shutdown_send, ec);
  }

  App& app_;
  db::AsyncReader* reader_;  // the one of this connection's I/O context
  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
  std::array<char, 65536> scratch_;
  std::optional<bhttp::request_parser<bhttp::string_body>> parser_;
};

// Accepts for all I/O contexts. It keeps a reference to the vector, which must outlive it and must
// not be empty, since front() and the modulo rely on an element. The constructor uses the throwing
// calls, so a taken port reaches the caller of start_listener.
class Listener : public std::enable_shared_from_this<Listener> {
 public:
  Listener(App& app, const std::vector<std::unique_ptr<net::io_context>>& iocs, tcp::endpoint ep)
      : app_(app), iocs_(iocs), acceptor_(*iocs.front()) {
    acceptor_.open(ep.protocol());
    acceptor_.set_option(net::socket_base::reuse_address(true));
    acceptor_.bind(ep);
    acceptor_.listen(net::socket_base::max_listen_connections);
  }
  void run() { accept(); }

 private:
  void accept() {
    // Connections go to the I/O contexts in turn: n connections opened together land on n contexts
    // (choosing the least loaded measured slower at 8 connections).
    std::size_t k = next_++ % iocs_.size();
    // The new socket is bound to a strand on context k, so handlers of one connection do not
    // overlap even if several threads run that context.
    acceptor_.async_accept(net::make_strand(*iocs_[k]), [self = shared_from_this(), k](beast::error_code ec, tcp::socket s) {
      if (!ec) {
        // The connection is set up and served on its own context; this one only accepts.
        auto ex = s.get_executor();
        // There may be fewer readers than contexts; a connection on a context without one gets
        // nullptr and does its table reads on the workers.
        net::post(ex, [app = &self->app_, reader = k < self->app_.readers.size() ? self->app_.readers[k].get() : nullptr,
                       s = std::move(s)]() mutable {
          // Answers are small and often written in more than one piece; none should wait for an ACK.
          beast::error_code nec;
          s.set_option(tcp::no_delay(true), nec);
          std::make_shared<HttpSession>(*app, reader, std::move(s))->run();
        });
      }
      self->accept();
    });
  }
  App& app_;
  const std::vector<std::unique_ptr<net::io_context>>& iocs_;
  tcp::acceptor acceptor_;
  std::size_t next_ = 0;
};

}  // namespace

void start_listener(App& app, const std::vector<std::unique_ptr<net::io_context>>& iocs) {
  auto addr = net::ip::make_address(app.cfg.host);
  // Nothing here keeps the Listener; the pending accept holds it from now on.
  std::make_shared<Listener>(app, iocs, tcp::endpoint(addr, static_cast<unsigned short>(app.cfg.port)))->run();
}

}  // namespace kc
