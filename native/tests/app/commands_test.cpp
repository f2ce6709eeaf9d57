/*
 * Checks how a named command is looked up, how its JSON arguments are bound, when it answers and
 * with which error text. Each test but the last builds a Recorder, whose bodies note what they
 * were given, runs it through call() and compares the Outcome with those notes. call() holds
 * queued tasks back until dispatch has returned, so synchronous and asynchronous rows can be told
 * apart without threads. The last test uses the program's own table instead and waits on a future
 * for the reply.
 */
#include <gtest/gtest.h>

#include <deque>
#include <future>
#include <optional>

#include "app/commands.hpp"
#include "support_app_handle.hpp"

namespace {
using kestrova::Result;
using kestrova::make_error;
using kestrova::success;
using kestrova::app::CommandBodies;
using kestrova::app::CommandCall;
using nlohmann::json;

// Bodies that record what they were given and answer fixed values.
struct Recorder {
    // Names of the bodies that ran, in order. It stays empty when the name is unknown or an
    // argument fails to bind, which is how the tests prove that no body was reached.
    std::vector<std::string> ran;
    // Arguments of the body that ran last: null for a body that takes none, the bare value for one
    // argument, an array for several.
    json seen;
    CommandBodies bodies;
    // The bodies hold copies of mark, and mark holds this Recorder's address. A Recorder must
    // therefore stay where it was built: a copy's bodies would still write into the first one.
    Recorder() {
        auto mark = [this](const char* name, json args) {
            ran.push_back(name);
            seen = std::move(args);
        };
        // The three fields of the single printer come back as an object with the keys name,
        // is_default and status, which the row table in the first test spells out.
        bodies.list_printers = [=, this]() -> Result<std::vector<kestrova::printing::PrinterInfo>> {
            mark("list_printers", nullptr);
            return std::vector<kestrova::printing::PrinterInfo>{{"Counter", true, "idle"}};
        };
        bodies.get_default_printer = [=]() -> Result<std::string> { mark("get_default_printer", nullptr); return std::string("Counter"); };
        bodies.set_default_printer = [=](const std::string& n) -> Result<std::string> { mark("set_default_printer", n); return std::string("Old"); };
        bodies.restore_default_printer = [=](const std::string& n) -> Result<void> { mark("restore_default_printer", n); return success(); };
        // An empty optional is a success with no value. The row table expects it to reach the page
        // as a JSON null, the same as a body that returns nothing.
        bodies.detect_printer_paper_width_mm = [=](const std::string& n) -> Result<std::optional<int>> {
            mark("detect_printer_paper_width_mm", n);
            return std::optional<int>{};
        };
        bodies.kestrova_win_print_raw = [=](const std::string& n, const std::vector<std::uint8_t>& d) -> Result<void> {
            mark("kestrova_win_print_raw", json{n, d});
            return success();
        };
        bodies.kestrova_win_show_system_print_ui = [=](kestrova::AppHandle&) -> Result<void> { mark("kestrova_win_show_system_print_ui", nullptr); return success(); };
        // With no page size the name alone is recorded, null if that is absent too. With one, the
        // record is a pair, so "Label" and "A3" give ["Label","A3"].
        bodies.kestrova_win_print_webview_no_headers = [=](kestrova::AppHandle&, const std::optional<std::string>& n, const std::optional<std::string>& size) -> Result<void> {
            const json name = n ? json(*n) : json(nullptr);
            mark("kestrova_win_print_webview_no_headers", size ? json{name, *size} : name);
            return success();
        };
        bodies.oauth_pkce_backup_write = [=](kestrova::AppHandle&, const std::string& v) -> Result<void> { mark("oauth_pkce_backup_write", v); return success(); };
        bodies.oauth_pkce_backup_read = [=](kestrova::AppHandle&) -> Result<std::optional<std::string>> { mark("oauth_pkce_backup_read", nullptr); return std::optional<std::string>{}; };
        bodies.oauth_pkce_backup_clear = [=](kestrova::AppHandle&) -> Result<void> { mark("oauth_pkce_backup_clear", nullptr); return success(); };
        bodies.start_hub = [=](const std::string& pin) -> Result<std::string> { mark("start_hub", pin); return std::string("192.168.1.5:8787"); };
        // The one body here that answers with an error, so that the row test can check that a
        // body's own text arrives unchanged as the rejection.
        bodies.stop_hub = [=]() -> Result<void> { mark("stop_hub", nullptr); return make_error("hub is not running"); };
        bodies.get_hub_info = [=]() -> Result<std::string> { mark("get_hub_info", nullptr); return std::string("{}"); };
        bodies.get_lan_salt = [=]() -> Result<std::optional<std::string>> { mark("get_lan_salt", nullptr); return std::optional<std::string>("c2FsdA=="); };
        bodies.generate_pairing_token = [=]() -> Result<std::string> { mark("generate_pairing_token", nullptr); return std::string("AB12CD34"); };
        bodies.revoke_device = [=](const std::string& t) -> Result<void> { mark("revoke_device", t); return success(); };
        bodies.broadcast_from_hub = [=](const std::string& m) -> Result<void> { mark("broadcast_from_hub", m); return success(); };
        bodies.get_current_wifi_ssid = [=]() -> Result<std::optional<std::string>> { mark("get_current_wifi_ssid", nullptr); return std::optional<std::string>{}; };
        bodies.lan_pin_save = [=](const std::string& p) -> Result<void> { mark("lan_pin_save", p); return success(); };
        bodies.lan_pin_load = [=]() -> Result<std::optional<std::string>> { mark("lan_pin_load", nullptr); return std::optional<std::string>{"12345678"}; };
        // Absent optionals are written as null so that the record always has four places: host,
        // port, data, timeout. A call with just host "h" and data [1] gives ["h",null,[1],null].
        // The two bytes answered, 0x10 and 0xff, must come out as the numbers 16 and 255.
        bodies.kestrova_tcp_print = [=](const std::string& h, std::optional<std::uint16_t> p, const std::vector<std::uint8_t>& d,
                                        std::optional<std::uint64_t> t) -> Result<std::vector<std::uint8_t>> {
            mark("kestrova_tcp_print", json{h, p ? json(*p) : json(nullptr), d, t ? json(*t) : json(nullptr)});
            return std::vector<std::uint8_t>{0x10, 0xff};
        };
        bodies.kestrova_tcp_probe = [=](const std::string& h, std::optional<std::uint16_t> p) -> Result<bool> {
            mark("kestrova_tcp_probe", json{h, p ? json(*p) : json(nullptr)});
            return true;
        };
    }
};

// What one dispatch led to. found is the dispatcher's return value and speaks of the name alone;
// answer stays empty when reply was not called.
struct Outcome {
    bool found = false;
    bool answered_before_return = false;
    std::optional<Result<json>> answer;
};

// Dispatches one call; async tasks are queued and run after dispatch returned.
Outcome call(Recorder& r, const std::string& name, json args, bool raw = false) {
    kestrova::testing::TempDir tmp;
    kestrova::testing::FakeApp app(tmp.path());
    std::deque<std::function<void()>> queue;
    // Stands in for the asynchronous runtime. It only stores the task, so nothing asynchronous can
    // run while dispatch is still on the stack.
    auto executor = [&](std::function<void()> task) { queue.push_back(std::move(task)); };
    Outcome out;
    auto c = std::make_shared<CommandCall>();
    c->name = name;
    c->args = std::move(args);
    c->raw_body = raw;
    c->app = &app;
    int replies = 0;
    // The callback refers to locals of this function, so every queued task has to be run before
    // call() returns. A later reply would overwrite answer, hence the separate count.
    c->reply = [&](Result<json> res) {
        ++replies;
        out.answer = std::move(res);
    };
    out.found = kestrova::app::dispatch_command(r.bodies, executor, c);
    // Must be read before the queue is drained. Afterwards an asynchronous row would have its
    // answer as well, and the two kinds would look alike.
    out.answered_before_return = out.answer.has_value();
    // Testing for empty on each pass also runs tasks that were queued by another task. The task is
    // removed only after it has run, and adding to the back of a deque leaves the reference to its
    // front valid.
    while (!queue.empty()) {
        queue.front()();
        queue.pop_front();
    }
    // No reply is allowed here because an unknown name gets none; two replies to one call never
    // are.
    EXPECT_LE(replies, 1) << name;
    return out;
}

// Turns each outcome into text, so a call that wrongly succeeded or stayed silent shows up in the
// failed comparison as "(resolved ...)" or "(no answer)" and an empty answer is never
// dereferenced.
std::string error_of(const Outcome& o) {
    if (!o.answer) return "(no answer)";
    return o.answer->ok() ? "(resolved " + o.answer->value().dump() + ")" : o.answer->error().message;
}

// Runs each command once with valid arguments and checks the lookup, the timing of the reply, the
// body reached and the JSON answer.
TEST(CommandTable, EveryRowIsFoundByItsExactNameAndRunsWhereItsKindSays) {
    struct Row {
        const char* name;
        bool async;
        json args;
        json answer;
    };
    // Empty braces make args a JSON null, so these rows also show that a command without required
    // arguments accepts a null payload. Commands that return nothing answer null. The answer in
    // the stop_hub row is not compared, since that body fails.
    const std::vector<Row> rows = {
        {"list_printers", false, {}, json::array({{{"name", "Counter"}, {"is_default", true}, {"status", "idle"}}})},
        {"get_default_printer", false, {}, "Counter"},
        {"set_default_printer", false, {{"printerName", "P"}}, "Old"},
        {"restore_default_printer", false, {{"printerName", "P"}}, nullptr},
        {"detect_printer_paper_width_mm", false, {{"printerName", "P"}}, nullptr},
        {"kestrova_win_print_raw", false, {{"printerName", "P"}, {"data", {0, 255}}}, nullptr},
        {"kestrova_win_show_system_print_ui", false, {}, nullptr},
        {"kestrova_win_print_webview_no_headers", false, {}, nullptr},
        {"oauth_pkce_backup_write", false, {{"verifier", "v"}}, nullptr},
        {"oauth_pkce_backup_read", false, {}, nullptr},
        {"oauth_pkce_backup_clear", false, {}, nullptr},
        {"start_hub", true, {{"pin", "1234"}}, "192.168.1.5:8787"},
        {"stop_hub", true, {}, nullptr},
        {"get_hub_info", true, {}, "{}"},
        {"get_lan_salt", true, {}, "c2FsdA=="},
        {"generate_pairing_token", true, {}, "AB12CD34"},
        {"revoke_device", true, {{"sessionToken", "t"}}, nullptr},
        {"broadcast_from_hub", true, {{"message", "m"}}, nullptr},
        {"get_current_wifi_ssid", true, {}, nullptr},
        {"lan_pin_save", true, {{"pin", "12345678"}}, nullptr},
        {"lan_pin_load", true, {}, "12345678"},
        {"kestrova_tcp_print", true, {{"host", "10.0.0.9"}, {"data", {27, 64}}}, json::array({16, 255})},
        {"kestrova_tcp_probe", true, {{"host", "10.0.0.9"}}, true},
    };
    // Guards against a row being lost from the list above. Adding or removing a command means
    // changing this number with it.
    ASSERT_EQ(rows.size(), 23u);
    for (const auto& row : rows) {
        // A new Recorder for each row keeps ran down to one name, so the check below also catches
        // a body that ran twice or a name wired to another command's body.
        Recorder r;
        auto o = call(r, row.name, row.args);
        EXPECT_TRUE(o.found) << row.name;
        EXPECT_EQ(o.answered_before_return, !row.async) << row.name;
        ASSERT_TRUE(o.answer) << row.name;
        ASSERT_EQ(r.ran, std::vector<std::string>{row.name});
        if (std::string(row.name) == "stop_hub") {
            EXPECT_EQ(error_of(o), "hub is not running");  // a body's error text is the rejection
        } else {
            ASSERT_TRUE(o.answer->ok()) << row.name << ": " << error_of(o);
            EXPECT_EQ(o.answer->value(), row.answer) << row.name;
        }
    }
}

// Lookup neither folds case nor trims spaces, and a shared beginning is not enough:
// "oauth_pkce_backup" starts three real names yet matches none. For an unknown name dispatch
// returns false, sends no reply and runs no body.
TEST(CommandTable, NamesMustMatchExactly) {
    for (const char* name : {"List_printers", "list_printers ", " list_printers", "LIST_PRINTERS", "plugin:app|version",
                             "", "oauth_pkce_backup"}) {
        Recorder r;
        auto o = call(r, name, json::object());
        EXPECT_FALSE(o.found) << name;
        EXPECT_FALSE(o.answer) << name;
        EXPECT_TRUE(r.ran.empty());
    }
}

// A command whose arguments do not fit is still found, but it is rejected with an exact text and
// its body is not run.
TEST(CommandTable, BindingFailuresRejectBeforeTheBodyWithTheirTexts) {
    struct Case {
        const char* name;
        json args;
        std::string error;
    };
    // For a required key, null counts as missing, and so does a key in another case. A number of
    // the right kind but out of range is an "invalid value": in [1,256] the 1 fits and 256 is one
    // past the u8 limit, as 65536 is for u16. Another kind of value, such as 1.5 or "1", is an
    // "invalid type". Both name the offending element, not the whole array.
    const std::vector<Case> cases = {
        {"set_default_printer", json::object(),
         "invalid args `printerName` for command `set_default_printer`: command set_default_printer missing required key printerName"},
        {"set_default_printer", {{"printerName", nullptr}},
         "invalid args `printerName` for command `set_default_printer`: command set_default_printer missing required key printerName"},
        {"set_default_printer", {{"printername", "P"}},
         "invalid args `printerName` for command `set_default_printer`: command set_default_printer missing required key printerName"},
        {"set_default_printer", {{"printerName", 5}},
         "invalid args `printerName` for command `set_default_printer`: invalid type: integer `5`, expected a string"},
        {"kestrova_win_print_raw", {{"printerName", "P"}, {"data", {1, 256}}},
         "invalid args `data` for command `kestrova_win_print_raw`: invalid value: integer `256`, expected u8"},
        {"kestrova_win_print_raw", {{"printerName", "P"}, {"data", {-1}}},
         "invalid args `data` for command `kestrova_win_print_raw`: invalid value: integer `-1`, expected u8"},
        {"kestrova_win_print_raw", {{"printerName", "P"}, {"data", {1.5}}},
         "invalid args `data` for command `kestrova_win_print_raw`: invalid type: floating point `1.5`, expected u8"},
        {"kestrova_win_print_raw", {{"printerName", "P"}, {"data", {"1"}}},
         "invalid args `data` for command `kestrova_win_print_raw`: invalid type: string \"1\", expected u8"},
        {"kestrova_win_print_raw", {{"printerName", "P"}, {"data", "AAEC"}},
         "invalid args `data` for command `kestrova_win_print_raw`: invalid type: string \"AAEC\", expected a sequence"},
        // the first failing argument, in table order, is the one reported
        {"kestrova_win_print_raw", {{"data", {256}}},
         "invalid args `printerName` for command `kestrova_win_print_raw`: command kestrova_win_print_raw missing required key printerName"},
        {"kestrova_win_print_webview_no_headers", {{"printerName", false}},
         "invalid args `printerName` for command `kestrova_win_print_webview_no_headers`: invalid type: boolean `false`, expected a string"},
        {"oauth_pkce_backup_write", {{"verifier", json::array()}},
         "invalid args `verifier` for command `oauth_pkce_backup_write`: invalid type: sequence, expected a string"},
        {"kestrova_tcp_print", {{"host", "h"}, {"port", 65536}, {"data", json::array()}},
         "invalid args `port` for command `kestrova_tcp_print`: invalid value: integer `65536`, expected u16"},
        {"kestrova_tcp_print", {{"host", "h"}, {"data", json::array()}, {"readTimeoutMs", -1}},
         "invalid args `readTimeoutMs` for command `kestrova_tcp_print`: invalid value: integer `-1`, expected u64"},
        {"kestrova_tcp_probe", {{"host", "h"}, {"port", "9100"}},
         "invalid args `port` for command `kestrova_tcp_probe`: invalid type: string \"9100\", expected u16"},
        {"revoke_device", json::object(),
         "invalid args `sessionToken` for command `revoke_device`: command revoke_device missing required key sessionToken"},
        {"start_hub", {{"pin", 1234}}, "invalid args `pin` for command `start_hub`: invalid type: integer `1234`, expected a string"},
    };
    for (const auto& c : cases) {
        Recorder r;
        // Some of these rows are asynchronous. Since call() drains the queue first, their
        // rejections can be compared in the same way as the synchronous ones.
        auto o = call(r, c.name, c.args);
        EXPECT_TRUE(o.found);
        EXPECT_EQ(error_of(o), c.error) << c.name << " " << c.args.dump();
        EXPECT_TRUE(r.ran.empty()) << c.name << " ran its body";
    }
}

// A binding failure on an asynchronous row keeps to that row's timing: the rejection arrives from
// the queued task and not from inside dispatch.
TEST(CommandTable, AsyncRowRejectsFromItsTaskAfterDispatchReturned) {
    Recorder r;
    auto o = call(r, "broadcast_from_hub", json::object());
    EXPECT_TRUE(o.found);
    EXPECT_FALSE(o.answered_before_return);
    EXPECT_EQ(error_of(o),
              "invalid args `message` for command `broadcast_from_hub`: command broadcast_from_hub missing required key message");
}

// A bytes payload has no keys to look up, so a command that needs one is refused with a text of
// its own, different from the one for a missing key. Commands without arguments do not look at the
// payload and still succeed.
TEST(CommandTable, RawBytePayloadIsRefusedWhereAKeyIsNeeded) {
    Recorder r;
    auto o = call(r, "set_default_printer", json::array({1, 2}), true);
    EXPECT_EQ(error_of(o), "invalid args `printerName` for command `set_default_printer`: command set_default_printer "
                           "expected a value for key printerName but the IPC call used a bytes payload");
    Recorder r2;
    EXPECT_TRUE(call(r2, "list_printers", json::array({1}), true).answer->ok());  // nothing to bind
}

TEST(CommandTable, OptionalArgumentsAndExtraKeys) {
    struct Case {
        const char* name;
        json args;
        json seen;
    };
    // A missing optional key and an explicit null both reach the body as no value. The numbers sit
    // on the limits: ports 0 and 65535, and 18446744073709551615, the largest u64, which would be
    // altered by a detour through a signed integer or a double. Strings keep their outer spaces,
    // and unknown keys are ignored, even "PrinterName", which differs from the real key in its
    // first letter alone.
    const std::vector<Case> cases = {
        {"kestrova_win_print_webview_no_headers", json::object(), nullptr},
        {"kestrova_win_print_webview_no_headers", {{"printerName", nullptr}}, nullptr},
        {"kestrova_win_print_webview_no_headers", {{"printerName", "Label"}}, "Label"},
        {"kestrova_win_print_webview_no_headers", {{"printerName", "Label"}, {"pageSize", "A3"}}, {"Label", "A3"}},
        {"kestrova_tcp_print", {{"host", "h"}, {"data", {1}}, {"port", nullptr}, {"readTimeoutMs", nullptr}},
         {"h", nullptr, {1}, nullptr}},
        {"kestrova_tcp_print", {{"host", "h"}, {"data", {1}}, {"port", 65535}, {"readTimeoutMs", 18446744073709551615ull}},
         {"h", 65535, {1}, 18446744073709551615ull}},
        {"kestrova_tcp_probe", {{"host", "h"}, {"port", 0}}, {"h", 0}},
        {"set_default_printer", {{"printerName", "  P  "}, {"extra", {1, 2}}, {"PrinterName", 3}}, "  P  "},
    };
    for (const auto& c : cases) {
        Recorder r;
        auto o = call(r, c.name, c.args);
        ASSERT_TRUE(o.answer && o.answer->ok()) << c.name << ": " << error_of(o);
        // JSON numbers compare by value, so the unsigned port a body recorded equals the signed
        // literal in the table.
        EXPECT_EQ(r.seen, c.seen) << c.name << " " << c.args.dump();
    }
}

// An exception in a body becomes a rejection that carries the command name and the exception's
// text. Without that it would leave the queued task and the page would get no reply.
TEST(CommandTable, ABodyThatThrowsStillAnswers) {
    Recorder r;
    // Replacing one entry after construction is enough, because call() hands over r.bodies as it
    // stands at that moment.
    r.bodies.get_hub_info = []() -> Result<std::string> { throw std::runtime_error("table corrupt"); };
    auto o = call(r, "get_hub_info", json::object());
    EXPECT_EQ(error_of(o), "command get_hub_info failed: table corrupt");
}

TEST(CommandTable, TheProgramsTableAnswersAsyncCallsFromTheRuntime) {
    // The table as the program runs it, with its bodies and the asynchronous runtime.
    kestrova::testing::TempDir tmp;
    kestrova::testing::FakeApp app(tmp.path());
    std::promise<Result<json>> answered;
    auto c = std::make_shared<CommandCall>();
    c->name = "kestrova_tcp_probe";
    // The port is a string on purpose: binding fails first, so the real probe does not run and the
    // test needs no network.
    c->args = {{"host", "127.0.0.1"}, {"port", "x"}};
    c->app = &app;
    // The reply may come from another thread, so it goes through a promise. A promise takes one
    // value, and a second reply would throw here.
    c->reply = [&](Result<json> r) { answered.set_value(std::move(r)); };
    ASSERT_TRUE(kestrova::app::dispatch_command(c));
    // Taking the future after dispatch loses nothing, since the promise keeps a value that was set
    // earlier. The time limit below turns a lost reply into a failure instead of a hang.
    auto future = answered.get_future();
    ASSERT_EQ(future.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    auto r = future.get();
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().message,
              "invalid args `port` for command `kestrova_tcp_probe`: invalid type: string \"x\", expected u16");
}

}  // namespace
