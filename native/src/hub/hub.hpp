#pragma once
// The LAN hub: a WebSocket server that staff devices join, and the state the hub commands work on.
// One process-wide instance (default_hub) serves the command table; tests make their own.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <boost/asio/any_io_executor.hpp>

#include "bridge/result.hpp"
#include "hub/credential_store.hpp"
#include "hub/pin_limiter.hpp"

namespace kestrova::hub {

// Sent to the owner's own page for every change message a staff device broadcast, with
// {"message": <the frame's text as relayed>}: the owner's computer is not a hub connection.
inline constexpr const char* kOwnerMessageEvent = "lan-hub-message";
// Sent to the owner's own page with the `device_joined` or `device_left` frame the devices got
// (as a JSON object), so the owner's screens see devices come and go as a device does.
inline constexpr const char* kOwnerDeviceEvent = "lan-hub-device";

struct HubOptions {
    std::vector<std::uint16_t> ports{48732, 48733, 48734, 48735};  // tried in order
    std::string bind_address = "0.0.0.0";
    std::function<Result<std::string>()> lan_address;        // empty: the default-route lookup
    std::shared_ptr<CredentialStore> credential_store;        // null: default_credential_store()
    // Verifies an owner's `auth_token`; empty: every `auth_owner` is refused.
    std::function<bool(const std::string&)> owner_verifier;
    std::optional<boost::asio::any_io_executor> executor;     // empty: the asynchronous runtime

    std::chrono::milliseconds auth_timeout{10000};            // for the first frame
    // No frame from a signed-in device for this long ends its connection. Devices ping every 25 s,
    // but a phone's browser may slow the timers of a page in the background to one a minute.
    std::chrono::milliseconds idle_timeout{150000};
    std::chrono::milliseconds write_timeout{15000};           // one frame still not written: the device is dropped
    std::size_t auth_frame_max_bytes = 64 * 1024;
    std::size_t message_max_bytes = 16 * 1024 * 1024;
    // A device whose unsent frames exceed this is dropped; it resumes and asks for a replay.
    std::size_t send_queue_max_bytes = 48 * 1024 * 1024;
    std::size_t history_max_texts = 500;
    std::size_t history_max_bytes = 32 * 1024 * 1024;
    // A device record not seen for this long, and not connected, is forgotten: that device signs in
    // again with the PIN or a pairing code instead of resuming.
    std::chrono::milliseconds device_expiry{std::chrono::hours(24 * 30)};
    PinLimits pin_limits;
};

class HubState;
class Listener;

class Hub {
public:
    explicit Hub(HubOptions options = {});
    ~Hub();
    Hub(const Hub&) = delete;
    Hub& operator=(const Hub&) = delete;

    Result<std::string> start_hub(const std::string& pin);
    void stop_hub();
    std::string get_hub_info();
    // The salt, or an error text.
    Result<std::string> load_lan_salt();
    std::string generate_pairing_token();
    void revoke_device(const std::string& session_token);
    void broadcast_from_hub(const std::string& message);
    // The owner's PIN in the credential store: saved only when it passes the PIN rules.
    Result<void> save_owner_pin(const std::string& pin);
    Result<std::optional<std::string>> load_owner_pin();

    bool running() const;
    std::uint16_t port() const;

private:
    std::shared_ptr<HubState> state_;
    std::mutex lifecycle_mu_;  // start and stop one at a time
    std::shared_ptr<Listener> listener_;
    std::string last_pin_;     // the PIN of the last successful start, to notice a change
};

// The options of the program's own hub. KESTROVA_HUB_BIND, when set to an IPv4 address, binds the
// hub there and names it as the hub's address (tests bind 127.0.0.1 so nothing leaves the machine).
HubOptions default_hub_options();
Hub& default_hub();

}  // namespace kestrova::hub
