// The core plugins the page uses: app (names and versions), event, path, window, webview, resources.
#include <glib.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <filesystem>

#include "bridge/args.hpp"
#include "bridge/events.hpp"
#include "shell/plugins/plugin_support.hpp"
#include "shell/plugins/plugins.hpp"

namespace kestrova::shell {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Maps a directory name from the page to a folder: the application's own come from the AppHandle,
// the others from GLib or downloads_folder. The names are matched exactly, and an unknown one is
// an error, not a default.
Result<fs::path> directory(AppHandle& app, const std::string& name) {
    auto user = [](GUserDirectory d) -> Result<fs::path> {
        // GLib returns null when the user has no such folder configured, and building a path from
        // null would be undefined behaviour.
        const char* p = g_get_user_special_dir(d);
        if (!p) return make_error("cannot resolve the folder");
        return fs::path(p);
    };
    if (name == "AppCache") return app.app_cache_dir();
    if (name == "AppData" || name == "AppLocalData") return app.app_data_dir();
    if (name == "Temp") return fs::path(g_get_tmp_dir());
    if (name == "Cache") return fs::path(g_get_user_cache_dir());
    if (name == "Data" || name == "LocalData") return fs::path(g_get_user_data_dir());
    if (name == "Config") return fs::path(g_get_user_config_dir());
    if (name == "Home") return fs::path(g_get_home_dir());
    if (name == "Download") return downloads_folder();
    if (name == "Document") return user(G_USER_DIRECTORY_DOCUMENTS);
    if (name == "Desktop") return user(G_USER_DIRECTORY_DESKTOP);
    if (name == "Picture") return user(G_USER_DIRECTORY_PICTURES);
    return make_error("unknown directory " + name);
}

PluginRegistration app_plugin(const config::AppConfig& config) {
    PluginRegistration reg;
    reg.name = "app";
    // The config is captured by value, so the handler does not depend on the caller's reference
    // staying alive. In these handlers std::nullopt means that the command is unknown, while a
    // Result holding an error means that it is known but failed.
    reg.handler = [config](const PluginCall& call) -> std::optional<Result<json>> {
        const std::string& c = call.command;
        if (c == "version") return Result<json>(json(config.version.text()));
        if (c == "name") return Result<json>(json(config.product_name));
        if (c == "identifier") return Result<json>(json(config.identifier));
        if (c == "shell_version") return Result<json>(json(config.version.text()));
        if (c == "bundle_type") return Result<json>(json("deb"));
        if (c == "register_listener" || c == "remove_listener") return Result<json>(json(nullptr));
        return std::nullopt;
    };
    return reg;
}

PluginRegistration event_plugin() {
    PluginRegistration reg;
    reg.name = "event";
    reg.handler = [](const PluginCall& call) -> std::optional<Result<json>> {
        const std::string& c = call.command;
        if (c == "emit" || c == "emit_to") {
            auto event = args_of(call).text("event");
            if (!event) return Result<json>(event.error());
            // A missing payload is sent as null. emit and emit_to share this path, and no target
            // is read from the arguments.
            emit_event(event.value(), call.args.value("payload", json(nullptr)));
            return Result<json>(json(nullptr));
        }
        // Listening happens in the page's bridge; these keep the commands answerable.
        if (c == "listen" || c == "unlisten") return Result<json>(json(nullptr));
        return std::nullopt;
    };
    return reg;
}

PluginRegistration path_plugin() {
    PluginRegistration reg;
    reg.name = "path";
    reg.handler = [](const PluginCall& call) -> std::optional<Result<json>> {
        const std::string& c = call.command;
        // Lenient on purpose of the callers below: a missing key or a value that is not an array
        // gives an empty list, and elements that are not strings are skipped.
        auto strings = [&](const char* key) {
            std::vector<std::string> out;
            if (auto it = call.args.find(key); it != call.args.end() && it->is_array())
                for (const auto& p : *it)
                    if (p.is_string()) out.push_back(p.get<std::string>());
            return out;
        };
        if (c == "resolve_directory") {
            auto dir = args_of(call).text("directory");
            if (!dir) return Result<json>(dir.error());
            auto rest = args_of(call).optional_text("path");
            if (!rest) return Result<json>(rest.error());
            auto base = directory(call.app, dir.value());
            if (!base) return Result<json>(base.error());
            fs::path p = base.value();
            if (rest.value() && !rest.value()->empty()) p /= *rest.value();
            // The path is normalised as text alone: "a/../b" becomes "b" without touching the
            // disk, so links are not followed and the folder need not exist.
            return Result<json>(json(p.lexically_normal().string()));
        }
        if (c == "join" || c == "resolve") {
            // resolve starts from the working directory and join from an empty path. For the parts
            // "a", "..", "b", join gives "b" and resolve gives the working directory followed by
            // "/b".
            fs::path p = c == "resolve" ? fs::current_path() : fs::path();
            for (const auto& part : strings("paths")) p /= part;
            return Result<json>(json(p.lexically_normal().string()));
        }
        // Sorts out unknown commands before the path is read; otherwise they would be answered
        // with an argument error instead of std::nullopt.
        if (c != "basename" && c != "dirname" && c != "extname" && c != "is_absolute" && c != "normalize")
            return std::nullopt;
        auto path = args_of(call).text("path");
        if (!path) return Result<json>(path.error());
        fs::path p = path.value();
        if (c == "basename") {
            auto ext = args_of(call).optional_text("ext");
            if (!ext) return Result<json>(ext.error());
            std::string name = p.filename().string();
            // The suffix is cut only if something remains: "a.txt" with ext ".txt" has 5
            // characters against 4 and becomes "a", while a file named ".txt" keeps its name.
            if (const auto& e = ext.value();
                e && name.size() > e->size() && name.compare(name.size() - e->size(), e->size(), *e) == 0)
                name.resize(name.size() - e->size());
            return Result<json>(json(name));
        }
        if (c == "dirname") return Result<json>(json(p.parent_path().string()));
        if (c == "extname") {
            std::string ext = p.extension().string();
            // extension() includes the dot, so ".gz" is returned as "gz". The check for empty is
            // needed because substr(1) throws on an empty string.
            return Result<json>(json(ext.empty() ? ext : ext.substr(1)));
        }
        if (c == "is_absolute") return Result<json>(json(p.is_absolute()));
        if (c == "normalize") return Result<json>(json(p.lexically_normal().string()));
        return std::nullopt;
    };
    return reg;
}

PluginRegistration window_plugin() {
    PluginRegistration reg;
    reg.name = "window";
    // The window is looked up anew on each call, so no pointer outlives it here. GTK may be used
    // only from its main thread and nothing in this handler switches threads, so it has to be
    // called there.
    reg.handler = [](const PluginCall& call) -> std::optional<Result<json>> {
        const std::string& c = call.command;
        GtkWindow* w = main_gtk_window(call.app);
        if (!w) return Result<json>(make_error("window not found"));
        GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(w));
        // A window that is not realised has no GdkWindow. Its state then counts as 0, which
        // answers false for maximized, minimized and fullscreen.
        GdkWindowState state = gdk ? gdk_window_get_state(gdk) : GdkWindowState(0);
        int scale = gtk_widget_get_scale_factor(GTK_WIDGET(w));
        if (c == "set_title") {
            auto value = args_of(call).text("value");
            if (!value) return Result<json>(value.error());
            gtk_window_set_title(w, value.value().c_str());
            return Result<json>(json(nullptr));
        }
        // GTK returns null for a window without a title, and a JSON string cannot be built from
        // null.
        if (c == "title") return Result<json>(json(gtk_window_get_title(w) ? gtk_window_get_title(w) : ""));
        if (c == "inner_size" || c == "outer_size") {
            int width = 0, height = 0;
            gtk_window_get_size(w, &width, &height);
            // GTK measures in logical units, so the scale factor converts to device pixels: 800 by
            // 600 at scale 2 is reported as 1600 by 1200. Positions are converted the same way.
            return Result<json>(json{{"width", width * scale}, {"height", height * scale}});
        }
        if (c == "inner_position" || c == "outer_position") {
            int x = 0, y = 0;
            gtk_window_get_position(w, &x, &y);
            return Result<json>(json{{"x", x * scale}, {"y", y * scale}});
        }
        if (c == "scale_factor") return Result<json>(json(scale));
        if (c == "is_maximized") return Result<json>(json((state & GDK_WINDOW_STATE_MAXIMIZED) != 0));
        if (c == "is_minimized") return Result<json>(json((state & GDK_WINDOW_STATE_ICONIFIED) != 0));
        if (c == "is_fullscreen") return Result<json>(json((state & GDK_WINDOW_STATE_FULLSCREEN) != 0));
        // gboolean is an int; the comparison turns it into a bool, so that the page receives true
        // or false and not a number.
        if (c == "is_focused") return Result<json>(json(gtk_window_is_active(w) != FALSE));
        if (c == "is_visible") return Result<json>(json(gtk_widget_get_visible(GTK_WIDGET(w)) != FALSE));
        if (c == "is_resizable") return Result<json>(json(gtk_window_get_resizable(w) != FALSE));
        if (c == "is_decorated") return Result<json>(json(gtk_window_get_decorated(w) != FALSE));
        if (c == "is_closable") return Result<json>(json(gtk_window_get_deletable(w) != FALSE));
        // These answers are fixed and not read from the window.
        if (c == "is_maximizable" || c == "is_minimizable" || c == "is_enabled") return Result<json>(json(true));
        if (c == "is_always_on_top") return Result<json>(json(false));
        if (c == "internal_toggle_maximize") {
            // Decided by the state read at the start of the call. Both functions only ask the
            // window manager for the change, so the reply can reach the page before the window has
            // changed.
            if (state & GDK_WINDOW_STATE_MAXIMIZED) gtk_window_unmaximize(w);
            else gtk_window_maximize(w);
            return Result<json>(json(nullptr));
        }
        if (c == "theme") {
            // Must be a gboolean and not a bool, because g_object_get writes a whole int through
            // the pointer. The closing nullptr ends its argument list.
            gboolean dark = FALSE;
            g_object_get(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", &dark, nullptr);
            return Result<json>(json(dark ? "dark" : "light"));
        }
        if (c == "get_all_windows") return Result<json>(json::array({"main"}));
        return std::nullopt;
    };
    return reg;
}

PluginRegistration webview_plugin() {
    PluginRegistration reg;
    reg.name = "webview";
    reg.handler = [](const PluginCall& call) -> std::optional<Result<json>> {
        WebKitWebView* view = call.app.main_web_view();
        if (!view) return Result<json>(make_error("webview not found"));
        if (call.command == "internal_toggle_devtools") {
            // With developer extras off the inspector is unavailable, so the page gets an error
            // instead of a success with no visible effect.
            if (!webkit_settings_get_enable_developer_extras(webkit_web_view_get_settings(view)))
                return Result<json>(make_error("Developer tools are turned off in this build"));
            WebKitWebInspector* inspector = webkit_web_view_get_inspector(view);
            if (webkit_web_inspector_is_attached(inspector)) webkit_web_inspector_close(inspector);
            else webkit_web_inspector_show(inspector);
            return Result<json>(json(nullptr));
        }
        if (call.command == "print") {
            WebKitPrintOperation* op = webkit_print_operation_new(view);
            // For a widget outside a window this returns its topmost ancestor, which need not be a
            // window; the check below then runs the dialog without a parent.
            GtkWidget* top = gtk_widget_get_toplevel(GTK_WIDGET(view));
            // Blocks until the dialog is closed. Its response is not used, so a cancelled dialog
            // is answered with null as well.
            webkit_print_operation_run_dialog(op, GTK_IS_WINDOW(top) ? GTK_WINDOW(top) : nullptr);
            // The operation was created with a reference that belongs to this code.
            g_object_unref(op);
            return Result<json>(json(nullptr));
        }
        // The brace levels matter: the innermost pairs form one object inside the array. With one
        // level fewer the result would be an array of two string pairs.
        if (call.command == "get_all_webviews") return Result<json>(json::array({{{"label", "main"}, {"windowLabel", "main"}}}));
        return std::nullopt;
    };
    return reg;
}

PluginRegistration resources_plugin() {
    PluginRegistration reg;
    reg.name = "resources";
    reg.handler = [](const PluginCall& call) -> std::optional<Result<json>> {
        if (call.command == "close") return Result<json>(json(nullptr));  // no native resources are handed out
        return std::nullopt;
    };
    return reg;
}

}  // namespace

// Collects the registrations in a fixed order. Only the app plugin needs the config; the others
// work from the call they are given.
std::vector<PluginRegistration> core_plugins(const config::AppConfig& config) {
    std::vector<PluginRegistration> out;
    out.push_back(app_plugin(config));
    out.push_back(event_plugin());
    out.push_back(path_plugin());
    out.push_back(window_plugin());
    out.push_back(webview_plugin());
    out.push_back(resources_plugin());
    return out;
}

}  // namespace kestrova::shell
