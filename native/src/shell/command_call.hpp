#pragma once
// One call from the page to an application command, as the shell hands it to the dispatcher.
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "bridge/app_handle.hpp"
#include "bridge/result.hpp"

namespace kestrova::shell {

struct CommandCall {
    std::string name;
    nlohmann::json args = nlohmann::json::object();  // camelCase keys
    bool raw_body = false;                            // the page sent bytes instead of an object
    AppHandle* app = nullptr;                         // supplied by the shell, never by the page
    // Called exactly once, from any thread.
    std::function<void(Result<nlohmann::json>)> reply;
};

// False when the dispatcher does not know the name (the shell answers "Command {name} not found").
using Dispatcher = std::function<bool(std::shared_ptr<CommandCall>)>;

}  // namespace kestrova::shell
