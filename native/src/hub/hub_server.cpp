/*
 * Accepts WebSocket connections and takes each one from sign-in to relaying messages. The listener
 * gives every accepted socket a strand and a session of its own; the session reads one auth frame,
 * registers in the shared HubState, then reads and handles frames until an error, a timeout or a
 * lost registration ends it. Calls from outside are posted to the session's strand, so its members
 * need no lock, and outgoing texts pass through one queue. Pending handlers hold a shared_ptr to
 * the session, which keeps it alive until the last of them has run.
 */
#include "hub/hub_server.hpp"

#include <future>

#include <boost/asio/bind_executor.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <nlohmann/json.hpp>

#include "bridge/events.hpp"
#include "bridge/log.hpp"

namespace kestrova::hub {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = net::ip::tcp;
using nlohmann::json;

namespace {
Text make_text(std::string s) { return std::make_shared<const std::string>(std::move(s)); }
}  // namespace

Session::Session(tcp::socket socket, std::shared_ptr<HubState> state, std::uint64_t generation)
    : ws_(std::move(socket)),
      state_(std::move(state)),
      generation_(generation),
      read_timer_(ws_.get_executor()),
      write_timer_(ws_.get_executor()) {
    beast::error_code ec;
    // Change messages are small; without this they wait for the peer's delayed acknowledgement.
    beast::get_lowest_layer(ws_).socket().set_option(tcp::no_delay(true), ec);
    auto ep = beast::get_lowest_layer(ws_).socket().remote_endpoint(ec);
    if (!ec) {
        // The address without the port is the key of the PIN limiter, so reconnecting from another
        // port does not start a fresh count.
        peer_ip_ = ep.address().to_string();
        peer_ = peer_ip_ + ":" + std::to_string(ep.port());
    } else {
        peer_ = peer_ip_ = "unknown";
    }
}

Session::~Session() { state_->untrack(this); }

void Session::start() {
    // Done here and not in the constructor, because weak_from_this() is empty until a shared_ptr
    // owns the session.
    state_->track(this, weak_from_this());
    net::post(ws_.get_executor(), [self = shared_from_this()] {
        log().info("New connection from: {}", self->peer_);
        // Armed once for the handshake and the first frame together: a peer that spends 8 of the
        // default 10 seconds on the handshake has 2 left to send its auth frame.
        self->arm_read_timer(self->state_->options().auth_timeout);
        // A small limit for peers that have not signed in; on_admitted raises it to
        // message_max_bytes.
        self->ws_.read_message_max(self->state_->options().auth_frame_max_bytes);
        self->ws_.auto_fragment(false);
        // Control frames are answered by the stream itself; before sign-in they end the connection.
        self->ws_.control_callback([s = self.get()](websocket::frame_type, beast::string_view) {
            // The callback is stored inside ws_, so it holds a plain pointer: a shared_ptr would
            // make the session own itself and never be freed. Shutting the socket down makes the
            // pending read end, and on_auth_read finds the flag.
            if (s->phase_ != Phase::auth) return;
            s->control_during_auth_ = true;
            beast::error_code ignored;
            beast::get_lowest_layer(s->ws_).socket().shutdown(tcp::socket::shutdown_both, ignored);
        });
        self->ws_.async_accept([self](beast::error_code ec) { self->on_handshake(ec); });
    });
}

void Session::send(Text text) {
    net::post(ws_.get_executor(), [self = shared_from_this(), text = std::move(text)] { self->enqueue(text); });
}

void Session::close() {
    net::post(ws_.get_executor(), [self = shared_from_this()] { self->close_now(); });
}

void Session::mark_replaced() {
    // Must be posted before close() for the same session: both run in order on its strand, so
    // finish() sees the flag and sends no device_left frame.
    net::post(ws_.get_executor(), [self = shared_from_this()] { self->replaced_ = true; });
}

void Session::on_handshake(beast::error_code ec) {
    if (ec) {
        if (!closed_) log().error("WebSocket handshake failed: {}", ec.message());
        close_now();
        return;
    }
    read_auth();
}

void Session::read_auth() {
    ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code ec, std::size_t) { self->on_auth_read(ec); });
}

void Session::on_auth_read(beast::error_code ec) {
    disarm_read_timer();
    // Looked at before ec, because the timeout closes the socket and the read then reports just an
    // ordinary error; the flag tells the real cause.
    if (auth_timed_out_) {
        log().warn("Auth timeout for {}", peer_);
        close_now();
        return;
    }
    if (control_during_auth_ || (ec == websocket::error::closed) || (!ec && !ws_.got_text())) {
        log().warn("Non-text message received during auth from {}", peer_);
        close_now();
        return;
    }
    if (ec) {
        if (!closed_) {
            if (ec == net::error::eof || ec == net::error::connection_reset || ec == beast::error::timeout)
                log().info("Connection closed during auth from {}", peer_);
            else
                log().error("WebSocket error during auth from {}: {}", peer_, ec.message());
        }
        close_now();
        return;
    }
    std::string text = beast::buffers_to_string(buffer_.data());
    // Reads append to buffer_, so it has to be emptied before the next one or two messages would
    // run together.
    buffer_.consume(buffer_.size());
    auto message = parse_auth_message(text);
    if (!message) {
        log().warn("Invalid auth message format from {}", peer_);
        close_now();
        return;
    }
    handle_auth(*message);
}

// Each kind of sign-in ends in admit() or reject(), and an unknown type closes without an answer.
// Since no further auth frame is read, a connection has one try. A fresh sign-in makes a new token
// and stores its device record before admit(); a resume keeps its old token and record.
void Session::handle_auth(const AuthMessage& m) {
    auto staff_record = [&](const std::string& token) {
        return DeviceInfo{token, m.staff_name.value_or("Unknown"), m.staff_id.value_or(""),
                          m.device_model.value_or(""), now_unix_millis(), "staff"};
    };
    if (m.type == "auth_owner") {
        if (!m.auth_token || m.auth_token->empty()) {
            log().warn("Empty auth_token from owner at {}", peer_);
            return reject("invalid_token");
        }
        const auto& verify = state_->options().owner_verifier;
        if (!verify || !verify(*m.auth_token)) return reject("invalid_token");
        auto token = new_session_token();
        record_ = DeviceInfo{token, "Owner", "owner", "Hub Device", now_unix_millis(), "owner"};
        state_->put_device(record_);
        return admit(token, "owner", false, "Owner authenticated: {}");
    }
    if (m.type == "auth_staff_pin") {
        if (!m.pin) return reject("missing_pin");
        auto& limiter = state_->pin_limiter();
        auto now = PinLimiter::Clock::now();
        // A refused address gets the same answer as a wrong PIN, and its PIN is not even compared,
        // so a correct one does not get in during a lockout.
        if (limiter.admit(peer_ip_, now) == PinLimiter::Verdict::refuse) return reject("invalid_pin");
        if (!state_->pin_matches(*m.pin)) {
            auto f = limiter.record_failure(peer_ip_, now);
            log().warn("Wrong hub PIN from {} ({} in a row)", peer_ip_, f.failures);
            if (f.locked_out)
                log().warn("Hub PIN sign-in locked for {} for {} s after {} wrong PINs", peer_ip_,
                           std::chrono::duration_cast<std::chrono::seconds>(limiter.limits().lockout).count(),
                           f.failures);
            return reject("invalid_pin");
        }
        limiter.record_success(peer_ip_);
        auto token = new_session_token();
        record_ = staff_record(token);
        state_->put_device(record_);
        return admit(token, "staff", true, "Staff authenticated with PIN: {}");
    }
    if (m.type == "auth_staff_pairing") {
        if (!m.pairing_token || !state_->take_pairing_code(*m.pairing_token)) return reject("invalid_token");
        auto token = new_session_token();
        record_ = staff_record(token);
        state_->put_device(record_);
        return admit(token, "staff", true, "Staff authenticated: {}");
    }
    if (m.type == "auth_resume") {
        // touch_device both refreshes the last-seen time and tells whether the token has a record.
        if (!m.session_token || !state_->touch_device(*m.session_token)) return reject("unknown_session");
        auto record = state_->device(*m.session_token);
        if (!record) return reject("unknown_session");  // revoked in between
        record_ = *record;
        return admit(*m.session_token, std::nullopt, false, "Session resumed: {}");
    }
    log().warn("Unknown auth type from {}: {}", peer_, m.type);
    close_now();
}

void Session::reject(const std::string& reason) {
    // No close handshake: the connection just ends after the answer.
    after_flush_ = [this] { close_now(); };
    // Closing right away would lose the answer still in the queue, so the close waits in
    // after_flush_, which write_next runs once the queue is empty.
    enqueue(make_text(auth_rejected_frame(reason)));
}

void Session::admit(const std::string& token, std::optional<std::string> role, bool announce, const char* log_text) {
    token_ = token;
    std::optional<std::string> salt;
    // A salt that cannot be loaded does not stop the sign-in; auth_ok_frame is then given an empty
    // optional.
    if (auto s = state_->load_lan_salt()) salt = s.value();
    // Registered before auth_ok is queued: relays reach this strand only by posting, so they queue
    // behind auth_ok, and none sent after the device saw auth_ok can miss it.
    std::shared_ptr<Session> replaced;
    if (!state_->register_connection(token_, shared_from_this(), generation_, replaced)) {
        close_now();  // the hub stopped while this device signed in
        return;
    }
    // Tells finish() that there is a registration to undo and a departure to announce.
    registered_ = true;
    enqueue(make_text(auth_ok_frame(token, role, salt)));
    on_admitted(replaced, announce, log_text);
}

void Session::on_admitted(const std::shared_ptr<Session>& replaced, bool announce, const char* log_text) {
    // From here on ping and other control frames no longer end the connection, and a read timeout
    // counts as idleness instead of a failed sign-in.
    phase_ = Phase::session;
    // An older session holding the same token, as when a phone resumes before its old connection
    // was seen to drop.
    if (replaced) {
        replaced->mark_replaced();
        replaced->close();
    }
    ws_.read_message_max(state_->options().message_max_bytes);
    log().info(fmt::runtime(log_text), token_ref(token_));
    if (announce) tell_others(device_joined_frame(record_.staff_name, record_.staff_id, record_.device_model));
    read_frame();
}

void Session::read_frame() {
    // close_now() just shuts the socket; giving up the registration is left to finish(). If
    // handling the last frame closed the session, for instance by overfilling the queue, no read
    // is pending to report it, so it is done here.
    if (closed_) return finish();
    arm_read_timer(state_->options().idle_timeout);
    ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code ec, std::size_t) { self->on_frame(ec); });
}

void Session::on_frame(beast::error_code ec) {
    disarm_read_timer();
    if (ec) return finish();
    // Binary messages are dropped unread, though they do restart the idle limit like any other
    // message.
    if (!ws_.got_text()) {
        buffer_.consume(buffer_.size());
        return read_frame();
    }
    std::string text = beast::buffers_to_string(buffer_.data());
    buffer_.consume(buffer_.size());
    // Closing is posted to this strand, so a frame may be handled before the close arrives.
    // Checking the registration first keeps such a frame from being relayed.
    if (!state_->holds(token_, this)) return finish();  // revoked, replaced or stopped
    handle_frame(text);
    read_frame();
}

void Session::handle_frame(const std::string& text) {
    // Relayed frames are read once, without building the document: only the members acted on.
    auto head = read_frame_head(text);
    if (!head) return;
    // A frame without this session's own token is ignored, and the connection stays open.
    if (!head->session_token || !secrets_equal(*head->session_token, token_)) return;
    if (!head->type) return;
    const auto& kind = *head->type;
    if (kind == "ping") {
        enqueue(make_text(pong_frame()));
    } else if (kind == "broadcast") {
        // The sender's token is a credential: the others get the frame with it nulled, made once for
        // all, and stamped as a device's, so it can never pass for the owner's.
        auto relayed = make_text(relayed_broadcast(text, kOriginDevice));
        state_->store_broadcast(relayed, head->timestamp);
        state_->send_to_others(relayed, this);
        emit_event(kOwnerMessageEvent, json{{"message", *relayed}});
    } else if (kind == "flush_request") {
        if (!head->since) return;
        // Already on the strand, so the texts are queued directly. Should one of them overfill the
        // queue, enqueue() closes the session and ignores the rest. By default 32 MiB of history
        // fits the 48 MiB queue if no more than 16 MiB is already waiting.
        for (const auto& t : state_->history_since(*head->since)) enqueue(t);
    } else if (kind == "device_status") {
        state_->touch_device(token_);
    }
}

void Session::finish() {
    // Guards against a second departure notice, should more than one path lead here.
    if (finished_) return;
    finished_ = true;
    close_now();
    if (!registered_) return;
    log().info("Connection dropped: {}", token_ref(token_));
    // The session passes itself along with the token, because after a replacement the same token
    // belongs to the newer session.
    state_->unregister(token_, this);
    state_->touch_device(token_);
    if (!replaced_) tell_others(device_left_frame(record_.staff_name, record_.staff_id, record_.device_model));
}

void Session::tell_others(const std::string& notice) {
    state_->send_to_others(make_text(notice), this);
    emit_event(kOwnerDeviceEvent, json::parse(notice));
}

// One timer wait serves many reads, and a new frame just moves read_deadline_. Say sign-in starts
// at 0 s with a deadline of 10 s and is done at 2 s: the deadline becomes 152 s, the timer still
// fires at 10 s, sees that it is early and waits again until 152 s.
void Session::arm_read_timer(std::chrono::milliseconds timeout) {
    read_timeout_ = timeout;
    read_deadline_ = Clock::now() + timeout;
    if (!read_watch_) {
        read_watch_ = true;
        watch_read_deadline();
    } else if (read_deadline_ < read_timer_.expiry()) {
        read_timer_.cancel();  // its handler waits again, for the nearer deadline
    }
}

// The far-off value means that no read is waiting. The timer itself keeps running and finds this
// out when it fires.
void Session::disarm_read_timer() { read_deadline_ = Clock::time_point::max(); }

void Session::watch_read_deadline() {
    read_timer_.expires_at(read_deadline_);
    read_timer_.async_wait([self = shared_from_this()](beast::error_code ec) {
        // An aborted wait is let through on purpose: arm_read_timer cancels the timer to have a
        // nearer deadline picked up below. After close_now() the closed_ flag ends the watch
        // instead.
        if (self->closed_ || (ec && ec != net::error::operation_aborted)) return;
        if (self->read_deadline_ == Clock::time_point::max()) {
            self->read_watch_ = false;  // no read waiting; the next one starts the watch again
            return;
        }
        if (Clock::now() < self->read_deadline_) return self->watch_read_deadline();
        self->read_watch_ = false;
        if (self->phase_ == Phase::auth) {
            self->auth_timed_out_ = true;
        } else {
            log().info("No frame from {} for {} ms; closing the connection", self->peer_, self->read_timeout_.count());
        }
        // Closing makes the pending handshake or read fail, and its handler does the rest of the
        // clean-up.
        self->close_now();
    });
}

// Works like the read watch, but without an early wake-up: every write gets the same timeout, so a
// new deadline cannot come before the one being waited for. An aborted wait therefore means the
// session closed.
void Session::watch_write_deadline() {
    write_timer_.expires_at(write_deadline_);
    write_timer_.async_wait([self = shared_from_this()](beast::error_code ec) {
        if (self->closed_ || ec) return;
        if (self->write_deadline_ == Clock::time_point::max()) {
            self->write_watch_ = false;
            return;
        }
        if (Clock::now() < self->write_deadline_) return self->watch_write_deadline();
        log().warn("Write to {} timed out; dropping the connection", self->peer_);
        self->close_now();
    });
}

// Runs on the session's strand; other threads go through send(). The text is shared, so a relay to
// many devices keeps one copy.
void Session::enqueue(const Text& text) {
    if (closed_) return;
    const auto limit = state_->options().send_queue_max_bytes;
    // With the default limit of 48 MiB, 47 MiB waiting plus a text of 2 MiB drops the device. An
    // empty queue takes a text of whatever size, so one large text can still go out.
    if (!queue_.empty() && queued_bytes_ + text->size() > limit) {
        log().warn("Send queue of {} passed {} bytes; dropping the connection", peer_, limit);
        close_now();
        return;
    }
    queue_.push_back(text);
    queued_bytes_ += text->size();
    if (!writing_) write_next();
}

void Session::write_next() {
    // The stream allows one write at a time. While writing_ is set, enqueue() just appends, and
    // the handler below starts the next write.
    writing_ = true;
    write_deadline_ = Clock::now() + state_->options().write_timeout;
    if (!write_watch_) {
        write_watch_ = true;
        watch_write_deadline();
    }
    ws_.text(true);
    // The buffer points into the front text, which has to stay in the queue until the handler
    // runs; its bytes count against the limit until then.
    ws_.async_write(net::buffer(*queue_.front()), [self = shared_from_this()](beast::error_code ec, std::size_t) {
        self->write_deadline_ = Clock::time_point::max();
        if (ec) {
            self->writing_ = false;
            self->close_now();
            return;
        }
        self->queued_bytes_ -= self->queue_.front()->size();
        self->queue_.pop_front();
        if (!self->queue_.empty() && !self->closed_) return self->write_next();
        self->writing_ = false;
        if (self->after_flush_ && !self->closed_) {
            // Moved out before the call, because close_now() clears after_flush_ and would
            // otherwise destroy the function while it runs.
            auto next = std::move(self->after_flush_);
            self->after_flush_ = nullptr;
            next();
        }
    });
}

// Ends the connection without a WebSocket close handshake. It may be called repeatedly; the first
// call sets closed_, which turns later enqueue() calls into nothing and lets the timer handlers
// give up. Pending reads and writes then complete with an error and release their hold on the
// session.
void Session::close_now() {
    if (closed_) return;
    closed_ = true;
    read_timer_.cancel();
    write_timer_.cancel();
    after_flush_ = nullptr;
    beast::error_code ignored;
    auto& socket = beast::get_lowest_layer(ws_).socket();
    socket.shutdown(tcp::socket::shutdown_both, ignored);
    socket.close(ignored);
}

Listener::Listener(std::shared_ptr<HubState> state, std::uint16_t port, std::uint64_t generation)
    : state_(std::move(state)),
      strand_(net::make_strand(state_->executor())),
      acceptor_(strand_),
      retry_timer_(strand_),
      port_(port),
      generation_(generation) {}

Result<std::shared_ptr<Listener>> Listener::bind(std::shared_ptr<HubState> state, const std::string& address,
                                                 std::uint16_t port, std::uint64_t generation) {
    std::shared_ptr<Listener> l(new Listener(std::move(state), port, generation));
    beast::error_code ec;
    auto addr = net::ip::make_address(address, ec);
    if (ec) return make_error("Bad listen address " + address + ": " + ec.message());
    tcp::endpoint endpoint(addr, port);
    l->acceptor_.open(endpoint.protocol(), ec);
    // Lets a restarted hub take its port again while connections of the previous run still linger
    // in TIME_WAIT. Each step runs only if those before it succeeded, so ec keeps the first
    // failure.
    if (!ec) l->acceptor_.set_option(net::socket_base::reuse_address(true), ec);
    if (!ec) l->acceptor_.bind(endpoint, ec);
    if (!ec) l->acceptor_.listen(net::socket_base::max_listen_connections, ec);
    if (ec) return make_error("Cannot listen on port " + std::to_string(port) + ": " + ec.message());
    // Differs from the requested port when that was 0.
    l->port_ = l->acceptor_.local_endpoint(ec).port();
    return l;
}

void Listener::start() {
    log().info("Hub WebSocket server started on port {}", port_);
    net::post(strand_, [self = shared_from_this()] { self->accept(); });
}

void Listener::accept() {
    acceptor_.async_accept(
        net::make_strand(state_->executor()),
        net::bind_executor(strand_, [self = shared_from_this()](beast::error_code ec, tcp::socket socket) {
            // A closed acceptor ends the loop here, and with it this handler's hold on the
            // listener.
            if (!self->acceptor_.is_open() || ec == net::error::operation_aborted) return;
            if (!ec) {
                // No one else keeps the new session: once started, it lives through its own
                // pending handlers and, after sign-in, its registration.
                std::make_shared<Session>(std::move(socket), self->state_, self->generation_)->start();
                return self->accept();
            }
            // Out of descriptors and the like: wait a little instead of spinning.
            self->retry_timer_.expires_after(std::chrono::milliseconds(100));
            self->retry_timer_.async_wait([self](beast::error_code wait_ec) {
                if (!wait_ec) self->accept();
            });
        }));
}

void Listener::stop() {
    // Waits, so that the port is free again when stop_hub answers.
    std::promise<void> closed;
    auto done = closed.get_future();
    // The acceptor is touched on its strand alone, hence the post. The caller blocks until it has
    // run, which keeps the reference to closed valid but means stop() must not be called from that
    // strand.
    net::post(strand_, [self = shared_from_this(), &closed] {
        beast::error_code ignored;
        self->acceptor_.close(ignored);
        self->retry_timer_.cancel();
        log().info("Hub WebSocket server stopped");
        closed.set_value();
    });
    done.wait();
}

}  // namespace kestrova::hub
