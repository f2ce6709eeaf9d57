#pragma once
// LAN hub command bodies called by the command table. All run on the asynchronous runtime
// and act on default_hub() (hub/hub.hpp), which tests replace by Hub objects of their own.
//
// Native event to the owner's page: "lan-hub-message" with {"message": <text>} for every change
// message (`broadcast`) a staff device sent, as relayed to the other devices (its `session_token`
// nulled). The owner's computer is not a hub connection, so this is how its receiver sees staff changes.
// "lan-hub-device" with the `device_joined` / `device_left` frame (an object) that the devices got.
//
// Access: stop_hub ends every connection at once; device records survive a stop, so devices resume
// after a restart with the same PIN. Starting with a different PIN removes every staff record (and
// the pending pairing code): staff devices must sign in again with the new PIN.
#include <optional>
#include <string>

#include "bridge/result.hpp"

namespace kestrova::hub {

Result<std::string> start_hub(const std::string& pin);
Result<void> stop_hub();
Result<std::string> get_hub_info();
Result<std::optional<std::string>> get_lan_salt();
Result<std::string> generate_pairing_token();
Result<void> revoke_device(const std::string& session_token);
Result<void> broadcast_from_hub(const std::string& message);
Result<std::optional<std::string>> get_current_wifi_ssid();
// The owner's hub PIN in the credential store (never in the page's storage).
Result<void> lan_pin_save(const std::string& pin);
Result<std::optional<std::string>> lan_pin_load();

}  // namespace kestrova::hub
