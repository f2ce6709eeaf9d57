// Saves the whole X screen as a PNG (used by the window smoke test to look at the window).
#include <gtk/gtk.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kestrova_screenshot <file.png>\n");
        return 2;
    }
    gtk_init(&argc, &argv);
    GdkWindow* root = gdk_get_default_root_window();
    GdkPixbuf* shot = gdk_pixbuf_get_from_window(root, 0, 0, gdk_window_get_width(root), gdk_window_get_height(root));
    if (!shot) return 1;
    GError* error = nullptr;
    bool ok = gdk_pixbuf_save(shot, argv[1], "png", &error, nullptr);
    if (!ok) std::fprintf(stderr, "%s\n", error->message);
    g_object_unref(shot);
    return ok ? 0 : 1;
}
