/*
 * Turns the compiled-in settings into one AppConfig and vets the addresses the program is given.
 * build_app_config() sends the version text through parse_version() and the development address
 * through check_dev_url(), and returns the first error instead of a partly filled value.
 * origin_of() is the common base: check_dev_url(), runtime_backend() and page_origin() all work on
 * the origin it cuts out of a URL.
 */
#include "config/app_config.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "config/build_settings.hpp"

namespace kestrova::config {

std::string Version::text() const {
    return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
}

Result<Version> parse_version(const std::string& text) {
    std::string_view s = text;
    if (!s.empty() && (s[0] == 'v' || s[0] == 'V')) s.remove_prefix(1);
    // The suffix goes before the parts are read: "v1.2.3-beta.4" shrinks to "1.2.3", so the dot in
    // "beta.4" is not taken for a fourth part.
    if (auto cut = s.find_first_of("-+"); cut != std::string_view::npos) s = s.substr(0, cut);
    Version v;
    unsigned* parts[3] = {&v.major, &v.minor, &v.patch};
    for (int i = 0; i < 3; ++i) {
        // from_chars skips no spaces and reports a number too large for unsigned, so " 1.2.3" and
        // "1.2.99999999999" both end in the error below.
        auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), *parts[i]);
        if (ec != std::errc() || ptr == s.data()) return make_error("invalid version \"" + text + "\"");
        s.remove_prefix(static_cast<size_t>(ptr - s.data()));
        if (i < 2) {
            if (s.empty() || s[0] != '.') return make_error("invalid version \"" + text + "\"");
            s.remove_prefix(1);
        }
    }
    if (!s.empty()) return make_error("invalid version \"" + text + "\"");
    return v;
}

std::string origin_of(const std::string& url) {
    auto colon = url.find("://");
    if (colon == std::string::npos || colon == 0) return {};
    std::string scheme = url.substr(0, colon);
    if (!std::all_of(scheme.begin(), scheme.end(), [](unsigned char c) {
            return std::isalnum(c) || c == '+' || c == '-' || c == '.';
        }))
        return {};
    auto host_start = colon + 3;
    auto host_end = url.find_first_of("/?#", host_start);
    std::string authority = url.substr(host_start, host_end == std::string::npos ? std::string::npos : host_end - host_start);
    if (authority.find('@') != std::string::npos) authority = authority.substr(authority.rfind('@') + 1);
    std::string out = scheme + "://" + authority;
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

Result<std::optional<RuntimeBackend>> runtime_backend(const char* url, const char* key) {
    if (!url || !*url || !key || !*key) return std::optional<RuntimeBackend>{};
    std::string u = url;
    while (!u.empty() && u.back() == '/') u.pop_back();
    auto origin = origin_of(u);
    // Passwords and tokens cross this link: plain http only to this machine itself.
    bool https = origin.rfind("https://", 0) == 0 && origin.size() > std::string("https://").size();
    bool local_http = false;
    if (origin.rfind("http://", 0) == 0) {
        std::string host = origin.substr(7);
        if (host.rfind("[::1]", 0) == 0) host = "[::1]";
        else if (auto colon = host.rfind(':'); colon != std::string::npos) host.resize(colon);
        local_http = host == "127.0.0.1" || host == "localhost" || host == "[::1]";
    }
    if (u != origin || (!https && !local_http))
        return make_error("the back end address \"" + u + "\" is not an https address or a loopback http one");
    return std::optional<RuntimeBackend>{RuntimeBackend{origin, key}};
}

namespace {
Result<void> check_dev_url(const std::string& url) {
    auto origin = origin_of(url);
    if (origin.empty() || (origin.rfind("http://", 0) != 0 && origin.rfind("https://", 0) != 0) ||
        origin.size() <= std::string("http://").size())
        return make_error("invalid development address \"" + url + "\"");
    return success();
}
}  // namespace

Result<AppConfig> build_app_config() {
    AppConfig c;
    auto version = parse_version(KESTROVA_VERSION_TEXT);
    if (!version) return version.error();
    c.version = version.value();
    c.dev_url = build_settings::dev_url;
    if (auto ok = check_dev_url(c.dev_url); !ok) return ok.error();
#ifdef KESTROVA_DEV_BUILD
    c.dev_build = true;
#endif
    // a shop's build keeps the page's state out of reach of a console; `make dev` keeps the tools
    c.window.devtools = c.dev_build;
    c.csp = default_policy();
    c.deep_link_schemes = {"kestrova", "com.kestrova.app"};
    // An empty endpoint text leaves the list empty instead of adding a blank address to it.
    if (*build_settings::updater_endpoint) c.updater.endpoints = {build_settings::updater_endpoint};
    c.updater.public_key = build_settings::updater_pubkey;
    return c;
}

std::string page_origin(const AppConfig& config) {
    return config.dev_build ? origin_of(config.dev_url) : std::string(app_origin);
}

}  // namespace kestrova::config
