// Load for the REST read benchmark: C keep-alive connections on 127.0.0.1, each asking for one product
// by id at random, for a fixed time. Prints requests per second and the p50/p99 latency in ms.
//   rest_read_bench PORT TOKEN CONNECTIONS SECONDS ROWS
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;

// Runs one thread per connection, each timing blocking GET requests on its own stream until a
// shared end time. Each thread fills its own latency vector, so the failure counter is the one
// result they write in common; after the joins main merges and sorts the samples. product_id pads
// the row number to 12 digits, so 42 gives an id ending in 000000000042, and the table must hold
// rows 1 to ROWS in that form.
std::string product_id(int n) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "00000000-0000-0000-0000-%012d", n);
  return buf;
}

int main(int argc, char** argv) {
  if (argc < 6) {
    std::fprintf(stderr, "usage: rest_read_bench PORT TOKEN CONNECTIONS SECONDS ROWS\n");
    return 2;
  }
  const auto port = static_cast<unsigned short>(std::atoi(argv[1]));
  const std::string token = argv[2];
  const int conns = std::atoi(argv[3]);
  const double seconds = std::atof(argv[4]);
  const int rows = std::atoi(argv[5]);
  std::atomic<long> failures{0};
  std::vector<std::vector<double>> latencies(conns);
  std::vector<std::thread> threads;
  const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  for (int t = 0; t < conns; ++t)
    threads.emplace_back([&, t] {
      net::io_context ioc;
      beast::tcp_stream stream(ioc);
      stream.connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), port));
      stream.socket().set_option(tcp::no_delay(true));
      // Seeded from the thread's number, so repeated runs draw the same ids.
      std::mt19937 rng(static_cast<unsigned>(t * 7919 + 1));
      std::uniform_int_distribution<int> pick(1, rows);
      beast::flat_buffer buffer;
      auto& mine = latencies[t];
      // Room reserved up front keeps the vector from growing, and copying, between early requests.
      mine.reserve(200000);
      while (Clock::now() < end) {
        std::string id = product_id(pick(rng));
        http::request<http::empty_body> req(http::verb::get, "/rest/v1/products?id=eq." + id + "&select=*", 11);
        req.set(http::field::host, "127.0.0.1");
        req.set("apikey", token);
        req.set(http::field::authorization, "Bearer " + token);
        req.keep_alive(true);
        auto start = Clock::now();
        http::write(stream, req);
        http::response<http::string_body> res;
        http::read(stream, buffer, res);
        mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        // The id must also appear in the body, so a 200 with an empty list counts as a failure.
        if (res.result() != http::status::ok || res.body().find(id) == std::string::npos) ++failures;
      }
      beast::error_code ec;
      stream.socket().shutdown(tcp::socket::shutdown_both, ec);
    });
  for (auto& th : threads) th.join();
  std::vector<double> all;
  for (auto& v : latencies) all.insert(all.end(), v.begin(), v.end());
  std::sort(all.begin(), all.end());
  // With 1000 samples, p = 0.99 takes index 990.
  auto pct = [&](double p) { return all.empty() ? 0.0 : all[std::min(all.size() - 1, static_cast<std::size_t>(p * all.size()))]; };
  // The rate divides by the requested time; a request begun before the end still counts if it
  // finishes later.
  std::printf("%.1f %.3f %.3f %ld\n", all.size() / seconds, pct(0.5), pct(0.99), failures.load());
  return failures.load() ? 1 : 0;
}
