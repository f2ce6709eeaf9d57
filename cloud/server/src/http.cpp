#include "http.hpp"

#include <array>
#include <iostream>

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
  if (e.status == 401) r.headers.emplace_back("WWW-Authenticate", "Bearer error=\"invalid_token\"");
  return r;
}

db::Identity identify_token(const App& app, const std::string& token) {
  auto v = jwt::verify(token, app.keys.jwt_secret, now_seconds());
  if (v.failure == jwt::Failure::expired) throw ApiError(401, "PGRST303", "JWT expired");
  if (v.failure == jwt::Failure::bad_signature) throw ApiError(401, "PGRST301", "JWSError JWSInvalidSignature");
  if (!v) throw ApiError(401, "PGRST301", "JWSError (CompactDecodeError Invalid number of parts)");
  db::Identity id;
  id.claims = v.claims;
  id.role = v.claims.value("role", std::string("anon"));
  if (id.role != "anon" && id.role != "authenticated" && id.role != "service_role")
    throw ApiError(401, "PGRST303", "JWT claims validation failed", "role \"" + id.role + "\" is not allowed");
  return id;
}

db::Identity identify(const App& app, const Request& req) {
  std::string auth = req.header("authorization");
  std::string token;
  if (!auth.empty()) {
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
    if (p.rfind(prefix + "/", 0) == 0) {
      rest = p.substr(prefix.size() + 1);
      return true;
    }
    return false;
  };
  std::string rest;
  if (under("/rest/v1", rest)) return handle_rest(app, req, rest);
  if (under("/auth/v1", rest)) return handle_auth(app, req, rest);
  if (under("/functions/v1", rest)) return handle_functions(app, req, rest);
  if (under("/realtime/v1", rest)) return handle_realtime_http(app, req, rest);
  if (under("/invoice-api", rest)) return handle_signing_page(app, req, rest);
  if (under("/pincode", rest)) return handle_pincode(app, req, rest);
  if (under("/storage/v1", rest)) return handle_storage(app, req, rest);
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
    res.set("Access-Control-Allow-Headers",
            asked.empty() ? std::string("authorization, x-client-info, apikey, content-type, prefer, range, accept-profile, "
                                        "content-profile, x-supabase-api-version")
                          : std::string(asked));
    res.set("Access-Control-Max-Age", "86400");
  }
}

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

class HttpSession : public std::enable_shared_from_this<HttpSession> {
 public:
  HttpSession(App& app, tcp::socket s) : app_(app), stream_(std::move(s)) {}
  void run() { read(); }

 private:
  void read() {
    parser_.emplace();
    parser_->body_limit(app_.cfg.body_limit);
    parser_->header_limit(1024 * 1024);  // long in.(...) id lists travel in the query string
    stream_.expires_after(std::chrono::seconds(60));
    bhttp::async_read(stream_, buffer_, *parser_, beast::bind_front_handler(&HttpSession::on_read, shared_from_this()));
  }

  void on_read(beast::error_code ec, std::size_t) {
    if (ec == bhttp::error::end_of_stream || ec == beast::error::timeout || ec == net::error::operation_aborted) return close();
    if (ec == bhttp::error::body_limit) {
      auto res = std::make_shared<bhttp::response<bhttp::string_body>>(bhttp::status::payload_too_large, 11);
      res->set(bhttp::field::content_type, "application/json");
      res->set("Access-Control-Allow-Origin", "*");
      res->body() = json{{"code", "PGRST413"}, {"message", "Payload Too Large"}, {"details", nullptr}, {"hint", nullptr}}.dump();
      res->keep_alive(false);
      res->prepare_payload();
      return send(res, true, true);
    }
    if (ec) return close();
    auto req = parser_->release();
    if (beast::websocket::is_upgrade(req)) {
      Request r = to_request(req);
      if (r.path == "/realtime/v1/websocket" || r.path == "/realtime/v1") {
        stream_.expires_never();
        realtime::accept(app_, stream_.release_socket(), std::move(req));
        return;
      }
    }
    auto res = std::make_shared<bhttp::response<bhttp::string_body>>();
    res->version(req.version());
    res->keep_alive(req.keep_alive());
    if (req.method() == bhttp::verb::options) {
      res->result(bhttp::status::no_content);
    } else {
      Response out;
      try {
        Request r = to_request(req);
        beast::error_code aec;
        auto peer = stream_.socket().remote_endpoint(aec);
        if (!aec) r.remote = peer.address().to_string();
        out = route(app_, r);
      } catch (const ApiError& e) {
        out = error_response(e);
      } catch (const std::exception& e) {
        std::cerr << "kestrova-cloud: request failed: " << e.what() << "\n";
        out = json_response(500, {{"code", "PGRST000"}, {"message", "Internal server error"}, {"details", nullptr}, {"hint", nullptr}});
      }
      res->result(static_cast<unsigned>(out.status));
      for (const auto& [k, v] : out.headers) res->set(k, v);
      if (!out.body.empty() || out.status != 204) res->set(bhttp::field::content_type, out.content_type);
      if (req.method() != bhttp::verb::head) res->body() = std::move(out.body);
      else res->content_length(out.body.size());
    }
    add_cors(*res, req);
    if (req.method() != bhttp::verb::head) res->prepare_payload();
    send(res, !res->keep_alive());
  }

  void send(std::shared_ptr<bhttp::response<bhttp::string_body>> res, bool close_after, bool drain = false) {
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

  void drain() {
    stream_.expires_after(std::chrono::seconds(10));
    stream_.async_read_some(net::buffer(scratch_), [self = shared_from_this()](beast::error_code ec, std::size_t) {
      if (!ec) self->drain();
    });
  }

  void close() {
    beast::error_code ec;
    stream_.socket().shutdown(tcp::socket::shutdown_send, ec);
  }

  App& app_;
  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
  std::array<char, 65536> scratch_;
  std::optional<bhttp::request_parser<bhttp::string_body>> parser_;
};

class Listener : public std::enable_shared_from_this<Listener> {
 public:
  Listener(App& app, net::io_context& ioc, tcp::endpoint ep) : app_(app), ioc_(ioc), acceptor_(ioc) {
    acceptor_.open(ep.protocol());
    acceptor_.set_option(net::socket_base::reuse_address(true));
    acceptor_.bind(ep);
    acceptor_.listen(net::socket_base::max_listen_connections);
  }
  void run() { accept(); }

 private:
  void accept() {
    acceptor_.async_accept(net::make_strand(ioc_), [self = shared_from_this()](beast::error_code ec, tcp::socket s) {
      if (!ec) std::make_shared<HttpSession>(self->app_, std::move(s))->run();
      self->accept();
    });
  }
  App& app_;
  net::io_context& ioc_;
  tcp::acceptor acceptor_;
};

}  // namespace

void start_listener(App& app, net::io_context& ioc) {
  auto addr = net::ip::make_address(app.cfg.host);
  std::make_shared<Listener>(app, ioc, tcp::endpoint(addr, static_cast<unsigned short>(app.cfg.port)))->run();
}

}  // namespace kc
