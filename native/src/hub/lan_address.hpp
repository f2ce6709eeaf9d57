#pragma once
// The computer's LAN IPv4 address: the first IPv4 address of an interface that carries a default route.
#include <string>
#include <vector>

#include "bridge/result.hpp"

namespace kestrova::hub {

// Interfaces with a default route (destination 0.0.0.0, route up) in the text of /proc/net/route,
// lowest metric first.
std::vector<std::string> default_route_interfaces(const std::string& route_table);

// Reads /proc/net/route and the interfaces' addresses; the error says what was missing.
Result<std::string> find_lan_address();

}  // namespace kestrova::hub
