// The hub commands: PIN texts, the info text, ports, the salt and the pairing code.
#include <atomic>

#include "hub/hub_commands.hpp"
#include "hub/protocol.hpp"
#include "hub_test_support.hpp"

namespace kestrova::hub::test {
namespace {

const std::string kPin = "482913";

class FailingStore final : public CredentialStore {
public:
    bool fail_read = false, fail_write = false;
    Result<std::optional<std::string>> read(const std::string&, const std::string&) override {
        if (fail_read) return make_error("keyring is locked");
        return std::optional<std::string>{};
    }
    Result<void> write(const std::string&, const std::string&, const std::string&) override {
        if (fail_write) return make_error("no default collection");
        return success();
    }
};

TEST(HubCommands, StartRefusesWithTheTextsAndStaysStopped) {
    const std::string not_running = R"({"connected_count":0,"devices":[],"ip":"not_running","port":0,"running":false})";
    {
        Hub hub(loopback_options());
        for (const char* bad : {"", "12345", "12 3456"}) EXPECT_EQ(hub.start_hub(bad).error().message, validate_hub_pin(bad).value());
        EXPECT_EQ(hub.get_hub_info(), not_running);
    }
    {
        auto o = loopback_options();
        o.lan_address = [] { return Result<std::string>(make_error("no network interface has a default route")); };
        Hub hub(o);
        EXPECT_EQ(hub.start_hub(kPin).error().message,
                  "No LAN address available. Connect to the shop Wi-Fi or enable a hotspot, then try again. "
                  "(no network interface has a default route)");
        EXPECT_EQ(hub.get_hub_info(), not_running);
    }
    for (bool read_fails : {true, false}) {
        auto store = std::make_shared<FailingStore>();
        store->fail_read = read_fails;
        store->fail_write = !read_fails;
        Hub hub(loopback_options(store));
        EXPECT_EQ(hub.start_hub(kPin).error().message,
                  std::string("LAN encryption salt init failed: ") + (read_fails ? "keyring is locked" : "no default collection") +
                      ". Check OS credential / keyring access.");
        EXPECT_EQ(hub.get_hub_info(), not_running);
        EXPECT_FALSE(hub.load_lan_salt());  // nothing was cached: no salt from anywhere but the store
    }
    {
        Hub hub(loopback_options());
        EXPECT_TRUE(hub.start_hub("0000000000"));
    }
}

TEST(HubCommands, InfoTextIsCompactWithSortedKeysInTableOrder) {
    std::atomic<bool> lookup_works{true};
    auto o = loopback_options();
    o.lan_address = [&]() -> Result<std::string> {
        if (lookup_works) return std::string("192.168.1.40");
        return make_error("gone");
    };
    Hub hub(o);
    ASSERT_EQ(hub.start_hub(kPin).value(), "192.168.1.40");
    auto a = join(hub.port(), pin_frame(kPin, "Asha", "Pixel 7"));
    auto b = join(hub.port(), json{{"type", "auth_staff_pin"}, {"pin", kPin}});
    ASSERT_TRUE(wait_connected(hub, 2));

    auto text = hub.get_hub_info();
    auto parsed = json::parse(text);
    auto seen = [&](int i) { return std::to_string(parsed["devices"][i]["last_seen"].get<std::uint64_t>()); };
    EXPECT_EQ(text, R"({"connected_count":2,"devices":[)"
                    R"({"device_model":"Pixel 7","last_seen":)" + seen(0) + R"(,"role":"staff","session_token":")" + a.token +
                        R"(","staff_id":"id-Asha","staff_name":"Asha"},)"
                        R"({"device_model":"","last_seen":)" + seen(1) + R"(,"role":"staff","session_token":")" + b.token +
                        R"(","staff_id":"","staff_name":"Unknown"}],)"
                        R"("ip":"192.168.1.40","port":)" + std::to_string(hub.port()) + R"(,"running":true})");
    auto now = now_unix_millis();
    EXPECT_LE(now - parsed["devices"][0]["last_seen"].get<std::uint64_t>(), 10000u);

    lookup_works = false;
    EXPECT_EQ(json::parse(hub.get_hub_info())["ip"], "unknown");
}

TEST(HubCommands, StartWhileRunningKeepsThePinAndARestartTakesTheNewOne) {
    Hub hub(loopback_options());
    ASSERT_EQ(hub.start_hub(kPin).value(), "127.0.0.1");
    auto first_port = hub.port();
    EXPECT_NE(first_port, 0);
    EXPECT_EQ(hub.start_hub("999999").value(), "127.0.0.1");
    EXPECT_EQ(hub.port(), first_port);
    join_pin(hub.port(), kPin);
    WsClient refused(hub.port());
    refused.send(pin_frame("999999"));
    EXPECT_EQ(refused.read(), R"({"reason":"invalid_pin","type":"auth_rejected"})");

    hub.stop_hub();
    ASSERT_TRUE(hub.start_hub("999999"));
    join_pin(hub.port(), "999999");
}

TEST(HubCommands, PortsFallThroughToTheFirstFreeOne) {
    auto ports = free_ports(4);
    net::io_context ioc;
    auto hold = [&](std::uint16_t p) {
        auto a = std::make_unique<tcp::acceptor>(ioc);
        a->open(tcp::v4());
        a->set_option(net::socket_base::reuse_address(true));
        a->bind(tcp::endpoint(net::ip::make_address("127.0.0.1"), p));
        a->listen();
        return a;
    };
    auto o = loopback_options();
    o.ports = ports;
    {
        auto h0 = hold(ports[0]), h1 = hold(ports[1]);
        Hub hub(o);
        ASSERT_TRUE(hub.start_hub(kPin));
        EXPECT_EQ(json::parse(hub.get_hub_info())["port"], ports[2]);
        join_pin(ports[2], kPin);
        hub.stop_hub();  // answers once the port is free again
        ASSERT_TRUE(hub.start_hub(kPin));
        EXPECT_EQ(hub.port(), ports[2]);
    }
    {
        std::vector<std::unique_ptr<tcp::acceptor>> held;
        for (auto p : ports) held.push_back(hold(p));
        Hub hub(o);
        EXPECT_EQ(hub.start_hub(kPin).error().message,
                  "All ports " + std::to_string(ports[0]) + "-" + std::to_string(ports[3]) + " are in use");
        auto info = json::parse(hub.get_hub_info());
        EXPECT_EQ(info["running"], false);
        EXPECT_EQ(info["port"], 0);
    }
    EXPECT_EQ(HubOptions{}.ports, (std::vector<std::uint16_t>{48732, 48733, 48734, 48735}));
}

TEST(HubCommands, SaltIsMadeOnceAndKeptByTheStore) {
    auto store = std::make_shared<MemoryStore>();
    std::string salt;
    {
        Hub hub(loopback_options(store));
        salt = hub.load_lan_salt().value();
        EXPECT_EQ(salt.size(), 44u);
        EXPECT_EQ(hub.load_lan_salt().value(), salt);
        EXPECT_EQ(store->read(kCredentialService, kLanSaltAccount).value(), salt);
    }
    Hub next_run(loopback_options(store));
    EXPECT_EQ(next_run.load_lan_salt().value(), salt);
    Hub other_computer(loopback_options());
    EXPECT_NE(other_computer.load_lan_salt().value(), salt);
}

TEST(HubCommands, OnlyTheLatestPairingCodeWorksAndOnlyOnce) {
    Hub hub(loopback_options());
    ASSERT_TRUE(hub.start_hub(kPin));
    auto first = hub.generate_pairing_token();
    auto second = hub.generate_pairing_token();
    for (const auto& code : {first, second}) {
        ASSERT_EQ(code.size(), 8u);
        for (char c : code) EXPECT_NE(kPairingAlphabet.find(c), std::string_view::npos);
    }
    auto pair = [&](const std::string& code) {
        WsClient c(hub.port());
        c.send(json{{"type", "auth_staff_pairing"}, {"pairing_token", code}, {"staff_name", "P"}});
        return c.read_json().value();
    };
    if (first != second) EXPECT_EQ(pair(first)["reason"], "invalid_token");
    EXPECT_EQ(pair(second)["type"], "auth_ok");
    EXPECT_EQ(pair(second)["reason"], "invalid_token");
}

TEST(HubCommands, BroadcastFromHubReachesEveryDeviceAndIsKept) {
    Hub hub(loopback_options());
    hub.broadcast_from_hub(R"({"type":"broadcast","event":"x","timestamp":10})");  // stopped: only kept
    ASSERT_TRUE(hub.start_hub(kPin));
    auto a = join_pin(hub.port(), kPin, "A");
    auto b = join_pin(hub.port(), kPin, "B");
    a.client->read_type("device_joined");
    const std::string message = R"({"type":"broadcast","event":"store_settings_updated","payload":{},"session_token":null,"timestamp":11,"device_id":"hub"})";
    hub.broadcast_from_hub(message);
    const std::string stamped = R"({"origin":"hub",)" + message.substr(1);
    EXPECT_EQ(a.client->read(), stamped);
    // A's join notice may still be on its way to B under load: skip to the broadcast.
    EXPECT_EQ(b.client->read_type("broadcast"), json::parse(stamped));
    b.client->send(json{{"type", "flush_request"}, {"since", 0}, {"session_token", b.token}});
    EXPECT_EQ(b.client->read(), R"({"origin":"hub","type":"broadcast","event":"x","timestamp":10})");
    EXPECT_EQ(b.client->read(), stamped);
}

TEST(HubCommands, CommandTableBodiesAnswerTheirTypes) {
    EXPECT_FALSE(get_current_wifi_ssid().value().has_value());
    EXPECT_EQ(start_hub("12345").error().message, "PIN must be 6\u201310 digits");
    EXPECT_TRUE(stop_hub());
    EXPECT_EQ(get_hub_info().value(), R"({"connected_count":0,"devices":[],"ip":"not_running","port":0,"running":false})");
    EXPECT_TRUE(revoke_device("nobody"));
    EXPECT_EQ(generate_pairing_token().value().size(), 8u);
}

}  // namespace
}  // namespace kestrova::hub::test
