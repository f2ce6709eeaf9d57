#pragma once
// The program's whole configuration, compiled in. Built once at start by build_app_config();
// nothing changes it afterwards.
#include <optional>
#include <string>
#include <vector>

#include "bridge/result.hpp"
#include "config/csp.hpp"

namespace kestrova::config {

struct Version {
    unsigned major = 0, minor = 0, patch = 0;
    std::string text() const;
    auto operator<=>(const Version&) const = default;
};
// "1.2.3" (an optional leading "v" and a "-pre"/"+build" suffix are accepted and ignored).
Result<Version> parse_version(const std::string& text);

struct WindowConfig {
    std::string label = "main";
    std::string page = "index.html";
    std::string title = "Kestrova";
    int width = 1280, height = 800;
    int min_width = 1024, min_height = 600;
    bool centred = true;
    bool devtools = true;
    bool resizable = true;
    bool file_drop = true;
};

struct UpdaterConfig {
    std::vector<std::string> endpoints;
    std::string public_key;  // base64 of the minisign key file; empty: never install
    std::string install_mode = "passive";
};

struct AppConfig {
    std::string product_name = "Kestrova";
    Version version;
    std::string identifier = "com.kestrova.app";
    WindowConfig window;
    CspPolicy csp;
    std::vector<std::string> deep_link_schemes;  // without "://"
    UpdaterConfig updater;
    std::string dev_url;  // parsed and checked even in release builds
    bool dev_build = false;
};

// The shell's own scheme and host: pages are served as kestrova-app://localhost/<path>.
inline constexpr const char* app_scheme = "kestrova-app";
inline constexpr const char* app_origin = "kestrova-app://localhost";

// Fails only when the version or the development address does not parse.
Result<AppConfig> build_app_config();

// The origin the window's pages have: the development server in development builds.
std::string page_origin(const AppConfig& config);

// The back end the page talks to, when the program is started with one (KESTROVA_CLOUD_URL and
// KESTROVA_CLOUD_ANON_KEY): it takes the place of the web build's own address and publishable key.
struct RuntimeBackend {
    std::string url;
    std::string publishable_key;
};
// Empty when either is unset; an error for an address that is not https, or http on this machine.
Result<std::optional<RuntimeBackend>> runtime_backend(const char* url, const char* key);

// "scheme://host[:port]" of an absolute URL, lower-cased scheme and host; empty when it has none.
std::string origin_of(const std::string& url);

}  // namespace kestrova::config
