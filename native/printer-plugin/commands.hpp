#pragma once
// The printer plugin's commands. Bluetooth Classic printing exists only in the Android shell;
// on the desktop each command checks its arguments and refuses with a fixed text.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "bridge/result.hpp"

namespace kestrova::printer_plugin {

// nullopt when the plugin has no command of that name. raw_body: the call carried bytes, not an object.
std::optional<Result<nlohmann::json>> handle_command(const std::string& command, const nlohmann::json& args,
                                                     bool raw_body = false);

}  // namespace kestrova::printer_plugin
