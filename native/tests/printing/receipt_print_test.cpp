// End to end: a receipt encoded by the web application's builder goes through the raw print
// command to a raw queue of the suite's own print server and arrives byte for byte.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "cups_queues.hpp"
#include "printing/printer_commands.hpp"

namespace kp = kestrova::printing;
namespace kt = kestrova::printing::testing;
using namespace std::chrono_literals;

TEST(ReceiptPrint, EncodedReceiptReachesARawQueueUnchanged) {
    if (!kt::private_server()) GTEST_SKIP() << "needs the printing suite's own print server";
    const char* path = std::getenv("KESTROVA_RECEIPT_FILE");
    ASSERT_NE(path, nullptr) << "the printing suite writes the sample receipt and names it in KESTROVA_RECEIPT_FILE";
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    std::vector<std::uint8_t> receipt((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(receipt.size(), 500u);
    ASSERT_EQ(receipt[0], 0x1B);  // ESC @ starts every job
    ASSERT_EQ(receipt[1], 0x40);

    kt::Listener printer;
    kt::add_queue("kestrova-receipt", "socket://127.0.0.1:" + std::to_string(printer.port()));
    auto sent = kp::kestrova_win_print_raw("kestrova-receipt", receipt);
    EXPECT_TRUE(sent.ok()) << (sent.ok() ? "" : sent.error().message);
    EXPECT_EQ(printer.wait_for_job(20s), receipt);
    kt::delete_queue("kestrova-receipt");
}
