// Plugin "opener": URLs and files open with the system's default handlers.
#include <gio/gio.h>

#include "bridge/args.hpp"
#include "shell/plugins/plugins.hpp"
#include "shell/scripts.hpp"

namespace kestrova::shell {
using nlohmann::json;

Result<void> open_url_in_scope(const ScopeValues& scopes, const std::string& url) {
    // The scope check has to come first, since the launch hands the URL to another program.
    if (!config::url_allowed(scopes, url)) return make_error("Not allowed to open url " + url);
    GError* error = nullptr;
    if (!g_app_info_launch_default_for_uri(url.c_str(), nullptr, &error)) {
        std::string text = "Failed to open url " + url + ": " + (error ? error->message : "no handler");
        // Also correct when error is still null, the case the "no handler" text covers.
        g_clear_error(&error);
        return make_error(text);
    }
    return success();
}

namespace {
Result<json> reveal(const std::string& path) {
    GFile* file = g_file_new_for_path(path.c_str());
    // Percent-encodes the path as a file URI. The string is a copy of its own, so it outlives the
    // GFile and is freed near the end.
    char* uri = g_file_get_uri(file);
    g_object_unref(file);
    GError* error = nullptr;
    // The file manager's own interface selects the file; without one, open the folder.
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    bool shown = false;
    if (bus) {
        // The "^as" in the format below reads a C array up to its null entry, so the terminator is
        // required.
        const char* uris[] = {uri, nullptr};
        // Waits at most 3000 ms. Errors are discarded, because a null reply is all that's needed
        // to choose the fallback. The call consumes the floating argument variant, so it isn't
        // released here.
        GVariant* reply = g_dbus_connection_call_sync(
            bus, "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1", "org.freedesktop.FileManager1",
            "ShowItems", g_variant_new("(^ass)", uris, ""), nullptr, G_DBUS_CALL_FLAGS_NONE, 3000, nullptr, nullptr);
        if (reply) {
            shown = true;
            g_variant_unref(reply);
        }
        g_object_unref(bus);
    }
    if (!shown) {
        GFile* f = g_file_new_for_path(path.c_str());
        GFile* parent = g_file_get_parent(f);
        // The root folder has no parent; the URI is then null, nothing is launched, and the
        // message below falls back to "no file manager".
        char* parent_uri = parent ? g_file_get_uri(parent) : nullptr;
        shown = parent_uri && g_app_info_launch_default_for_uri(parent_uri, nullptr, &error);
        g_free(parent_uri);
        // g_free accepts null but g_object_unref does not, hence the test on this line only.
        if (parent) g_object_unref(parent);
        g_object_unref(f);
    }
    g_free(uri);
    if (!shown) {
        std::string text = "Failed to reveal " + path + ": " + (error ? error->message : "no file manager");
        g_clear_error(&error);
        return make_error(text);
    }
    return json(nullptr);
}
}  // namespace

PluginRegistration opener_plugin(bool intercept_links) {
    PluginRegistration reg;
    reg.name = "opener";
    // Without link interception the plugin still serves its commands; it just adds no script to
    // the page.
    if (intercept_links) reg.init_script = link_interception_script;
    reg.handler = [](const PluginCall& call) -> std::optional<Result<json>> {
        if (call.command == "open_url") {
            auto url = args_of(call).text("url");
            if (!url) return Result<json>(url.error());
            auto ok = open_url_in_scope(call.scopes, url.value());
            if (!ok) return Result<json>(ok.error());
            return Result<json>(json(nullptr));
        }
        if (call.command == "reveal_item_in_dir") {
            auto path = args_of(call).text("path");
            if (!path) return Result<json>(path.error());
            return reveal(path.value());
        }
        return std::nullopt;
    };
    return reg;
}

}  // namespace kestrova::shell
