// kestrova-cloud: the local back end. Usage:
//   kestrova-cloud --data DIR --db POSTGRES_URL [--host 127.0.0.1] [--port 54321] [--site-url URL] [--sign-host URL] [--db-pool N]
//   kestrova-cloud --data DIR --print-keys      (creates the keys when missing, prints the public anon key)
// The JWT secret and the service-role key stay in DIR/keys.json (owner-only) and are never printed.
#include <sodium.h>

#include <algorithm>
#include <csignal>
#include <iostream>
#include <thread>

#include "auth.hpp"
#include "db_async.hpp"
#include "http.hpp"
#include "realtime.hpp"

int main(int argc, char** argv) {
  using namespace kc;
  if (sodium_init() < 0) {
    std::cerr << "kestrova-cloud: libsodium failed to start\n";
    return 1;
  }
  Config cfg;
  bool print_keys = false;
  int reuse_window = 10;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::cerr << "kestrova-cloud: " << a << " needs a value\n";
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--data") cfg.data_dir = next();
    else if (a == "--db") cfg.db_url = next();
    else if (a == "--host") cfg.host = next();
    else if (a == "--port") cfg.port = std::atoi(next().c_str());
    else if (a == "--site-url") cfg.site_url = next();
    else if (a == "--sign-host") cfg.sign_host = next();
    else if (a == "--jwt-expiry") cfg.jwt_expiry = std::atoi(next().c_str());
    else if (a == "--refresh-reuse-window") reuse_window = std::atoi(next().c_str());
    else if (a == "--db-pool") cfg.db_pool = std::max(1, std::atoi(next().c_str()));
    else if (a == "--print-keys") print_keys = true;
    else {
      std::cerr << "kestrova-cloud: unknown option " << a << "\n";
      return 2;
    }
  }
  if (cfg.data_dir.empty()) {
    std::cerr << "kestrova-cloud: --data DIR is required\n";
    return 2;
  }
  try {
    Keys keys = load_or_create_keys(cfg.data_dir);
    if (print_keys) {
      std::cout << json{{"anon_key", keys.anon_key}}.dump() << "\n";
      return 0;
    }
    if (cfg.db_url.empty()) {
      std::cerr << "kestrova-cloud: --db URL is required\n";
      return 2;
    }
    auth::set_refresh_reuse_window(reuse_window);
    if (cfg.sign_host.empty()) cfg.sign_host = "http://" + cfg.host + ":" + std::to_string(cfg.port);
    App app(cfg, keys, static_cast<std::size_t>(cfg.db_pool));
    app.catalog.get();
    app.hub = realtime::start_hub(app);
    // One I/O context per thread: a connection, its handlers and its database reads stay on one thread,
    // so answering a request never has to wake another.
    const int n = std::max(1, cfg.io_threads);
    std::vector<std::unique_ptr<boost::asio::io_context>> iocs;
    std::vector<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> guards;
    for (int i = 0; i < n; ++i) {
      iocs.push_back(std::make_unique<boost::asio::io_context>(1));
      guards.push_back(boost::asio::make_work_guard(*iocs.back()));
      app.readers.push_back(std::make_unique<db::AsyncReader>(
          *iocs.back(), app.openers, cfg.db_url, static_cast<std::size_t>(std::max(2, cfg.db_pool / n))));
    }
    start_listener(app, iocs);
    boost::asio::signal_set signals(*iocs[0], SIGINT, SIGTERM);
    signals.async_wait([&](const boost::system::error_code&, int) {
      for (auto& c : iocs) c->stop();
    });
    std::cout << "kestrova-cloud listening on http://" << cfg.host << ":" << cfg.port << "\nanon key: " << keys.anon_key
              << std::endl;
    std::vector<std::thread> threads;
    // A handler that throws is logged and its thread goes back to work; the server keeps running.
    auto work = [&](boost::asio::io_context& ioc) {
      for (;;) {
        try {
          ioc.run();
          return;
        } catch (const std::exception& e) {
          std::cerr << "kestrova-cloud: handler failed: " << e.what() << "\n";
        }
      }
    };
    for (int i = 1; i < n; ++i) threads.emplace_back([&, i] { work(*iocs[i]); });
    work(*iocs[0]);
    for (auto& t : threads) t.join();
    // a connect still running hands its connection to a reader: it ends first
    app.openers.stop();
    app.openers.join();
    app.readers.clear();  // their sockets belong to the I/O contexts
    realtime::stop_hub(*app.hub);
  } catch (const std::exception& e) {
    std::cerr << "kestrova-cloud: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
