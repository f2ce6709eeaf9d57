/*
 * Runs a GTK application whose single window shows a WebKit page, and carries calls, events, files
 * and navigation between that page and native code. Shell::run starts the GLib loop; the
 * command-line signal leads to Impl::start, which runs the plugin setups, then the program's
 * setup, then opens the window. A page call comes in by on_script_message, is checked in
 * handle_message and goes to a plugin or the dispatcher, with a PendingReply carrying the answer
 * back. GTK, WebKit and JavaScriptCore objects are touched on the main thread, so work finished
 * elsewhere returns through post_to_main. Plugins and handlers must be set before run.
 */
#include "shell/shell.hpp"

#include <gtk/gtk.h>
#include <libsoup/soup.h>
#include <unistd.h>
#include <webkit2/webkit2.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include <boost/asio/post.hpp>
#include <sodium.h>

#include "assets/serve.hpp"
#include "bridge/events.hpp"
#include "bridge/log.hpp"
#include "bridge/runtime.hpp"
#include "bridge/secrets.hpp"
#include "shell/downloads.hpp"
#include "shell/main_thread.hpp"
#include "shell/plugins/plugin_support.hpp"
#include "shell/plugins/plugins.hpp"
#include "shell/scripts.hpp"

namespace kestrova::shell {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The whole argv of this process, filled by run; element 0 is used again as argv[0] when the shell
// restarts itself.
std::vector<std::string> g_launch_args;
// Atomic, like the two flags below, because request_exit and run_on_main_thread may be entered
// from worker threads while run uses the same values.
std::atomic<int> g_exit_code{0};
std::atomic<bool> g_restart{false};
// True just while g_application_run is active. run_on_main_thread reads it to avoid waiting for a
// job that no loop would pick up.
std::atomic<bool> g_loop_running{false};
// Borrowed from Impl::app and set to null before run releases it, so a quit job has to check it
// first.
GApplication* g_application = nullptr;
AppHandle* g_handle = nullptr;

// GLib calls this from C code, so an exception is caught and logged here instead of unwinding
// through the loop. G_SOURCE_REMOVE makes the source fire once.
gboolean run_job(gpointer data) {
    auto* job = static_cast<std::function<void()>*>(data);
    try {
        (*job)();
    } catch (const std::exception& e) {
        log().error("[shell] main-thread job failed: {}", e.what());
    }
    return G_SOURCE_REMOVE;
}

// The destroy notify of the idle source owns the deletion, so the job is freed whether it returned
// or threw; run_job must not delete it too.
void free_job(gpointer data) { delete static_cast<std::function<void()>*>(data); }

std::string random_key() {
    unsigned char bytes[24];
    randombytes_buf(bytes, sizeof bytes);
    // Two hex digits per byte plus the terminating zero: 24 bytes need 24 * 2 + 1 = 49 characters,
    // and the returned key has 48.
    char hex[sizeof bytes * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
    return hex;
}

// The search resumes behind the inserted text, so a replacement that contains the pattern is not
// expanded again: "a" to "aa" in "aba" gives "aabaa". The pattern must not be empty, since an
// empty one matches at every position and the loop would not end.
std::string replace_all(std::string s, const std::string& from, const std::string& to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
    return s;
}

// Invalid UTF-8 becomes the replacement character instead of throwing, so text from file names or
// system errors cannot stop an answer or an event from being serialised.
std::string dump(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

// The answer to one page call. Exactly one answer reaches the page: the first; a call dropped
// without an answer is rejected when its last owner lets go.
class PendingReply {
public:
    // The signal only lends the reply and the context. Taking a reference on each lets the answer
    // be given long after the signal handler has returned.
    PendingReply(WebKitScriptMessageReply* reply, JSCContext* context)
        : reply_(webkit_script_message_reply_ref(reply)), context_(JSC_CONTEXT(g_object_ref(context))) {}
    // A copy would release the same two references a second time, so owners share one object
    // through shared_ptr.
    PendingReply(const PendingReply&) = delete;
    PendingReply& operator=(const PendingReply&) = delete;
    // Runs when the last closure holding the reply is gone, on whatever thread that happens;
    // answer copes with that because it posts the engine work to the main thread.
    ~PendingReply() {
        if (!done_.load()) answer(make_error("Command " + name + " gave no answer"));
    }

    // May be called from several threads at once. The exchange lets one caller through and turns
    // the later ones into no-ops, so error paths can answer without asking whether a handler
    // already did.
    void answer(const Result<json>& result) {
        if (done_.exchange(true)) return;
        // The page receives one JSON string in either case, for example {"ok":true,"value":3} or
        // {"error":"...","ok":false}; a failed command is therefore not a failure at the engine's
        // level.
        json envelope = result.ok() ? json{{"ok", true}, {"value", result.value()}}
                                    : json{{"ok", false}, {"error", result.error().message}};
        std::string text = dump(envelope);
        // The two references move from the object into the job, which releases them. The job must
        // not capture this, because the destructor itself may be the caller and the object is then
        // gone before the job runs.
        WebKitScriptMessageReply* reply = reply_;
        JSCContext* context = context_;
        reply_ = nullptr;
        context_ = nullptr;
        post_to_main([reply, context, text] {
            JSCValue* value = jsc_value_new_string(context, text.c_str());
            webkit_script_message_reply_return_value(reply, value);
            g_object_unref(value);
            webkit_script_message_reply_unref(reply);
            g_object_unref(context);
        });
    }

    // Used in the message for a dropped call. handle_message fills it in once the command is known
    // and before the reply is handed to another thread.
    std::string name = "(unnamed)";

private:
    WebKitScriptMessageReply* reply_;
    JSCContext* context_;
    std::atomic<bool> done_{false};
};

bool opener_allows_external(const std::string& uri) {
    for (const char* scheme : {"http:", "https:", "mailto:", "tel:"})
        if (g_ascii_strncasecmp(uri.c_str(), scheme, strlen(scheme)) == 0) return true;
    return false;
}

// The navigation handlers hand over addresses chosen by page content, so the scheme check sits
// here, where each of them passes through it.
void open_externally(const std::string& uri) {
    if (!opener_allows_external(uri)) {
        log().warn("[shell] refused to open {} outside the application", uri);
        return;
    }
    GError* error = nullptr;
    if (!g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &error)) {
        log().warn("[shell] cannot open {}: {}", uri, error ? error->message : "unknown error");
        g_clear_error(&error);
    }
}

}  // namespace

void post_to_main(std::function<void()> job) {
    // Always queue: g_main_context_invoke runs the job on the calling thread whenever it can acquire
    // the context, which a worker thread can do while the loop is not running.
    g_idle_add_full(G_PRIORITY_DEFAULT, run_job, new std::function<void()>(std::move(job)), free_job);
}

// Ownership of the default context is what counts, not the identity of the thread: before the loop
// starts this is normally false even on the thread that will run it.
bool on_main_thread() { return g_main_context_is_owner(g_main_context_default()); }

// Empty until run has stored argv. The reference points at a global, so it stays valid for the
// life of the process.
const std::vector<std::string>& launch_arguments() { return g_launch_args; }

// Callable from any thread. The code and the restart flag are stored before the quit is queued, so
// run sees them once the loop ends; when there are several requests, the last stored values count.
void request_exit(int code, bool restart) {
    g_exit_code = code;
    g_restart = restart;
    post_to_main([] {
        if (g_application) g_application_quit(g_application);
    });
}

// The state behind Shell, and at the same time the AppHandle given to plugins and commands. Signal
// handlers receive it as their user data and queued jobs keep plain pointers to it, so it must
// outlive them all.
struct Shell::Impl : AppHandle {
    std::vector<PluginRegistration> plugins;
    // Maps a plugin name to its position in plugins, which stays right because entries are only
    // appended.
    std::map<std::string, size_t> plugin_index;
    Dispatcher dispatcher;
    std::function<Result<void>(AppHandle&)> setup;
    SecondInstanceHandler second_instance;
    // Set by run before the loop starts and then read without a lock by asset and plugin tasks on
    // other threads, so it must not change while the loop runs.
    AppContext ctx;
    // The one origin the page may have, derived from the configuration in run. Calls, permissions
    // and navigation are all measured against it.
    std::string origin;
    // Made once per Shell and written into the bridge script. handle_message demands it on each
    // call, so a message that did not come through the bridge is refused.
    std::string bridge_key = random_key();
    GtkApplication* app = nullptr;
    GtkWidget* window = nullptr;
    WebKitWebView* view = nullptr;
    // Keeps the reference from its creation, so the window's destroy handler can still disconnect
    // signals from it.
    WebKitUserContentManager* content = nullptr;
    // A setup failure happens inside the loop, where it cannot be returned; it is parked here, the
    // application quits, and run returns it.
    std::optional<Error> startup_error;

    // --- AppHandle
    Result<fs::path> app_data_dir() const override {
        const char* base = g_get_user_data_dir();
        if (!base || !*base) return make_error("cannot resolve the user data folder");
        return fs::path(base) / ctx.config.identifier;
    }
    Result<fs::path> app_cache_dir() const override {
        const char* base = g_get_user_cache_dir();
        if (!base || !*base) return make_error("cannot resolve the user cache folder");
        return fs::path(base) / ctx.config.identifier;
    }
    WebKitWebView* main_web_view() const override { return view; }
    // Blocks the caller until the job has run. On the main thread the job runs in place, since
    // queueing it and waiting would lock up the loop, and there an exception goes straight to the
    // caller; from another thread it comes back as an error.
    Result<void> run_on_main_thread(const std::function<void()>& job) override {
        if (on_main_thread()) {
            job();
            return success();
        }
        if (!g_loop_running) return make_error("the window's event loop is not running");
        // Shared ownership matters: the waiter can wake and return while the job is still
        // unlocking the mutex, so neither side may keep these on its own stack.
        auto state = std::make_shared<std::pair<std::mutex, std::condition_variable>>();
        auto finished = std::make_shared<bool>(false);
        auto failure = std::make_shared<std::optional<Error>>();
        post_to_main([job, state, finished, failure] {
            // The waiter is released whatever the job does; a throw is its answer, not a hang.
            try {
                job();
            } catch (const std::exception& e) {
                *failure = make_error(std::string("main-thread job failed: ") + e.what());
            }
            // The lock is taken after failure is written, which makes that write visible to the
            // waiter once it sees finished.
            std::lock_guard lock(state->first);
            *finished = true;
            state->second.notify_all();
        });
        std::unique_lock lock(state->first);
        // The predicate covers both a job that finished before the wait began and a spurious
        // wake-up.
        state->second.wait(lock, [&] { return *finished; });
        if (*failure) return **failure;
        return success();
    }

    // --- events to the page
    void deliver_event(const std::string& event, const json& payload) {
        // Events may still be queued when the window is destroyed; view is null by then and they
        // are dropped.
        if (!view) return;
        // The key, the name and the payload are all written as JSON, which doubles as JavaScript
        // literals, so quotes in an event cannot break out of the script. The leading test skips
        // pages where the bridge is not installed.
        std::string script = "window.__KESTROVA_INTERNALS__&&window.__KESTROVA_INTERNALS__.__deliver(" +
                             dump(bridge_key) + "," + dump(event) + "," + dump(payload) + ")";
        webkit_web_view_evaluate_javascript(view, script.c_str(), -1, nullptr, nullptr, nullptr, nullptr, nullptr);
    }

    // A null address counts as foreign. The whole origin is compared, port included, so another
    // port on the same host is not the application's own.
    bool page_is_own(const char* uri) const { return uri && config::origin_of(uri) == origin; }

    // --- calls from the page
    void handle_message(const std::string& text, const std::shared_ptr<PendingReply>& reply) {
        // With exceptions turned off, bad JSON yields a discarded value, which the next line turns
        // into an ordinary error answer.
        json msg = json::parse(text, nullptr, false);
        if (msg.is_discarded() || !msg.is_object() || !msg.contains("cmd") || !msg["cmd"].is_string()) {
            reply->answer(make_error("malformed command call"));
            return;
        }
        // Checked before the command name is used, so a caller without the key gets the same
        // answer whether or not the command exists.
        if (!msg.contains("key") || msg["key"] != bridge_key) {
            reply->answer(make_error("Command calls are only accepted from the application's own pages"));
            return;
        }
        std::string name = msg["cmd"].get<std::string>();
        reply->name = name;
        bool raw = msg.contains("raw");
        // A "raw" member wins over "args", and a call with neither gets an empty object, so
        // handlers need not deal with a missing value.
        json args = raw ? msg["raw"] : (msg.contains("args") ? msg["args"] : json::object());
        try {
            if (name.rfind("plugin:", 0) == 0) {
                call_plugin(name, std::move(args), raw, reply);
                return;
            }
            auto call = std::make_shared<CommandCall>();
            call->name = name;
            call->args = std::move(args);
            call->raw_body = raw;
            call->app = this;
            // The closure shares ownership of the reply, so a command may keep it and answer later
            // from another thread. If every copy is dropped unanswered, the destructor of
            // PendingReply rejects the call.
            call->reply = [reply](Result<json> r) { reply->answer(r); };
            // A false return means that no such command exists. Should the dispatcher have
            // answered already, this second answer is ignored.
            if (!dispatcher || !dispatcher(call)) reply->answer(make_error("Command " + name + " not found"));
        } catch (const std::exception& e) {
            reply->answer(make_error("Command " + name + " failed: " + e.what()));
        }
    }

    // Permission is checked first, then the plugin is looked up, and only then is the handler run,
    // so a call that was not granted never reaches plugin code.
    void call_plugin(const std::string& name, json args, bool raw, const std::shared_ptr<PendingReply>& reply) {
        auto scopes = config::check_plugin_call(*ctx.grants, name, ctx.config.window.label, true);
        if (!scopes) {
            reply->answer(scopes.error());
            return;
        }
        auto bar = name.find('|');
        // 7 is the length of "plugin:". For "plugin:demo|read" the bar is at 11, so the plugin is
        // substr(7, 4), "demo", and the command is the rest after the bar, "read".
        std::string plugin = name.substr(7, bar == std::string::npos ? std::string::npos : bar - 7);
        auto it = plugin_index.find(plugin);
        if (bar == std::string::npos || it == plugin_index.end() || !plugins[it->second].handler) {
            reply->answer(make_error("Command " + name + " not found"));
            return;
        }
        // Everything the handler needs is owned here, because an async plugin runs after this
        // function has returned.
        struct Job {
            std::string name, command;
            json args;
            ScopeValues scopes;
            bool raw;
        };
        // A raw call reaches the plugin with an empty args object and the raw flag set; the body
        // itself is not put into the job.
        auto job = std::make_shared<Job>(Job{name, name.substr(bar + 1), raw ? json::object() : std::move(args),
                                             std::move(scopes).value(), raw});
        PluginHandler handler = plugins[it->second].handler;
        AppHandle* self = this;
        // Catches its own exceptions because on the async path no caller in this class is left to
        // turn them into an answer.
        auto run = [job, handler, reply, self] {
            try {
                PluginCall call{*self, job->command, job->args, job->scopes, job->raw};
                auto result = handler(call);
                // A handler returns an empty optional for a command it does not know, which is
                // distinct from a known command that failed with an error result.
                if (!result) reply->answer(make_error("Command " + job->name + " not found"));
                else reply->answer(*result);
            } catch (const std::exception& e) {
                reply->answer(make_error("Command " + job->name + " failed: " + e.what()));
            }
        };
        // Synchronous plugins run on the main thread and hold up the window while they work. Async
        // ones run on the runtime and must go through run_on_main_thread to touch GTK.
        if (plugins[it->second].async) boost::asio::post(async_runtime(), run);
        else run();
    }

    static gboolean on_script_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                                      gpointer data) {
        auto* self = static_cast<Impl*>(data);
        auto pending = std::make_shared<PendingReply>(reply, jsc_value_get_context(value));
        // Judged by the address the window shows when the message arrives, before any of its
        // content is read.
        if (!self->view || !self->page_is_own(webkit_web_view_get_uri(self->view))) {
            pending->answer(make_error("Command calls are only accepted from the application's own pages"));
            return TRUE;
        }
        if (!jsc_value_is_string(value)) {
            pending->answer(make_error("malformed command call"));
            return TRUE;
        }
        char* raw = jsc_value_to_string(value);
        std::string text = raw ? raw : "";
        g_free(raw);
        // The body runs from the main loop, not inside WebKit's signal.
        post_to_main([self, text, pending] { self->handle_message(text, pending); });
        // TRUE tells WebKit that the reply is taken care of, including when it is given later
        // through the reference held by pending.
        return TRUE;
    }

    static gboolean on_console_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                                       gpointer data) {
        auto* self = static_cast<Impl*>(data);
        JSCContext* ctx = jsc_value_get_context(value);
        if (self->view && self->page_is_own(webkit_web_view_get_uri(self->view)) && jsc_value_is_string(value)) {
            char* raw = jsc_value_to_string(value);
            json line = json::parse(raw ? raw : "", nullptr, false);
            g_free(raw);
            if (line.is_object()) {
                std::string level = line.value("level", "log");
                // Page text can carry tokens or keys, so it is masked before it reaches the log.
                std::string text = redact_secrets(line.value("text", ""));
                if (level == "error" || level == "warn") log().warn("[page] {}: {}", level, text);
                else log().info("[page] {}: {}", level, text);
            }
        }
        // Answered even when the line was ignored, so the page's promise settles instead of
        // staying pending.
        JSCValue* none = jsc_value_new_undefined(ctx);
        webkit_script_message_reply_return_value(reply, none);
        g_object_unref(none);
        return TRUE;
    }

    // --- custom protocol
    static void on_scheme_request(WebKitURISchemeRequest* request, gpointer data) {
        auto* self = static_cast<Impl*>(data);
        std::string uri = webkit_uri_scheme_request_get_uri(request);
        // A registered scheme receives requests for any host under it. Just the application's
        // origin is served; the rest, and a shell started without assets, get a not-found error.
        if (config::origin_of(uri) != config::app_origin || !self->ctx.assets) {
            GError* error = g_error_new(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "asset not found: %s", uri.c_str());
            webkit_uri_scheme_request_finish_error(request, error);
            g_error_free(error);
            return;
        }
        std::string path = webkit_uri_scheme_request_get_path(request);
        // Keeps the request alive across the trip to the runtime and back; the main-thread job
        // drops this reference after finishing it.
        g_object_ref(request);
        // Decompressing the large files takes a while; keep it off the window thread.
        boost::asio::post(async_runtime(), [self, request, path] {
            auto response = assets::serve_asset(*self->ctx.assets, path, self->ctx.config.csp, self->origin);
            auto shared = std::make_shared<Result<assets::AssetResponse>>(std::move(response));
            post_to_main([request, shared, path] {
                finish_request(request, *shared, path);
                g_object_unref(request);
            });
        });
    }

    static void finish_request(WebKitURISchemeRequest* request, Result<assets::AssetResponse>& response,
                               const std::string& path) {
        if (!response) {
            GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, response.error().message.c_str());
            webkit_uri_scheme_request_finish_error(request, error);
            g_error_free(error);
            log().warn("[shell] {}", response.error().message);
            return;
        }
        auto& r = response.value();
        // The body is moved to the heap and wrapped without a copy. The free function gets the
        // string object, not its characters, and deletes it when the last user of the bytes lets
        // go.
        auto* body = new std::string(std::move(r.body));
        GBytes* bytes = g_bytes_new_with_free_func(body->data(), body->size(),
                                                   [](gpointer p) { delete static_cast<std::string*>(p); }, body);
        GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
        WebKitURISchemeResponse* res = webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(bytes)));
        webkit_uri_scheme_response_set_status(res, static_cast<guint>(r.status), nullptr);
        webkit_uri_scheme_response_set_content_type(res, r.content_type.c_str());
        SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
        soup_message_headers_append(headers, "Content-Type", r.content_type.c_str());
        for (const auto& [k, v] : r.headers) soup_message_headers_append(headers, k.c_str(), v.c_str());
        webkit_uri_scheme_response_set_http_headers(res, headers);  // takes ownership
        webkit_uri_scheme_request_finish_with_response(request, res);
        // WebKit holds what it still needs after the finish call, so these local references can be
        // released at once.
        g_object_unref(res);
        g_object_unref(stream);
        g_bytes_unref(bytes);
        log().debug("[shell] served {} as {}", path, r.path);
    }

    // --- navigation: the window stays on its own origin
    static gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                     gpointer data) {
        auto* self = static_cast<Impl*>(data);
        if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION)
            return FALSE;
        WebKitNavigationAction* action =
            webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
        const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
        if (!uri) return FALSE;
        bool own = self->page_is_own(uri);
        if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
            // No second window: other addresses go to the system's handler.
            webkit_policy_decision_ignore(decision);
            if (!own) open_externally(uri);
            return TRUE;
        }
        if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && is_own_blob(uri, self->origin) &&
            webkit_navigation_action_get_navigation_type(action) == WEBKIT_NAVIGATION_TYPE_LINK_CLICKED) {
            // a file the page hands over by a link (an export, a backup): saved as a browser would, in
            // Downloads; frames the page fills from its own blobs still load them
            webkit_policy_decision_download(decision);
            return TRUE;
        }
        // Only link clicks are diverted here. A frame loading a foreign address passes, as does a
        // foreign navigation of the main frame by script, which on_uri_changed then catches.
        if (!own && webkit_navigation_action_get_navigation_type(action) == WEBKIT_NAVIGATION_TYPE_LINK_CLICKED) {
            webkit_policy_decision_ignore(decision);
            open_externally(uri);
            return TRUE;
        }
        return FALSE;  // frames may load other origins; the main frame is held by on_uri_changed
    }

    static void on_download_started(WebKitWebContext*, WebKitDownload* download, gpointer) {
        // The suggested name may be null and is passed on as an empty one. WebKit expects a file
        // URI as the destination, hence the conversion from the path.
        g_signal_connect(download, "decide-destination", G_CALLBACK(+[](WebKitDownload* d, gchar* suggested, gpointer) -> gboolean {
                             fs::path folder = downloads_folder();
                             std::error_code ec;
                             fs::create_directories(folder, ec);
                             fs::path target = free_download_path(folder, suggested ? suggested : "");
                             gchar* uri = g_filename_to_uri(target.c_str(), nullptr, nullptr);
                             if (uri) webkit_download_set_destination(d, uri);
                             g_free(uri);
                             log().info("[shell] saving a download as {}", target.string());
                             return TRUE;
                         }), nullptr);
        g_signal_connect(download, "failed", G_CALLBACK(+[](WebKitDownload*, GError* error, gpointer) {
                             log().warn("[shell] a download failed: {}", error ? error->message : "unknown error");
                         }), nullptr);
    }

    // window.open: no second window; other addresses go to the system's handler.
    static GtkWidget* on_create(WebKitWebView*, WebKitNavigationAction* action, gpointer data) {
        auto* self = static_cast<Impl*>(data);
        const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
        if (uri && *uri && !self->page_is_own(uri)) open_externally(uri);
        return nullptr;
    }

    // Catches the main frame leaving the origin by a route on_decide_policy lets through, such as
    // a script or a redirect. Addresses starting with "about:" are tolerated because a view can
    // show them without any foreign content.
    static void on_uri_changed(WebKitWebView* view, GParamSpec*, gpointer data) {
        auto* self = static_cast<Impl*>(data);
        const char* uri = webkit_web_view_get_uri(view);
        if (!uri || self->page_is_own(uri) || g_str_has_prefix(uri, "about:")) return;
        // Copied first, since the string belongs to the view and may change once loading is
        // stopped.
        std::string target = uri;
        log().warn("[shell] the window may not leave its origin; opening {} outside", target);
        webkit_web_view_stop_loading(view);
        open_externally(target);
        // The start page is loaded from the loop rather than from within this notification, and
        // view is tested again because the window may have closed in between.
        post_to_main([self] {
            if (self->view) webkit_web_view_load_uri(self->view, self->start_uri().c_str());
        });
    }

    // Grants microphone and camera, notification and clipboard requests to the application's own
    // page; any other kind, or any other origin, is denied.
    static gboolean on_permission_request(WebKitWebView* view, WebKitPermissionRequest* request, gpointer data) {
        auto* self = static_cast<Impl*>(data);
        bool own = self->page_is_own(webkit_web_view_get_uri(view));
        if (own && (WEBKIT_IS_USER_MEDIA_PERMISSION_REQUEST(request) || WEBKIT_IS_NOTIFICATION_PERMISSION_REQUEST(request) ||
                    WEBKIT_IS_CLIPBOARD_PERMISSION_REQUEST(request)))
            webkit_permission_request_allow(request);
        else
            webkit_permission_request_deny(request);
        return TRUE;
    }

    // "shell-resume": the window comes back from being minimised, or the machine from sleep.
    static gboolean on_window_state(GtkWidget*, GdkEventWindowState* event, gpointer) {
        // Needs the iconified bit to have changed and now be clear, so minimising the window or
        // merely giving it focus sends nothing.
        if ((event->changed_mask & GDK_WINDOW_STATE_ICONIFIED) && !(event->new_window_state & GDK_WINDOW_STATE_ICONIFIED))
            emit_event("shell-resume", nullptr);
        return FALSE;
    }

    // logind sends true just before sleep and false after waking; only the second counts as a
    // resume.
    static void on_prepare_for_sleep(GDBusConnection*, const char*, const char*, const char*, const char*,
                                     GVariant* parameters, gpointer) {
        gboolean going = TRUE;
        g_variant_get(parameters, "(b)", &going);
        if (!going) emit_event("shell-resume", nullptr);
    }

    void watch_resume() {
        // The connection's reference is not released, so the subscription lasts as long as the
        // process.
        GDBusConnection* system = g_bus_get_sync(G_BUS_TYPE_SYSTEM, nullptr, nullptr);
        if (!system) return;  // no system bus (containers, tests): only window restores count
        g_dbus_connection_signal_subscribe(system, "org.freedesktop.login1", "org.freedesktop.login1.Manager",
                                           "PrepareForSleep", "/org/freedesktop/login1", nullptr,
                                           G_DBUS_SIGNAL_FLAGS_NONE, on_prepare_for_sleep, nullptr, nullptr);
    }

    std::string start_uri() const {
        return ctx.config.dev_build ? ctx.config.dev_url : std::string(config::app_origin) + "/";
    }

    // --- start-up
    std::string platform_json() const {
        json p{{"os", "linux"},
               {"shell", "webkitgtk"},
               {"version", ctx.config.version.text()},
               {"facilities",
                json::array({"raw-printing", "tcp-printing", "webview-printing", "lan-hub", "system-print-ui"})}};
        // A back end given at start (a local one, as the window tests start) replaces the web build's own.
        auto backend = config::runtime_backend(std::getenv("KESTROVA_CLOUD_URL"), std::getenv("KESTROVA_CLOUD_ANON_KEY"));
        if (!backend.ok()) {
            log().warn("[shell] {}; the web build's own back end is used", backend.error().message);
        } else if (backend.value()) {
            p["backend"] = {{"url", backend.value()->url}, {"publishableKey", backend.value()->publishable_key}};
            log().info("[shell] back end {}", backend.value()->url);
        }
        return dump(p);
    }

    void add_page_script(const std::string& source, WebKitUserScriptInjectionTime when) {
        // Engine URL patterns carry no port; the origin itself, port included, is checked on every call.
        std::string pattern = origin;
        if (auto colon = pattern.rfind(':'); colon != std::string::npos && colon > pattern.find("://") + 2 &&
                                             pattern.find_first_not_of("0123456789", colon + 1) == std::string::npos)
            pattern.resize(colon);
        pattern += "/*";
        const char* allow[] = {pattern.c_str(), nullptr};
        WebKitUserScript* script = webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME, when,
                                                          allow, nullptr);
        webkit_user_content_manager_add_script(content, script);
        webkit_user_script_unref(script);
    }

    // The order matters: the scheme, the scripts and the message handlers are in place before the
    // view is created, and the address is loaded last, so the first page already finds the bridge
    // and its assets.
    void create_window() {
        const auto& w = ctx.config.window;
        window = gtk_application_window_new(app);
        gtk_window_set_title(GTK_WINDOW(window), w.title.c_str());
        gtk_window_set_default_size(GTK_WINDOW(window), w.width, w.height);
        GdkGeometry hints{};
        hints.min_width = w.min_width;
        hints.min_height = w.min_height;
        gtk_window_set_geometry_hints(GTK_WINDOW(window), nullptr, &hints, GDK_HINT_MIN_SIZE);
        gtk_window_set_position(GTK_WINDOW(window), w.centred ? GTK_WIN_POS_CENTER : GTK_WIN_POS_NONE);
        gtk_window_set_resizable(GTK_WINDOW(window), w.resizable);
        gtk_window_set_icon_name(GTK_WINDOW(window), ctx.config.identifier.c_str());

        auto data_dir = app_data_dir();
        auto cache_dir = app_cache_dir();
        // An empty string stands for a folder that could not be resolved; the manager then gets
        // null and falls back to its own default.
        std::string web_data = data_dir ? (data_dir.value() / "webview").string() : "";
        std::string web_cache = cache_dir ? (cache_dir.value() / "webview").string() : "";
        WebKitWebsiteDataManager* data_manager = webkit_website_data_manager_new(
            "base-data-directory", web_data.empty() ? nullptr : web_data.c_str(), "base-cache-directory",
            web_cache.empty() ? nullptr : web_cache.c_str(), nullptr);
        WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(data_manager);
        g_object_unref(data_manager);
        webkit_web_context_register_uri_scheme(context, config::app_scheme, on_scheme_request, this, nullptr);
        g_signal_connect(context, "download-started", G_CALLBACK(on_download_started), this);
        WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
        // Without this, pages under the custom scheme would not count as a secure context and
        // would lose the web features reserved for one.
        webkit_security_manager_register_uri_scheme_as_secure(security, config::app_scheme);
        webkit_security_manager_register_uri_scheme_as_cors_enabled(security, config::app_scheme);

        content = webkit_user_content_manager_new();
        // The placeholder is replaced together with its quotes, because dump adds quotes of its
        // own.
        std::string bridge = replace_all(bridge_script, "'__KESTROVA_BRIDGE_KEY__'", dump(bridge_key));
        bridge = replace_all(bridge, "__KESTROVA_PLATFORM__", platform_json());
        add_page_script(bridge, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START);
        for (const auto& p : plugins)
            if (!p.init_script.empty()) add_page_script(p.init_script, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START);
        if (const char* smoke = std::getenv("KESTROVA_SMOKE_SCRIPT"); smoke && *smoke) {
            // Test hook: the window smoke test drives the page through this script.
            std::ifstream in(smoke);
            std::stringstream s;
            s << in.rdbuf();
            add_page_script(s.str(), WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_END);
            log().warn("[shell] running the smoke script {}", smoke);
        }
        webkit_user_content_manager_register_script_message_handler_with_reply(content, "kestrova", nullptr);
        g_signal_connect(content, "script-message-with-reply-received::kestrova", G_CALLBACK(on_script_message), this);
        // The engine's own copy of console lines would write them word for word; ours is masked first.
        if (std::getenv("KESTROVA_LOG")) {
            add_page_script(console_forward_script, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START);
            webkit_user_content_manager_register_script_message_handler_with_reply(content, "kestrovaConsole", nullptr);
            g_signal_connect(content, "script-message-with-reply-received::kestrovaConsole", G_CALLBACK(on_console_message),
                             this);
        }

        // Both are construct-only properties, so they have to be given when the view is created.
        view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager",
                                            content, nullptr));
        g_object_unref(context);
        WebKitSettings* settings = webkit_web_view_get_settings(view);
        webkit_settings_set_enable_developer_extras(settings, w.devtools);
        webkit_settings_set_enable_javascript(settings, TRUE);
        // window.open never makes a second window: decide-policy hands the address to the system browser.
        webkit_settings_set_javascript_can_open_windows_automatically(settings, TRUE);
        g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide_policy), this);
        g_signal_connect(view, "notify::uri", G_CALLBACK(on_uri_changed), this);
        g_signal_connect(view, "create", G_CALLBACK(on_create), this);
        g_signal_connect(view, "permission-request", G_CALLBACK(on_permission_request), this);
        // The event sink goes first so that no new events are queued, then the handlers are
        // disconnected, and then view is cleared; jobs already queued test view and do nothing.
        g_signal_connect(window, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer data) {
                             auto* self = static_cast<Impl*>(data);
                             set_event_sink(nullptr);
                             if (self->view) g_signal_handlers_disconnect_by_data(self->view, self);
                             if (self->content) g_signal_handlers_disconnect_by_data(self->content, self);
                             self->view = nullptr;
                             self->window = nullptr;
                         }),
                         this);
        g_signal_connect(window, "window-state-event", G_CALLBACK(on_window_state), this);
        gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));

        // Events may be emitted on any thread, so name and payload are copied into a job for the
        // main thread. All these jobs have the same priority and therefore run in the order they
        // were posted.
        set_event_sink([this](const std::string& event, const json& payload) {
            post_to_main([this, event, payload] { deliver_event(event, payload); });
        });
        gtk_widget_show_all(window);
        gtk_window_present(GTK_WINDOW(window));
        webkit_web_view_load_uri(view, start_uri().c_str());
    }

    // Runs on the main thread inside the loop. Plugins are set up in the order they were added and
    // before the program's own setup; the first failure stops the start and no window is made.
    void start() {
        // The file commands write into the cache folder; it must exist before the first one.
        if (auto cache = app_cache_dir()) {
            std::error_code ec;
            fs::create_directories(cache.value(), ec);
            if (ec) log().warn("[shell] cannot create {}: {}", cache.value().string(), ec.message());
        }
        for (auto& p : plugins) {
            if (!p.setup) continue;
            if (auto ok = p.setup(*this); !ok) {
                startup_error = make_error("plugin " + p.name + " failed to start: " + ok.error().message);
                g_application_quit(G_APPLICATION(app));
                return;
            }
        }
        if (setup) {
            if (auto ok = setup(*this); !ok) {
                startup_error = ok.error();
                g_application_quit(G_APPLICATION(app));
                return;
            }
        }
        create_window();
        watch_resume();
    }

    // Runs in the primary instance for its own launch and for each later one that GApplication
    // forwards. The returned value becomes the exit status of the launch concerned.
    static int on_command_line(GApplication*, GApplicationCommandLine* line, gpointer data) {
        auto* self = static_cast<Impl*>(data);
        int argc = 0;
        gchar** argv = g_application_command_line_get_arguments(line, &argc);
        std::vector<std::string> args(argv, argv + argc);
        g_strfreev(argv);
        // A remote line comes from a second process, so relative paths in its arguments belong to
        // that process's working directory, which is passed along.
        if (g_application_command_line_get_is_remote(line)) {
            const char* cwd = g_application_command_line_get_cwd(line);
            if (self->second_instance) self->second_instance(*self, args, cwd ? cwd : "");
            return 0;
        }
        if (!self->window) self->start();
        return 0;
    }
};

Shell::Shell() : impl_(std::make_unique<Impl>()) {}
// Tasks on the asynchronous runtime (asset reads, plugin calls) hold the handle and may still run
// while the process exits, until the runtime joins them: the shell's state lives as long as the process.
Shell::~Shell() { (void)impl_.release(); }

void Shell::add_plugin(PluginRegistration plugin) {
    // The index is stored before the push, while size() is still the new entry's position and the
    // name has not been moved away. If a name is added twice, calls go to the later entry, but
    // both are set up.
    impl_->plugin_index[plugin.name] = impl_->plugins.size();
    impl_->plugins.push_back(std::move(plugin));
}
void Shell::set_dispatcher(Dispatcher dispatcher) { impl_->dispatcher = std::move(dispatcher); }
void Shell::set_setup(std::function<Result<void>(AppHandle&)> setup) { impl_->setup = std::move(setup); }
void Shell::on_second_instance(SecondInstanceHandler handler) { impl_->second_instance = std::move(handler); }

// Blocks until the application quits. Returns the exit code, or an error if start-up or a restart
// failed; a successful restart does not return at all.
Result<int> Shell::run(AppContext context, int argc, char** argv) {
    Impl& self = *impl_;
    self.ctx = std::move(context);
    self.origin = config::page_origin(self.ctx.config);
    g_launch_args.assign(argv, argv + argc);
    if (sodium_init() < 0) return make_error("libsodium could not start");

    GApplicationFlags flags = G_APPLICATION_HANDLES_COMMAND_LINE;
    GError* error = nullptr;
    // Only a probe: without a session bus GApplication could not register a unique name, so the
    // program runs as non-unique instead of failing to start.
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus) {
        log().warn("[single-instance] no session bus ({}); running without the single-instance check",
                   error ? error->message : "unknown");
        g_clear_error(&error);
        flags = static_cast<GApplicationFlags>(flags | G_APPLICATION_NON_UNIQUE);
    } else {
        g_object_unref(bus);
    }
    self.app = gtk_application_new(self.ctx.config.identifier.c_str(), flags);
    g_application = G_APPLICATION(self.app);
    g_handle = &self;
    g_signal_connect(self.app, "command-line", G_CALLBACK(Impl::on_command_line), &self);
    g_loop_running = true;
    int status = g_application_run(G_APPLICATION(self.app), argc, argv);
    g_loop_running = false;
    set_event_sink(nullptr);
    if (g_restart) {
        // Let go of the single-instance name before the new process asks for it.
        if (GDBusConnection* c = g_application_get_dbus_connection(G_APPLICATION(self.app)))
            g_dbus_connection_close_sync(c, nullptr, nullptr);
    }
    g_application = nullptr;
    g_handle = nullptr;
    g_object_unref(self.app);
    self.app = nullptr;
    // Comes before the restart check, so a failed start is reported instead of being repeated in a
    // loop.
    if (self.startup_error) return *self.startup_error;
    if (g_restart) {
        // Just the program name is passed on, so the new process starts without the arguments of
        // this launch. execv replaces the process and returns only on failure.
        char* const args[] = {const_cast<char*>(g_launch_args[0].c_str()), nullptr};
        execv("/proc/self/exe", args);
        return make_error(std::string("cannot restart: ") + strerror(errno));
    }
    // A status from GApplication itself takes precedence; otherwise the code given to request_exit
    // is used, which is 0 by default.
    return status != 0 ? status : g_exit_code.load();
}

// Must be called on the main thread. Without a window it does nothing, for instance when a second
// launch arrives before the first window exists.
void bring_main_window_forward(AppHandle& app) {
    GtkWindow* window = main_gtk_window(app);
    if (!window) return;
    gtk_window_deiconify(window);
    gtk_widget_show(GTK_WIDGET(window));
    gtk_window_present(window);
}

}  // namespace kestrova::shell
