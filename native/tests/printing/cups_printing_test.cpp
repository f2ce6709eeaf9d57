// The printer commands against a real print server: the suite's own cupsd on loopback, with raw
// queues whose devices are listeners of this test.
#include <gtest/gtest.h>

#include <cups/cups.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "cups_queues.hpp"
#include "printing/printer_commands.hpp"

namespace kp = kestrova::printing;
namespace kt = kestrova::printing::testing;
using namespace std::chrono_literals;

namespace {

// The queues live for the whole suite, and the default printer carries over from test to test, so
// a test sets the default it depends on. Only kestrova-raw leads to the listener; the others go to
// /dev/null, since just their state and media are looked at.
class CupsPrinting : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!kt::private_server()) return;
        listener = new kt::Listener();
        // The listener's port is chosen by the kernel, so the queue can be added only once the
        // listener exists.
        kt::add_queue("kestrova-raw", "socket://127.0.0.1:" + std::to_string(listener->port()));
        kt::add_queue("kestrova-roll", "file:///dev/null", {{"media-default", "oe_roll-58mm_2.28x3276in"}});
        kt::add_queue("kestrova-a4", "file:///dev/null", {{"media-default", "iso_a4_210x297mm"}});
        kt::add_queue("kestrova-label", "file:///dev/null", {{"media-default", "oe_label_1x2in"}});
        kt::add_queue("kestrova-paused", "file:///dev/null");
        kt::pause_queue("kestrova-paused");
        kt::add_queue("kestrova-rejecting", "file:///dev/null");
        kt::reject_jobs("kestrova-rejecting");
    }
    static void TearDownTestSuite() {
        // The queues go first, so that none still points at the listener when it is deleted.
        // Without a server the pointer is still null, and deleting null does nothing.
        for (auto q : {"kestrova-raw", "kestrova-roll", "kestrova-a4", "kestrova-label", "kestrova-paused", "kestrova-rejecting"})
            if (kt::private_server()) kt::delete_queue(q);
        delete listener;
        listener = nullptr;
    }
    void SetUp() override {
        if (!kt::private_server()) GTEST_SKIP() << "needs the printing suite's own print server";
    }
    static kt::Listener* listener;
};
kt::Listener* CupsPrinting::listener = nullptr;

std::string error_of(const kestrova::Result<void>& r) { return r.ok() ? "ok" : r.error().message; }

std::vector<std::filesystem::path> spool_files() {
    std::vector<std::filesystem::path> found;
    const char* tmp = std::getenv("TMPDIR");
    for (const auto& e : std::filesystem::directory_iterator(tmp ? tmp : "/tmp"))
        if (e.path().filename().string().starts_with("kestrova_raw_")) found.push_back(e.path());
    return found;
}

}  // namespace

TEST_F(CupsPrinting, RawJobDeliversExactlyTheBytes) {
    // All 256 byte values are in the job, so a stage that treats it as text, converts line ends or
    // stops at NUL changes the result.
    std::vector<std::uint8_t> receipt = {0x1B, 0x40, 0x1B, 0x61, 0x01};
    for (int b = 0; b < 256; ++b) receipt.push_back(static_cast<std::uint8_t>(b));  // NUL, LF, 0xFF, all of it
    for (char c : std::string("Total Rs 1,234.50\n")) receipt.push_back(static_cast<std::uint8_t>(c));
    receipt.insert(receipt.end(), {0x1D, 0x56, 0x00});

    EXPECT_EQ(error_of(kp::kestrova_win_print_raw("  kestrova-raw \t", receipt)), "ok");
    // The print call returns once the job is queued, and the server delivers it later. On a
    // timeout wait_for_job gives an empty vector, which fails the comparison.
    EXPECT_EQ(listener->wait_for_job(20s), receipt);
    EXPECT_TRUE(spool_files().empty());
}

TEST_F(CupsPrinting, RawJobRefusals) {
    EXPECT_EQ(error_of(kp::kestrova_win_print_raw("no-such-queue", {0x0A})),
              "CUPS has no printer named \"no-such-queue\". Choose the installed printer (Connection: USB) in Printers.");
    EXPECT_EQ(error_of(kp::kestrova_win_print_raw("kestrova-rejecting", {0x0A})),
              "CUPS could not open printer \"kestrova-rejecting\".");
    EXPECT_EQ(error_of(kp::kestrova_win_print_raw(" ", {0x0A})), "printer_name is empty");
    EXPECT_EQ(error_of(kp::kestrova_win_print_raw("kestrova-raw", {})), "no data to print");
    EXPECT_TRUE(spool_files().empty());
}

TEST_F(CupsPrinting, ListShowsQueuesWithTheirState) {
    auto list = kp::list_printers();
    ASSERT_TRUE(list.ok()) << list.error().message;
    std::map<std::string, std::string> status;
    // operator[] gives an empty status for a queue that was not listed, so the comparisons below
    // also catch a missing one.
    for (const auto& p : list.value()) status[p.name] = p.status;
    EXPECT_EQ(status["kestrova-raw"], "Ready");
    EXPECT_EQ(status["kestrova-paused"], "Offline");
    EXPECT_EQ(status["kestrova-rejecting"], "Offline");
}

TEST_F(CupsPrinting, AQueueThatIsPrintingIsReadyAndTheJobIsRaw) {
    // While held, the listener accepts the connection but neither reads nor closes it, so the job
    // stays in progress for the checks that follow.
    listener->hold(true);
    ASSERT_EQ(error_of(kp::kestrova_win_print_raw("kestrova-raw", {0x1B, 0x40, 0x0A})), "ok");
    // Waits up to 10 s, 100 tries of 100 ms, because the server starts the job in its own time.
    for (int i = 0; i < 100 && kt::queue_state("kestrova-raw") != IPP_PSTATE_PROCESSING; ++i)
        std::this_thread::sleep_for(100ms);
    ASSERT_EQ(kt::queue_state("kestrova-raw"), IPP_PSTATE_PROCESSING);
    EXPECT_EQ(kt::active_job("kestrova-raw"),
              (std::pair<std::string, std::string>{"Kestrova Receipt", "application/vnd.cups-raw"}));
    auto list = kp::list_printers();
    // Released before the next ASSERT, which could otherwise leave the listener held for later
    // tests.
    listener->hold(false);
    ASSERT_TRUE(list.ok());
    for (const auto& p : list.value())
        if (p.name == "kestrova-raw") EXPECT_EQ(p.status, "Ready");
    EXPECT_EQ(listener->wait_for_job(20s), (std::vector<std::uint8_t>{0x1B, 0x40, 0x0A}));
}

TEST_F(CupsPrinting, DefaultIsSetAndRestored) {
    auto before = kp::get_default_printer();
    ASSERT_TRUE(before.ok()) << before.error().message;

    auto was = kp::set_default_printer("kestrova-raw");
    ASSERT_TRUE(was.ok()) << was.error().message;
    EXPECT_EQ(was.value(), before.value());
    EXPECT_EQ(kp::get_default_printer().value(), "kestrova-raw");

    auto again = kp::set_default_printer("kestrova-roll");
    ASSERT_TRUE(again.ok()) << again.error().message;
    EXPECT_EQ(again.value(), "kestrova-raw");
    for (const auto& p : kp::list_printers().value()) EXPECT_EQ(p.is_default, p.name == "kestrova-roll") << p.name;

    EXPECT_EQ(error_of(kp::restore_default_printer("kestrova-raw")), "ok");
    EXPECT_EQ(kp::get_default_printer().value(), "kestrova-raw");

    auto unknown = kp::set_default_printer("no-such-queue");
    ASSERT_FALSE(unknown.ok());
    EXPECT_EQ(unknown.error().message, "Failed to set printer: CUPS has no printer named \"no-such-queue\".");
    EXPECT_EQ(error_of(kp::restore_default_printer("no-such-queue")),
              "Restore failed: CUPS has no printer named \"no-such-queue\".");
    EXPECT_EQ(kp::get_default_printer().value(), "kestrova-raw");
}

TEST_F(CupsPrinting, ASwappedDefaultIsPutBackOnExitUnlessRestored) {
    // Setting and then restoring kestrova-a4 gives a known start, whatever default earlier tests
    // left.
    ASSERT_TRUE(kp::set_default_printer("kestrova-a4").ok());
    EXPECT_EQ(error_of(kp::restore_default_printer("kestrova-a4")), "ok");  // a restore ends any swap
    EXPECT_EQ(kp::swapped_default_printer(), "");

    ASSERT_TRUE(kp::set_default_printer("kestrova-raw").ok());
    ASSERT_TRUE(kp::set_default_printer("kestrova-roll").ok());
    EXPECT_EQ(kp::swapped_default_printer(), "kestrova-a4");  // the first default, not the one between
    kp::restore_swapped_default_printer();
    EXPECT_EQ(kp::get_default_printer().value(), "kestrova-a4");
    EXPECT_EQ(kp::swapped_default_printer(), "");

    // Restoring by hand clears what was remembered, so the next change starts a new swap with
    // kestrova-a4 as the one to return to.
    ASSERT_TRUE(kp::set_default_printer("kestrova-raw").ok());
    EXPECT_EQ(error_of(kp::restore_default_printer("kestrova-a4")), "ok");
    ASSERT_TRUE(kp::set_default_printer("kestrova-roll").ok());  // a later change outside a swap
    EXPECT_EQ(kp::swapped_default_printer(), "kestrova-a4");
    kp::restore_swapped_default_printer();
    EXPECT_EQ(kp::get_default_printer().value(), "kestrova-a4");
}

TEST_F(CupsPrinting, ADefaultThatDoesNotTakeIsAFailure) {
    ASSERT_TRUE(kp::set_default_printer("kestrova-raw").ok());
    // LPDEST overrides the user's saved default, so the change cannot show.
    setenv("LPDEST", "kestrova-a4", 1);
    auto r = kp::set_default_printer("kestrova-roll");
    // Unset before the checks, so that a failed one does not leave the override to later tests.
    unsetenv("LPDEST");
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().message, "Failed to set printer: CUPS still reports \"kestrova-a4\" as the default printer.");
}

TEST_F(CupsPrinting, PaperWidthFromTheDefaultMedia) {
    // Inches become whole millimetres by rounding: 2.28 x 25.4 is 57.9, so 58, where cutting off
    // would give 57. A width that is unknown or too small, or a queue that does not exist, is an
    // ok result without a value.
    const std::vector<std::pair<std::string, std::optional<int>>> cases = {
        {"kestrova-roll", 58},          // 2.28 in roll
        {" kestrova-a4 ", 210},
        {"kestrova-label", std::nullopt},  // 25 mm: below the smallest roll
        {"kestrova-raw", std::nullopt},    // no media known
        {"no-such-queue", std::nullopt},
    };
    for (const auto& [name, mm] : cases) {
        auto r = kp::detect_printer_paper_width_mm(name);
        ASSERT_TRUE(r.ok()) << name << ": " << r.error().message;
        EXPECT_EQ(r.value(), mm) << name;
    }
}

TEST_F(CupsPrinting, ServerOutOfReach) {
    // Copied into a string, because setenv may invalidate the pointer getenv returned. That
    // pointer is not null here: SetUp skips the test when CUPS_SERVER is unset.
    const std::string saved = std::getenv("CUPS_SERVER");
    const std::string port = std::to_string(kt::closed_port());
    setenv("CUPS_SERVER", ("127.0.0.1:" + port).c_str(), 1);
    // libcups keeps the server name it has read; null makes it look at the environment again, both
    // here and after the old value is put back.
    cupsSetServer(nullptr);
    auto list = kp::list_printers();
    auto raw = kp::kestrova_win_print_raw("kestrova-raw", {0x0A});
    auto def = kp::get_default_printer();
    // The three calls are made first and judged later, so a failing check cannot leave the suite
    // pointed at the closed port.
    setenv("CUPS_SERVER", saved.c_str(), 1);
    cupsSetServer(nullptr);
    ASSERT_FALSE(list.ok());
    EXPECT_TRUE(list.error().message.starts_with("Failed to reach CUPS: ")) << list.error().message;
    EXPECT_TRUE(error_of(raw).starts_with("raw print CUPS: ")) << error_of(raw);
    ASSERT_FALSE(def.ok());
    EXPECT_TRUE(def.error().message.starts_with("Failed to get default printer: "));
}
