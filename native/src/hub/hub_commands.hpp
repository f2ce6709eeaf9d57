#pragma once
// LAN hub command bodies (rows 12-19 of the command table). All run on the asynchronous runtime.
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

}  // namespace kestrova::hub
