#pragma once
// The permission grants of the window "main": which plugin commands a page may call, and the URL
// and path scopes that the scoped plugins (opener, fs) check their values against.
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bridge/plugin.hpp"
#include "bridge/result.hpp"

namespace kestrova::config {

struct GrantEntry {
    std::vector<std::string> windows;  // label patterns
    bool local = true;                 // pages served by the shell itself
    std::optional<std::size_t> scope;  // command scope number
};

struct Grants {
    std::map<std::string, std::vector<GrantEntry>> commands;  // "plugin:<plugin>|<command>"
    std::map<std::size_t, ScopeValues> command_scopes;
    std::map<std::string, ScopeValues> global_scopes;  // by plugin
};

const Grants& main_window_grants();

// The scopes that apply to the call, or "Command {name} not allowed by ACL".
Result<ScopeValues> check_plugin_call(const Grants& grants, const std::string& name, const std::string& window_label,
                                      bool local_page);

// Permission names of a plugin command: allow-save-pdf-to-downloads, deny-save-pdf-to-downloads.
std::string allow_permission(const std::string& command);
std::string deny_permission(const std::string& command);

// URL patterns: "mailto:*", "https://*", "https://*.example.com/*", "https://example.com".
// In the host a "*" stays within the host unless it ends the pattern.
bool url_pattern_matches(const std::string& pattern, const std::string& url);
bool url_allowed(const ScopeValues& scopes, const std::string& url);

// Path patterns start with a base-folder variable ("$APPCACHE/*"); "/*" admits the files directly
// inside that folder. Paths with ".." parts, relative paths and paths that resolve (through links)
// outside the folder are refused.
using BaseDirs = std::map<std::string, std::filesystem::path>;  // "$APPCACHE" -> folder
bool path_allowed(const ScopeValues& scopes, const std::filesystem::path& path, const BaseDirs& bases);

}  // namespace kestrova::config
