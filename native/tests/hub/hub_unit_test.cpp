// Pure parts of the hub: frame grammar, token stripping, PIN rules, route table, limiter, stores.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include <gtest/gtest.h>

#include "hub/credential_store.hpp"
#include "hub/lan_address.hpp"
#include "hub/pin_limiter.hpp"
#include "hub/protocol.hpp"

namespace kestrova::hub {
namespace {

// A row is valid when parse_auth_message gives a value. Members the grammar lists may occur once
// and must hold text or null; unknown members are ignored, repeats included. The array form needs
// its full eight slots, so the one with two is refused.
TEST(AuthMessageGrammar, AcceptsAndRefusesAsTheFrameRulesSay) {
    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {R"({"type":"auth_staff_pin","pin":"123456","staff_name":"A","staff_id":"s","device_model":"m"})", true},
        {R"({"type":"auth_staff_pin","pin":null,"colour":[1,2]})", true},          // null is absent, unknown ignored
        {R"(  {"type":"auth_resume","session_token":"t"}  )", true},               // surrounding whitespace
        {R"(["auth_staff_pin",null,null,null,"A",null,null,"123456"])", true},     // the array form
        {R"({"type":"x","colour":1,"colour":2})", true},                            // unknown members may repeat
        {R"({"type":"auth_staff_pin","pin":123456})", false},                       // number where text belongs
        {R"({"type":"auth_staff_pin","pin":"1","pin":"2"})", false},                // listed member twice
        {R"({"type":"auth_staff_pin","pin":"1"} x)", false},                        // trailing text
        {R"({"pin":"123456"})", false},                                             // no type
        {R"({"type":null})", false},
        {R"({"type":7})", false},
        {R"(["auth_staff_pin",null])", false},                                      // short array
        {R"("auth_staff_pin")", false},
        {"not json", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(parse_auth_message(c.text).has_value(), c.valid) << c.text;

    // The array form carries no names, so a wrong slot order would still parse. These checks pin
    // it: counted from 0, slot 2 is pairing_token, slot 4 staff_name and slot 6 device_model, and
    // the null at the end leaves pin without a value.
    auto arr = parse_auth_message(R"(["auth_staff_pairing",null,"CODE2345",null,"Asha","s1","Pixel",null])");
    ASSERT_TRUE(arr);
    EXPECT_EQ(arr->type, "auth_staff_pairing");
    EXPECT_EQ(arr->pairing_token, "CODE2345");
    EXPECT_EQ(arr->staff_name, "Asha");
    EXPECT_EQ(arr->device_model, "Pixel");
    EXPECT_FALSE(arr->pin);
}

// The comparison is on exact text, so spacing, member order and number spelling have to survive.
// Parsing the document and writing it out again would fail, since 1.50 would come back as 1.5.
TEST(RelayedText, OnlyTheTopLevelSessionTokenIsNulled) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {R"({"type":"broadcast","session_token":"secret","payload":{"session_token":"inner"},"x":1.50})",
         R"({"type":"broadcast","session_token":null,"payload":{"session_token":"inner"},"x":1.50})"},
        {R"({ "a" : "}\"{" , "session_token" : "s" , "b":[{"c":"]"}] })",
         R"({ "a" : "}\"{" , "session_token" : null , "b":[{"c":"]"}] })"},
        {R"({"session\u005ftoken":"s","session_token":"t"})", R"({"session\u005ftoken":null,"session_token":null})"},
        {R"({"type":"broadcast","session_token":null})", R"({"type":"broadcast","session_token":null})"},
        {R"({"type":"broadcast"})", R"({"type":"broadcast"})"},
        {"Zm9vYmFy", "Zm9vYmFy"},  // an envelope is not JSON and passes as it came
        {R"(["session_token","s"])", R"(["session_token","s"])"},
    };
    for (const auto& c : cases) EXPECT_EQ(without_session_token(c.in), c.out) << c.in;
}

// A sender must not be able to claim an origin. A top-level one is overwritten where it stands, at
// each occurrence and even when it is an object; without one, the member is put in front of the
// others. An origin inside payload is left alone.
TEST(RelayedText, TheHubStampsWhereABroadcastCameFrom) {
    struct Case {
        std::string in, origin, out;
    };
    const Case cases[] = {
        {R"({"type":"broadcast","session_token":"s","envelope":"QUJD"})", "device",
         R"({"origin":"device","type":"broadcast","session_token":null,"envelope":"QUJD"})"},
        {R"({"type":"broadcast","origin":"hub","session_token":"s"})", "device",
         R"({"type":"broadcast","origin":"device","session_token":null})"},
        {R"({"origin":"hub","origin":{"x":1},"type":"broadcast"})", "device",
         R"({"origin":"device","origin":"device","type":"broadcast"})"},
        {R"({"payload":{"origin":"hub"}})", "hub", R"({"origin":"hub","payload":{"origin":"hub"}})"},
        {R"( { } )", "hub", R"( {"origin":"hub" } )"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(relayed_broadcast(c.in, c.origin), c.out) << c.in;
        // parse throws on malformed text, which fails the test. This guards the comma after an
        // inserted stamp: { } has no member to follow it, so a comma there would not be JSON.
        EXPECT_TRUE(nlohmann::json::parse(relayed_broadcast(c.in, c.origin)).is_object()) << c.in;
    }
}

// The head has to agree with a full parse, or a frame could be judged on one value and handled on
// another. A last value of the wrong type therefore hides an earlier good one: session_token "t"
// followed by 7 reads as absent.
TEST(FrameHead, ReadsTheMembersActedOnAsTheParsedDocumentWould) {
    struct Case {
        std::string text;
        bool object;
        std::optional<std::string> type, token;
        // Both are signed 64-bit: -5 is kept, while 18446744073709551615 is 2^64 - 1 and does not
        // fit, and 1.5 is not an integer.
        std::optional<std::int64_t> timestamp, since;
    };
    const Case cases[] = {
        {R"({"type":"broadcast","session_token":"t","timestamp":17,"payload":{"type":"inner","session_token":"x"}})", true,
         "broadcast", "t", 17, std::nullopt},
        {R"({"type":"flush_request","session_token":"t","since":-5})", true, "flush_request", "t", std::nullopt, -5},
        {R"({"type":"a","type":"b","session_token":"t","session_token":7})", true, "b", std::nullopt, std::nullopt,
         std::nullopt},                                                            // the last occurrence decides
        {R"({"type":["ping"],"session_token":null,"timestamp":1.5,"since":18446744073709551615})", true,
         std::nullopt, std::nullopt, std::nullopt, std::nullopt},                  // wrong types are absent
        {R"({"session\u005ftoken":"t","type":"ping"})", true, "ping", "t", std::nullopt, std::nullopt},
        {R"(["type","ping"])", false, {}, {}, {}, {}},
        {R"({"type":"ping"} trailing)", false, {}, {}, {}, {}},
        {R"({"type":"ping")", false, {}, {}, {}, {}},
        {"\"ping\"", false, {}, {}, {}, {}},
    };
    for (const auto& c : cases) {
        auto head = read_frame_head(c.text);
        ASSERT_EQ(head.has_value(), c.object) << c.text;
        if (!head) continue;
        EXPECT_EQ(head->type, c.type) << c.text;
        EXPECT_EQ(head->session_token, c.token) << c.text;
        EXPECT_EQ(head->timestamp, c.timestamp) << c.text;
        EXPECT_EQ(head->since, c.since) << c.text;
    }
}

// "12a" breaks two rules, being too short as well, and gets the digits message, so characters are
// checked before length. Nothing is trimmed: a leading space is a wrong character. Only ASCII
// digits count, so the six Arabic-Indic ones are refused.
TEST(HubPin, RulesInOrderOnTheTextAsGiven) {
    struct Case {
        std::string pin;
        std::optional<std::string> error;
    };
    const std::string length = "PIN must be 6\u201310 digits";
    const std::string digits = "PIN must contain digits only";
    const Case cases[] = {
        {"", "PIN is required"},        {"12345", length},     {"12345678901", length},
        {"123 456", digits},            {" 123456", digits},   {"\u0661\u0662\u0663\u0664\u0665\u0666", digits},
        {"12a", digits},                {"0000000000", std::nullopt}, {"123456", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(validate_hub_pin(c.pin), c.error) << c.pin;
}

TEST(HubTokens, FormatsAndAlphabet) {
    std::regex uuid("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    std::set<std::string> tokens;
    for (int i = 0; i < 50; ++i) {
        auto t = new_session_token();
        EXPECT_TRUE(std::regex_match(t, uuid)) << t;
        tokens.insert(t);
    }
    EXPECT_EQ(tokens.size(), 50u);

    std::set<char> seen;
    for (int i = 0; i < 400; ++i) {
        auto code = new_pairing_code();
        ASSERT_EQ(code.size(), 8u);
        for (char c : code) {
            EXPECT_NE(kPairingAlphabet.find(c), std::string_view::npos) << code;
            seen.insert(c);
        }
    }
    // With even draws a given letter is missed with a chance of (31/32)^3200, about 10^-44, so a
    // lower count points to a letter that cannot be drawn and not to bad luck.
    EXPECT_EQ(seen.size(), 32u);  // every letter of the alphabet turns up in 3,200 draws

    auto salt = new_lan_salt();
    EXPECT_TRUE(std::regex_match(salt, std::regex("^[A-Za-z0-9+/]{43}=$"))) << salt;
    EXPECT_NE(salt, new_lan_salt());

    EXPECT_EQ(token_ref("abc"), token_ref("abc"));
    EXPECT_EQ(token_ref("abc").find("abc"), std::string::npos);
}

// The text has the layout of Linux's /proc/net/route. A line counts when its destination is
// 00000000 and Flags has the up bit, 0x0001. So tun0 drops out despite metric 50, and docker0
// despite metric 0. eth0 at 100 then comes before wlan0 at 600, and its second line does not list
// it twice.
TEST(DefaultRoute, InterfacesWithAnUpDefaultRouteLowestMetricFirst) {
    const std::string table =
        "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n"
        "wlan0\t00000000\t0101A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n"
        "eth0\t00000000\t0100000A\t0003\t0\t0\t100\t00000000\t0\t0\t0\n"
        "eth0\t0000000A\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n"
        "tun0\t00000000\t00000000\t0000\t0\t0\t50\t00000000\t0\t0\t0\n"  // default route that is down
        "docker0\t000011AC\t00000000\t0001\t0\t0\t0\t0000FFFF\t0\t0\t0\n";
    EXPECT_EQ(default_route_interfaces(table), (std::vector<std::string>{"eth0", "wlan0"}));
    EXPECT_TRUE(default_route_interfaces("Iface\tDestination\n").empty());
    EXPECT_TRUE(default_route_interfaces("").empty());
}

TEST(PinLimiter, GrowingDelayThenLockOutPerAddress) {
    using namespace std::chrono_literals;
    PinLimits limits;
    limits.free_failures = 2;
    limits.first_delay = 1000ms;
    limits.max_delay = 4000ms;
    limits.lockout_failures = 6;
    limits.lockout = 60s;
    PinLimiter limiter(limits);
    // admit and record_failure are given the time, so the test moves t by hand and the minute of
    // lock-out passes without a sleep.
    auto t = PinLimiter::Clock::time_point{} + 1000s;
    const std::string a = "192.168.1.20";

    // Two free failures, then 1 s, 2 s, 4 s (capped) before the next check is allowed.
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(limiter.admit(a, t), PinLimiter::Verdict::check);
        limiter.record_failure(a, t);
    }
    // Both sides of each wait matter: 1 ms early is refused, and the next pass asks at exactly t +
    // delay and must be let in. These are failures 3, 4 and 5.
    for (auto delay : {1000ms, 2000ms, 4000ms}) {
        ASSERT_EQ(limiter.admit(a, t), PinLimiter::Verdict::check);
        EXPECT_FALSE(limiter.record_failure(a, t).locked_out);
        EXPECT_EQ(limiter.admit(a, t + delay - 1ms), PinLimiter::Verdict::refuse);
        EXPECT_EQ(limiter.admit("192.168.1.21", t), PinLimiter::Verdict::check);  // others are not slowed
        t += delay;
    }
    auto sixth = limiter.record_failure(a, t);
    EXPECT_TRUE(sixth.locked_out);
    EXPECT_EQ(sixth.failures, 6);
    EXPECT_EQ(limiter.admit(a, t + 59s), PinLimiter::Verdict::refuse);
    EXPECT_EQ(limiter.admit(a, t + 60s), PinLimiter::Verdict::check);
    // The count starts over at 1 instead of going on to 7, so this failure is a free one again.
    EXPECT_EQ(limiter.record_failure(a, t + 60s).failures, 1);  // the lock-out was served

    limiter.record_success(a);
    EXPECT_EQ(limiter.admit(a, t + 60s), PinLimiter::Verdict::check);
}

// Gives each test a path of its own, told apart by process id and test name. The folder is not
// created here, so a store has to make it.
class FileStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("kestrova-hub-store-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
};

TEST_F(FileStoreTest, KeepsTheTextOwnerOnlyAcrossInstances) {
    FileStore store(dir / "credentials");
    // The result has two layers: the outer one says whether the read worked, the inner one whether
    // an entry was there. A missing entry is not an error.
    auto missing = store.read(kCredentialService, kLanSaltAccount);
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing.value());

    ASSERT_TRUE(store.write(kCredentialService, kLanSaltAccount, "c2FsdA=="));
    auto back = FileStore(dir / "credentials").read(kCredentialService, kLanSaltAccount);
    ASSERT_TRUE(back && back.value());
    EXPECT_EQ(*back.value(), "c2FsdA==");

    struct stat st {};
    ASSERT_EQ(::stat(store.path_of(kCredentialService, kLanSaltAccount).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat((dir / "credentials").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(FileStoreTest, AnUnusableFolderIsAnErrorWithItsCause) {
    std::filesystem::create_directories(dir);
    // A regular file in the folder's place stops the store from creating it. The temporary stream
    // closes at the end of the statement, so the file exists before the store is used.
    std::ofstream(dir / "credentials") << "a file where the folder belongs";
    FileStore store(dir / "credentials");
    auto written = store.write(kCredentialService, kLanSaltAccount, "x");
    ASSERT_FALSE(written);
    EXPECT_NE(written.error().message.find("credential"), std::string::npos) << written.error().message;
}

TEST_F(FileStoreTest, WithoutASecretServiceTheDefaultStoreKeepsAnOwnerOnlyFile) {
    // No session bus to reach; the data folder is this test's own. Set before anything asks GLib.
    ::setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + (dir / "no-bus").string()).c_str(), 1);
    ::setenv("XDG_DATA_HOME", dir.c_str(), 1);
    // SetUp removed dir, so the bus address names a socket that does not exist. ASSERT ends the
    // test if a service is found all the same, before anything is written to it.
    ASSERT_FALSE(SecretServiceStore::available());
    auto store = default_credential_store();
    ASSERT_TRUE(store->write(kCredentialService, kLanSaltAccount, "c2FsdA=="));
    EXPECT_EQ(*store->read(kCredentialService, kLanSaltAccount).value(), "c2FsdA==");
    FileStore file(dir / "com.kestrova.app" / "credentials");
    struct stat st {};
    ASSERT_EQ(::stat(file.path_of(kCredentialService, kLanSaltAccount).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

}  // namespace
}  // namespace kestrova::hub
