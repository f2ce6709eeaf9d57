/*
 * Decides whether a page may run a plugin command and which URLs or paths fit its scopes.
 * check_plugin_call() looks for a fitting entry in the table from main_window_grants() and gathers
 * the scope patterns; url_allowed() and path_allowed() test a value against such patterns. Both
 * steps refuse by default: a command without a fitting entry or a value without a matching allow
 * pattern is turned down, and one matching deny pattern outweighs the allows. The table is built
 * once and then only read, and glob() does the wildcard matching for window labels, URLs and file
 * names.
 */
#include "config/grants.hpp"

#include <algorithm>
#include <cctype>

#include "config/build_settings.hpp"

namespace kestrova::config {
namespace {

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// "*" matches any run of characters; everything else matches itself.
bool glob(std::string_view p, std::string_view s) {
    // Works without recursion by remembering only the latest star: star is its place in the
    // pattern, mark the text position where its run ends. On a mismatch the run grows by one
    // character and matching resumes after the star. With "a*c" and "abcc" the star first takes
    // "b" and the pattern runs out too early, so it takes "bc" and the last "c" fits.
    size_t pi = 0, si = 0, star = std::string_view::npos, mark = 0;
    while (si < s.size()) {
        if (pi < p.size() && p[pi] == '*') {
            star = pi++;
            mark = si;
        } else if (pi < p.size() && p[pi] == s[si]) {
            ++pi;
            ++si;
        } else if (star != std::string_view::npos) {
            pi = star + 1;
            si = ++mark;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == '*') ++pi;
    // Leftover stars may match nothing, so "a*" fits "a"; any other leftover pattern character
    // means no match.
    return pi == p.size();
}

struct UrlParts {
    std::string scheme, authority, rest;  // rest: path, query and fragment
    std::string opaque;                   // everything after "scheme:"
    bool hierarchical = false;
};

std::optional<UrlParts> split_url(const std::string& u) {
    auto colon = u.find(':');
    if (colon == std::string::npos || colon == 0) return std::nullopt;
    UrlParts parts;
    parts.scheme = lower(u.substr(0, colon));
    parts.opaque = u.substr(colon + 1);
    if (!std::all_of(parts.scheme.begin(), parts.scheme.end(), [](unsigned char c) {
            return std::isalnum(c) || c == '+' || c == '-' || c == '.';
        }))
        return std::nullopt;
    if (u.compare(colon + 1, 2, "//") == 0) {
        parts.hierarchical = true;
        auto start = colon + 3;
        auto end = u.find_first_of("/?#", start);
        parts.authority = lower(u.substr(start, end == std::string::npos ? std::string::npos : end - start));
        parts.rest = end == std::string::npos ? "" : u.substr(end);
    } else {
        parts.rest = u.substr(colon + 1);
    }
    return parts;
}

Grants build_grants() {
    Grants g;
    // An entry admits local pages in the window labelled exactly "main" and carries no command
    // scope. With entries at 2 a second equal entry is added, which does not alter the answer of
    // check_plugin_call(): one fitting entry is enough and neither brings patterns.
    auto grant = [&](const std::string& plugin, std::initializer_list<const char*> commands, int entries = 1) {
        for (const char* c : commands)
            for (int i = 0; i < entries; ++i) g.commands["plugin:" + plugin + "|" + c].push_back({{"main"}, true, {}});
    };
    grant("app", {"bundle_type", "identifier", "name", "register_listener", "remove_listener", "version",
                  "shell_version"});
    grant("event", {"emit", "emit_to", "listen", "unlisten"}, 2);
    grant("path", {"basename", "dirname", "extname", "is_absolute", "join", "normalize", "resolve",
                   "resolve_directory"},
          2);
    grant("image", {"from_bytes", "from_path", "new", "rgba", "size"});
    grant("resources", {"close"});
    grant("menu", {"append", "create_default", "get", "insert", "is_checked", "is_enabled", "items", "new", "popup",
                   "prepend", "remove", "remove_at", "set_accelerator", "set_as_app_menu", "set_as_help_menu_for_nsapp",
                   "set_as_window_menu", "set_as_windows_menu_for_nsapp", "set_checked", "set_enabled", "set_icon",
                   "set_text", "text"});
    grant("tray", {"get_by_id", "new", "remove_by_id", "set_icon", "set_icon_as_template", "set_menu",
                   "set_show_menu_on_left_click", "set_temp_dir_path", "set_title", "set_tooltip", "set_visible"});
    grant("webview", {"get_all_webviews", "internal_toggle_devtools", "print", "webview_position", "webview_size"});
    grant("window", {"available_monitors", "current_monitor", "cursor_position", "get_all_windows",
                     "inner_position", "inner_size", "internal_toggle_maximize", "is_always_on_top", "is_closable",
                     "is_decorated", "is_enabled", "is_focused", "is_fullscreen", "is_maximizable", "is_maximized",
                     "is_minimizable", "is_minimized", "is_resizable", "is_visible", "monitor_from_point",
                     "outer_position", "outer_size", "primary_monitor", "scale_factor", "set_title", "theme",
                     "title"});
    grant("fs", {"exists", "mkdir", "open", "read_dir", "read_text_file", "read_text_file_lines",
                 "read_text_file_lines_next", "write", "write_file"});
    grant("fs", {"read_file"}, 2);
    grant("dialog", {"ask", "confirm", "message", "open"});
    grant("dialog", {"save"}, 2);
    grant("opener", {"open_url", "reveal_item_in_dir"});
    // This entry stands beside the unscoped one and brings in scope number 1. The number must
    // equal the key set in command_scopes below, because check_plugin_call() passes over an
    // unknown number without an error.
    g.commands["plugin:opener|open_url"].push_back({{"main"}, true, 1});
    grant("deep-link", {"get_current", "register"});
    grant("updater", {"check", "download", "download_and_install", "install"});
    grant("process", {"exit", "restart"});
    grant("contactpicker", {"pick_contact", "request_camera_permission", "save_pdf_to_downloads"});
    grant("printer", {"connect", "disconnect", "get_bluetooth_status", "get_paired_devices", "open_app_settings",
                      "write_data"});
    grant("share", {"share_file"});

    const std::string site = build_settings::site_host, webapp = build_settings::webapp_host;
    std::vector<std::string> hosts_with_path = {
        webapp, site, "*.supabase.co", "accounts.google.com", "play.google.com", "gst.gov.in", "www.gst.gov.in",
        "tutorial.gst.gov.in"};
    // A leading "*." needs something before the dot, so "*." plus the site host admits its
    // subdomains but not the host itself, which is why that host is also in the list above.
    std::vector<std::string> hosts_alone = {
        "*." + site, "oauth2.googleapis.com", "www.googleapis.com", "www.google.com", "maps.google.com",
        "wa.me", "api.whatsapp.com", "web.whatsapp.com", "www.youtube.com", "youtube.com", "m.youtube.com",
        "youtu.be", "www.youtube-nocookie.com", "vimeo.com", "player.vimeo.com", "www.dailymotion.com",
        "dai.ly", "drive.google.com", "www.facebook.com", "www.instagram.com", "photos.google.com"};
    ScopeValues open_url;
    for (const auto& h : hosts_with_path) {
        open_url.allow.push_back("https://" + h);
        open_url.allow.push_back("https://" + h + "/*");
    }
    for (const auto& h : hosts_alone) open_url.allow.push_back("https://" + h + "/*");
    for (const char* s : {"sms:*", "smsto:*", "mailto:*", "tel:*", "whatsapp:*"}) open_url.allow.push_back(s);
    g.command_scopes[1] = open_url;
    // Scopes stored under a plugin name reach each granted command of that plugin. They are added
    // to a command's own scope and do not narrow it.
    g.global_scopes["opener"] = {{"mailto:*", "tel:*", "http://*", "https://*"}, {}};
    g.global_scopes["fs"] = {{"$APPCACHE/*", "$DOWNLOAD/*", "$TEMP/*"}, {}};
    return g;
}

std::string hyphenated(const std::string& command) {
    std::string out = command;
    std::replace(out.begin(), out.end(), '_', '-');
    return out;
}

}  // namespace

const Grants& main_window_grants() {
    // The first call builds the table, and C++ makes that initialisation thread safe. The
    // reference stays valid until the program ends.
    static const Grants grants = build_grants();
    return grants;
}

std::string allow_permission(const std::string& command) { return "allow-" + hyphenated(command); }
std::string deny_permission(const std::string& command) { return "deny-" + hyphenated(command); }

Result<ScopeValues> check_plugin_call(const Grants& grants, const std::string& name, const std::string& window_label,
                                      bool local_page) {
    Error refused = make_error("Command " + name + " not allowed by ACL");
    auto it = grants.commands.find(name);
    if (it == grants.commands.end()) return refused;
    ScopeValues scopes;
    bool matched = false;
    // The loop does not stop at the first fitting entry, since a later one may bring more
    // patterns: for open_url the first entry has no scope and the second adds number 1.
    for (const auto& entry : it->second) {
        if (entry.local && !local_page) continue;
        bool window_ok = std::any_of(entry.windows.begin(), entry.windows.end(),
                                     [&](const std::string& w) { return glob(w, window_label); });
        if (!window_ok) continue;
        matched = true;
        if (entry.scope) {
            auto sc = grants.command_scopes.find(*entry.scope);
            if (sc != grants.command_scopes.end()) {
                scopes.allow.insert(scopes.allow.end(), sc->second.allow.begin(), sc->second.allow.end());
                scopes.deny.insert(scopes.deny.end(), sc->second.deny.begin(), sc->second.deny.end());
            }
        }
    }
    if (!matched) return refused;
    auto bar = name.find('|');
    // Relies on the key form "plugin:<plugin>|<command>", whose prefix is 7 characters long: in
    // "plugin:fs|open" the bar is at 9, so two characters from 7 on give "fs".
    std::string plugin = name.substr(7, bar - 7);
    if (auto gs = grants.global_scopes.find(plugin); gs != grants.global_scopes.end()) {
        scopes.allow.insert(scopes.allow.end(), gs->second.allow.begin(), gs->second.allow.end());
        scopes.deny.insert(scopes.deny.end(), gs->second.deny.begin(), gs->second.deny.end());
    }
    return scopes;
}

bool url_pattern_matches(const std::string& pattern, const std::string& url) {
    auto p = split_url(pattern);
    auto u = split_url(url);
    if (!p || !u || p->scheme != u->scheme) return false;
    if (!p->hierarchical) return glob(p->opaque, u->opaque);  // "whatsapp:*" admits whatsapp://send too
    if (!u->hierarchical) return false;
    if (p->rest.empty() && p->authority == "*") return !u->authority.empty();  // "https://*": any address of the scheme
    // The authority includes the port, and a star may span several labels: "*.supabase.co" admits
    // "a.b.supabase.co", but neither "supabase.co" nor "a.supabase.co:8443".
    if (u->authority.empty() || !glob(p->authority, u->authority)) return false;
    if (p->rest.empty()) return u->rest.empty() || u->rest == "/";
    return glob(p->rest, u->rest.empty() ? "/" : u->rest);
}

bool url_allowed(const ScopeValues& scopes, const std::string& url) {
    auto match = [&](const std::string& p) { return url_pattern_matches(p, url); };
    return std::any_of(scopes.allow.begin(), scopes.allow.end(), match) &&
           std::none_of(scopes.deny.begin(), scopes.deny.end(), match);
}

namespace {
bool path_pattern_matches(const std::string& pattern, const std::filesystem::path& path, const BaseDirs& bases) {
    namespace fs = std::filesystem;
    auto slash = pattern.find('/');
    std::string var = pattern.substr(0, slash);
    std::string tail = slash == std::string::npos ? "" : pattern.substr(slash + 1);
    auto base = bases.find(var);
    // An allow pattern whose variable is unknown or has no folder admits nothing.
    if (base == bases.end() || base->second.empty()) return false;
    std::error_code ec;
    // A link as the file itself could point anywhere, even where nothing exists yet.
    if (fs::is_symlink(fs::symlink_status(path, ec))) return false;
    // Both sides are resolved, so a base folder that itself lies behind a link still compares
    // equal. weakly_canonical() also accepts a path whose last parts do not exist, as with a file
    // about to be created.
    fs::path folder = fs::weakly_canonical(base->second, ec);
    if (ec) return false;
    fs::path target = fs::weakly_canonical(path, ec);
    if (ec) return false;
    // A pattern such as "$TEMP" alone stands for the folder itself and for nothing inside it.
    if (tail.empty()) return target == folder;
    if (target.parent_path() != folder) return false;
    return glob(tail, target.filename().string());
}
}  // namespace

bool path_allowed(const ScopeValues& scopes, const std::filesystem::path& path, const BaseDirs& bases) {
    if (!path.is_absolute()) return false;
    // This must look at the path as given, because weakly_canonical() would fold the ".." away.
    // Only a whole part counts: "/tmp/x/../b" is refused here, "/tmp/a..b" is not.
    for (const auto& part : path)
        if (part == "..") return false;
    auto match = [&](const std::string& p) { return path_pattern_matches(p, path, bases); };
    return std::any_of(scopes.allow.begin(), scopes.allow.end(), match) &&
           std::none_of(scopes.deny.begin(), scopes.deny.end(), match);
}

}  // namespace kestrova::config
