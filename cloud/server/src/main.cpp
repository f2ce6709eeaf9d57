// kestrova-cloud: the local back end. Usage:
//   kestrova-cloud --data DIR --db POSTGRES_URL [--host 127.0.0.1] [--port 54321] [--site-url URL] [--sign-host URL]
//   kestrova-cloud --data DIR --print-keys      (creates the keys when missing, prints the public anon key)
// The JWT secret and the service-role key stay in DIR/keys.json (owner-only) and are never printed.
#include <sodium.h>

#include <csignal>
#include <iostream>
#include <thread>

#include "auth.hpp"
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
    App app(cfg, keys, 24);
    app.catalog.get();
    app.hub = realtime::start_hub(app);
    boost::asio::io_context ioc(cfg.io_threads);
    start_listener(app, ioc);
    boost::asio::signal_set signals(ioc, SIGINT, SIGTERM);
    signals.async_wait([&](const boost::system::error_code&, int) { ioc.stop(); });
    std::cout << "kestrova-cloud listening on http://" << cfg.host << ":" << cfg.port << "\nanon key: " << keys.anon_key
              << std::endl;
    std::vector<std::thread> threads;
    // A handler that throws is logged and its thread goes back to work; the server keeps running.
    auto work = [&] {
      for (;;) {
        try {
          ioc.run();
          return;
        } catch (const std::exception& e) {
          std::cerr << "kestrova-cloud: handler failed: " << e.what() << "\n";
        }
      }
    };
    for (int i = 1; i < cfg.io_threads; ++i) threads.emplace_back(work);
    work();
    for (auto& t : threads) t.join();
    realtime::stop_hub(*app.hub);
  } catch (const std::exception& e) {
    std::cerr << "kestrova-cloud: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
