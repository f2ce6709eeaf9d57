// A hub for browser tests and benchmarks: binds 127.0.0.1 on a free port with the PIN given,
// prints one JSON line {"ip","port"} when it listens, then answers one command a line on stdin:
//   pair              -> the new pairing code
//   info              -> the hub info JSON
//   salt              -> the hub's salt
//   broadcast <text>  -> sends the text as the owner's computer would (broadcast_from_hub)
//   quit (or end of input)
// Every change message a device sends is printed as {"event":"lan-hub-message",...}, as the
// owner's page would get it. The salt lives in memory, so each runner is its own shop.
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "bridge/events.hpp"
#include "hub/hub.hpp"

using nlohmann::json;
using namespace kestrova::hub;

int main(int argc, char** argv) {
    std::string pin;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--pin") pin = argv[i + 1];
    if (pin.empty()) {
        std::cerr << "usage: hub_runner --pin <6-10 digits>\n";
        return 2;
    }
    std::mutex out_mu;
    auto say = [&](const std::string& line) {
        std::lock_guard lock(out_mu);
        std::cout << line << std::endl;
    };
    kestrova::set_event_sink([&](const std::string& event, const json& payload) {
        say(json{{"event", event}, {"payload", payload}}.dump());
    });

    HubOptions o;
    o.ports = {0};
    o.bind_address = "127.0.0.1";
    o.lan_address = [] { return kestrova::Result<std::string>(std::string("127.0.0.1")); };
    o.credential_store = std::make_shared<MemoryStore>();
    Hub hub(o);
    auto started = hub.start_hub(pin);
    if (!started) {
        std::cerr << started.error().message << "\n";
        return 1;
    }
    say(json{{"ip", started.value()}, {"port", hub.port()}}.dump());

    std::string line;
    while (std::getline(std::cin, line)) {
        if (line == "pair") {
            say(hub.generate_pairing_token());
        } else if (line == "info") {
            say(hub.get_hub_info());
        } else if (line == "salt") {
            auto salt = hub.load_lan_salt();
            say(salt ? salt.value() : "");
        } else if (line.rfind("broadcast ", 0) == 0) {
            hub.broadcast_from_hub(line.substr(10));
            say("ok");
        } else if (line == "quit") {
            break;
        }
    }
    hub.stop_hub();
    std::cout.flush();
    // the runtime's threads are not ours to join: leave at once
    std::_Exit(0);
}
