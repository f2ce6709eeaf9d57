// Hub relay against a plain Beast broadcast relay: 20 devices on 127.0.0.1.
//   throughput: every device sends N frames as fast as it can; frames delivered per second.
//   latency: one device at a time sends one frame; time until all 19 others have it.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <nlohmann/json.hpp>

#include "hub/hub.hpp"

namespace net = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;
using nlohmann::json;

namespace {

const std::string kPin = "482913";

// --- the baseline: accept, read, copy to every other connection; nothing else ---
class PlainRelay {
public:
    class Conn : public std::enable_shared_from_this<Conn> {
    public:
        Conn(tcp::socket s, PlainRelay& r) : ws_(std::move(s)), relay_(r) {
            beast::get_lowest_layer(ws_).socket().set_option(tcp::no_delay(true));
        }
        void start() {
            ws_.async_accept([self = shared_from_this()](beast::error_code ec) {
                if (ec) return;
                {
                    std::lock_guard lock(self->relay_.mu_);
                    self->relay_.conns_.insert(self);
                }
                self->read();
            });
        }
        void send(std::shared_ptr<const std::string> t) {
            net::post(ws_.get_executor(), [self = shared_from_this(), t] {
                self->queue_.push_back(t);
                if (self->queue_.size() == 1) self->write();
            });
        }
        void close() {
            net::post(ws_.get_executor(), [self = shared_from_this()] {
                beast::error_code ec;
                beast::get_lowest_layer(self->ws_).socket().close(ec);
            });
        }

    private:
        void read() {
            ws_.async_read(buf_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
                if (ec) {
                    std::lock_guard lock(self->relay_.mu_);
                    self->relay_.conns_.erase(self);
                    return;
                }
                auto t = std::make_shared<const std::string>(beast::buffers_to_string(self->buf_.data()));
                self->buf_.consume(self->buf_.size());
                std::vector<std::shared_ptr<Conn>> others;
                {
                    std::lock_guard lock(self->relay_.mu_);
                    for (auto& c : self->relay_.conns_)
                        if (c != self) others.push_back(c);
                }
                for (auto& c : others) c->send(t);
                self->read();
            });
        }
        void write() {
            ws_.text(true);
            ws_.async_write(net::buffer(*queue_.front()), [self = shared_from_this()](beast::error_code ec, std::size_t) {
                if (ec) return;
                self->queue_.pop_front();
                if (!self->queue_.empty()) self->write();
            });
        }
        websocket::stream<beast::tcp_stream> ws_;
        PlainRelay& relay_;
        beast::flat_buffer buf_;
        std::deque<std::shared_ptr<const std::string>> queue_;
    };

    explicit PlainRelay(net::any_io_executor ex) : ex_(ex), acceptor_(net::make_strand(ex)) {
        acceptor_.open(tcp::v4());
        acceptor_.bind(tcp::endpoint(net::ip::make_address("127.0.0.1"), 0));
        acceptor_.listen();
        accept();
    }
    // Destroyed only once the server threads are joined.
    ~PlainRelay() = default;
    std::uint16_t port() const { return acceptor_.local_endpoint().port(); }
    std::size_t count() {
        std::lock_guard lock(mu_);
        return conns_.size();
    }

private:
    void accept() {
        acceptor_.async_accept(net::make_strand(ex_), [this](beast::error_code ec, tcp::socket s) {
            if (ec) return;
            std::make_shared<Conn>(std::move(s), *this)->start();
            accept();
        });
    }
    net::any_io_executor ex_;
    tcp::acceptor acceptor_;
    std::mutex mu_;
    std::set<std::shared_ptr<Conn>> conns_;
};

// --- the devices ---
struct Device {
    websocket::stream<beast::tcp_stream> ws;
    beast::flat_buffer buf;
    std::string token;
    std::deque<std::string> out;
    std::atomic<long> received{0};

    explicit Device(net::any_io_executor ex) : ws(ex) {}
};

struct Run {
    double frames_per_second;
    double p50_ms, p99_ms;
};

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * v.size()))];
}

Run measure(std::uint16_t port, bool sign_in, int devices, int per_device, int rounds,
            const std::function<std::size_t()>& connected) {
    net::io_context ioc;
    std::vector<std::unique_ptr<Device>> all;
    for (int i = 0; i < devices; ++i) {
        auto d = std::make_unique<Device>(net::make_strand(ioc));
        beast::get_lowest_layer(d->ws).connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), port));
        beast::get_lowest_layer(d->ws).socket().set_option(tcp::no_delay(true));
        d->ws.handshake("127.0.0.1", "/");
        if (sign_in) {
            d->ws.write(net::buffer(json{{"type", "auth_staff_pin"}, {"pin", kPin}, {"staff_name", "d" + std::to_string(i)}}.dump()));
            d->ws.read(d->buf);
            d->token = json::parse(beast::buffers_to_string(d->buf.data()))["session_token"];
            d->buf.consume(d->buf.size());
        }
        all.push_back(std::move(d));
    }
    while (connected() < static_cast<std::size_t>(devices)) std::this_thread::sleep_for(std::chrono::milliseconds(5));

    std::function<void(Device&)> read = [&](Device& d) {
        d.ws.async_read(d.buf, [&](beast::error_code ec, std::size_t) {
            if (ec) return;
            auto text = beast::buffers_to_string(d.buf.data());
            d.buf.consume(d.buf.size());
            auto j = json::parse(text);
            if (j.value("type", "") == "broadcast") {
                ++d.received;
            }
            read(d);
        });
    };
    std::function<void(Device&)> write = [&](Device& d) {
        d.ws.text(true);
        d.ws.async_write(net::buffer(d.out.front()), [&](beast::error_code ec, std::size_t) {
            if (ec) return;
            d.out.pop_front();
            if (!d.out.empty()) write(d);
        });
    };
    auto frame = [&](Device& d, int seq) {
        return json{{"type", "broadcast"}, {"event", "product_saved"}, {"payload", {{"seq", seq}, {"name", "Basmati rice 5 kg"}, {"qty", 12}}},
                    {"session_token", d.token}, {"timestamp", 1765000000000 + seq}, {"device_id", "bench"}}
            .dump();
    };
    for (auto& d : all) net::post(d->ws.get_executor(), [&, dp = d.get()] { read(*dp); });

    auto total = [&] {
        long n = 0;
        for (auto& d : all) n += d->received;
        return n;
    };
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i) threads.emplace_back([&] { ioc.run(); });
    auto guard = net::make_work_guard(ioc);

    // Throughput.
    const long expected = static_cast<long>(devices) * per_device * (devices - 1);
    auto begin = Clock::now();
    for (auto& d : all)
        net::post(d->ws.get_executor(), [&, dp = d.get()] {
            for (int s = 0; s < per_device; ++s) dp->out.push_back(frame(*dp, s));
            write(*dp);
        });
    auto deadline = begin + std::chrono::seconds(60);
    while (total() < expected && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::microseconds(200));
    double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    if (total() < expected) std::fprintf(stderr, "throughput phase incomplete: %ld of %ld frames\n", total(), expected);
    double fps = total() / seconds;

    // Fan-out latency: one frame at a time, until every other device has it.
    std::vector<double> fanout;
    for (int r = 0; r < rounds; ++r) {
        long before = total();
        auto& d = *all[r % devices];
        auto start = Clock::now();
        net::post(d.ws.get_executor(), [&, dp = &d, r] {
            dp->out.push_back(frame(*dp, per_device + r));
            if (dp->out.size() == 1) write(*dp);
        });
        while (total() < before + devices - 1 && Clock::now() - start < std::chrono::seconds(5)) std::this_thread::yield();
        fanout.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    for (auto& d : all)
        net::post(d->ws.get_executor(), [dp = d.get()] {
            beast::error_code ec;
            beast::get_lowest_layer(dp->ws).socket().close(ec);
        });
    guard.reset();
    ioc.stop();
    for (auto& t : threads) t.join();
    return {fps, percentile(fanout, 0.5), percentile(fanout, 0.99)};
}

}  // namespace

int main(int argc, char** argv) {
    const int devices = 20;
    const int per_device = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int rounds = 400;
    net::thread_pool server_pool(4);

    auto relay = std::make_unique<PlainRelay>(server_pool.get_executor());
    Run plain = measure(relay->port(), false, devices, per_device, rounds, [&] { return relay->count(); });
    Run hub{};
    {
        kestrova::hub::HubOptions o;
        o.ports = {0};
        o.bind_address = "127.0.0.1";
        o.lan_address = [] { return kestrova::Result<std::string>(std::string("127.0.0.1")); };
        o.credential_store = std::make_shared<kestrova::hub::MemoryStore>();
        o.executor = server_pool.get_executor();
        kestrova::hub::Hub h(o);
        if (!h.start_hub(kPin)) return 1;
        // Port 0 lets the system choose; read back what it chose.
        auto info = json::parse(h.get_hub_info());
        hub = measure(info["port"].get<std::uint16_t>(), true, devices, per_device, rounds,
                      [&] { return json::parse(h.get_hub_info())["connected_count"].get<std::size_t>(); });
    }
    server_pool.stop();
    server_pool.join();
    relay.reset();
    std::printf("hub relay, %d devices, %d frames each, 4 server threads, 127.0.0.1\n", devices, per_device);
    std::printf("%-26s %14s %14s %8s\n", "", "hub", "plain Beast", "ratio");
    std::printf("%-26s %14.0f %14.0f %8.2f\n", "throughput (frames/s)", hub.frames_per_second, plain.frames_per_second,
                hub.frames_per_second / plain.frames_per_second);
    std::printf("%-26s %14.3f %14.3f %8.2f\n", "fan-out latency p50 (ms)", hub.p50_ms, plain.p50_ms, hub.p50_ms / plain.p50_ms);
    std::printf("%-26s %14.3f %14.3f %8.2f\n", "fan-out latency p99 (ms)", hub.p99_ms, plain.p99_ms, hub.p99_ms / plain.p99_ms);
    return 0;
}
