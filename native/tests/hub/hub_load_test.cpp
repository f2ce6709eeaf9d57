// Load and abuse on loopback, bounded in count and time.
#include <atomic>
#include <map>
#include <set>

#include "hub_test_support.hpp"

namespace kestrova::hub::test {
namespace {

// Puts one hub under oversized frames, a peer that stops reading, and twenty devices sending at
// once, and checks that the other devices still get their frames in order. The first two tests
// drive the shared blocking clients, while the last runs its own asynchronous devices on one
// io_context in the test thread. Each test lets sign-ins or join notices settle before it sends,
// so that a late notice is not taken for a frame under test. Deadlines turn a stalled wait into a
// failed expectation.
const std::string kPin = "482913";

TEST(HubAbuse, OversizedFramesEndOnlyTheSendersConnection) {
    auto o = loopback_options();
    o.message_max_bytes = 64 * 1024;
    Hub hub(o);
    ASSERT_TRUE(hub.start_hub(kPin));

    WsClient huge_first(hub.port());  // larger than any sign-in frame may be
    huge_first.send(json{{"type", "auth_staff_pin"}, {"pin", kPin}, {"staff_name", std::string(70 * 1024, 'x')}}.dump());
    EXPECT_FALSE(huge_first.read());
    EXPECT_TRUE(huge_first.ended());

    auto a = join_pin(hub.port(), kPin, "A");
    auto b = join_pin(hub.port(), kPin, "B");
    // Takes B's notice off A's queue; the plain reads further down expect the very next frame.
    a.client->read_type("device_joined");
    // B's notice is out before C joins, so C's first frame can only be the hub ending it.
    auto c = join_pin(hub.port(), kPin, "C");
    a.client->read_type("device_joined");
    b.client->read_type("device_joined");

    // The blob alone is 66,560 bytes against the 65,536 set above, so the frame is over the limit
    // whatever the envelope adds.
    c.client->send(broadcast_frame(c.token, 1, {{"blob", std::string(65 * 1024, 'y')}}));
    auto unexpected = c.client->read();
    EXPECT_FALSE(unexpected) << *unexpected;
    EXPECT_TRUE(c.client->ended());
    // Reads the next frame of whatever type, so a relay of the oversized broadcast would show up
    // here instead of being skipped.
    EXPECT_EQ(a.client->read_json().value()["type"], "device_left");
    EXPECT_EQ(b.client->read_json().value()["type"], "device_left");

    // Timestamp 2 tells this frame from the refused one, which carried 1.
    a.client->send(broadcast_frame(a.token, 2));
    auto got = b.client->read_json();
    ASSERT_TRUE(got);
    EXPECT_EQ((*got)["timestamp"], 2);
}

TEST(HubAbuse, ADeviceThatNeverReadsIsDroppedWithoutStallingTheOthers) {
    LogCapture logs;
    auto o = loopback_options();
    // Room for about sixteen of the 16 KiB frames sent below; the producer's window of eight is
    // half of that.
    o.send_queue_max_bytes = 256 * 1024;
    o.write_timeout = 2000ms;
    Hub hub(o);
    ASSERT_TRUE(hub.start_hub(kPin));

    auto sender = join_pin(hub.port(), kPin, "Sender");
    auto reader = join_pin(hub.port(), kPin, "Reader");
    // The small receive buffer is requested before connecting, so the hub's writes to this device
    // back up after little data.
    auto stuck = join_pin(hub.port(), kPin, "Stuck", 4096);  // from here on it never reads
    sender.client->read_type("device_joined");
    sender.client->read_type("device_joined");
    reader.client->read_type("device_joined");

    const int frames = 300;  // 300 x 16 KiB: far more than the stuck device's socket and queue hold
    std::atomic<int> read_so_far{0};
    // Both loops share this deadline. Once it passes, the producer stops waiting for the reader,
    // so the join below can finish.
    auto end = std::chrono::steady_clock::now() + 30s;
    std::thread produce([&] {
        // Keep the reader within half its queue, so that on a busy machine only the stuck device overflows.
        for (int i = 1; i <= frames; ++i) {
            while (i - read_so_far.load() > 8 && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(1ms);
            // After the thread starts, only it touches the sender's client, and only the test
            // thread touches the reader's; WsClient has no locking of its own.
            sender.client->send(broadcast_frame(sender.token, i, {{"blob", std::string(16 * 1024, 'z')}}));
        }
    });
    int received = 0;
    bool saw_left = false;
    // The device_left notice may come between two broadcasts or after the last one, so the loop
    // waits for both conditions.
    while ((received < frames || !saw_left) && std::chrono::steady_clock::now() < end) {
        auto j = reader.client->read_json();
        if (!j) break;
        if ((*j)["type"] == "broadcast") {
            EXPECT_EQ((*j)["timestamp"], received + 1);  // no ASSERT: the producer thread must be joined
            // Lets the producer go on: with nothing read, frames 1 to 8 go out and frame 9 waits
            // for the first count.
            read_so_far = ++received;
        } else if ((*j)["type"] == "device_left") {
            EXPECT_EQ((*j)["staff_name"], "Stuck");
            saw_left = true;
        }
    }
    produce.join();
    EXPECT_EQ(received, frames);
    EXPECT_TRUE(saw_left);
    EXPECT_TRUE(logs.contains("dropping the connection"));
    EXPECT_TRUE(wait_connected(hub, 2));
}

// Twenty devices, each broadcasting 500 numbered frames at once: every device must get every other
// device's frames exactly once and in each sender's order.
class LoadDevice {
public:
    // Connects and signs in with blocking calls, so a constructed device already holds its token.
    // A refusal has no session_token, and at() then throws and ends the test.
    LoadDevice(net::io_context& ioc, std::uint16_t port, int index, int to_send)
        : ws_(ioc), index_(index), to_send_(to_send) {
        beast::get_lowest_layer(ws_).connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), port));
        ws_.handshake("127.0.0.1", "/");
        ws_.write(net::buffer(pin_frame(kPin, "dev" + std::to_string(index)).dump()));
        beast::flat_buffer b;
        ws_.read(b);
        auto ok = json::parse(beast::buffers_to_string(b.data()));
        token_ = ok.at("session_token");
    }

    // Starts one chain of reads and one of writes, each handler starting the next operation. A
    // Beast stream allows one read and one write in flight at a time, which the chains respect.
    void run() {
        read();
        write_next();
    }
    // True once every own frame is written and the next number expected from each other device
    // equals to_send_, so with 500 frames the last one seen was 499.
    bool done(int devices) const {
        if (sent_ < to_send_) return false;
        for (int d = 0; d < devices; ++d)
            if (d != index_ && next_expected(d) != to_send_) return false;
        return true;
    }
    int next_expected(int sender) const {
        auto it = seen_.find(sender);
        return it == seen_.end() ? 0 : it->second;
    }
    int faults() const { return faults_; }
    int frames_received() const { return received_; }
    // Closes the socket without a WebSocket close; pending operations then complete with an error
    // and their handlers end the chains.
    void close() {
        beast::error_code ec;
        beast::get_lowest_layer(ws_).socket().close(ec);
    }

private:
    void read() {
        ws_.async_read(buffer_, [this](beast::error_code ec, std::size_t) {
            if (ec) return;
            auto j = json::parse(beast::buffers_to_string(buffer_.data()));
            buffer_.consume(buffer_.size());
            if (j["type"] == "broadcast") {
                ++received_;
                int sender = j["payload"]["from"], seq = j["payload"]["seq"];
                // After number 4 the next expected is 5; if 6 comes instead, that is one fault and
                // 7 is expected next, so a single gap is counted once.
                if (sender == index_ || seq != next_expected(sender)) ++faults_;  // echo, loss, duplicate or reorder
                seen_[sender] = seq + 1;
            }
            read();
        });
    }
    void write_next() {
        if (sent_ == to_send_) return;
        // Kept in a member because the buffer must stay valid until the write completes.
        out_ = broadcast_frame(token_, 1765000000000 + sent_, {{"from", index_}, {"seq", sent_}}).dump();
        ws_.async_write(net::buffer(out_), [this](beast::error_code ec, std::size_t) {
            if (ec) return;
            ++sent_;
            write_next();
        });
    }

    websocket::stream<beast::tcp_stream> ws_;
    beast::flat_buffer buffer_;
    int index_, to_send_;
    std::string token_, out_;
    int sent_ = 0, received_ = 0, faults_ = 0;
    // Sender index to the next sequence number expected from it, not the last one seen.
    std::map<int, int> seen_;
};

TEST(HubLoad, TwentyDevicesExchangeTenThousandBroadcastsNoneLostOrDuplicated) {
    Hub hub(loopback_options());
    ASSERT_TRUE(hub.start_hub(kPin));
    const int devices = 20, each = 500;

    // Declared before the devices, so that they are destroyed first while their context still
    // exists.
    net::io_context ioc;
    std::vector<std::unique_ptr<LoadDevice>> all;
    // Handlers capture the raw device pointer, so each device lives on the heap and stays put when
    // the vector grows.
    for (int i = 0; i < devices; ++i) all.push_back(std::make_unique<LoadDevice>(ioc, hub.port(), i, each));
    ASSERT_TRUE(wait_connected(hub, devices));  // every device registered before anyone sends
    for (auto& d : all) d->run();

    auto end = std::chrono::steady_clock::now() + 60s;
    auto finished = [&] {
        for (auto& d : all)
            if (!d->done(devices)) return false;
        return true;
    };
    while (!finished() && std::chrono::steady_clock::now() < end) ioc.run_for(50ms);

    int faults = 0;
    long received = 0;
    for (auto& d : all) {
        faults += d->faults();
        received += d->frames_received();
    }
    EXPECT_TRUE(finished());
    EXPECT_EQ(faults, 0);
    // 20 x 500 x 19 = 190,000 deliveries from 10,000 sent frames.
    EXPECT_EQ(received, static_cast<long>(devices) * each * (devices - 1));
    for (auto& d : all) d->close();
    // Runs the handlers cancelled by close() while the devices they point to are still alive.
    ioc.run_for(100ms);
}

}  // namespace
}  // namespace kestrova::hub::test
