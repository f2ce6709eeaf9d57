#pragma once
// A plugin as the shell registers it: a name (commands are called as "plugin:<name>|<command>"),
// an optional command handler, an optional setup hook and an optional script run in every page
// before the page's own scripts. The shell checks the window's grants before a handler sees a call.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bridge/app_handle.hpp"
#include "bridge/args.hpp"
#include "bridge/result.hpp"

namespace kestrova {

// Allowed and denied scope values ("url" or "path" patterns) that apply to one call.
struct ScopeValues {
    std::vector<std::string> allow;
    std::vector<std::string> deny;
};

struct PluginCall {
    AppHandle& app;
    const std::string& command;    // the part after "|"
    const nlohmann::json& args;    // camelCase keys
    const ScopeValues& scopes;     // command scopes of the matching grants plus the plugin's global scope
    bool raw_body = false;         // the page sent bytes instead of an object; args is then empty
};

// The binder for a plugin call's arguments, aware of a byte body.
inline ArgBinder args_of(const PluginCall& call) { return ArgBinder(call.command, call.args, call.raw_body); }

// nullopt: the plugin has no such command (the shell then answers "Command <name> not found").
using PluginHandler = std::function<std::optional<Result<nlohmann::json>>(const PluginCall&)>;

struct PluginRegistration {
    std::string name;
    PluginHandler handler;                          // empty: the plugin has no commands here
    std::function<Result<void>(AppHandle&)> setup;  // empty: nothing to set up
    std::string init_script;                        // empty: none
    bool async = false;                             // true: calls run on the asynchronous runtime
};

}  // namespace kestrova
