// Plugin "fs": file commands limited to the files directly inside the application cache folder,
// the Downloads folder and the temporary folder.
#include <glib.h>

#include <fstream>
#include <map>
#include <sstream>

#include "bridge/args.hpp"
#include "bridge/files.hpp"
#include "shell/plugins/plugin_support.hpp"
#include "shell/plugins/plugins.hpp"

namespace kestrova::shell {
namespace fs = std::filesystem;
using nlohmann::json;

// GLib gives null when no download folder is configured, and the fallback is then "Downloads" in
// the home directory. GLib owns the returned string, so it is not freed.
fs::path downloads_folder() {
    if (const char* d = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD); d && *d) return d;
    return fs::path(g_get_home_dir()) / "Downloads";
}

config::BaseDirs scope_folders(AppHandle& app) {
    config::BaseDirs bases;
    // When the cache folder can't be determined its entry is left out, and scoped_path then
    // refuses the base "AppCache" as unresolvable.
    if (auto cache = app.app_cache_dir()) bases["$APPCACHE"] = cache.value();
    bases["$DOWNLOAD"] = downloads_folder();
    bases["$TEMP"] = g_get_tmp_dir();
    return bases;
}

// Joins first and checks last, so the scopes are tested against the very path that is returned.
// Callers should use that result and not the page's own text.
Result<fs::path> scoped_path(const ScopeValues& scopes, const config::BaseDirs& bases, const std::string& path,
                             const std::optional<std::string>& base_dir) {
    // A std::string can carry a NUL, but system calls stop at it, so the path checked and the path
    // opened would differ.
    if (path.find('\0') != std::string::npos) return make_error("invalid path");
    fs::path p = path;
    if (base_dir) {
        static const std::map<std::string, std::string> names = {
            {"AppCache", "$APPCACHE"}, {"Download", "$DOWNLOAD"}, {"Temp", "$TEMP"}};
        // With base "Download" and path "a.pdf", the name maps to "$DOWNLOAD" and the result is
        // a.pdf inside the downloads folder.
        auto name = names.find(*base_dir);
        if (name == names.end()) return make_error("unknown base folder " + *base_dir);
        auto base = bases.find(name->second);
        if (base == bases.end()) return make_error("cannot resolve the base folder " + *base_dir);
        // Joining with an absolute right-hand path discards the left one, so the base folder would
        // silently be ignored.
        if (p.is_absolute()) return make_error("forbidden path: " + path);
        p = base->second / p;
    }
    if (!config::path_allowed(scopes, p, bases))
        return make_error("forbidden path: " + p.string());
    return p;
}

namespace {

struct Options {
    std::optional<std::string> base_dir;
    bool append = false;
};

// options: {baseDir?, append?}; a wrong type is refused, not taken as absent.
Result<Options> options_of(const PluginCall& call) {
    auto bound = args_of(call).optional_object("options");
    if (!bound) return bound.error();
    Options o;
    // Without options the defaults hold: no base folder and no append.
    if (!bound.value()) return o;
    auto base = bound.value()->optional_text("baseDir");
    if (!base) return base.error();
    auto append = bound.value()->optional_bool("append");
    if (!append) return append.error();
    o.base_dir = base.value();
    o.append = append.value().value_or(false);
    return o;
}

// Takes options already bound, for a caller such as write_file that needs other fields from them
// too.
Result<fs::path> target(const PluginCall& call, const Options& options) {
    auto path = args_of(call).text("path");
    if (!path) return path.error();
    return scoped_path(call.scopes, scope_folders(call.app), path.value(), options.base_dir);
}

// For commands that use nothing from the options but the base folder.
Result<fs::path> target(const PluginCall& call) {
    auto options = options_of(call);
    if (!options) return options.error();
    return target(call, options.value());
}

Result<std::string> read_all(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return make_error("failed to open file at path: " + p.string());
    std::ostringstream s;
    // An empty file inserts nothing and sets the stream's failbit, but str() still returns the
    // empty string, so it reads as empty and not as an error.
    s << in.rdbuf();
    return s.str();
}

// Options, path and data are all bound before the disk is touched, so a bad argument leaves an
// existing file unchanged.
Result<json> write_file(const PluginCall& call) {
    auto options = options_of(call);
    if (!options) return options.error();
    auto p = target(call, options.value());
    if (!p) return p.error();
    auto data = args_of(call).bytes("data");
    if (!data) return data.error();
    const std::vector<std::uint8_t>& bytes = data.value();
    if (!options.value().append) {
        // The string_view only borrows the bytes, which data keeps alive for the length of the
        // call.
        auto written = replace_file(p.value(), std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                                    0666, ".partial");
        if (!written) return make_error("failed to write file at path: " + p.value().string() + ": " + written.error().message);
        return json(nullptr);
    }
    // Appending writes to the file in place, without the replacement step above, and creates the
    // file when it doesn't exist.
    std::ofstream out(p.value(), std::ios::binary | std::ios::app);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a full disk may only show up now; the stream is therefore
    // tested after it. A failed open leaves the stream in the same failed state and is caught by
    // that test too.
    out.close();
    if (!out) return make_error("failed to write file at path: " + p.value().string());
    return json(nullptr);
}

}  // namespace

PluginRegistration fs_plugin() {
    PluginRegistration reg;
    reg.name = "fs";
    reg.handler = [](const PluginCall& call) -> std::optional<Result<json>> {
        const std::string& c = call.command;
        if (c == "write_file") return write_file(call);
        if (c == "exists") {
            auto p = target(call);
            if (!p) return Result<json>(p.error());
            std::error_code ec;
            // The error_code overload doesn't throw; a path whose status can't be read is answered
            // with false.
            return Result<json>(json(fs::exists(p.value(), ec)));
        }
        if (c == "read_file" || c == "read_text_file") {
            auto p = target(call);
            if (!p) return Result<json>(p.error());
            auto content = read_all(p.value());
            if (!content) return Result<json>(content.error());
            if (c == "read_text_file") return Result<json>(json(content.value()));
            // Bytes travel as a JSON array of numbers. The conversion to uint8_t keeps them in the
            // range 0 to 255, where a signed char would turn 0xFF into -1.
            return Result<json>(json(std::vector<std::uint8_t>(content.value().begin(), content.value().end())));
        }
        if (c == "read_text_file_lines") {
            auto p = target(call);
            if (!p) return Result<json>(p.error());
            auto content = read_all(p.value());
            if (!content) return Result<json>(content.error());
            json lines = json::array();
            std::istringstream s(content.value());
            // getline drops the newline and adds no empty entry for a final one: "a\nb\n" gives
            // ["a", "b"]. A carriage return stays at the end of its line, and an empty file gives
            // an empty array.
            for (std::string line; std::getline(s, line);) lines.push_back(line);
            return Result<json>(lines);
        }
        if (c == "read_dir") {
            // The path is optional here, unlike in the other commands: left out, it names the base
            // folder itself.
            auto path = args_of(call).optional_text("path");
            if (!path) return Result<json>(path.error());
            auto options = options_of(call);
            if (!options) return Result<json>(options.error());
            const std::string folder = path.value().value_or("");
            // A folder is readable when a file directly inside it would be.
            auto probe = scoped_path(call.scopes, scope_folders(call.app), (fs::path(folder) / "x").string(),
                                     options.value().base_dir);
            if (!probe) return Result<json>(make_error("forbidden path: " + folder));
            json entries = json::array();
            std::error_code ec;
            // If the folder can't be opened, the iterator equals the end and the loop is skipped,
            // leaving ec for the test below. isDirectory and isFile follow links, so a link to a
            // folder reports both isDirectory and isSymlink as true.
            for (const auto& e : fs::directory_iterator(probe.value().parent_path(), ec))
                entries.push_back({{"name", e.path().filename().string()},
                                   {"isDirectory", e.is_directory()},
                                   {"isFile", e.is_regular_file()},
                                   {"isSymlink", e.is_symlink()}});
            if (ec) return Result<json>(make_error("failed to read directory: " + ec.message()));
            return Result<json>(entries);
        }
        if (c == "mkdir") {
            auto p = target(call);
            if (!p) return Result<json>(p.error());
            std::error_code ec;
            // Creates one level only, so a missing parent is an error. A directory that already
            // exists is not, and the command succeeds.
            fs::create_directory(p.value(), ec);
            if (ec) return Result<json>(make_error("failed to create directory: " + ec.message()));
            return Result<json>(json(nullptr));
        }
        return std::nullopt;
    };
    return reg;
}

}  // namespace kestrova::shell
