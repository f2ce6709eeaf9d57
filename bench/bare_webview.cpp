// A bare WebKitGTK window: loads one address and reports, as milliseconds since the Unix epoch,
// the moment a selector shows up in the page. The start-up benchmark's baseline for the shell.
// Usage: bare_webview <url> <css selector>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <chrono>
#include <cstdio>
#include <string>

// Opens a GTK window with a WebKit view, injects a polling script into the page, and prints the
// wall-clock time once that script posts its message. main wires up everything before the load
// starts and then blocks in gtk_main; the message callback prints, flushes and ends that loop.
// Closing the window first also ends the loop, with nothing printed.
static void on_ready(WebKitUserContentManager*, WebKitJavascriptResult*, gpointer) {
    auto now = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::printf("%lld\n", static_cast<long long>(now));
    std::fflush(stdout);
    gtk_main_quit();
}

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bare_webview <url> <selector>\n");
        return 2;
    }
    gtk_init(&argc, &argv);
    WebKitUserContentManager* content = webkit_user_content_manager_new();
    // Connected before the handler is registered, so that no message can arrive while nobody
    // listens.
    g_signal_connect(content, "script-message-received::ready", G_CALLBACK(on_ready), nullptr);
    webkit_user_content_manager_register_script_message_handler(content, "ready");
    // The script looks again on each animation frame and accepts the element only when its box is
    // higher than 0, so one that is present but collapsed does not end the run.
    std::string poll = std::string("(function w(){var e=document.querySelector(") + "'" + argv[2] + "'" +
                       ");if(e&&e.getBoundingClientRect().height>0)window.webkit.messageHandlers.ready.postMessage(1);"
                       "else requestAnimationFrame(w);})();";
    WebKitUserScript* script = webkit_user_script_new(poll.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_END, nullptr, nullptr);
    webkit_user_content_manager_add_script(content, script);
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(window), 1280, 800);
    GtkWidget* view = webkit_web_view_new_with_user_content_manager(content);
    gtk_container_add(GTK_CONTAINER(window), view);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), argv[1]);
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
