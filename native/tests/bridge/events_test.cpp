#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "bridge/events.hpp"

namespace {

TEST(Events, ReachTheInstalledSinkFromAnyThreadAndNowhereWithout) {
    std::vector<std::pair<std::string, nlohmann::json>> got;
    kestrova::emit_event("before-sink", 1);  // no sink: dropped, no crash
    kestrova::set_event_sink([&](const std::string& e, const nlohmann::json& p) { got.emplace_back(e, p); });
    std::thread([] { kestrova::emit_event("kestrova-oauth-forwarded-urls", nlohmann::json::array({"kestrova://x"})); })
        .join();
    kestrova::set_event_sink(nullptr);
    kestrova::emit_event("after-sink", 2);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].first, "kestrova-oauth-forwarded-urls");
    EXPECT_EQ(got[0].second, nlohmann::json::array({"kestrova://x"}));
}

}  // namespace
