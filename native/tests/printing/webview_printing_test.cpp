// Printing a web view's page through the browser engine, under a display, to queues of the
// suite's own print server whose printers are listeners of this test.
#include <gtest/gtest.h>

#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>
#include <webkit2/webkit2.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "bridge/events.hpp"
#include "cups_queues.hpp"
#include "printing/printer_commands.hpp"

namespace kp = kestrova::printing;
namespace kt = kestrova::printing::testing;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Holds the payload of the last print-dialog-closed event and stays empty until one arrives. It
// sits at namespace scope because the event sink that fills it captures nothing.
std::optional<nlohmann::json> dialog_closed_event;

// The shell's handle as far as printing needs it: a main web view and the main thread.
class TestApp : public kestrova::AppHandle {
public:
    // The constructing thread is taken as the main thread, so a TestApp has to be made on the
    // thread that turns the GLib loop. A worker only borrows a reference to it.
    explicit TestApp(WebKitWebView* view) : view_(view), main_(std::this_thread::get_id()) {}
    kestrova::Result<fs::path> app_data_dir() const override { return fs::temp_directory_path(); }
    kestrova::Result<fs::path> app_cache_dir() const override { return fs::temp_directory_path(); }
    WebKitWebView* main_web_view() const override { return view_; }
    kestrova::Result<void> run_on_main_thread(const std::function<void()>& job) override {
        // On the main thread the job runs in place. Queueing it and waiting would block the loop
        // that has to run it, until the wait timed out.
        if (std::this_thread::get_id() == main_) {
            job();
            return kestrova::success();
        }
        // Job and promise travel together because a GLib callback takes a single pointer.
        struct Call {
            std::function<void()> job;
            std::promise<void> done;
        } call{job, {}};
        auto finished = call.done.get_future();
        // Always queued: g_main_context_invoke would run the job right here whenever the loop is idle.
        g_idle_add(
            [](gpointer data) -> gboolean {
                auto* c = static_cast<Call*>(data);
                c->job();
                c->done.set_value();
                // Makes the callback run once. A second run would set the same promise again,
                // which throws std::future_error.
                return G_SOURCE_REMOVE;
            },
            &call);
        // If nobody turns the main loop, the caller gets an error after 30 seconds instead of
        // hanging.
        if (finished.wait_for(30s) != std::future_status::ready) return kestrova::make_error("main thread busy");
        return kestrova::success();
    }

private:
    WebKitWebView* view_;
    std::thread::id main_;
};

// Turns the main loop until done() or the limit.
template <class Done>
bool pump_until(Done done, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    // The limit is checked only between rounds, so a callback that runs a nested loop, as a modal
    // dialog does, can hold this function past it.
    while (!done() && std::chrono::steady_clock::now() < until) {
        while (g_main_context_pending(nullptr)) g_main_context_iteration(nullptr, FALSE);
        std::this_thread::sleep_for(10ms);
    }
    // Asks once more, so a condition met in the last round counts as success. This means done()
    // can be called again after it was true and must bear that.
    return done();
}

// The next job a listener receives, turning the main loop meanwhile.
std::vector<std::uint8_t> next_job(kestrova::printing::testing::Listener& printer) {
    std::vector<std::uint8_t> job;
    pump_until(
        [&] {
            // A zero wait gives control straight back to the GTK loop, which printing needs to
            // make progress. The empty check keeps the extra done() call from replacing a job that
            // has already been taken.
            if (job.empty()) job = printer.wait_for_job(0ms);
            return !job.empty();
        },
        60s);
    // Still empty if nothing came within 60 seconds. The callers treat an empty job as a failure.
    return job;
}

// Copies byte for byte, zero bytes included, so a binary job can be searched with the string
// functions.
std::string text(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The tests share one window, one loaded page and two listeners, held in static members.
// SetUpTestSuite fills them once, and SetUp decides for each test whether to skip, fail or run.
class WebViewPrinting : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Leaves every static member at its initial value, and SetUp skips on the same condition.
        // The display is checked first because gtk_init ends the process when it cannot open one.
        if (!kt::private_server() || !std::getenv("DISPLAY")) return;
        gtk_init(nullptr, nullptr);
        // The listeners come before the queues because each queue's address contains the port of
        // its listener.
        named = new kt::Listener();
        fallback = new kt::Listener();
        kt::add_queue("kestrova-pdf", "socket://127.0.0.1:" + std::to_string(named->port()));
        kt::add_queue("kestrova-pdf-default", "socket://127.0.0.1:" + std::to_string(fallback->port()));
        window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        gtk_window_set_default_size(GTK_WINDOW(window), 600, 400);
        view = WEBKIT_WEB_VIEW(webkit_web_view_new());
        // The window takes over the view's floating reference, so teardown destroys the window
        // alone.
        gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
        gtk_widget_show_all(window);
        static bool loaded = false;
        // Connected before the load starts, so the finished event cannot be missed. The flag is
        // static because a lambda turned into a C function pointer cannot capture.
        g_signal_connect(view, "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent e, gpointer) {
                             if (e == WEBKIT_LOAD_FINISHED) loaded = true;
                         }),
                         nullptr);
        // The stylesheet asks for 80 x 200 mm, about 227 x 567 points, so a job that followed it
        // could not be mistaken for A4 or A3.
        webkit_web_view_load_html(view,
                                  "<html><body><h1>Kestrova test receipt</h1><p>Total Rs 1,234.50</p>"
                                  "<style>@page { size: 80mm 200mm; margin: 12mm }</style></body></html>",
                                  "about:blank");
        ready = pump_until([] { return loaded; }, 30s);
    }
    static void TearDownTestSuite() {
        if (window) gtk_widget_destroy(window);
        window = nullptr;
        if (kt::private_server() && ready) {
            kt::delete_queue("kestrova-pdf");
            kt::delete_queue("kestrova-pdf-default");
        }
        // Deleting a null pointer does nothing, which covers a suite that was skipped.
        delete named;
        delete fallback;
        named = fallback = nullptr;
    }
    void SetUp() override {
        if (!kt::private_server() || !std::getenv("DISPLAY")) GTEST_SKIP() << "needs the printing suite's server and a display";
        ASSERT_TRUE(ready) << "the test page did not load";
    }

    static inline GtkWidget* window = nullptr;
    static inline WebKitWebView* view = nullptr;
    static inline bool ready = false;
    static inline kt::Listener* named = nullptr;
    static inline kt::Listener* fallback = nullptr;
};

// Lets one comparison check success and failure alike, and a mismatch prints the actual error
// message.
std::string error_of(const kestrova::Result<void>& r) { return r.ok() ? "ok" : r.error().message; }

}  // namespace

TEST_F(WebViewPrinting, WithoutAMainWebView) {
    TestApp none(nullptr);
    EXPECT_EQ(error_of(kp::kestrova_win_show_system_print_ui(none)), "main webview window not found");
    EXPECT_EQ(error_of(kp::kestrova_win_print_webview_no_headers(none, "kestrova-pdf")),
              "main webview window not found");
}

TEST_F(WebViewPrinting, SilentPrintToANamedQueueIsA4WithoutMargins) {
    TestApp app(view);
    // The blanks around the name have to be trimmed for the queue to be found. No page size is
    // given, so the A4 check below also covers the default.
    EXPECT_EQ(error_of(kp::kestrova_win_print_webview_no_headers(app, std::string("  kestrova-pdf "))), "ok");
    const std::string job = text(next_job(*named));
    ASSERT_FALSE(job.empty()) << "the queue received no job";
    EXPECT_TRUE(job.starts_with("%PDF") || job.starts_with("%!PS")) << job.substr(0, 16);
    // A4 whatever the page's own stylesheet asks for: 8.27 x 11.69 in is 595.44 x 841.68 points.
    const bool a4 = job.find("/MediaBox [0 0 595 842]") != std::string::npos ||
                    job.find("595.44 841.68") != std::string::npos;
    // Either spelling is accepted: a box rounded to 595 x 842, or the unrounded figures in points.
    EXPECT_TRUE(a4) << "no A4 page in the job";
}

TEST_F(WebViewPrinting, SilentPrintTakesThePageSize) {
    TestApp app(view);
    EXPECT_EQ(error_of(kp::kestrova_win_print_webview_no_headers(app, std::string("kestrova-pdf"), std::string("a3"))), "ok");
    const std::string job = text(next_job(*named));
    ASSERT_FALSE(job.empty()) << "the queue received no job";
    // A3: 11.69 x 16.54 in is 841.68 x 1190.88 points.
    const bool a3 = job.find("/MediaBox [0 0 842 1191]") != std::string::npos ||
                    job.find("841.68 1190.88") != std::string::npos;
    EXPECT_TRUE(a3) << "no A3 page in the job";
}

TEST_F(WebViewPrinting, SilentPrintToTheDefaultFromAWorkerThread) {
    // Set before printing because the name passed below is only blanks, which counts as no name
    // and selects the default queue.
    ASSERT_TRUE(kp::set_default_printer("kestrova-pdf-default").ok());
    TestApp app(view);
    std::optional<kestrova::Result<void>> result;
    // Main-thread work from this worker goes through the idle queue of TestApp, so this thread
    // must keep turning the loop. Joining first would stall that work until its 30 second limit.
    std::thread worker([&] { result = kp::kestrova_win_print_webview_no_headers(app, std::string("   ")); });
    const std::string job = text(next_job(*fallback));
    pump_until([&] { return result.has_value(); }, 30s);
    worker.join();
    ASSERT_TRUE(result);
    EXPECT_EQ(error_of(*result), "ok");
    EXPECT_TRUE(job.starts_with("%PDF") || job.starts_with("%!PS")) << job.substr(0, 16);
}

TEST_F(WebViewPrinting, SilentPrintToAnUnknownPrinterFails) {
    TestApp app(view);
    auto r = kp::kestrova_win_print_webview_no_headers(app, std::string("no-such-queue"));
    EXPECT_EQ(error_of(r), "Printer not found");
}

TEST_F(WebViewPrinting, SystemDialogOpensAfterTheAnswer) {
    TestApp app(view);
    // Returns the visible print dialog, or null. Only the list is freed, since it holds no
    // references to the windows.
    auto dialog_open = [] {
        GList* tops = gtk_window_list_toplevels();
        GtkWidget* found = nullptr;
        for (GList* l = tops; l; l = l->next)
            if (GTK_IS_PRINT_UNIX_DIALOG(l->data) && gtk_widget_get_visible(GTK_WIDGET(l->data)))
                found = GTK_WIDGET(l->data);
        g_list_free(tops);
        return found;
    };
    dialog_closed_event.reset();
    kestrova::set_event_sink([](const std::string& event, const nlohmann::json& payload) {
        if (event == "print-dialog-closed") dialog_closed_event = payload;
    });
    EXPECT_EQ(error_of(kp::kestrova_win_show_system_print_ui(app)), "ok");
    EXPECT_EQ(dialog_open(), nullptr);  // answered before the dialog runs
    // The dialog runs its own loop; close it from a timer inside that loop.
    static bool closed = false;
    closed = false;
    // Looks every 100 ms and keeps itself alive until a dialog is visible, then cancels it and
    // stops. It also fires inside the dialog's own loop because both loops serve the default
    // context.
    g_timeout_add(100, +[](gpointer) -> gboolean {
        GList* tops = gtk_window_list_toplevels();
        bool any = false;
        for (GList* l = tops; l; l = l->next)
            if (GTK_IS_PRINT_UNIX_DIALOG(l->data) && gtk_widget_get_visible(GTK_WIDGET(l->data))) {
                gtk_dialog_response(GTK_DIALOG(l->data), GTK_RESPONSE_CANCEL);
                any = true;
            }
        g_list_free(tops);
        if (any) closed = true;
        return any ? G_SOURCE_REMOVE : G_SOURCE_CONTINUE;
    }, nullptr);
    EXPECT_TRUE(pump_until([] { return closed; }, 30s)) << "the print dialog never opened";
    // The page hears that the dialog has gone, so its print state ends then.
    EXPECT_TRUE(pump_until([] { return dialog_closed_event.has_value(); }, 10s));
    // The dialog was cancelled, so the page is told that nothing was printed.
    EXPECT_EQ(*dialog_closed_event, (nlohmann::json{{"printed", false}}));
    kestrova::set_event_sink(nullptr);
}
