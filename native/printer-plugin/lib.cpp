// Placeholder registration until the plugin's commands are built.
#include "printer-plugin/lib.hpp"

namespace kestrova::printer_plugin {

PluginRegistration init_printer_plugin() {
    PluginRegistration reg;
    reg.name = "printer";
    reg.async = true;
    reg.handler = [](const PluginCall& call) -> std::optional<Result<nlohmann::json>> {
        return Result<nlohmann::json>(make_error("Bluetooth printing is not available yet: " + call.command));
    };
    return reg;
}

}  // namespace kestrova::printer_plugin
