// Placeholder bodies until the hub is built; each refuses with a clear text.
#include "hub/hub_commands.hpp"

namespace kestrova::hub {
namespace {
Error not_built(const char* name) { return make_error(std::string("The LAN hub is not available yet: ") + name); }
}  // namespace

Result<std::string> start_hub(const std::string&) { return not_built("start_hub"); }
Result<void> stop_hub() { return not_built("stop_hub"); }
Result<std::string> get_hub_info() { return not_built("get_hub_info"); }
Result<std::optional<std::string>> get_lan_salt() { return not_built("get_lan_salt"); }
Result<std::string> generate_pairing_token() { return not_built("generate_pairing_token"); }
Result<void> revoke_device(const std::string&) { return not_built("revoke_device"); }
Result<void> broadcast_from_hub(const std::string&) { return not_built("broadcast_from_hub"); }
Result<std::optional<std::string>> get_current_wifi_ssid() { return std::optional<std::string>{}; }

}  // namespace kestrova::hub
