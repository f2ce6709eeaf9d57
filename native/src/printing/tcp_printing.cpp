// Network printing: one short connection per call, every step under its own time limit.
#include "printing/tcp_printing.hpp"

#include <algorithm>
#include <vector>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>

#include "printing/printer_commands.hpp"
#include "printing/text.hpp"

namespace kestrova::printing {
namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;
using boost::system::error_code;

// Covers name resolution and connecting together, not each of them.
constexpr auto connect_limit = std::chrono::milliseconds(4000);
constexpr auto probe_limit = std::chrono::milliseconds(2500);
constexpr auto write_limit = std::chrono::seconds(10);
constexpr auto longest_read_wait = std::chrono::hours(24);  // beyond this a reply is not coming
constexpr std::size_t reply_buffer = 512;

// How one step ended; all members at their defaults mean success. Callers test refused and
// timed_out before relying on error, because a refusal carries no error code and a time-out may
// carry the code of the aborted operation.
struct Outcome {
    error_code error;
    bool timed_out = false;
    bool refused = false;  // every resolved address lies outside the local network
};

// Runs one operation on ctx until it completes or the time is up; on time-out, cancel() makes
// the operation complete (aborted) so that nothing is left running.
Outcome run_until(asio::io_context& ctx, Clock::duration limit,
                  const std::function<void(std::function<void(error_code)>)>& start,
                  const std::function<void()>& cancel) {
    Outcome out;
    bool done = false;
    asio::steady_timer timer(ctx, limit);
    // Cancelling the timer does not recall a handler that is already queued, so done is checked as
    // well as ec; otherwise a finished operation could still be marked as timed out.
    timer.async_wait([&](error_code ec) {
        if (!ec && !done) {
            out.timed_out = true;
            cancel();
        }
    });
    // The handlers hold references to locals of this function. That works because run() below
    // returns only after both the operation and the timer have completed.
    start([&](error_code ec) {
        done = true;
        out.error = ec;
        timer.cancel();
    });
    // An io_context that ran out of work stays stopped, and run() would then return at once. One
    // print call uses the same context for connect, write and read, so it is restarted each time.
    ctx.restart();
    ctx.run();
    return out;
}

// Name resolution runs on a thread of its own, so that a slow resolver cannot outlast the limit.
Outcome resolve(const TcpTarget& target, Clock::time_point deadline, tcp::resolver::results_type& results) {
    error_code literal_error;
    auto literal = asio::ip::make_address(target.host, literal_error);
    if (!literal_error) {
        // A literal address needs no lookup, so no thread is started and the deadline plays no
        // part.
        results = tcp::resolver::results_type::create(tcp::endpoint(literal, target.port), target.host,
                                                      std::to_string(target.port));
        return {};
    }
    struct Shared {
        std::mutex m;
        std::condition_variable cv;
        bool done = false;
        error_code error;
        tcp::resolver::results_type results;
    };
    // Owned jointly by this call and the detached thread. After a time-out the thread may still be
    // resolving, and it must find a live place to store its result; for the same reason it
    // captures copies of host and port.
    auto shared = std::make_shared<Shared>();
    std::thread([shared, host = target.host, port = std::to_string(target.port)] {
        asio::io_context ctx;
        tcp::resolver resolver(ctx);
        error_code ec;
        auto r = resolver.resolve(host, port, ec);
        // Locked only once the blocking lookup is over, so the waiting caller can wake at its
        // deadline.
        std::lock_guard lock(shared->m);
        shared->done = true;
        shared->error = ec;
        shared->results = std::move(r);
        shared->cv.notify_all();
    }).detach();
    std::unique_lock lock(shared->m);
    if (!shared->cv.wait_until(lock, deadline, [&] { return shared->done; })) return Outcome{{}, true};
    results = shared->results;
    return Outcome{shared->error, false};
}

// Connects to the target (each resolved address in turn) within limit.
Outcome connect(asio::io_context& ctx, tcp::socket& socket, const TcpTarget& target, Clock::duration limit) {
    // One deadline for both stages: with a limit of 4000 ms, a lookup that takes 1500 ms leaves
    // 2500 ms for connecting.
    const auto deadline = Clock::now() + limit;
    tcp::resolver::results_type endpoints;
    Outcome resolved = resolve(target, deadline, endpoints);
    if (resolved.timed_out || resolved.error) return resolved;
    // The check is made on the resolved addresses, and the connection uses this same list, so a
    // host name cannot lead to an address that was not checked.
    std::vector<tcp::endpoint> allowed;
    for (const auto& entry : endpoints)
        if (printer_address_allowed(entry.endpoint().address())) allowed.push_back(entry.endpoint());
    if (allowed.empty()) return Outcome{{}, false, true};
    // Never negative: with no time left the timer simply expires at once.
    const auto left = std::max<Clock::duration>(deadline - Clock::now(), Clock::duration::zero());
    return run_until(
        ctx, left,
        [&](auto done) { asio::async_connect(socket, allowed, [done](error_code ec, const tcp::endpoint&) { done(ec); }); },
        [&] {
            // Closing, rather than only cancelling, also keeps async_connect from going on to the
            // next address in the list.
            error_code ignored;
            socket.close(ignored);
        });
}

void close(tcp::socket& socket) {
    error_code ignored;
    // Ends the sending side before closing, so the printer sees an orderly end of the data. Errors
    // are ignored because the connection may already be gone.
    socket.shutdown(tcp::socket::shutdown_send, ignored);
    socket.close(ignored);
}

std::string refusal(const TcpTarget& target, bool port) {
    return "NETWORK_UNREACHABLE: " + target.address +
           (port ? " (port below 1024 is another service, not a printer port)"
                 : " (not on the local network; only loopback, private and link-local addresses are printed to)");
}

}  // namespace

bool printer_address_allowed(const asio::ip::address& address) {
    if (address.is_v6()) {
        const auto v6 = address.to_v6();
        // Recurses once at most, since the inner address is IPv4.
        if (v6.is_v4_mapped()) return printer_address_allowed(asio::ip::make_address_v4(asio::ip::v4_mapped, v6));
        const auto b = v6.to_bytes();
        // The mask drops the lowest bit, so first bytes 0xFC and 0xFD both match: the unique-local
        // range.
        return v6.is_loopback() || v6.is_link_local() || (b[0] & 0xFE) == 0xFC;
    }
    const auto b = address.to_v4().to_bytes();
    // The mask accepts second bytes 16 to 31 after 172: 20 & 0xF0 is 16 and passes, 32 & 0xF0 is
    // 32 and does not.
    return b[0] == 127 || b[0] == 10 || (b[0] == 172 && (b[1] & 0xF0) == 16) || (b[0] == 192 && b[1] == 168) ||
           (b[0] == 169 && b[1] == 254);
}

bool printer_port_allowed(std::uint16_t port) { return port >= 1024; }

std::optional<TcpTarget> tcp_target(std::string_view host, std::optional<std::uint16_t> port) {
    std::string h = trim(host);
    if (h.size() >= 2 && h.front() == '[' && h.back() == ']') h = h.substr(1, h.size() - 2);
    // Tested after the brackets are removed, so "[]" counts as blank too.
    if (h.empty()) return std::nullopt;
    const std::uint16_t p = port.value_or(default_printer_port);
    error_code ec;
    // Parsed only to learn whether the host is an IPv6 literal; the brackets are then put back for
    // display, as in "[::1]:9100".
    asio::ip::make_address_v6(h, ec);
    const bool v6 = !ec;
    std::string address = (v6 ? "[" + h + "]" : h) + ":" + std::to_string(p);
    return TcpTarget{std::move(h), p, std::move(address)};
}

Result<std::vector<std::uint8_t>> kestrova_tcp_print(const std::string& host, std::optional<std::uint16_t> port,
                                                     const std::vector<std::uint8_t>& data,
                                                     std::optional<std::uint64_t> read_timeout_ms) {
    auto target = tcp_target(host, port);
    if (!target) return make_error("NETWORK_NO_HOST: No printer IP address");
    if (!printer_port_allowed(target->port)) return make_error(refusal(*target, true));

    asio::io_context ctx;
    tcp::socket socket(ctx);
    Outcome connected = connect(ctx, socket, *target, connect_limit);
    // Must come first: a refusal has neither an error nor a time-out, and would otherwise pass for
    // a connection.
    if (connected.refused) return make_error(refusal(*target, false));
    if (connected.timed_out) return make_error("NETWORK_UNREACHABLE: " + target->address + " (timed out)");
    if (connected.error)
        return make_error("NETWORK_UNREACHABLE: " + target->address + " (" + connected.error.message() + ")");

    // Cancels without closing, so the socket is still open for the orderly close after a write or
    // read that timed out.
    auto cancel = [&] {
        error_code ignored;
        socket.cancel(ignored);
    };
    // Empty data is not an error here: the call connects, skips the write and may still read.
    if (!data.empty()) {
        Outcome written = run_until(
            ctx, write_limit,
            [&](auto done) {
                asio::async_write(socket, asio::buffer(data), [done](error_code ec, std::size_t) { done(ec); });
            },
            cancel);
        if (written.timed_out || written.error) {
            close(socket);
            if (written.timed_out) return make_error("NETWORK_WRITE_FAILED: write timed out");
            return make_error("NETWORK_WRITE_FAILED: " + written.error.message());
        }
    }

    std::vector<std::uint8_t> reply;
    // Without a time-out, or with 0, no reply is awaited and the result is empty. A failed read
    // does not fail the call either, because the data has been sent by then.
    if (read_timeout_ms && *read_timeout_ms > 0) {
        // Capped while still unsigned: a huge value would not fit the signed millisecond count or
        // the timer's clock.
        const auto wait = std::chrono::milliseconds(
            std::min<std::uint64_t>(*read_timeout_ms, std::chrono::milliseconds(longest_read_wait).count()));
        std::vector<std::uint8_t> buffer(reply_buffer);
        std::size_t got = 0;
        Outcome read = run_until(
            ctx, wait,
            [&](auto done) {
                socket.async_read_some(asio::buffer(buffer), [done, &got](error_code ec, std::size_t n) {
                    got = n;
                    done(ec);
                });
            },
            cancel);
        // One read only: what the printer sent first, or nothing on an error or when time ran out.
        if (!read.timed_out && !read.error) reply.assign(buffer.begin(), buffer.begin() + static_cast<long>(got));
    }
    close(socket);
    return reply;
}

Result<bool> kestrova_tcp_probe(const std::string& host, std::optional<std::uint16_t> port) {
    auto target = tcp_target(host, port);
    if (!target) return false;
    if (!printer_port_allowed(target->port)) return make_error(refusal(*target, true));
    asio::io_context ctx;
    tcp::socket socket(ctx);
    Outcome connected = connect(ctx, socket, *target, probe_limit);
    if (connected.refused) return make_error(refusal(*target, false));
    // A printer that does not answer is a normal result, false; only a refused port or address is
    // an error.
    const bool reachable = !connected.timed_out && !connected.error;
    error_code ignored;
    socket.close(ignored);
    return reachable;
}

}  // namespace kestrova::printing
