#pragma once
// The hub's listener and one session per device connection. A session runs on its own strand:
// one write in flight, a bounded queue of shared immutable frames, a size limit on what it reads,
// and deadlines on the first frame, on silence and on every write.
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "bridge/result.hpp"
#include "hub/hub_state.hpp"
#include "hub/protocol.hpp"

namespace kestrova::hub {

class Session : public std::enable_shared_from_this<Session> {
public:
    Session(boost::asio::ip::tcp::socket socket, std::shared_ptr<HubState> state, std::uint64_t generation);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void start();
    // Safe from any thread; frames keep their order.
    void send(Text text);
    // Ends the connection at once (revoked, replaced, hub stopped).
    void close();
    // This session's token now belongs to a newer connection: its end tells nobody.
    void mark_replaced();

private:
    enum class Phase { auth, session };

    void on_handshake(boost::beast::error_code ec);
    void read_auth();
    void on_auth_read(boost::beast::error_code ec);
    void handle_auth(const AuthMessage& m);
    void reject(const std::string& reason);
    void admit(const std::string& token, std::optional<std::string> role, bool announce, const char* log_text);
    void on_admitted(const std::shared_ptr<Session>& replaced, bool announce, const char* log_text);
    void read_frame();
    void on_frame(boost::beast::error_code ec);
    void handle_frame(const std::string& text);
    void finish();
    void tell_others(const std::string& notice);  // device_joined / device_left, also to the owner's page

    // Deadlines, not timers per frame: each read and write only moves its deadline, and one wait per
    // direction checks it when it runs out.
    void arm_read_timer(std::chrono::milliseconds timeout);
    void disarm_read_timer();
    void watch_read_deadline();
    void watch_write_deadline();
    void enqueue(const Text& text);
    void write_next();
    void close_now();

    boost::beast::websocket::stream<boost::beast::tcp_stream> ws_;
    std::shared_ptr<HubState> state_;
    std::uint64_t generation_;
    std::string peer_;     // address:port, for log records
    std::string peer_ip_;  // what the PIN limiter counts by
    boost::beast::flat_buffer buffer_;
    boost::asio::steady_timer read_timer_;
    boost::asio::steady_timer write_timer_;
    using Clock = std::chrono::steady_clock;
    Clock::time_point read_deadline_ = Clock::time_point::max();
    Clock::time_point write_deadline_ = Clock::time_point::max();
    std::chrono::milliseconds read_timeout_{0};
    bool read_watch_ = false;
    bool write_watch_ = false;

    std::deque<Text> queue_;
    std::size_t queued_bytes_ = 0;
    bool writing_ = false;
    std::function<void()> after_flush_;  // runs once the queue has drained

    Phase phase_ = Phase::auth;
    bool auth_timed_out_ = false;
    bool control_during_auth_ = false;
    bool closed_ = false;
    bool finished_ = false;
    bool registered_ = false;
    bool replaced_ = false;
    std::string token_;
    DeviceInfo record_;
};

class Listener : public std::enable_shared_from_this<Listener> {
public:
    // Binds and listens, or answers the system's error text.
    static Result<std::shared_ptr<Listener>> bind(std::shared_ptr<HubState> state, const std::string& address,
                                                  std::uint16_t port, std::uint64_t generation);
    void start();
    void stop();
    std::uint16_t port() const { return port_; }  // as bound: port 0 asks the system for a free one

private:
    Listener(std::shared_ptr<HubState> state, std::uint16_t port, std::uint64_t generation);
    void accept();

    std::shared_ptr<HubState> state_;
    boost::asio::strand<boost::asio::any_io_executor> strand_;
    boost::asio::ip::tcp::acceptor acceptor_;
    boost::asio::steady_timer retry_timer_;
    std::uint16_t port_;
    std::uint64_t generation_;
};

}  // namespace kestrova::hub
