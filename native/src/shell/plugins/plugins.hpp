#pragma once
// The shell's plugins: the ten registered at start (besides printer and contactpicker, which have
// their own libraries) and the core ones (app, event, path, window, webview, resources).
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bridge/plugin.hpp"
#include "config/app_config.hpp"
#include "config/grants.hpp"

namespace kestrova::shell {

PluginRegistration single_instance_plugin();
PluginRegistration fs_plugin();
PluginRegistration dialog_plugin();
PluginRegistration init_share_plugin();
PluginRegistration opener_plugin(bool intercept_links);
PluginRegistration deep_link_plugin(std::vector<std::string> schemes);
PluginRegistration updater_plugin(config::UpdaterConfig settings, config::Version current);
PluginRegistration process_plugin();
std::vector<PluginRegistration> core_plugins(const config::AppConfig& config);

// --- pieces the plugins share, kept free of GTK so they can be tested

// Folders behind the scope variables: $APPCACHE, $DOWNLOAD, $TEMP.
config::BaseDirs scope_folders(AppHandle& app);
std::filesystem::path downloads_folder();

// The absolute path a file command names: path alone, or relative to the base folder
// ("AppCache", "Download", "Temp"); refused unless the fs scopes admit it.
Result<std::filesystem::path> scoped_path(const ScopeValues& scopes, const config::BaseDirs& bases,
                                          const std::string& path, const std::optional<std::string>& base_dir);

// The deep link of an argument list: exactly one argument after the program path, a URL of one
// of the schemes. nullopt otherwise.
std::optional<std::string> deep_link_in(const std::vector<std::string>& args, const std::vector<std::string>& schemes);
// The deep-link plugin's view of a second start's arguments (keeps and emits a link it finds).
void deep_link_take_arguments(const std::vector<std::string>& args);

// Opening a URL with the system's default handler, within the opener's scopes.
Result<void> open_url_in_scope(const ScopeValues& scopes, const std::string& url);

}  // namespace kestrova::shell
