/*
 * Runs the real embedding tool on a small directory, then reads back the two files it writes: the
 * generated table source, searched for the path and the script hash, and the compressed blob,
 * unpacked to see how the page was changed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <sodium.h>

#include "assets/asset_table.hpp"
#include "support_app_handle.hpp"

namespace {
namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(EmbedTool, MarksInlineStylesAndRecordsInlineScriptHashes) {
    kestrova::testing::TempDir tmp;
    fs::create_directories(tmp.path() / "dist" / "a");
    const std::string script = "document.body.dataset.ready='1'";
    // The stream is a temporary, closed at the end of this statement, so the page is fully on disk
    // before the tool starts.
    std::ofstream(tmp.path() / "dist" / "a" / "index.html")
        << "<html><head><STYLE>b{}</STYLE><style nonce=\"fixed\"></style></head>"
        << "<script src=\"/x.js\"></script><script>" << script << "</script></html>";
    std::string cmd = std::string(EMBED_TOOL) + " " + (tmp.path() / "dist").string() + " " + (tmp.path() / "out").string() +
                      " > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);

    std::string table = slurp(tmp.path() / "out" / "assets_table.cpp");
    EXPECT_NE(table.find("\"/a/index.html\""), std::string::npos);
    unsigned char digest[crypto_hash_sha256_BYTES];
    // The hash covers exactly the bytes between the script tags. Any change to them, even white
    // space, would give another value.
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(script.data()), script.size());
    char b64[64];
    sodium_bin2base64(b64, sizeof b64, digest, sizeof digest, sodium_base64_VARIANT_ORIGINAL);
    EXPECT_NE(table.find(std::string("\"sha256-") + b64 + "\""), std::string::npos) << table;

    std::string blob = slurp(tmp.path() / "out" / "assets.bin");
    // The directory holds a single page, so the whole blob is that page's compressed data and the
    // record can span all of it.
    kestrova::assets::AssetRecord record{"/a/index.html", reinterpret_cast<const uint8_t*>(blob.data()), blob.size()};
    auto page = kestrova::assets::decompress(record);
    ASSERT_TRUE(page.ok());
    // The tag keeps its upper case and gains the placeholder; a style that already has a nonce is
    // left alone, and scripts get none.
    EXPECT_NE(page.value().find("<STYLE nonce=\"__KESTROVA_CSP_NONCE__\">b{}"), std::string::npos) << page.value();
    EXPECT_NE(page.value().find("<style nonce=\"fixed\">"), std::string::npos);
    EXPECT_EQ(page.value().find("<script nonce"), std::string::npos);
}

}  // namespace
