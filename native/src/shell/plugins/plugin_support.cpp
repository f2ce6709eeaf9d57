#include "shell/plugins/plugin_support.hpp"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace kestrova::shell {

std::optional<std::string> text_arg(const nlohmann::json& args, const char* key) {
    if (!args.is_object()) return std::nullopt;
    auto it = args.find(key);
    if (it == args.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

GtkWindow* main_gtk_window(AppHandle& app) {
    WebKitWebView* view = app.main_web_view();
    if (!view) return nullptr;
    GtkWidget* top = gtk_widget_get_toplevel(GTK_WIDGET(view));
    return GTK_IS_WINDOW(top) ? GTK_WINDOW(top) : nullptr;
}

}  // namespace kestrova::shell
