// Hub relay against a plain Beast broadcast relay and a plain `ws` relay in Node: 20 devices on 127.0.0.1.
//   all senders: every device sends N frames as fast as it can; frames delivered per second.
//   one sender: one device sends N frames as fast as it can; frames delivered per second.
//   latency: one device at a time sends one frame; time until all 19 others have it.
// CPU per delivered frame is the relay's own: its threads (in this process) or the Node process.
#include <pthread.h>
#include <signal.h>
#include <time.h>

#include <algorithm>
#include <fstream>
#include <sstream>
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

// Measures three WebSocket relays under the same client load and prints them side by side. main
// runs PlainRelay and the hub on one shared pool of server threads and a Node relay in a child
// process, one measurement after another. measure connects the devices, runs the two throughput
// phases and the latency rounds, and returns a Run. CPU cost is the difference of two clock
// readings around a phase: thread clocks for the pool, /proc for the Node process. The PIN here
// both starts the hub and signs the devices in.
const std::string kPin = "482913";

// --- the baseline: accept, read, copy to every other connection; nothing else ---
class PlainRelay {
public:
    // One accepted socket. Its queue is touched only on the strand the socket was accepted on;
    // other connections reach it through send, which posts there. The handlers hold a shared_ptr,
    // so the object lives while an operation is pending, even after it has left conns_.
    class Conn : public std::enable_shared_from_this<Conn> {
    public:
        Conn(tcp::socket s, PlainRelay& r) : ws_(std::move(s)), relay_(r) {
            beast::get_lowest_layer(ws_).socket().set_option(tcp::no_delay(true));
        }
        void start() {
            ws_.async_accept([self = shared_from_this()](beast::error_code ec) {
                if (ec) return;
                {
                    // A connection joins conns_ only after its handshake, so count() reports peers
                    // that can already take frames.
                    std::lock_guard lock(self->relay_.mu_);
                    self->relay_.conns_.insert(self);
                }
                self->read();
            });
        }
        void send(std::shared_ptr<const std::string> t) {
            net::post(ws_.get_executor(), [self = shared_from_this(), t] {
                self->queue_.push_back(t);
                // A size of 1 means the queue was empty, so no write is running and this frame
                // must start one. Otherwise the handler of the running write picks the frame up; a
                // Beast stream allows one async_write at a time.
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
                // One immutable copy is shared by the queues of the receivers, so the read buffer
                // can be emptied at once for the next frame.
                auto t = std::make_shared<const std::string>(beast::buffers_to_string(self->buf_.data()));
                self->buf_.consume(self->buf_.size());
                // Receivers are collected under the lock and served after it is released, so mu_
                // is not held while posting to the other strands.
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
                // Popped only now because net::buffer points into the string at the front, which
                // must stay alive until the write is done.
                self->queue_.pop_front();
                if (!self->queue_.empty()) self->write();
            });
        }
        websocket::stream<beast::tcp_stream> ws_;
        PlainRelay& relay_;
        beast::flat_buffer buf_;
        std::deque<std::shared_ptr<const std::string>> queue_;
    };

    // Listens from construction on: the first accept is pending when the constructor returns, so
    // clients may connect as soon as port() is known.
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
        // Each connection gets a strand of its own, so its handlers run one at a time although
        // several threads run the context.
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
    // Session token from the hub's sign-in. It stays empty for relays measured without sign-in,
    // but goes into their frames too.
    std::string token;
    // The front frame is the one being written. Touched only on the device's strand.
    std::deque<std::string> out;
    // Atomic because the measuring thread sums the counters while the client threads raise them.
    std::atomic<long> received{0};

    explicit Device(net::any_io_executor ex) : ws(ex) {}
};

// Results for one relay. A relay that was not measured keeps its zeros, and the ratio columns then
// show 0.00.
struct Run {
    double frames_per_second = 0, cpu_us_all = 0;
    double one_sender_fps = 0, cpu_us_one = 0;
    double p50_ms = 0, p99_ms = 0;
};

// Takes element floor(p * n) of a sorted copy. With 400 samples, p = 0.5 picks index 200 and p =
// 0.99 picks index 396; the min keeps p = 1 inside the vector.
double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * v.size()))];
}

// Connects the devices with blocking calls, then leaves further I/O to four client threads.
// `connected` tells how many devices the relay holds and `cpu_seconds` its CPU time so far; both
// are called on the thread that called measure. The relay must pass each frame to all devices but
// the sender, or the waits below run into their time limits.
Run measure(std::uint16_t port, bool sign_in, int devices, int per_device, int rounds,
            const std::function<std::size_t()>& connected, const std::function<double()>& cpu_seconds) {
    net::io_context ioc;
    std::vector<std::unique_ptr<Device>> all;
    for (int i = 0; i < devices; ++i) {
        auto d = std::make_unique<Device>(net::make_strand(ioc));
        beast::get_lowest_layer(d->ws).connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), port));
        beast::get_lowest_layer(d->ws).socket().set_option(tcp::no_delay(true));
        d->ws.handshake("127.0.0.1", "/");
        if (sign_in) {
            d->ws.write(net::buffer(json{{"type", "auth_staff_pin"}, {"pin", kPin}, {"staff_name", "d" + std::to_string(i)}}.dump()));
            // The first message after the sign-in frame is taken as its answer and must carry the
            // session token.
            d->ws.read(d->buf);
            d->token = json::parse(beast::buffers_to_string(d->buf.data()))["session_token"];
            d->buf.consume(d->buf.size());
        }
        all.push_back(std::move(d));
    }
    while (connected() < static_cast<std::size_t>(devices)) std::this_thread::sleep_for(std::chrono::milliseconds(5));

    // Starts the next read after each frame until an error ends the chain. It refers to itself, so
    // it must outlive the client threads, which is why they are joined before measure returns.
    std::function<void(Device&)> read = [&](Device& d) {
        d.ws.async_read(d.buf, [&](beast::error_code ec, std::size_t) {
            if (ec) return;
            auto text = beast::buffers_to_string(d.buf.data());
            d.buf.consume(d.buf.size());
            auto j = json::parse(text);
            // Frames of other types are read but left out of the count.
            if (j.value("type", "") == "broadcast") {
                ++d.received;
            }
            read(d);
        });
    };
    // Sends the front frame and goes on until the queue is empty. Start it only when no write is
    // running on the device.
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

    // All senders, then one sender: frames delivered per second and the relay's CPU per frame.
    Run run;
    // Runs one throughput test: the senders work on their strands while this thread waits for all
    // copies to arrive or for 60 s to pass. With 20 devices and 1000 frames each, all senders must
    // yield 20 * 1000 * 19 = 380000 deliveries, and one sender 19000.
    auto phase = [&](int senders, double& fps, double& cpu_us) {
        const long before = total();
        const long expected = static_cast<long>(senders) * per_device * (devices - 1);
        const double cpu_before = cpu_seconds();
        auto begin = Clock::now();
        for (int i = 0; i < senders; ++i)
            net::post(all[i]->ws.get_executor(), [&, dp = all[i].get()] {
                // The whole queue is filled before the first write, so write runs through it
                // without another post. Building the JSON falls inside the measured time, equally
                // for each relay.
                for (int s = 0; s < per_device; ++s) dp->out.push_back(frame(*dp, s));
                write(*dp);
            });
        auto deadline = begin + std::chrono::seconds(60);
        while (total() - before < expected && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::microseconds(200));
        double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
        long got = total() - before;
        if (got < expected) std::fprintf(stderr, "%d-sender phase incomplete: %ld of %ld frames\n", senders, got, expected);
        // Both figures use what really arrived, so a phase cut short still gives a result. For
        // example, 1.9 CPU seconds over 380000 frames are 5 us per frame; with no delivery the
        // cost is set to 0.
        fps = got / seconds;
        cpu_us = got ? (cpu_seconds() - cpu_before) * 1e6 / got : 0;
    };
    phase(devices, run.frames_per_second, run.cpu_us_all);
    phase(1, run.one_sender_fps, run.cpu_us_one);

    // Fan-out latency: one frame at a time, until every other device has it.
    std::vector<double> fanout;
    for (int r = 0; r < rounds; ++r) {
        long before = total();
        // The sender rotates: with 20 devices, round 0 and round 20 both use device 0.
        auto& d = *all[r % devices];
        auto start = Clock::now();
        net::post(d.ws.get_executor(), [&, dp = &d, r] {
            dp->out.push_back(frame(*dp, per_device + r));
            // A round that ran out of time may have left a write going; then the frame only queues
            // up behind it.
            if (dp->out.size() == 1) write(*dp);
        });
        while (total() < before + devices - 1 && Clock::now() - start < std::chrono::seconds(5)) std::this_thread::yield();
        // A round that reaches the 5 s limit is recorded with about 5000 ms instead of being
        // dropped.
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
    run.p50_ms = percentile(fanout, 0.5);
    run.p99_ms = percentile(fanout, 0.99);
    return run;
}

}  // namespace

// CPU seconds of a set of threads of this process.
double threads_cpu(std::vector<std::thread>& threads) {
    double sum = 0;
    for (auto& t : threads) {
        clockid_t id;
        timespec ts{};
        // Reads the clock of a live thread, so the pool must not be joined yet. A thread whose
        // clock cannot be read adds nothing.
        if (pthread_getcpuclockid(t.native_handle(), &id) == 0 && clock_gettime(id, &ts) == 0) sum += ts.tv_sec + ts.tv_nsec / 1e9;
    }
    return sum;
}

// CPU seconds of another process, from /proc.
double process_cpu(int pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // The second field is the process name in parentheses and may itself hold spaces or a ')', so
    // parsing starts behind the last one. Skipping two characters lands on field 3.
    std::istringstream rest(text.substr(text.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    // Fields 14 and 15 are user and system time in clock ticks; at 100 ticks per second, 250 ticks
    // make 2.5 s.
    for (int i = 3; i <= 15 && rest >> field; ++i)
        if (i == 14 || i == 15) ticks += std::stod(field);
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

int main(int argc, char** argv) {
    const int devices = 20;
    const int per_device = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int rounds = 400;
    const char* root = std::getenv("KESTROVA_ROOT");
    const int server_threads = 4;
    net::io_context server_ioc(server_threads);
    // Keeps run() from returning while the pool has nothing to do.
    auto work = net::make_work_guard(server_ioc);
    std::vector<std::thread> server_pool;
    for (int i = 0; i < server_threads; ++i) server_pool.emplace_back([&] { server_ioc.run(); });
    auto server_cpu = [&] { return threads_cpu(server_pool); };

    auto relay = std::make_unique<PlainRelay>(server_ioc.get_executor());
    Run plain = measure(relay->port(), false, devices, per_device, rounds, [&] { return relay->count(); }, server_cpu);
    Run hub{};
    {
        kestrova::hub::HubOptions o;
        o.ports = {0};
        o.bind_address = "127.0.0.1";
        o.lan_address = [] { return kestrova::Result<std::string>(std::string("127.0.0.1")); };
        o.credential_store = std::make_shared<kestrova::hub::MemoryStore>();
        // The hub runs on the same pool as PlainRelay, so server_cpu covers it and both have the
        // same number of threads.
        o.executor = server_ioc.get_executor();
        // Lives in this block so that it is destroyed while the server threads still run.
        kestrova::hub::Hub h(o);
        if (!h.start_hub(kPin)) return 1;
        // Port 0 lets the system choose; read back what it chose.
        auto info = json::parse(h.get_hub_info());
        hub = measure(info["port"].get<std::uint16_t>(), true, devices, per_device, rounds,
                      [&] { return json::parse(h.get_hub_info())["connected_count"].get<std::size_t>(); }, server_cpu);
    }
    // The Node relay, started by id and stopped by id.
    Run ws{};
    std::string script = std::string(root ? root : ".") + "/bench/ws-relay.mjs";
    // The script must print its port and then its process id on standard output, which the fscanf
    // below waits for.
    FILE* child = popen(("exec node " + script).c_str(), "r");
    int ws_port = 0, ws_pid = 0;
    if (child && std::fscanf(child, "%d %d", &ws_port, &ws_pid) == 2) {
        ws = measure(static_cast<std::uint16_t>(ws_port), false, devices, per_device, rounds, [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));  // accepted once the handshake answered
            return static_cast<std::size_t>(devices);
        }, [&] { return process_cpu(ws_pid); });
        // Signalled first, because pclose waits until the child has exited.
        kill(ws_pid, SIGTERM);
    } else {
        std::fprintf(stderr, "the ws relay did not start (node, bench/node_modules)\n");
    }
    if (child) pclose(child);

    work.reset();
    server_ioc.stop();
    for (auto& t : server_pool) t.join();
    relay.reset();
    auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
    std::printf("hub relay, %d devices, %d frames each, %d server threads, 127.0.0.1\n", devices, per_device, server_threads);
    std::printf("%-30s %12s %12s %12s %10s %10s\n", "", "hub", "plain Beast", "ws", "hub/Beast", "hub/ws");
    // Numbers are turned into text first, so columns line up whatever the format. The last two
    // columns divide the hub's value by the other relay's: above 1 favours the hub for frames per
    // second, below 1 for CPU and latency.
    auto row = [&](const char* name, double h, double p, double w, const char* fmt) {
        char a[32], b[32], c[32];
        std::snprintf(a, sizeof a, fmt, h);
        std::snprintf(b, sizeof b, fmt, p);
        std::snprintf(c, sizeof c, fmt, w);
        std::printf("%-30s %12s %12s %12s %10.2f %10.2f\n", name, a, b, c, ratio(h, p), ratio(h, w));
    };
    row("all senders (frames/s)", hub.frames_per_second, plain.frames_per_second, ws.frames_per_second, "%.0f");
    row("all senders CPU (us/frame)", hub.cpu_us_all, plain.cpu_us_all, ws.cpu_us_all, "%.2f");
    row("one sender (frames/s)", hub.one_sender_fps, plain.one_sender_fps, ws.one_sender_fps, "%.0f");
    row("one sender CPU (us/frame)", hub.cpu_us_one, plain.cpu_us_one, ws.cpu_us_one, "%.2f");
    row("fan-out latency p50 (ms)", hub.p50_ms, plain.p50_ms, ws.p50_ms, "%.3f");
    row("fan-out latency p99 (ms)", hub.p99_ms, plain.p99_ms, ws.p99_ms, "%.3f");
    return 0;
}
