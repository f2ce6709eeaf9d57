/*
 * Runs the hub's life cycle and the commands its owner gives. Starting checks the PIN, finds the
 * address to show, loads the salt, binds the first free port and then publishes port, generation
 * and running flag in the HubState that listener and sessions share; stopping undoes this and
 * closes the sessions. Start and stop take lifecycle_mu_ in turn, while the other calls go
 * straight to the shared state. The owner's PIN and the program's own options, read from the
 * environment, are handled here too.
 */
#include "hub/hub.hpp"

#include <cstdlib>

#include <boost/asio/ip/address_v4.hpp>
#include <nlohmann/json.hpp>

#include "bridge/log.hpp"
#include "hub/hub_server.hpp"
#include "hub/hub_state.hpp"
#include "hub/lan_address.hpp"
#include "hub/protocol.hpp"

namespace kestrova::hub {
namespace {

using nlohmann::json;

Result<std::string> lan_address(const HubOptions& o) { return o.lan_address ? o.lan_address() : find_lan_address(); }

// Opening the hub port in the system firewall is a Windows step; on this desktop the distribution's
// firewall (if any) is the user's to configure, so there is nothing to run.
void ensure_hub_firewall_rule(std::uint16_t port) {
    log().debug("No firewall rule to add for hub port {} on this platform", port);
}

json device_entry_json(const DeviceInfo& d) {
    return json{{"session_token", d.session_token}, {"staff_name", d.staff_name}, {"staff_id", d.staff_id},
                {"device_model", d.device_model},   {"last_seen", d.last_seen},   {"role", d.role}};
}

}  // namespace

Hub::Hub(HubOptions options) : state_(std::make_shared<HubState>(std::move(options))) {}

Hub::~Hub() { stop_hub(); }

Result<std::string> Hub::start_hub(const std::string& pin) {
    // validate_hub_pin answers with the text of the broken rule, so an empty optional means the
    // PIN passes.
    if (auto rule = validate_hub_pin(pin)) return make_error(*rule);
    auto address = lan_address(state_->options());
    if (!address)
        return make_error("No LAN address available. Connect to the shop Wi-Fi or enable a hotspot, then try again. (" +
                          address.error().message + ")");

    std::lock_guard lock(lifecycle_mu_);
    // On a running hub the address is the whole answer and the given PIN is not applied: changing
    // the PIN takes a stop and then a start.
    if (state_->running.load()) return address.value();

    auto salt = state_->load_lan_salt();
    if (!salt)
        return make_error("LAN encryption salt init failed: " + salt.error().message +
                          ". Check OS credential / keyring access.");
    state_->set_pin(pin);

    const auto& ports = state_->options().ports;
    // The number of this run, handed to the listener and through it to each session. It is stored
    // only once a port is bound, so a failed start uses up no number: with 3 stored, the new
    // listener gets 4, and 4 is stored below.
    const auto generation = state_->generation.load() + 1;
    std::shared_ptr<Listener> listener;
    std::uint16_t bound = 0;
    for (auto port : ports) {
        auto attempt = Listener::bind(state_, state_->options().bind_address, port, generation);
        if (attempt) {
            listener = attempt.value();
            // Read back from the listener rather than taken from the list, since port 0 lets the
            // system pick one.
            bound = listener->port();
            break;
        }
        log().info("{}", attempt.error().message);
    }
    if (!listener) {
        std::string range = ports.empty() ? "" : std::to_string(ports.front()) + "-" + std::to_string(ports.back());
        return make_error("All ports " + range + " are in use");
    }

    // A new PIN ends every staff device's access: they sign in again with it.
    if (!last_pin_.empty() && !secrets_equal(last_pin_, pin)) {
        // last_pin_ is empty at the first start, so nothing is removed then. stop_hub leaves it
        // alone, which is how a PIN changed between a stop and the next start is noticed here.
        auto removed = state_->remove_devices_with_role("staff");
        state_->set_pairing_code(std::nullopt);
        log().info("Hub PIN changed: {} staff device(s) must sign in again", removed);
    }
    last_pin_ = pin;

    // Port, generation and running flag are set before the listener starts accepting, so the first
    // device to sign in already finds the state of this run.
    state_->port.store(bound);
    ensure_hub_firewall_rule(bound);
    state_->generation.store(generation);
    state_->running.store(true);
    listener_ = listener;
    listener_->start();
    return address.value();
}

void Hub::stop_hub() {
    std::lock_guard lock(lifecycle_mu_);
    // Also called by the destructor, on a hub that may have stopped before or never started:
    // listener_ is then null and nothing is logged.
    bool was_running = state_->running.exchange(false);
    if (listener_) {
        // The listener goes first and its stop waits, so no new session can be accepted while the
        // existing ones are being closed below.
        listener_->stop();
        listener_.reset();
    }
    auto connections = state_->take_all_connections();
    state_->set_pin("");
    state_->port.store(0);
    // Every connection ends now, signed in or not: access stops with the hub, not at the next frame.
    for (auto& s : state_->all_sessions()) s->close();
    connections.clear();
    if (was_running) log().info("Hub stopped");
}

std::string Hub::get_hub_info() {
    bool running = state_->running.load();
    std::string ip = "not_running";
    if (running) {
        auto address = lan_address(state_->options());
        ip = address ? address.value() : "unknown";
    }
    auto port = state_->port.load();
    auto count = state_->connection_count();
    json devices = json::array();
    // These are the device records, which outlast a connection, so the list can be longer than
    // connected_count and is filled even when the hub is stopped.
    for (const auto& d : state_->devices()) devices.push_back(device_entry_json(d));
    return json{{"connected_count", count}, {"devices", devices}, {"ip", ip}, {"port", port}, {"running", running}}
        .dump();
}

Result<std::string> Hub::load_lan_salt() { return state_->load_lan_salt(); }

std::string Hub::generate_pairing_token() {
    auto code = new_pairing_code();
    state_->set_pairing_code(code);
    return code;
}

void Hub::revoke_device(const std::string& session_token) {
    // A device that is not connected just loses its record. Without the record its token no longer
    // resumes: auth_resume is answered with unknown_session.
    if (auto s = state_->remove_connection(session_token)) s->close();
    state_->remove_device(session_token);
    log().info("Device revoked: {}", token_ref(session_token));
}

void Hub::broadcast_from_hub(const std::string& message) {
    // Only frames sent this way count as the owner's: owner-only changes are honoured from here alone.
    bool object = false;
    try {
        object = json::parse(message).is_object();
    } catch (const json::exception&) {
        object = false;
    }
    auto text = std::make_shared<const std::string>(object ? relayed_broadcast(message, kOriginHub) : message);
    // Stored before it is sent, so a device that misses the sending can still get the text from
    // the history with a flush_request. The nullptr below means that no session is left out as the
    // sender.
    state_->store_broadcast(text);
    state_->send_to_others(text, nullptr);
}

Result<void> Hub::save_owner_pin(const std::string& pin) {
    if (auto rule = validate_hub_pin(pin)) return make_error(*rule);
    return state_->credential_store().write(kCredentialService, kOwnerPinAccount, pin);
}

Result<std::optional<std::string>> Hub::load_owner_pin() {
    auto stored = state_->credential_store().read(kCredentialService, kOwnerPinAccount);
    if (!stored) return make_error(stored.error().message);
    // A stored PIN that breaks the current rules counts as no PIN, so the caller is not handed one
    // that start_hub would refuse.
    if (stored.value() && validate_hub_pin(*stored.value())) return std::optional<std::string>{};
    return stored.value();
}

bool Hub::running() const { return state_->running.load(); }
std::uint16_t Hub::port() const { return state_->port.load(); }

HubOptions default_hub_options() {
    HubOptions o;
    const char* bind = std::getenv("KESTROVA_HUB_BIND");
    if (bind && *bind) {
        boost::system::error_code ec;
        auto address = boost::asio::ip::make_address_v4(bind, ec);
        if (!ec) {
            o.bind_address = address.to_string();
            o.lan_address = [text = o.bind_address] { return Result<std::string>(text); };
        } else {
            log().warn("KESTROVA_HUB_BIND is not an IPv4 address; the hub binds all interfaces");
        }
    }
    return o;
}

Hub& default_hub() {
    // Never destroyed: sessions may still run on the runtime's threads while the process exits.
    static Hub* hub = new Hub(default_hub_options());
    return *hub;
}

}  // namespace kestrova::hub
