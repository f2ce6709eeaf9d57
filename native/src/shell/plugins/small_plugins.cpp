// Plugins with little of their own: single-instance (the shell's GApplication does the work),
// share (no commands on the desktop) and process (exit, restart).
#include "shell/plugins/plugins.hpp"
#include "shell/shell.hpp"

namespace kestrova::shell {
using nlohmann::json;

PluginRegistration single_instance_plugin() {
    PluginRegistration reg;
    reg.name = "single-instance";
    return reg;
}

namespace {
AppHandle* share_state = nullptr;  // the share plugin's state: the application handle
}  // namespace

PluginRegistration init_share_plugin() {
    PluginRegistration reg;
    reg.name = "share";
    // The plugin's state is the application handle; it has no commands on the desktop.
    reg.setup = [](AppHandle& app) -> Result<void> {
        share_state = &app;
        return success();
    };
    return reg;
}

PluginRegistration process_plugin() {
    PluginRegistration reg;
    reg.name = "process";
    reg.handler = [](const PluginCall& call) -> std::optional<Result<json>> {
        if (call.command == "exit") {
            auto code = args_of(call).optional_i32("code");
            if (!code) return Result<json>(code.error());
            request_exit(code.value().value_or(0), false);
            return Result<json>(json(nullptr));
        }
        if (call.command == "restart") {
            request_exit(0, true);
            return Result<json>(json(nullptr));
        }
        return std::nullopt;
    };
    return reg;
}

}  // namespace kestrova::shell
