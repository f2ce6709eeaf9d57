#pragma once
// The desktop shell over GTK 3 and WebKitGTK: one window "main", the custom protocol serving the
// embedded files, the page-to-native bridge with the grant check, events, and the plugins.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assets/asset_table.hpp"
#include "bridge/app_handle.hpp"
#include "bridge/plugin.hpp"
#include "config/app_config.hpp"
#include "config/grants.hpp"
#include "shell/command_call.hpp"

namespace kestrova::shell {

struct AppContext {
    config::AppConfig config;
    const config::Grants* grants = nullptr;
    const assets::AssetTable* assets = nullptr;
};

using SecondInstanceHandler =
    std::function<void(AppHandle&, const std::vector<std::string>& args, const std::string& cwd)>;

class Shell {
public:
    Shell();
    ~Shell();
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    void add_plugin(PluginRegistration plugin);
    void set_dispatcher(Dispatcher dispatcher);
    void set_setup(std::function<Result<void>(AppHandle&)> setup);
    void on_second_instance(SecondInstanceHandler handler);

    // Runs the event loop until the window closes or the page ends the process; the exit code.
    Result<int> run(AppContext context, int argc, char** argv);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// The argument list the process was started with (program path first).
const std::vector<std::string>& launch_arguments();

// Unminimises, shows and focuses the window "main"; nothing when there is none.
void bring_main_window_forward(AppHandle& app);

// Ends the event loop; with restart, the program starts itself again once it has let go of its
// single-instance name.
void request_exit(int code, bool restart);

}  // namespace kestrova::shell
