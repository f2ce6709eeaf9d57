// The server's shared state and the request/response types every handler uses.
#pragma once
#include <boost/asio/thread_pool.hpp>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalog.hpp"
#include "db.hpp"
#include "db_async.hpp"
#include "util.hpp"

namespace kc {

namespace realtime {
class Hub;
}


struct Config {
  std::string host = "127.0.0.1";
  int port = 54321;
  std::string data_dir;
  std::string db_url;
  std::string site_url;  // where links in messages point when no redirect is given
  std::size_t body_limit = 16 * 1024 * 1024;
  int io_threads = 8;
  // Database connections for table reads, as many again for everything else, and as many workers
  // that run the rest on them: a request waiting for a connection waits in a queue, never on an I/O thread.
  int db_pool = 32;
  int jwt_expiry = 3600;
  std::string sign_host;  // where customers open signing links; default this server
};

struct Keys {
  std::string jwt_secret, anon_key, service_role_key;
};

struct Request {
  std::string method, target, path;
  std::vector<std::pair<std::string, std::string>> query;
  std::multimap<std::string, std::string> headers;  // lower-case names
  std::string body;
  std::string remote;  // the client's address
  std::string header(const std::string& name) const {
    auto it = headers.find(name);
    return it == headers.end() ? std::string() : it->second;
  }
  std::vector<std::string> header_all(const std::string& name) const {
    std::vector<std::string> out;
    auto [lo, hi] = headers.equal_range(name);
    for (auto it = lo; it != hi; ++it) out.push_back(it->second);
    return out;
  }
  std::string param(const std::string& name) const {
    for (const auto& [k, v] : query)
      if (k == name) return v;
    return {};
  }
};

struct Response {
  int status = 200;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  std::string content_type = "application/json; charset=utf-8";
};

Response json_response(int status, const json& body);
Response error_response(const ApiError& e);

struct App {
  Config cfg;
  Keys keys;
  db::Pool pool;
  CatalogCache catalog;
  std::shared_ptr<realtime::Hub> hub;
  boost::asio::thread_pool workers;
  // Opens the readers' database connections: apart from the workers, which a slow call may fill.
  boost::asio::thread_pool openers;
  // Table reads that wait on the database's socket, one reader per I/O thread.
  std::vector<std::unique_ptr<db::AsyncReader>> readers;
  App(Config c, Keys k, std::size_t pool_size)
      : cfg(std::move(c)), keys(std::move(k)), pool(cfg.db_url, pool_size), catalog(pool), workers(pool_size), openers(2) {}
};

// The caller's identity from Authorization (else apikey): a verified token's role and claims.
db::Identity identify(const App& app, const Request& req);
db::Identity identify_token(const App& app, const std::string& token);

Keys load_or_create_keys(const std::string& data_dir);

Response handle_rest(App& app, const Request& req, const std::string& rest_path);
// A table read answered from the I/O threads, without a worker: true when it took the request, and
// `reply` gets the answer (on an I/O thread, possibly before this returns).
bool handle_rest_read_async(App& app, db::AsyncReader& reader, const Request& req, const std::string& rest_path,
                            const std::function<void(Response)>& reply);
Response handle_auth(App& app, const Request& req, const std::string& auth_path);
Response handle_functions(App& app, const Request& req, const std::string& name);
Response handle_realtime_http(App& app, const Request& req, const std::string& rt_path);
// The shop functions service-sign and lookupgstin, the customer signing page and the PIN-code service.
Response handle_shop_function(App& app, const Request& req, const db::Identity& who, const std::string& name, bool& handled);
Response handle_signing_page(App& app, const Request& req, const std::string& rest);
Response handle_pincode(App& app, const Request& req, const std::string& rest);
// The staff attendance page (the web build's a/index.html, embedded at build time).
Response handle_attendance_page(App& app, const Request& req);
Response handle_storage(App& app, const Request& req, const std::string& storage_path);
// Bill PDFs and campaign pictures behind share links; nothing when the path is not one of its own.
std::optional<Response> handle_invoice_hosting(App& app, const Request& req);
// Smart Scan and the picture service under /invoice-api; `handled` false for other names.
Response handle_scan(App& app, const Request& req, const std::string& name, bool& handled);
// The support service under /wp-json/kestrova/v1.
Response handle_support(App& app, const Request& req, const std::string& path);

// Claims of the profile that the auth layer adds to access tokens (empty when there is no profile).
json profile_claims(App& app, const std::string& user_id);

}  // namespace kc
