// Network printing against printers played by loopback listeners.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "cups_queues.hpp"
#include "printing/printer_commands.hpp"

namespace kp = kestrova::printing;
using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

namespace {

// A printer for one connection: it reads what it expects, answers, and waits for the hang-up.
class ScriptedPrinter {
public:
    // Binds to port 0 so that the kernel picks a free port, then reads the number back. The socket
    // is already listening when the constructor returns, so a client may connect before the thread
    // reaches accept().
    ScriptedPrinter(Bytes reply, std::size_t expect, bool reply_at_once = false, int family = AF_INET)
        : reply_(std::move(reply)), expect_(expect), at_once_(reply_at_once) {
        fd_ = ::socket(family, SOCK_STREAM, 0);
        int rc;
        if (family == AF_INET6) {
            sockaddr_in6 a{};
            a.sin6_family = AF_INET6;
            a.sin6_addr = in6addr_loopback;
            rc = ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
            socklen_t len = sizeof a;
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
            port_ = ntohs(a.sin6_port);
        } else {
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            rc = ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
            socklen_t len = sizeof a;
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
            port_ = ntohs(a.sin_port);
        }
        // A failed bind, as on a machine without IPv6 loopback, leaves the object unusable with no
        // thread started; the destructor copes with that.
        usable_ = rc == 0 && ::listen(fd_, 4) == 0;
        if (usable_) thread_ = std::thread([this] { serve(); });
    }
    ~ScriptedPrinter() {
        // The thread still uses fd_, so it has to finish before the socket is closed. If no client
        // connects, this takes up to the 5 s accept wait.
        if (thread_.joinable()) thread_.join();
        ::close(fd_);
    }
    bool usable() const { return usable_; }
    std::uint16_t port() const { return port_; }
    // Joining first makes reading received_ safe without a lock. It also means the call blocks
    // until the client has hung up or the waits in serve() run out.
    Bytes received() {
        if (thread_.joinable()) thread_.join();
        return received_;
    }

private:
    // A timeout and a poll error both count as not readable. A hang-up counts as readable, and the
    // read that follows then returns 0.
    bool wait_readable(int fd, std::chrono::milliseconds limit) {
        pollfd p{fd, POLLIN, 0};
        return ::poll(&p, 1, static_cast<int>(limit.count())) > 0;
    }
    void serve() {
        if (!wait_readable(fd_, 5s)) return;
        int c = ::accept(fd_, nullptr, nullptr);
        if (c < 0) return;
        // Replying before reading lets a test have bytes waiting whether or not the client asks
        // for them.
        if (at_once_) (void)!::write(c, reply_.data(), reply_.size());
        std::uint8_t buf[4096];
        // TCP may deliver the data in pieces, so reading goes on until expect_ bytes are in. With
        // expect_ at 0 the loop is skipped; bytes drained after it are not recorded.
        while (received_.size() < expect_ && wait_readable(c, 3s)) {
            auto n = ::read(c, buf, sizeof buf);
            if (n <= 0) break;
            received_.insert(received_.end(), buf, buf + n);
        }
        if (!at_once_ && !reply_.empty()) (void)!::write(c, reply_.data(), reply_.size());
        // Until the client hangs up (bounded).
        while (wait_readable(c, 3s) && ::read(c, buf, sizeof buf) > 0) {
        }
        ::close(c);
    }

    Bytes reply_;
    std::size_t expect_;
    bool at_once_;
    int fd_ = -1;
    std::uint16_t port_ = 0;
    bool usable_ = false;
    Bytes received_;
    std::thread thread_;
};

// Gives "ok" for a success, so a comparison with an expected error fails readably instead of
// asking a success for its error.
std::string error_of(const kestrova::Result<Bytes>& r) { return r.ok() ? "ok" : r.error().message; }

}  // namespace

TEST(TcpPrint, SendsAndReadsTheStatusReply) {
    const Bytes query = {0x10, 0x04, 0x01};  // real-time status request
    // The reply is held back until all three query bytes have arrived, so receiving it shows that
    // the query was sent before the read.
    ScriptedPrinter printer({0x16}, query.size());
    auto r = kp::kestrova_tcp_print("  127.0.0.1 ", printer.port(), query, 2000);
    ASSERT_TRUE(r.ok()) << r.error().message;
    EXPECT_EQ(r.value(), Bytes{0x16});
    EXPECT_EQ(printer.received(), query);
}

TEST(TcpPrint, NoReadUnlessAskedFor) {
    // An absent wait and a wait of 0 mean the same. The printer sends two bytes at once, yet the
    // result must be empty although the reply is there to be read.
    for (std::optional<std::uint64_t> wait : {std::optional<std::uint64_t>{}, std::optional<std::uint64_t>{0}}) {
        ScriptedPrinter printer({0x16, 0x17}, 2, /*reply_at_once=*/true);
        auto r = kp::kestrova_tcp_print("127.0.0.1", printer.port(), {0x1B, 0x40}, wait);
        ASSERT_TRUE(r.ok()) << r.error().message;
        EXPECT_TRUE(r.value().empty());
        EXPECT_EQ(printer.received(), (Bytes{0x1B, 0x40}));
    }
}

TEST(TcpPrint, OneReadOfAtMost512Bytes) {
    Bytes long_reply(600, 0x41);
    ScriptedPrinter printer(long_reply, 1);
    auto r = kp::kestrova_tcp_print("127.0.0.1", printer.port(), {0x0A}, 2000);
    ASSERT_TRUE(r.ok());
    // The size is bounded rather than fixed at 512, because a single read from a TCP stream may
    // return fewer bytes than were sent.
    EXPECT_FALSE(r.value().empty());
    EXPECT_LE(r.value().size(), 512u);
}

TEST(TcpPrint, EmptyDataStillReadsAndSilenceIsEmpty) {
    ScriptedPrinter greeting({0x55}, 0, /*reply_at_once=*/true);
    auto r = kp::kestrova_tcp_print("127.0.0.1", greeting.port(), {}, 800);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.value(), Bytes{0x55});
    EXPECT_TRUE(greeting.received().empty());

    // This printer takes the byte and says nothing. It would close an idle connection itself after
    // 3 s, so the 2500 ms limit below shows that the client's own 300 ms wait ended the read.
    ScriptedPrinter silent({}, 1);
    const auto start = std::chrono::steady_clock::now();
    auto quiet = kp::kestrova_tcp_print("127.0.0.1", silent.port(), {0x0A}, 300);
    ASSERT_TRUE(quiet.ok());
    EXPECT_TRUE(quiet.value().empty());
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2500ms);  // gave up after the read wait, not later
}

TEST(TcpPrint, FailuresCarryTheirCode) {
    const auto port = kestrova::printing::testing::closed_port();
    EXPECT_EQ(error_of(kp::kestrova_tcp_print("127.0.0.1", port, {0x0A}, std::nullopt)),
              "NETWORK_UNREACHABLE: 127.0.0.1:" + std::to_string(port) + " (Connection refused)");
    // For port 0 the check stops at the opening bracket, leaving the reason text free.
    EXPECT_TRUE(error_of(kp::kestrova_tcp_print("127.0.0.1", 0, {0x0A}, std::nullopt))
                    .starts_with("NETWORK_UNREACHABLE: 127.0.0.1:0 ("));
    // A blank host has its own code, because there is no address to name in the message.
    EXPECT_EQ(error_of(kp::kestrova_tcp_print(" \t", 9100, {0x0A}, std::nullopt)),
              "NETWORK_NO_HOST: No printer IP address");
}

TEST(TcpPrint, RefusesHostsOutsideTheLocalNetworkAndServicePorts) {
    // Refused before any packet leaves: a public literal, and a service port on loopback.
    EXPECT_EQ(error_of(kp::kestrova_tcp_print("8.8.8.8", 9100, {0x0A}, std::nullopt)),
              "NETWORK_UNREACHABLE: 8.8.8.8:9100 (not on the local network; only loopback, private and link-local "
              "addresses are printed to)");
    EXPECT_EQ(error_of(kp::kestrova_tcp_print("[2001:4860::8888]", 9100, {0x0A}, std::nullopt)),
              "NETWORK_UNREACHABLE: [2001:4860::8888]:9100 (not on the local network; only loopback, private and "
              "link-local addresses are printed to)");
    // Loopback passes the address rule, so here it is the port rule that answers; the cases above
    // use port 9100 and fail on the address alone.
    EXPECT_EQ(error_of(kp::kestrova_tcp_print("127.0.0.1", 22, {0x0A}, std::nullopt)),
              "NETWORK_UNREACHABLE: 127.0.0.1:22 (port below 1024 is another service, not a printer port)");
    // A probe of a refused target is an error, unlike a probe of a permitted one that does not
    // answer, which succeeds with false.
    auto probe = kp::kestrova_tcp_probe("8.8.8.8", 9100);
    ASSERT_FALSE(probe.ok());
    EXPECT_TRUE(probe.error().message.starts_with("NETWORK_UNREACHABLE: 8.8.8.8:9100 (not on the local network"));
    EXPECT_FALSE(kp::kestrova_tcp_probe("127.0.0.1", 22).ok());
}

TEST(TcpPrint, Ipv6Literal) {
    // One byte is expected and then answered, this time over IPv6. The host is accepted bare here
    // and in brackets below, and the message shows it in brackets.
    ScriptedPrinter printer({0x12}, 1, false, AF_INET6);
    if (!printer.usable()) GTEST_SKIP() << "no IPv6 loopback here";
    auto r = kp::kestrova_tcp_print("::1", printer.port(), {0x0A}, 2000);
    ASSERT_TRUE(r.ok()) << r.error().message;
    EXPECT_EQ(r.value(), Bytes{0x12});
    const auto closed = kestrova::printing::testing::closed_port();
    auto refused = kp::kestrova_tcp_print("[::1]", closed, {0x0A}, std::nullopt);
    ASSERT_FALSE(refused.ok());
    EXPECT_TRUE(refused.error().message.starts_with("NETWORK_UNREACHABLE: [::1]:" + std::to_string(closed) + " ("));
}

// The printer expects nothing and sends nothing, so a successful connection is enough for true. A
// closed port and a blank host without a port both give the value false, not an error.
TEST(TcpProbe, AnswersWithoutRejecting) {
    ScriptedPrinter printer({}, 0);
    EXPECT_EQ(kp::kestrova_tcp_probe(" 127.0.0.1", printer.port()).value(), true);
    EXPECT_EQ(kp::kestrova_tcp_probe("127.0.0.1", kestrova::printing::testing::closed_port()).value(), false);
    EXPECT_EQ(kp::kestrova_tcp_probe("   ", std::nullopt).value(), false);
}
