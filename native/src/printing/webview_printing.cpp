// Printing the main window's page through the browser engine (WebKitGTK's print operation).
// The web view may only be touched on the main thread, so the work runs there and hands its
// result back through a one-slot channel that never makes the main thread wait for the caller.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "bridge/events.hpp"
#include "bridge/log.hpp"
#include "printing/printer_commands.hpp"
#include "printing/text.hpp"

namespace kestrova::printing {
namespace {

// How long a silent print may take to be handed to the printer system before the command
// answers that printing has started and leaves the outcome to the log.
constexpr auto print_handover_limit = std::chrono::seconds(30);

// Room for one result; put() never blocks, and a second result is dropped.
class ResultSlot {
public:
    void put(Result<void> r) {
        std::lock_guard lock(m_);
        if (value_) return;
        value_ = std::move(r);
        cv_.notify_all();
    }
    std::optional<Result<void>> take() {
        std::lock_guard lock(m_);
        return value_;
    }
    // Waits for a result until the deadline. On the main thread the result only comes if this
    // turns the main loop; elsewhere it waits for the main thread to deliver it.
    std::optional<Result<void>> wait_until(std::chrono::steady_clock::time_point deadline, bool on_main_thread) {
        GMainContext* main = g_main_context_default();
        if (on_main_thread && g_main_context_acquire(main)) {
            while (!take() && std::chrono::steady_clock::now() < deadline) {
                // Wake at least every 50 ms to look at the clock.
                GSource* tick = g_timeout_source_new(50);
                g_source_set_callback(tick, [](gpointer) -> gboolean { return G_SOURCE_REMOVE; }, nullptr, nullptr);
                g_source_attach(tick, main);
                g_main_context_iteration(main, TRUE);
                g_source_destroy(tick);
                g_source_unref(tick);
            }
            g_main_context_release(main);
            return take();
        }
        std::unique_lock lock(m_);
        cv_.wait_until(lock, deadline, [&] { return value_.has_value(); });
        return value_;
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    std::optional<Result<void>> value_;
};

// Runs job with the main web view on the main thread and answers its result.
template <class Job>
Result<void> with_main_web_view(AppHandle& app, Job job) {
    auto slot = std::make_shared<ResultSlot>();
    auto handed = app.run_on_main_thread([&app, slot, job] {
        WebKitWebView* view = app.main_web_view();
        if (!view) {
            slot->put(make_error("main webview window not found"));
            return;
        }
        slot->put(job(view));
    });
    if (!handed) return handed.error();
    auto result = slot->take();
    if (!result) return make_error("print result channel closed");
    return *result;
}

struct PageSize {
    const char* id;
    const char* label;
    double width_in;
    double height_in;
};

// The page sizes documents print on; anything else prints on A4.
PageSize page_size_of(std::string value) {
    value = trim(value);
    for (auto& c : value) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::erase_if(value, [](char c) { return c == ' '; });
    if (value == "A3") return {"iso_a3", "A3", 11.69, 16.54};
    if (value == "4X6" || value == "4*6") return {"na_index-4x6", "4x6", 4.0, 6.0};
    return {"iso_a4", "A4", 8.27, 11.69};
}

struct DialogJob {
    WebKitPrintOperation* operation;
    GtkWindow* parent;
};

gboolean run_print_dialog(gpointer data) {
    std::unique_ptr<DialogJob> job(static_cast<DialogJob*>(data));
    // Returns when the dialog closes; the command has answered long before.
    const auto response = webkit_print_operation_run_dialog(job->operation, job->parent);
    if (response == WEBKIT_PRINT_OPERATION_RESPONSE_PRINT) {
        log().info("System print dialog: printing");
        // The print goes on after the dialog; the operation lives until it has finished.
        g_signal_connect(job->operation, "failed", G_CALLBACK(+[](WebKitPrintOperation*, GError* e, gpointer) {
                             log().error("WebKit print callback error: {}", e && e->message ? e->message : "print failed");
                         }),
                         nullptr);
        g_signal_connect(job->operation, "finished",
                         G_CALLBACK(+[](WebKitPrintOperation* op, gpointer) { g_object_unref(op); }), nullptr);
    } else {
        log().info("System print dialog: cancelled");
        g_object_unref(job->operation);
    }
    if (job->parent) g_object_unref(job->parent);
    // The page keeps its print state until the dialog is gone.
    emit_event("print-dialog-closed", nlohmann::json{{"printed", response == WEBKIT_PRINT_OPERATION_RESPONSE_PRINT}});
    return G_SOURCE_REMOVE;
}

struct SilentPrint {
    std::shared_ptr<ResultSlot> slot;
};

void on_print_failed(WebKitPrintOperation*, GError* error, gpointer data) {
    auto* state = static_cast<SilentPrint*>(data);
    const std::string message = error && error->message ? error->message : "print failed";
    log().error("WebKit print callback error: {}", message);
    state->slot->put(make_error(message));
}

void on_print_finished(WebKitPrintOperation* operation, gpointer data) {
    auto* state = static_cast<SilentPrint*>(data);
    log().info("WebKit print callback status: {}", "finished");
    state->slot->put(success());
    delete state;
    g_object_unref(operation);
}

}  // namespace

Result<void> kestrova_win_show_system_print_ui(AppHandle& app) {
    return with_main_web_view(app, [](WebKitWebView* view) -> Result<void> {
        GtkWidget* top = gtk_widget_get_toplevel(GTK_WIDGET(view));
        GtkWindow* parent = GTK_IS_WINDOW(top) ? GTK_WINDOW(top) : nullptr;
        if (parent) g_object_ref(parent);
        // The dialog runs a loop of its own, so it opens from the main loop, after this call answers.
        g_idle_add(run_print_dialog, new DialogJob{webkit_print_operation_new(view), parent});
        return success();
    });
}

Result<void> kestrova_win_print_webview_no_headers(AppHandle& app, const std::optional<std::string>& printer_name,
                                                   const std::optional<std::string>& page_size) {
    const std::string name = trim(printer_name.value_or(""));
    const PageSize size = page_size_of(page_size.value_or(""));
    auto outcome = std::make_shared<ResultSlot>();
    const auto caller = std::this_thread::get_id();
    bool on_main_thread = false;
    auto started = with_main_web_view(app, [&name, &size, outcome, caller, &on_main_thread](WebKitWebView* view) -> Result<void> {
        on_main_thread = std::this_thread::get_id() == caller;
        GtkPaperSize* a4 = gtk_paper_size_new_custom(size.id, size.label, size.width_in, size.height_in, GTK_UNIT_INCH);
        GtkPrintSettings* settings = gtk_print_settings_new();
        if (!name.empty()) gtk_print_settings_set_printer(settings, name.c_str());  // else the default printer
        gtk_print_settings_set_paper_size(settings, a4);
        GtkPageSetup* page = gtk_page_setup_new();
        gtk_page_setup_set_paper_size(page, a4);
        gtk_page_setup_set_top_margin(page, 0, GTK_UNIT_INCH);
        gtk_page_setup_set_bottom_margin(page, 0, GTK_UNIT_INCH);
        gtk_page_setup_set_left_margin(page, 0, GTK_UNIT_INCH);
        gtk_page_setup_set_right_margin(page, 0, GTK_UNIT_INCH);

        // The engine's print adds no headers or footers of its own.
        WebKitPrintOperation* operation = webkit_print_operation_new(view);
        webkit_print_operation_set_print_settings(operation, settings);
        webkit_print_operation_set_page_setup(operation, page);
        g_object_unref(settings);
        g_object_unref(page);
        gtk_paper_size_free(a4);

        auto* state = new SilentPrint{outcome};
        g_signal_connect(operation, "failed", G_CALLBACK(on_print_failed), state);
        g_signal_connect(operation, "finished", G_CALLBACK(on_print_finished), state);
        webkit_print_operation_print(operation);
        return success();
    });
    if (!started) return started;
    // A print the printer system refuses (no such printer, a stopped queue) is a failure, not a success.
    auto result = outcome->wait_until(std::chrono::steady_clock::now() + print_handover_limit, on_main_thread);
    if (!result) return success();  // still rendering: printing has started
    return *result;
}

}  // namespace kestrova::printing
