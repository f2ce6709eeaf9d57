/*
 * Checks how a second start of the program hands its sign-in links to the running one. The first
 * test covers picking links out of an argument list, the second the event that on_second_instance
 * sends with them, caught by a replaced event sink.
 */
#include <gtest/gtest.h>

#include "app/second_instance.hpp"
#include "bridge/events.hpp"
#include "support_app_handle.hpp"

namespace {
using kestrova::app::extract_oauth_links;
using V = std::vector<std::string>;

TEST(SecondInstanceLinks, ExtractionTable) {
    struct Case {
        V args;
        V links;
    };
    // An argument is trimmed, unquoted and then cut at the scheme, so a prefix such as "--url="
    // falls away while the link keeps its own case. Links come out in argument order. In the row
    // with three U+0130, the link starts at byte 7; each letter grows from two bytes to three in
    // lower case, so an offset from a lowered copy would be 10 and cut off "KES".
    const std::vector<Case> cases = {
        {{"/usr/bin/kestrova"}, {}},
        {{"/usr/bin/kestrova", "--minimized", "-v"}, {}},
        {{"/usr/bin/kestrova", "kestrova://login-callback?code=abc"}, {"kestrova://login-callback?code=abc"}},
        {{"kestrova", "\"kestrova://login-callback?code=abc\""}, {"kestrova://login-callback?code=abc"}},
        {{"kestrova", "  '\"kestrova://x\"'  "}, {"kestrova://x\""}},  // double quotes go first, then single quotes
        {{"kestrova", "\t\"'kestrova://x'\"\n"}, {"kestrova://x"}},
        {{"kestrova", "\u00a0kestrova://x\u3000"}, {"kestrova://x"}},  // Unicode white space
        {{"kestrova", "--url=kestrova://login-callback#access_token=T"}, {"kestrova://login-callback#access_token=T"}},
        {{"kestrova", "KESTROVA://LOGIN-CALLBACK?CODE=X"}, {"KESTROVA://LOGIN-CALLBACK?CODE=X"}},
        {{"kestrova", "Com.Kestrova.App://login-callback"}, {"Com.Kestrova.App://login-callback"}},
        {{"kestrova", "x=com.kestrova.app://a?next=kestrova://b"}, {"kestrova://b"}},  // kestrova:// is tried first
        {{"kestrova", "--open=com.kestrova.app://a"}, {"com.kestrova.app://a"}},
        {{"kestrova", "kestrova://a?q=\"x\"&r='y'&z"}, {"kestrova://a?q=\"x\"&r='y'&z"}},  // inner quotes stay
        {{"kestrova", "kestrova://one", "--flag", "com.kestrova.app://two"}, {"kestrova://one", "com.kestrova.app://two"}},
        {{"kestrova", "https://example.com/kestrova:/x"}, {}},
        // Letters whose lower case is longer than their upper case must not move the cut.
        {{"kestrova", "\u0130\u0130\u0130=KESTROVA://cb?code=1"}, {"KESTROVA://cb?code=1"}},
        {{"kestrova", "\u023a\u023a=kestrova://cb"}, {"kestrova://cb"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(extract_oauth_links(c.args), c.links) << c.args.back();
    }
}

TEST(SecondInstanceLinks, EventGoesOutTwiceOnlyWhenThereAreLinks) {
    std::vector<std::pair<std::string, nlohmann::json>> events;
    // The sink is shared by the whole process and refers to the local events, so it has to be
    // cleared before this test ends.
    kestrova::set_event_sink([&](const std::string& e, const nlohmann::json& p) { events.emplace_back(e, p); });
    kestrova::testing::TempDir tmp;
    kestrova::testing::FakeApp app(tmp.path());
    kestrova::app::on_second_instance(app, {"kestrova", "--flag"}, "/");
    EXPECT_TRUE(events.empty());
    // Both links travel in one event, as an array in argument order, rather than one event each.
    kestrova::app::on_second_instance(app, {"kestrova", "kestrova://a", "kestrova://b"}, "/");
    kestrova::set_event_sink(nullptr);
    // Without a window only the application-wide send happens.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].first, "kestrova-oauth-forwarded-urls");
    EXPECT_EQ(events[0].second, nlohmann::json::array({"kestrova://a", "kestrova://b"}));
}

}  // namespace
