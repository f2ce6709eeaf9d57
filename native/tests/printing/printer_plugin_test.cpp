// The printer plugin on the desktop: every command refuses with its fixed text, after the same
// argument checks the command bridge makes.
#include <gtest/gtest.h>

#include "printer-plugin/lib.hpp"

namespace {

// Minimal application handle for calling the plugin without a running desktop app. Both
// directories are /tmp, and there is no web view, so plugin code reached from these tests must
// cope with a null main_web_view().
struct NoApp : kestrova::AppHandle {
    kestrova::Result<std::filesystem::path> app_data_dir() const override { return std::filesystem::path("/tmp"); }
    kestrova::Result<std::filesystem::path> app_cache_dir() const override { return std::filesystem::path("/tmp"); }
    WebKitWebView* main_web_view() const override { return nullptr; }
    // Runs the job inline and returns after it, because no main loop exists here to pick it up.
    kestrova::Result<void> run_on_main_thread(const std::function<void()>& job) override {
        job();
        return kestrova::success();
    }
};

// Folds the outcome of one command into a comparable value: nullopt when the handler does not know
// the command, the error text when it refuses. A command that succeeds fails the test here and
// yields "resolved".
std::optional<std::string> call(const std::string& command, const nlohmann::json& args) {
    static auto reg = kestrova::printer_plugin::init_printer_plugin();
    NoApp app;
    kestrova::ScopeValues scopes;
    auto r = reg.handler(kestrova::PluginCall{app, command, args, scopes});
    if (!r) return std::nullopt;
    EXPECT_FALSE(r->ok()) << command;
    return r->ok() ? "resolved" : r->error().message;
}

}  // namespace

TEST(PrinterPlugin, Registration) {
    auto reg = kestrova::printer_plugin::init_printer_plugin();
    EXPECT_EQ(reg.name, "printer");
    EXPECT_TRUE(reg.async);
    // ASSERT rather than EXPECT, because setup is called two lines further down and must exist by
    // then.
    ASSERT_TRUE(reg.setup);
    NoApp app;
    EXPECT_TRUE(reg.setup(app).ok());
}

TEST(PrinterPlugin, DesktopRefusals) {
    const std::string bluetooth = "Bluetooth printing via plugin is only supported on Android";
    const std::vector<std::tuple<std::string, nlohmann::json, std::string>> cases = {
        {"connect", {{"macAddress", "00:11:22:33:44:55"}}, bluetooth},
        {"disconnect", nlohmann::json::object(), bluetooth},
        {"write_data", {{"data", {27, 64, 0, 255}}}, bluetooth},
        {"get_paired_devices", nlohmann::json::object(), bluetooth},
        {"get_bluetooth_status", nlohmann::json::object(), "Bluetooth printer status is only supported on Android"},
        {"open_app_settings", nlohmann::json::object(), "Opening app settings is only supported on Android"},
    };
    // The arguments in the table are valid (the bytes span 0 to 255), so the answer is the
    // platform refusal and not an argument error.
    for (const auto& [command, args, text] : cases) EXPECT_EQ(call(command, args), text) << command;
    // An unknown command gives no result at all, which keeps it distinct from a known command that
    // refuses.
    EXPECT_EQ(call("print_everything", nlohmann::json::object()), std::nullopt);
}

// These commands would refuse on the desktop anyway, so getting the argument text instead of the
// Bluetooth text proves that the arguments are checked first.
TEST(PrinterPlugin, BadArgumentsAreRejectedFirst) {
    EXPECT_EQ(call("connect", nlohmann::json::object()),
              "invalid args `macAddress` for command `connect`: command connect missing required key macAddress");
    EXPECT_EQ(call("connect", {{"macAddress", 5}}),
              "invalid args `macAddress` for command `connect`: invalid type: integer `5`, expected a string");
    EXPECT_EQ(call("write_data", nlohmann::json::object()),
              "invalid args `data` for command `write_data`: command write_data missing required key data");
    // 256 is one above the largest byte; the error names the offending element, not the valid 1
    // before it.
    EXPECT_EQ(call("write_data", {{"data", {1, 256}}}),
              "invalid args `data` for command `write_data`: invalid value: integer `256`, expected u8");
    EXPECT_EQ(call("write_data", {{"data", "AAEC"}}),
              "invalid args `data` for command `write_data`: invalid type: string \"AAEC\", expected a sequence");
}
