#include <gtest/gtest.h>

#include <initializer_list>

#include "config/app_config.hpp"

namespace {
using namespace kestrova::config;

TEST(Config, CompiledInValues) {
    auto c = build_app_config();
    ASSERT_TRUE(c.ok()) << c.error().message;
    EXPECT_EQ(c.value().product_name, "Kestrova");
    EXPECT_EQ(c.value().identifier, "com.kestrova.app");
    EXPECT_EQ(c.value().version.text(), "1.1.7");
    EXPECT_EQ(c.value().window.width, 1280);
    EXPECT_EQ(c.value().window.min_height, 600);
    // only a development build (make dev) lets the page open the developer tools
    EXPECT_EQ(c.value().window.devtools, c.value().dev_build);
    EXPECT_FALSE(c.value().dev_build);
    EXPECT_EQ(c.value().deep_link_schemes, (std::vector<std::string>{"kestrova", "com.kestrova.app"}));
    EXPECT_EQ(origin_of(c.value().dev_url), "http://localhost:5174");
    for (const auto& e : c.value().updater.endpoints) EXPECT_EQ(e.rfind("https://", 0), 0u) << e;
}

TEST(Config, RuntimeBackendIsHttpsOrThisMachine) {
    EXPECT_FALSE(runtime_backend(nullptr, nullptr).value().has_value());
    EXPECT_FALSE(runtime_backend("http://127.0.0.1:5000", "").value().has_value());
    EXPECT_FALSE(runtime_backend("", "key").value().has_value());
    struct Case {
        const char* url;
        const char* want;  // nullptr: refused
    };
    for (auto [url, want] : std::initializer_list<Case>{
             {"http://127.0.0.1:43121/", "http://127.0.0.1:43121"},
             {"http://localhost:9", "http://localhost:9"},
             {"http://[::1]:8080", "http://[::1]:8080"},
             {"https://shop.example.com", "https://shop.example.com"},
             {"http://192.168.1.5:54321", nullptr},
             {"http://127.0.0.1.evil.example", nullptr},
             {"http://evil.example/127.0.0.1", nullptr},
             {"https://shop.example.com/rest", nullptr},
             {"ftp://127.0.0.1", nullptr},
             {"127.0.0.1:54321", nullptr},
         }) {
        auto r = runtime_backend(url, "anon-key");
        if (!want) {
            EXPECT_FALSE(r.ok()) << url;
            continue;
        }
        ASSERT_TRUE(r.ok()) << url << ": " << r.error().message;
        EXPECT_EQ(r.value()->url, want);
        EXPECT_EQ(r.value()->publishable_key, "anon-key");
    }
}

TEST(Config, VersionsParseAsThreeParts) {
    EXPECT_EQ(parse_version("1.1.7").value().text(), "1.1.7");
    EXPECT_EQ(parse_version("v2.0.10-beta").value().text(), "2.0.10");
    EXPECT_TRUE(parse_version("1.1.7").value() < parse_version("1.1.10").value());
    for (const char* bad : {"", "1.1", "1.1.7.1", "a.b.c", "1..7", "1.1.x"})
        EXPECT_FALSE(parse_version(bad).ok()) << bad;
}

TEST(Policy, BasePolicyAndWhatNoncesAndHashesAdd) {
    const CspPolicy p = default_policy();
    std::string base = render_policy(p, {}, {});
    EXPECT_EQ(base.rfind("default-src 'self' 'unsafe-inline' 'unsafe-eval' data: blob: https: http:; img-src", 0), 0u);
    EXPECT_NE(base.find("; connect-src 'self' blob: data: https: http: wss: ws:;"), std::string::npos);
    EXPECT_NE(base.find("; trusted-types *;"), std::string::npos);
    EXPECT_EQ(base.find("script-src"), std::string::npos);

    std::string page = render_policy(p, {"n1", "n2"}, {"sha256-abc="});
    EXPECT_NE(page.find("style-src 'self' 'unsafe-inline' https: 'nonce-n1' 'nonce-n2'"), std::string::npos) << page;
    // script-src starts from default-src, so only inline scripts change, and 'self' keeps the app's own files.
    EXPECT_NE(page.find("script-src 'self' 'unsafe-inline' 'unsafe-eval' data: blob: https: http: 'sha256-abc='"),
              std::string::npos)
        << page;

    CspPolicy bare = {{"style-src", {"'unsafe-inline'"}}};
    EXPECT_EQ(render_policy(bare, {"n"}, {"sha256-x"}), "style-src 'self' 'unsafe-inline' 'nonce-n'; script-src 'self' 'sha256-x'");
}

}  // namespace
