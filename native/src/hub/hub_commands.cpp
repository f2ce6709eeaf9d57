/*
 * Forwards the commands to the process-wide hub and fits its answers to Result, with success()
 * standing in where the hub returns nothing.
 */
#include "hub/hub_commands.hpp"

#include "bridge/log.hpp"
#include "hub/hub.hpp"

namespace kestrova::hub {

Result<std::string> start_hub(const std::string& pin) { return default_hub().start_hub(pin); }

Result<void> stop_hub() {
    default_hub().stop_hub();
    return success();
}

Result<std::string> get_hub_info() { return default_hub().get_hub_info(); }

Result<std::optional<std::string>> get_lan_salt() {
    auto salt = default_hub().load_lan_salt();
    // A salt that cannot be loaded becomes an empty answer plus a log line here, whereas start_hub
    // fails with an error for the same cause.
    if (!salt) {
        log().warn("get_lan_salt: {}", salt.error().message);
        return std::optional<std::string>{};
    }
    return std::optional<std::string>{salt.value()};
}

Result<std::string> generate_pairing_token() { return default_hub().generate_pairing_token(); }

Result<void> revoke_device(const std::string& session_token) {
    default_hub().revoke_device(session_token);
    return success();
}

Result<void> broadcast_from_hub(const std::string& message) {
    default_hub().broadcast_from_hub(message);
    return success();
}

// Answers with no name and asks nothing of the system, so callers must cope with an empty result.
Result<std::optional<std::string>> get_current_wifi_ssid() { return std::optional<std::string>{}; }

Result<void> lan_pin_save(const std::string& pin) { return default_hub().save_owner_pin(pin); }

Result<std::optional<std::string>> lan_pin_load() { return default_hub().load_owner_pin(); }

}  // namespace kestrova::hub
