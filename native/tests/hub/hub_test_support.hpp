#pragma once
// Real Beast WebSocket clients on 127.0.0.1 and a hub bound to loopback on free ports.
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <spdlog/sinks/ringbuffer_sink.h>

#include "bridge/events.hpp"
#include "bridge/log.hpp"
#include "hub/hub.hpp"

namespace kestrova::hub::test {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = net::ip::tcp;
using namespace std::chrono_literals;
using nlohmann::json;

// Deadlines for things that must happen: generous, since a loaded machine can be slow and a wait
// ends as soon as its condition holds.
inline constexpr std::chrono::milliseconds kPatience = 10s;

// Ports the system just handed out as free; other suites running at the same time get others.
inline std::vector<std::uint16_t> free_ports(std::size_t n) {
    net::io_context ioc;
    std::vector<std::unique_ptr<tcp::acceptor>> held;
    std::vector<std::uint16_t> ports;
    for (std::size_t i = 0; i < n; ++i) {
        held.push_back(std::make_unique<tcp::acceptor>(ioc, tcp::endpoint(net::ip::make_address("127.0.0.1"), 0)));
        ports.push_back(held.back()->local_endpoint().port());
    }
    return ports;
}

inline HubOptions loopback_options(std::shared_ptr<CredentialStore> store = std::make_shared<MemoryStore>()) {
    HubOptions o;
    o.ports = {0};  // the system picks a free port, so suites running side by side never collide
    o.bind_address = "127.0.0.1";
    o.lan_address = [] { return Result<std::string>(std::string("127.0.0.1")); };
    o.credential_store = std::move(store);
    o.pin_limits.free_failures = 1000;  // tests of the limiter set their own
    return o;
}

// Everything the hub logs at info and above, for checks on its log records.
class LogCapture {
public:
    LogCapture() : sink_(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(2000)) {
        sink_->set_pattern("%v");
        kestrova::log().sinks().push_back(sink_);
        kestrova::log().set_level(spdlog::level::info);
    }
    ~LogCapture() {
        auto& sinks = kestrova::log().sinks();
        sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
    }
    bool contains(const std::string& text) const {
        for (const auto& line : sink_->last_formatted())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    bool wait_for(const std::string& text, std::chrono::milliseconds limit = kPatience) const {
        auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            if (contains(text)) return true;
            std::this_thread::sleep_for(10ms);
        }
        return contains(text);
    }

private:
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_;
};

// The native events the hub sends to the owner's page. The sink owns what it writes to, so a
// session that ends after the test still has somewhere to write.
class EventLog {
public:
    EventLog() : state_(std::make_shared<State>()) {
        set_event_sink([state = state_](const std::string& event, const json& payload) {
            std::lock_guard lock(state->mu);
            state->events.emplace_back(event, payload);
        });
    }
    ~EventLog() { set_event_sink({}); }
    std::vector<json> payloads(const std::string& event) const {
        std::lock_guard lock(state_->mu);
        std::vector<json> out;
        for (const auto& [e, p] : state_->events)
            if (e == event) out.push_back(p);
        return out;
    }

private:
    struct State {
        std::mutex mu;
        std::vector<std::pair<std::string, json>> events;
    };
    std::shared_ptr<State> state_;
};

class WsClient {
public:
    explicit WsClient(std::uint16_t port, int receive_buffer = 0) : ws_(ioc_) {
        auto& socket = beast::get_lowest_layer(ws_).socket();
        socket.open(tcp::v4());
        if (receive_buffer > 0) socket.set_option(net::socket_base::receive_buffer_size(receive_buffer));
        beast::get_lowest_layer(ws_).connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), port));
        bool done = false;
        ws_.async_handshake("127.0.0.1:" + std::to_string(port), "/", [&](beast::error_code ec) {
            done = true;
            error_ = ec;
        });
        run_until([&] { return done; }, kPatience);
        if (!done || error_) throw std::runtime_error("WebSocket handshake failed: " + error_.message());
        ws_.control_callback([this](websocket::frame_type kind, beast::string_view) {
            if (kind == websocket::frame_type::pong) ++pongs_;
        });
    }

    bool send(const std::string& text, bool binary = false) {
        bool done = false;
        beast::error_code ec;
        ws_.binary(binary);
        ws_.async_write(net::buffer(text), [&](beast::error_code e, std::size_t) {
            done = true;
            ec = e;
        });
        run_until([&] { return done; }, kPatience);
        return done && !ec;
    }
    bool send(const json& frame) { return send(frame.dump()); }
    bool send(const char* text) { return send(std::string(text)); }

    bool ping() {
        bool done = false;
        ws_.async_ping({}, [&](beast::error_code) { done = true; });
        run_until([&] { return done; }, kPatience);
        return done;
    }

    // The next text frame, or nullopt when none came in time or the connection ended (see dropped()).
    std::optional<std::string> read(std::chrono::milliseconds limit = kPatience) {
        if (ended_) return std::nullopt;
        if (!reading_) {
            reading_ = true;
            read_done_ = false;
            ws_.async_read(buffer_, [this](beast::error_code ec, std::size_t) {
                read_done_ = true;
                error_ = ec;
            });
        }
        run_until([&] { return read_done_; }, limit);
        if (!read_done_) return std::nullopt;
        reading_ = false;
        if (error_) {
            ended_ = true;
            return std::nullopt;
        }
        auto text = beast::buffers_to_string(buffer_.data());
        buffer_.consume(buffer_.size());
        return text;
    }
    std::optional<json> read_json(std::chrono::milliseconds limit = kPatience) {
        auto t = read(limit);
        if (!t) return std::nullopt;
        return json::parse(*t);
    }
    // Reads until a frame of this type arrives (others are skipped).
    std::optional<json> read_type(const std::string& type, std::chrono::milliseconds limit = kPatience) {
        auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            auto j = read_json(std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()));
            if (!j) return std::nullopt;
            if (j->value("type", "") == type) return j;
        }
        return std::nullopt;
    }

    // Waits for the hub to end the connection; true when it did, without a close frame.
    bool dropped(std::chrono::milliseconds limit = kPatience) {
        auto end = std::chrono::steady_clock::now() + limit;
        while (!ended_ && std::chrono::steady_clock::now() < end)
            read(std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()));
        return ended_ && error_ != websocket::error::closed;
    }
    bool ended() const { return ended_; }
    int pongs() const { return pongs_; }

private:
    template <class Done>
    void run_until(Done done, std::chrono::milliseconds limit) {
        auto end = std::chrono::steady_clock::now() + limit;
        ioc_.restart();
        while (!done() && std::chrono::steady_clock::now() < end) ioc_.run_one_until(end);
    }

    net::io_context ioc_;
    websocket::stream<beast::tcp_stream> ws_;
    beast::flat_buffer buffer_;
    beast::error_code error_;
    bool reading_ = false;
    bool read_done_ = false;
    bool ended_ = false;
    int pongs_ = 0;
};

inline json pin_frame(const std::string& pin, const std::string& name = "Asha", const std::string& model = "Pixel 7") {
    return json{{"type", "auth_staff_pin"}, {"pin", pin}, {"staff_name", name}, {"staff_id", "id-" + name},
                {"device_model", model}};
}

// A device signed in with the PIN: the client and its session token.
struct Device {
    std::unique_ptr<WsClient> client;
    std::string token;
};

inline Device join(std::uint16_t port, const json& first_frame, int receive_buffer = 0) {
    Device d{std::make_unique<WsClient>(port, receive_buffer), ""};
    d.client->send(first_frame);
    auto ok = d.client->read_json();
    if (!ok || (*ok)["type"] != "auth_ok") throw std::runtime_error("not admitted: " + (ok ? ok->dump() : "no answer"));
    d.token = (*ok)["session_token"];
    return d;
}

inline Device join_pin(std::uint16_t port, const std::string& pin, const std::string& name = "Asha",
                       int receive_buffer = 0) {
    return join(port, pin_frame(pin, name), receive_buffer);
}

inline json broadcast_frame(const std::string& token, std::int64_t timestamp, const json& payload = {{"id", "p1"}}) {
    return json{{"type", "broadcast"}, {"event", "product_saved"}, {"payload", payload}, {"session_token", token},
                {"timestamp", timestamp}, {"device_id", "dev"}};
}

// Polls until the hub's connection table holds `count` entries.
inline bool wait_connected(Hub& hub, std::size_t count, std::chrono::milliseconds limit = kPatience) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (json::parse(hub.get_hub_info())["connected_count"] == count) return true;
        std::this_thread::sleep_for(5ms);
    }
    return false;
}

}  // namespace kestrova::hub::test
