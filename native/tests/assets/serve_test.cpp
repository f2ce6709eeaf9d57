#include <gtest/gtest.h>

#include "assets/fixture.hpp"
#include "assets/serve.hpp"

namespace {
using namespace kestrova::assets;
using kestrova::testing::FixtureTable;

const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
const std::string wasm("\0asm\1\0\0\0", 8);
const char* origin = "kestrova-app://localhost";

FixtureTable site() {
    FixtureTable f;
    f.add("/index.html", "<!doctype html><title>Kestrova</title><script type=module src=/assets/index-abc.js></script>");
    f.add("/a/index.html",
          "<style nonce=\"__KESTROVA_CSP_NONCE__\">b{}</style><script>go()</script><style nonce=\"__KESTROVA_CSP_NONCE__\"></style>",
          {"sha256-Z29nbw=="});
    f.add("/assets/index-abc.js", "export const x = 1;");
    f.add("/assets/vendor.mjs", "export{}");
    f.add("/assets/index-abc.css", "body{}");
    f.add("/manifest.json", "{}");
    f.add("/logo.png", png);
    f.add("/tesseract-lang/tesseract-core.wasm", wasm);
    f.add("/icon.svg", png);  // svg is never sniffed
    f.add("/data.csv", "a,b");
    f.add("/notes.txt", "hi");
    f.add("/tesseract-lang/eng.traineddata", "opaque data");
    f.add("/tesseract/lang-data/eng.traineddata.gz", std::string("\x1f\x8b\x08\0", 4));
    f.add("/fonts/notosans/NotoSans-Variable.ttf", std::string("\0\1\0\0\0\x10", 6));
    f.add("/favicon.ico", std::string("\0\0\1\0\1\0", 6));
    f.add("/a b.txt", "spaced");
    return f;
}

TEST(Assets, LookupAndFallbacks) {
    auto f = site();
    auto t = f.table();
    struct Case {
        const char* request;
        const char* served;
    };
    const std::vector<Case> cases = {
        {"/", "/index.html"},
        {"", "/index.html"},
        {"/index.html", "/index.html"},
        {"/a/", "/a/index.html"},
        {"/a", "/a/index.html"},
        {"/a/index.html", "/a/index.html"},
        {"/a/index", "/a/index.html"},
        {"/assets/index-abc.js", "/assets/index-abc.js"},
        {"/assets/index-abc.js?v=2", "/assets/index-abc.js"},
        {"/%61ssets/index-abc.js", "/assets/index-abc.js"},
        {"/a%20b.txt", "/a b.txt"},
        {"/assets/missing.js", "/index.html"},
        {"/settings/printers", "/index.html"},
        // attempts to leave the table get the main page
        {"/../etc/passwd", "/index.html"},
        {"/assets/../logo.png", "/index.html"},
        {"/assets/%2e%2e/logo.png", "/index.html"},
        {"/assets%2Findex-abc.js", "/index.html"},
        {"/assets%5cindex-abc.js", "/index.html"},
        {"/logo.png%00.js", "/index.html"},
        {"/./logo.png", "/index.html"},
        {"//etc/passwd", "/index.html"},
    };
    for (const auto& c : cases) {
        auto r = serve_asset(t, c.request, kestrova::config::default_policy(), origin);
        ASSERT_TRUE(r.ok()) << c.request;
        EXPECT_EQ(r.value().path, c.served) << c.request;
        EXPECT_EQ(r.value().status, 200);
    }
}

TEST(Assets, ContentTypesFromSignatureThenExtension) {
    auto f = site();
    auto t = f.table();
    struct Case {
        const char* path;
        const char* type;
    };
    const std::vector<Case> cases = {
        {"/index.html", "text/html"},
        {"/assets/index-abc.js", "text/javascript"},
        {"/assets/vendor.mjs", "text/javascript"},
        {"/assets/index-abc.css", "text/css"},
        {"/manifest.json", "application/json"},
        {"/logo.png", "image/png"},
        {"/tesseract-lang/tesseract-core.wasm", "application/wasm"},
        {"/icon.svg", "image/svg+xml"},
        {"/data.csv", "text/csv"},
        {"/notes.txt", "text/plain"},
        {"/tesseract/lang-data/eng.traineddata.gz", "application/gzip"},
        {"/fonts/notosans/NotoSans-Variable.ttf", "font/ttf"},
        {"/favicon.ico", "image/vnd.microsoft.icon"},
        {"/tesseract-lang/eng.traineddata", "text/html"},
        {"/assets/missing.js", "text/html"},  // the main page, typed as such
    };
    for (const auto& c : cases) {
        auto r = serve_asset(t, c.path, kestrova::config::default_policy(), origin);
        ASSERT_TRUE(r.ok()) << c.path;
        EXPECT_EQ(r.value().content_type, c.type) << c.path;
    }
}

std::string header(const AssetResponse& r, const std::string& name) {
    for (const auto& [k, v] : r.headers)
        if (k == name) return v;
    return "(none)";
}

TEST(Assets, PagesCarryThePolicyWithFreshNoncesAndTheirScriptHashes) {
    auto f = site();
    auto t = f.table();
    auto first = serve_asset(t, "/a/", kestrova::config::default_policy(), origin);
    auto second = serve_asset(t, "/a/", kestrova::config::default_policy(), origin);
    ASSERT_TRUE(first.ok() && second.ok());
    const auto& r = first.value();
    EXPECT_EQ(r.body.find("__KESTROVA_CSP_NONCE__"), std::string::npos);
    std::string csp = header(r, "Content-Security-Policy");
    auto at = r.body.find("nonce=\"") + 7;
    std::string nonce = r.body.substr(at, r.body.find('"', at) - at);
    EXPECT_GE(nonce.size(), 22u);
    EXPECT_NE(csp.find("'nonce-" + nonce + "'"), std::string::npos) << csp;
    EXPECT_NE(csp.find("'sha256-Z29nbw=='"), std::string::npos) << csp;
    EXPECT_NE(csp.find("script-src 'self'"), std::string::npos) << csp;
    EXPECT_EQ(second.value().body.find(nonce), std::string::npos);  // a new nonce per response
    EXPECT_EQ(header(r, "Access-Control-Allow-Origin"), origin);

    auto js = serve_asset(t, "/assets/index-abc.js", kestrova::config::default_policy(), origin);
    EXPECT_EQ(header(js.value(), "Content-Security-Policy"), "(none)");
    EXPECT_EQ(js.value().body, "export const x = 1;");
    auto main = serve_asset(t, "/", kestrova::config::default_policy(), origin);
    EXPECT_EQ(header(main.value(), "Content-Security-Policy").find("nonce"), std::string::npos);
}

TEST(Assets, FailuresWithoutTheMainPageOrWithCorruptData) {
    FixtureTable f;
    f.add("/logo.png", png);
    f.add_raw("/broken.js", "not brotli at all");
    auto t = f.table();
    auto missing = serve_asset(t, "/x", kestrova::config::default_policy(), origin);
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().message, "asset not found: /x");
    EXPECT_TRUE(serve_asset(t, "/logo.png", kestrova::config::default_policy(), origin).ok());
    auto broken = serve_asset(t, "/broken.js", kestrova::config::default_policy(), origin);
    ASSERT_FALSE(broken.ok());
    EXPECT_EQ(broken.error().message, "embedded file /broken.js is corrupt");
}

}  // namespace
