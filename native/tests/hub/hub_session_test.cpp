// The hub's wire protocol against real WebSocket clients on loopback.
#include <regex>
#include <set>

#include "bridge/events.hpp"
#include "hub_test_support.hpp"

namespace kestrova::hub::test {
namespace {

// Signs real clients in to a hub on loopback and checks its exact answers, relays, history replay,
// device records, timeouts and PIN limits. A test adjusts the options, starts the hub through the
// fixture, then joins devices; the session token from each auth_ok goes into that device's later
// frames and identifies it on resume. Clients keep unread frames in order, so tests first read the
// join notices they expect, and then take a short read without a result as proof that nothing was
// sent. Restarting the same hub object shows which records outlive a stop.
const std::string kPin = "482913";

// Each test calls start() itself instead of relying on SetUp, because many change the options
// first and the hub takes them at construction.
class HubSession : public ::testing::Test {
protected:
    // The options are copied before they are moved into the hub. The port saved here belongs to
    // this start only: with port 0 requested, a later start_hub may bind another one, so tests
    // that restart ask the hub again.
    void start(HubOptions o = loopback_options()) {
        options = o;
        hub = std::make_unique<Hub>(std::move(o));
        ASSERT_TRUE(hub->start_hub(kPin));
        port = hub->port();
    }
    void SetUp() override {}
    // Runs after the test body's locals are gone, so clients disconnect and an EventLog removes
    // its sink before the hub is stopped here.
    void TearDown() override {
        if (hub) hub->stop_hub();
    }
    json info() { return json::parse(hub->get_hub_info()); }

    HubOptions options;
    std::unique_ptr<Hub> hub;
    std::uint16_t port = 0;
};

// Builds the text by hand so that comparisons fix the key order and spacing as well as the values.
// The reason is not escaped and must be plain text.
std::string rejected(const std::string& reason) { return R"({"reason":")" + reason + R"(","type":"auth_rejected"})"; }

TEST_F(HubSession, EveryKindOfFirstFrameGetsItsAnswer) {
    auto o = loopback_options();
    o.owner_verifier = {};  // no verifier: every owner sign-in is refused
    start(o);
    // One code serves two cases below: the first use must be admitted and the second refused, so
    // their order in the table matters.
    auto code = hub->generate_pairing_token();

    struct Case {
        std::string name;
        std::string frame;
        std::string answer;  // "auth_ok:<role>", a rejection text, or "" for a drop without an answer
    };
    // The PIN cases differ on purpose: null or absent gives missing_pin, an empty string is a
    // wrong PIN, and a number makes the frame malformed, which ends the connection without an
    // answer.
    const std::vector<Case> cases = {
        {"right PIN", pin_frame(kPin).dump(), "auth_ok:staff"},
        {"right PIN, array form", json::array({"auth_staff_pin", nullptr, nullptr, nullptr, "Ravi", nullptr, nullptr, kPin}).dump(),
         "auth_ok:staff"},
        {"wrong PIN", pin_frame("000000").dump(), rejected("invalid_pin")},
        {"PIN with the right prefix", pin_frame(kPin + "0").dump(), rejected("invalid_pin")},
        {"empty PIN", pin_frame("").dump(), rejected("invalid_pin")},
        {"PIN null", R"({"type":"auth_staff_pin","pin":null})", rejected("missing_pin")},
        {"no PIN", R"({"type":"auth_staff_pin","staff_name":"A"})", rejected("missing_pin")},
        {"PIN as a number", R"({"type":"auth_staff_pin","pin":482913})", ""},
        {"pairing code", json{{"type", "auth_staff_pairing"}, {"pairing_token", code}}.dump(), "auth_ok:staff"},
        {"pairing code again", json{{"type", "auth_staff_pairing"}, {"pairing_token", code}}.dump(), rejected("invalid_token")},
        {"no pairing code", R"({"type":"auth_staff_pairing"})", rejected("invalid_token")},
        {"unknown session", R"({"type":"auth_resume","session_token":"3f1c2a8e-0000-4000-8000-000000000000"})",
         rejected("unknown_session")},
        {"resume without token", R"({"type":"auth_resume"})", rejected("unknown_session")},
        {"owner without a verifier", R"({"type":"auth_owner","auth_token":"anything"})", rejected("invalid_token")},
        {"owner with an empty token", R"({"type":"auth_owner","auth_token":""})", rejected("invalid_token")},
        {"unknown auth type", R"({"type":"auth_guest"})", ""},
        {"not JSON", "hello", ""},
        {"trailing text", pin_frame(kPin).dump() + " x", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case's device must be gone first, or its device_left could reach this one.
        ASSERT_TRUE(wait_connected(*hub, 0));
        // Lives for one iteration only; its destruction disconnects the device, which the wait at
        // the top of the next iteration relies on.
        WsClient client(port);
        client.send(c.frame);
        auto answer = client.read();
        // rfind with position 0 is a prefix test, and substr(8) below skips "auth_ok:", so
        // "auth_ok:staff" leaves "staff".
        if (c.answer.rfind("auth_ok:", 0) == 0) {
            ASSERT_TRUE(answer);
            auto j = json::parse(*answer);
            EXPECT_EQ(j["type"], "auth_ok");
            EXPECT_EQ(j["role"], c.answer.substr(8));
            EXPECT_FALSE(client.read(100ms));  // admitted: the connection stays open
            EXPECT_FALSE(client.ended());
        } else if (!c.answer.empty()) {
            ASSERT_TRUE(answer);
            EXPECT_EQ(*answer, c.answer);
            EXPECT_TRUE(client.dropped()) << "closed with a close frame, or not at all";
        } else {
            // No answer is not enough here, since a read that merely timed out looks the same;
            // dropped() confirms that the connection ended.
            EXPECT_FALSE(answer);
            EXPECT_TRUE(client.dropped());
        }
    }
    EXPECT_EQ(info()["devices"].size(), 3u);  // two PIN sign-ins and one pairing; nothing for refusals
}

TEST_F(HubSession, AuthOkIsCompactSortedAndResumeKeepsTheToken) {
    start();
    WsClient client(port);
    client.send(pin_frame(kPin));
    auto text = client.read();
    ASSERT_TRUE(text);
    std::smatch m;
    // Matches the whole text, so an extra key, a space or another key order fails. The salt
    // pattern of 43 characters and one "=" is base64 for 32 bytes, and the token has the form of a
    // version 4 UUID. The captures point into *text, which must stay unchanged while m is in use.
    ASSERT_TRUE(std::regex_match(*text, m,
                                 std::regex(R"re(^\{"lan_salt_b64":"([A-Za-z0-9+/]{43}=)","role":"staff",)re"
                                            R"re("session_token":"([0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12})",)re"
                                            R"re("type":"auth_ok"\}$)re")))
        << *text;
    EXPECT_EQ(m[1].str(), hub->load_lan_salt().value());
    std::string token = m[2];

    WsClient again(port);
    // The first client is still connected, so the resume works on a live session and not only
    // after a disconnect.
    again.send(json{{"type", "auth_resume"}, {"session_token", token}});
    auto resumed = again.read_json();
    ASSERT_TRUE(resumed);
    EXPECT_EQ((*resumed)["session_token"], token);
    // The answer to a resume leaves out the role, unlike the one to a PIN sign-in.
    EXPECT_FALSE(resumed->contains("role"));
    EXPECT_EQ((*resumed)["lan_salt_b64"], m[1].str());
}

TEST_F(HubSession, OwnerAdmittedOnlyThroughTheVerifierAndNotAnnounced) {
    auto o = loopback_options();
    o.owner_verifier = [](const std::string& t) { return t == "owner-credential"; };
    start(o);
    // Joined before the owner so that it would hear an announcement if there were one.
    auto staff = join_pin(port, kPin);

    WsClient bad(port);
    bad.send(std::string(R"({"type":"auth_owner","auth_token":"guess"})"));
    // An empty optional never equals a string, so a missing answer fails here too.
    EXPECT_EQ(bad.read(), rejected("invalid_token"));

    auto owner = join(port, json{{"type", "auth_owner"}, {"auth_token", "owner-credential"}});
    EXPECT_FALSE(staff.client->read(200ms));  // no device_joined for the owner
    auto devices = info()["devices"];
    ASSERT_EQ(devices.size(), 2u);
    // The last_seen value varies from run to run and is copied from the record itself; the
    // comparison still requires the key to exist and fixes every other field. Index 1 is the owner
    // because it signed in second.
    EXPECT_EQ(devices[1], (json{{"device_model", "Hub Device"}, {"last_seen", devices[1]["last_seen"]}, {"role", "owner"},
                                {"session_token", owner.token}, {"staff_id", "owner"}, {"staff_name", "Owner"}}));
}

TEST_F(HubSession, PingPongAndFramesThatAreIgnored) {
    start();
    auto a = join_pin(port, kPin, "A");
    auto b = join_pin(port, kPin, "B");
    a.client->read_type("device_joined");

    a.client->send(json{{"type", "ping"}, {"session_token", a.token}});
    EXPECT_EQ(a.client->read(), R"({"type":"pong"})");

    // None of these frames may be answered or end the connection: a wrong or missing token, an
    // unknown type, a type that is not a string, and text that is not JSON.
    for (const auto& ignored : {json{{"type", "ping"}, {"session_token", b.token}}.dump(),  // another device's token
                                json{{"type", "ping"}}.dump(), json{{"type", "dance"}, {"session_token", a.token}}.dump(),
                                json{{"type", 5}, {"session_token", a.token}}.dump(), std::string("not json")})
        a.client->send(ignored);
    a.client->send("binary", true);
    // Shows only that the control frame was written. It must not produce a text frame in the read
    // that follows.
    EXPECT_TRUE(a.client->ping());
    EXPECT_FALSE(a.client->read(300ms));
    EXPECT_FALSE(a.client->ended());
    // A second valid ping shows that the session still works after the ignored frames, and that no
    // late answer to them comes first.
    a.client->send(json{{"type", "ping"}, {"session_token", a.token}});
    EXPECT_EQ(a.client->read(), R"({"type":"pong"})");
}

TEST_F(HubSession, BroadcastReachesTheOthersAndTheOwnersPageWithoutTheSendersToken) {
    // Installed before the hub starts, so that no event can come before the sink.
    EventLog owner_page;
    start();
    auto a = join_pin(port, kPin, "A");
    auto b = join_pin(port, kPin, "B");
    // B's join notice goes out after B's auth_ok: wait for it, or C may join in time to get it too
    a.client->read_type("device_joined");
    auto c = join_pin(port, kPin, "C");
    a.client->read_type("device_joined");
    b.client->read_type("device_joined");

    // Written as text, not dumped from a json object: parsing and dumping would turn 118.50 into
    // 118.5 and sort the keys, and the test could not see whether the hub did so.
    std::string sent = R"({"type":"broadcast","event":"invoice_saved","payload":{"id":"inv-1","total":118.50,"extra":[1,{"k":null}]},)"
                       R"("session_token":")" + a.token + R"(","timestamp":1765000000123,"device_id":"d-a","unknown":true})";
    // Differs from the sent text in two places only: the origin is added in front and the session
    // token becomes null. Number format, key order and the unknown field stay as they were.
    std::string relayed = R"({"origin":"device","type":"broadcast","event":"invoice_saved","payload":{"id":"inv-1","total":118.50,"extra":[1,{"k":null}]},)"
                          R"("session_token":null,"timestamp":1765000000123,"device_id":"d-a","unknown":true})";
    a.client->send(sent);
    EXPECT_EQ(b.client->read(), relayed);
    EXPECT_EQ(c.client->read(), relayed);
    EXPECT_FALSE(a.client->read(200ms));  // not back to the sender

    // A replay from history must give the same text as the live relay, with the sender's token
    // removed there too.
    c.client->send(json{{"type", "flush_request"}, {"since", 0}, {"session_token", c.token}});
    EXPECT_EQ(c.client->read(), relayed);

    // Comparing the whole vector also proves that the owner's page got the message exactly once.
    EXPECT_EQ(owner_page.payloads("lan-hub-message"), (std::vector<json>{{{"message", relayed}}}));

    // a device cannot make its frame pass for the owner's
    a.client->send(json{{"type", "broadcast"}, {"origin", "hub"}, {"session_token", a.token}, {"timestamp", 1765000000200}});
    EXPECT_EQ(json::parse(*b.client->read())["origin"], "device");
}

TEST_F(HubSession, HistoryKeepsTheLatest500AndReplaysByTimestamp) {
    start();
    auto d = join_pin(port, kPin);
    // A timestamp that is no integer does not stop the live relay: both odd frames are among the
    // 503 read below, 2 + 501.
    hub->broadcast_from_hub(R"({"type":"broadcast","timestamp":"not a number"})");
    hub->broadcast_from_hub(R"({"type":"broadcast","timestamp":12.5})");
    for (int i = 1; i <= 501; ++i) hub->broadcast_from_hub(broadcast_frame("", i).dump());
    std::string last;
    for (int i = 0; i < 503; ++i) {  // live relays of all of them
        auto t = d.client->read();
        ASSERT_TRUE(t) << "frame " << i << " missing; ended " << d.client->ended() << "; last " << last;
        last = *t;
    }

    // Collects timestamps until 300 ms pass without a frame, as the test uses no end marker. The
    // read that timed out stays pending in the client, so the next call continues it and loses
    // nothing.
    auto flush = [&](const json& since) {
        d.client->send(json{{"type", "flush_request"}, {"since", since}, {"session_token", d.token}});
        std::vector<std::int64_t> got;
        while (auto j = d.client->read_json(300ms)) got.push_back((*j)["timestamp"]);
        return got;
    };
    auto all = flush(0);
    ASSERT_EQ(all.size(), 500u);  // the two odd ones and number 1 were pushed out
    EXPECT_EQ(all.front(), 2);
    EXPECT_EQ(all.back(), 501);
    // The bound is exclusive: 499 itself is not sent again, and asking from 501, the newest, gives
    // nothing.
    EXPECT_EQ(flush(499), (std::vector<std::int64_t>{500, 501}));
    EXPECT_TRUE(flush(501).empty());
    EXPECT_TRUE(flush("0").empty());
    EXPECT_TRUE(flush(1.5).empty());
    // This is the largest unsigned 64-bit value. Converted to a signed one it would become -1 and
    // replay the whole history, so an empty result shows that it is not wrapped.
    EXPECT_TRUE(flush(json::parse("18446744073709551615")).empty());
}

TEST_F(HubSession, JoinedAndLeftNameTheDeviceByItsRecord) {
    EventLog owner_page;
    auto o = loopback_options();
    o.owner_verifier = [](const std::string& t) { return t == "owner-credential"; };
    start(o);
    auto a = join_pin(port, kPin, "A");
    auto b = join(port, pin_frame(kPin, "Bina", "Galaxy A15"));
    EXPECT_EQ(a.client->read(), R"({"device_model":"Galaxy A15","staff_id":"id-Bina","staff_name":"Bina","type":"device_joined"})");
    EXPECT_FALSE(b.client->read(200ms));  // nobody joined after B

    // Destroying the client closes its socket without a close frame, and the hub must still
    // announce the departure.
    b.client.reset();
    EXPECT_EQ(a.client->read(), R"({"device_model":"Galaxy A15","staff_id":"id-Bina","staff_name":"Bina","type":"device_left"})");

    // B's record outlives its connection, so its token still signs it in.
    auto back = join(port, json{{"type", "auth_resume"}, {"session_token", b.token}});
    auto owner = join(port, json{{"type", "auth_owner"}, {"auth_token", "owner-credential"}});
    EXPECT_FALSE(a.client->read(300ms));  // a resume and an owner are not announced

    std::vector<json> bina;  // the owner's page heard the same
    // A's own join is reported to the page as well, so the list is narrowed to Bina.
    for (auto& n : owner_page.payloads("lan-hub-device"))
        if (n["staff_name"] == "Bina") bina.push_back(n);
    // One join and one leave: her resume added no third event.
    ASSERT_EQ(bina.size(), 2u);
    EXPECT_EQ(bina[0].dump(), R"({"device_model":"Galaxy A15","staff_id":"id-Bina","staff_name":"Bina","type":"device_joined"})");
    EXPECT_EQ(bina[1]["type"], "device_left");
}

TEST_F(HubSession, RevokedDeviceIsCutOffAndCannotResume) {
    start();
    auto a = join_pin(port, kPin, "A");
    auto b = join_pin(port, kPin, "B");
    a.client->read_type("device_joined");

    hub->revoke_device(b.token);
    // The hub itself must cut the live connection; the client did nothing to end it.
    EXPECT_TRUE(b.client->dropped());
    auto left = a.client->read_json();
    ASSERT_TRUE(left);
    EXPECT_EQ((*left)["type"], "device_left");
    EXPECT_EQ((*left)["staff_name"], "B");

    WsClient again(port);
    again.send(json{{"type", "auth_resume"}, {"session_token", b.token}});
    EXPECT_EQ(again.read(), rejected("unknown_session"));
    auto devices = info()["devices"];
    // Revoking removes the record along with the connection, which is why the resume above finds
    // no session.
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0]["session_token"], a.token);
    hub->revoke_device("never-issued");  // changes nothing
    EXPECT_EQ(info()["devices"].size(), 1u);
}

TEST_F(HubSession, StopEndsEveryConnectionAndOnlyANewPinEndsTheRecords) {
    auto o = loopback_options();
    o.owner_verifier = [](const std::string& t) { return t == "owner-credential"; };
    start(o);
    auto a = join_pin(port, kPin, "A");
    auto owner = join(port, json{{"type", "auth_owner"}, {"auth_token", "owner-credential"}});
    // The constructor completes the WebSocket handshake, so the hub already holds this connection
    // when it stops.
    WsClient pending(port);  // connected, not signed in yet

    hub->stop_hub();
    EXPECT_TRUE(a.client->dropped());
    EXPECT_TRUE(owner.client->dropped());
    EXPECT_TRUE(pending.dropped());
    auto stopped = info();
    EXPECT_EQ(stopped["connected_count"], 0);
    EXPECT_EQ(stopped["ip"], "not_running");
    EXPECT_EQ(stopped["port"], 0);
    EXPECT_EQ(stopped["running"], false);
    // Stopping clears the connections but keeps both records, which the resume after the restart
    // depends on.
    EXPECT_EQ(stopped["devices"].size(), 2u);

    // Same PIN: devices come back without it.
    ASSERT_TRUE(hub->start_hub(kPin));
    // Uses the hub's current port, as the restart may have bound a different one.
    auto resumed = join(hub->port(), json{{"type", "auth_resume"}, {"session_token", a.token}});
    hub->stop_hub();
    EXPECT_TRUE(resumed.client->dropped());

    // New PIN: every staff device must sign in again with it; the owner's record stays.
    ASSERT_TRUE(hub->start_hub("771204"));
    WsClient stale(hub->port());
    stale.send(json{{"type", "auth_resume"}, {"session_token", a.token}});
    EXPECT_EQ(stale.read(), rejected("unknown_session"));
    WsClient old_pin(hub->port());
    old_pin.send(pin_frame(kPin));
    EXPECT_EQ(old_pin.read(), rejected("invalid_pin"));
    // join() throws when the hub does not answer auth_ok, so this call and the next are checks in
    // themselves.
    join_pin(hub->port(), "771204");
    join(hub->port(), json{{"type", "auth_resume"}, {"session_token", owner.token}});
}

TEST_F(HubSession, SecondConnectionForATokenReplacesTheFirstQuietly) {
    start();
    auto a = join_pin(port, kPin, "A");
    auto b = join_pin(port, kPin, "B");
    a.client->read_type("device_joined");
    auto b2 = join(port, json{{"type", "auth_resume"}, {"session_token", b.token}});
    EXPECT_TRUE(b.client->dropped());
    EXPECT_FALSE(a.client->read(300ms));  // B is still there: no device_left
    // Shows that the relay follows the token to the new connection.
    a.client->send(broadcast_frame(a.token, 5));
    auto got = b2.client->read_json();
    ASSERT_TRUE(got);
    EXPECT_EQ((*got)["timestamp"], 5);
    // Two entries, not three: the replaced connection no longer counts.
    EXPECT_TRUE(wait_connected(*hub, 2));
}

TEST_F(HubSession, DeviceRecordsStayOnePerDeviceAndOldOnesExpire) {
    auto o = loopback_options();
    o.device_expiry = 400ms;
    start(o);
    // A short-lived client signing in again and again leaves one record, not one per sign-in.
    std::string last;
    for (int i = 0; i < 20; ++i) {
        auto d = join_pin(port, kPin, "Asha");
        last = d.token;
        d.client.reset();
        // The old connection must be gone before the next sign-in, because a look-alike that is
        // still connected keeps its own record, as the next part shows.
        ASSERT_TRUE(wait_connected(*hub, 0));
    }
    auto devices = info()["devices"];
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0]["session_token"], last);

    // Two connected devices that look alike both keep theirs; another device's record is its own.
    auto a = join_pin(port, kPin, "Asha");
    auto a2 = join_pin(port, kPin, "Asha");
    auto b = join(port, pin_frame(kPin, "Bina", "Galaxy A15"));
    EXPECT_EQ(info()["devices"].size(), 3u);  // the stale record of Asha went with the first of these

    // Not seen for longer than the expiry and not connected: forgotten at the next sign-in.
    b.client.reset();
    ASSERT_TRUE(wait_connected(*hub, 2));
    // 600 ms is past the 400 ms expiry with some margin, counted from after B's disconnect.
    std::this_thread::sleep_for(600ms);
    // This sign-in triggers the clean-up. The returned device is dropped at once, but its fresh
    // record stays and appears in the list.
    join_pin(port, kPin, "Chitra");
    std::set<std::string> names;
    // Held in a variable because operator[] returns a reference into the object; looping over
    // info()["devices"] directly could outlive the temporary it points into.
    auto now = info();
    for (const auto& d : now["devices"]) names.insert(d["staff_name"].get<std::string>());
    // The set folds the two Ashas into one name, so it shows who is remembered and not how many
    // records there are.
    EXPECT_EQ(names, (std::set<std::string>{"Asha", "Chitra"}));  // connected Ashas stay past the expiry
    WsClient again(port);
    again.send(json{{"type", "auth_resume"}, {"session_token", b.token}});
    EXPECT_EQ(again.read(), rejected("unknown_session"));
}

TEST_F(HubSession, SilenceAndNonTextFirstFramesEndTheConnection) {
    LogCapture logs;
    auto o = loopback_options();
    // The shorter limit applies until sign-in, the longer one to a signed-in device that stays
    // silent.
    o.auth_timeout = 200ms;
    o.idle_timeout = 400ms;
    start(o);

    WsClient silent(port);
    EXPECT_TRUE(silent.dropped());
    // Waits instead of checking once, since the client may see the drop before the record is
    // logged.
    EXPECT_TRUE(logs.wait_for("Auth timeout for 127.0.0.1:"));

    WsClient pinger(port);
    pinger.ping();
    EXPECT_TRUE(pinger.dropped());
    // A ping before sign-in is not even answered with a pong.
    EXPECT_EQ(pinger.pongs(), 0);
    WsClient binary(port);
    // The PIN is right, so only the binary frame type can be the reason for the refusal.
    binary.send(pin_frame(kPin).dump(), true);
    EXPECT_TRUE(binary.dropped());
    EXPECT_TRUE(logs.wait_for("Non-text message received during auth from 127.0.0.1:"));

    auto idle = join_pin(port, kPin);  // signed in, then never pings
    EXPECT_TRUE(idle.client->dropped());
    EXPECT_TRUE(wait_connected(*hub, 0));
    EXPECT_TRUE(logs.contains("New connection from: 127.0.0.1:"));
}

TEST_F(HubSession, WrongPinFloodIsSlowedThenLockedOut) {
    LogCapture logs;
    auto o = loopback_options();
    // Resets the limits first, because loopback_options allows 1000 free failures and would keep
    // the limiter out of play.
    o.pin_limits = {};
    o.pin_limits.free_failures = 2;
    o.pin_limits.first_delay = 50ms;
    o.pin_limits.max_delay = 100ms;
    o.pin_limits.lockout_failures = 5;
    o.pin_limits.lockout = 1500ms;
    start(o);

    auto begin = std::chrono::steady_clock::now();
    // The guesses run from 100000 to at most 100199 and never hit the real PIN. More than five are
    // needed, as those inside a delay do not count; the answer is the same either way, so only the
    // log shows when the lock-out begins.
    for (int i = 0; i < 200 && !logs.contains("Hub PIN sign-in locked for 127.0.0.1"); ++i) {
        WsClient guess(port);
        guess.send(pin_frame(std::to_string(100000 + i)));
        EXPECT_EQ(guess.read(), rejected("invalid_pin"));
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(logs.contains("Hub PIN sign-in locked for 127.0.0.1"));
    EXPECT_TRUE(logs.contains("Wrong hub PIN from 127.0.0.1 (5 in a row)"));
    EXPECT_FALSE(logs.contains("(6 in a row)"));  // attempts inside a delay were never checked

    WsClient locked(port);  // even the right PIN is refused during the lock-out
    locked.send(pin_frame(kPin));
    EXPECT_EQ(locked.read(), rejected("invalid_pin"));

    // The clock started before the first guess and the lock-out began later, so it may still be on
    // after this sleep. The loop therefore retries every 100 ms, and the first auth_ok ends the
    // test as passed.
    std::this_thread::sleep_until(begin + 1500ms + 300ms);
    while (std::chrono::steady_clock::now() - begin < 1500ms + kPatience) {
        WsClient later(port);
        later.send(pin_frame(kPin));
        auto answer = later.read_json();
        ASSERT_TRUE(answer);
        if ((*answer)["type"] == "auth_ok") return;
        std::this_thread::sleep_for(100ms);
    }
    FAIL() << "the right PIN was never admitted after the lock-out";
}

}  // namespace
}  // namespace kestrova::hub::test
