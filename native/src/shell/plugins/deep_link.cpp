// Plugin "deep-link": the link the program was started with, and links of later starts.
#include <algorithm>
#include <mutex>

#include "bridge/events.hpp"
#include "bridge/log.hpp"
#include "shell/plugins/plugins.hpp"
#include "shell/shell.hpp"

namespace kestrova::shell {
using nlohmann::json;

namespace {
// Guards both variables below, which are shared by setup, the handler and the arguments of later
// starts.
std::mutex state_mutex;
std::vector<std::string> configured_schemes;
// Empty until a valid link arrives; each later link replaces the one before.
std::optional<std::vector<std::string>> current_links;

void take(const std::vector<std::string>& args) {
    std::vector<std::string> schemes;
    {
        std::lock_guard lock(state_mutex);
        // Copied so that the lock is not held while the arguments are parsed.
        schemes = configured_schemes;
    }
    auto link = deep_link_in(args, schemes);
    if (!link) return;
    {
        std::lock_guard lock(state_mutex);
        current_links = std::vector<std::string>{*link};
    }
    // Sent after the lock is released: std::mutex is not recursive, so a listener that asked for
    // get_current on this thread would deadlock.
    emit_event("deep-link://new-url", json::array({*link}));
}
}  // namespace

std::optional<std::string> deep_link_in(const std::vector<std::string>& args, const std::vector<std::string>& schemes) {
    // Exactly the program name and one link; further arguments rule a link out.
    if (args.size() != 2) return std::nullopt;
    const std::string& a = args[1];
    auto colon = a.find("://");
    if (colon == std::string::npos || colon + 3 >= a.size()) return std::nullopt;
    std::string scheme = a.substr(0, colon);
    // Only this copy is lowered, so configured schemes must be lower case, while the link is
    // returned as written.
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    if (std::find(schemes.begin(), schemes.end(), scheme) == schemes.end()) return std::nullopt;
    if (a.find_first_of(" \t\r\n") != std::string::npos) return std::nullopt;
    return a;
}

void deep_link_take_arguments(const std::vector<std::string>& args) { take(args); }

PluginRegistration deep_link_plugin(std::vector<std::string> schemes) {
    PluginRegistration reg;
    reg.name = "deep-link";
    reg.setup = [schemes](AppHandle&) -> Result<void> {
        {
            std::lock_guard lock(state_mutex);
            configured_schemes = schemes;
        }
        // Needs the schemes stored above; without them no link would match.
        take(launch_arguments());
        return success();
    };
    reg.handler = [](const PluginCall& call) -> std::optional<Result<json>> {
        if (call.command == "get_current") {
            std::lock_guard lock(state_mutex);
            if (!current_links) return Result<json>(json(nullptr));
            return Result<json>(json(*current_links));
        }
        if (call.command == "register") return Result<json>(json(nullptr));  // the .desktop file registers the schemes
        return std::nullopt;
    };
    return reg;
}

}  // namespace kestrova::shell
