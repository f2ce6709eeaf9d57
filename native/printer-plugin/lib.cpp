// The printer plugin as the shell registers it: commands run as tasks; set-up keeps nothing.
#include "printer-plugin/lib.hpp"

#include "printer-plugin/commands.hpp"

namespace kestrova::printer_plugin {

PluginRegistration init_printer_plugin() {
    PluginRegistration reg;
    reg.name = "printer";
    reg.async = true;
    reg.handler = [](const PluginCall& call) { return handle_command(call.command, call.args, call.raw_body); };
    reg.setup = [](AppHandle&) { return success(); };
    return reg;
}

}  // namespace kestrova::printer_plugin
