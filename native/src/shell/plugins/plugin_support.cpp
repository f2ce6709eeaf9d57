/*
 * Finds the GTK window around the main web view by climbing from the view to its topmost ancestor
 * widget.
 */
#include "shell/plugins/plugin_support.hpp"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace kestrova::shell {

GtkWindow* main_gtk_window(AppHandle& app) {
    WebKitWebView* view = app.main_web_view();
    if (!view) return nullptr;
    GtkWidget* top = gtk_widget_get_toplevel(GTK_WIDGET(view));
    // A view not placed in any window is its own toplevel, so the type test turns that case into
    // null.
    return GTK_IS_WINDOW(top) ? GTK_WINDOW(top) : nullptr;
}

}  // namespace kestrova::shell
