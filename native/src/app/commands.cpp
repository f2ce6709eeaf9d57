/*
 * Routes a named call to the function that does the work and turns the outcome into a JSON answer.
 * A static map pairs each name with a sync or async flag and a small lambda that binds the call's
 * arguments, calls one field of CommandBodies and passes the result through to_answer.
 * dispatch_command looks up the name and runs the lambda through run_guarded, either at once or as
 * a task given to the Executor. The one-argument overload supplies the default bodies and the
 * runtime's executor.
 */
#include "app/commands.hpp"

#include <map>

#include <boost/asio/post.hpp>

#include "auth/pkce_backup.hpp"
#include "bridge/args.hpp"
#include "bridge/runtime.hpp"
#include "hub/hub_commands.hpp"

namespace kestrova::app {
namespace {

using nlohmann::json;

// The call's arguments, bound by key; the first failure gives the call's rejection text.
ArgBinder args_of(const CommandCall& c) { return ArgBinder(c.name, c.args, c.raw_body); }

// Turns a body's result into the call's answer: unit and absent values are null.
template <class T>
Result<json> to_answer(Result<T> r) {
    if (!r) return r.error();
    // Optional results are unwrapped here: a detected paper width of 58 answers 58, and an empty
    // optional answers null, which is still a success. A body returning another optional type
    // needs adding to this condition.
    if constexpr (std::is_same_v<T, std::optional<std::string>> || std::is_same_v<T, std::optional<int>>) {
        if (!r.value()) return json(nullptr);
        return json(*r.value());
    } else {
        return json(std::move(r).value());
    }
}
// A Result<void> has no value to convert, so it needs this overload; success becomes null.
inline Result<json> to_answer(Result<void> r) {
    if (!r) return r.error();
    return json(nullptr);
}

// Evaluates expr once, leaves the enclosing function with its error if it failed, and otherwise
// names the value var. It expands to several statements with a return inside, so it cannot be the
// body of an unbraced if. var refers into the local var_bound and is valid only to the end of that
// scope. A lambda using it must spell out -> Result<json>, because the error and the final answer
// are returned as different types.
#define BIND(var, expr)                 \
    auto var##_bound = (expr);          \
    if (!var##_bound) return var##_bound.error(); \
    auto& var = var##_bound.value()

using Row = std::function<Result<json>(const CommandBodies&, const CommandCall&)>;

// async decides where run executes: false means inside dispatch_command, before it returns; true
// means in a task given to the executor, argument binding included.
struct Entry {
    bool async;
    Row run;
};

// Built on first use and constant afterwards, so calls on different threads can read it together.
// A new command needs a row here, a field in CommandBodies and an assignment in default_bodies.
// The printer queue and PKCE rows are sync; the hub, Wi-Fi, LAN PIN and TCP rows are async.
const std::map<std::string, Entry, std::less<>>& table() {
    static const std::map<std::string, Entry, std::less<>> rows = {
        {"list_printers", {false, [](const CommandBodies& b, const CommandCall&) { return to_answer(b.list_printers()); }}},
        {"get_default_printer",
         {false, [](const CommandBodies& b, const CommandCall&) { return to_answer(b.get_default_printer()); }}},
        {"set_default_printer", {false, [](const CommandBodies& b, const CommandCall& c) -> Result<json> {
             BIND(name, args_of(c).text("printerName"));
             return to_answer(b.set_default_printer(name));
         }}},
        {"restore_default_printer", {false, [](const CommandBodies& b, const CommandCall& c) -> Result<json> {
             BIND(name, args_of(c).text("printerName"));
             return to_answer(b.restore_default_printer(name));
         }}},
        {"detect_printer_paper_width_mm", {false, [](const CommandBodies& b, const CommandCall& c) -> Result<json> {
             BIND(name, args_of(c).text("printerName"));
             return to_answer(b.detect_printer_paper_width_mm(name));
         }}},
        {"kestrova_win_print_raw", {false, [](const CommandBodies& b, const CommandCall& c) -> Result<json> {
             // One binder serves several arguments. They are bound in order and the first failure
             // is the one reported, so with both missing the caller hears about printerName and
             // not data. Nothing is printed unless both bind.
             ArgBinder a = args_of(c);
             BIND(name, a.text("printerName"));
             BIND(data, a.bytes("data"));
             return to_answer(b.kestrova_win_print_raw(name, data));
         }}},
        {"kestrova_win_show_system_print_ui", {false, [](const CommandBodies& b, const CommandCall& c) {
             return to_answer(b.kestrova_win_show_system_print_ui(*c.app));
         }}},
        {"kestrova_win_print_webview_no_headers", {false, [](const CommandBodies& b, const CommandCall& c) -> Result<json> {
             ArgBinder a = args_of(c);
             // Both arguments are optional: leaving one out is no error and reaches the body as an
             // empty optional, which the body must interpret.
             BIND(name, a.optional_text("printerName"));
             BIND(size, a.optional_text("pageSize"));
             return to_answer(b.kestrova_win_print_webview_no_headers(*c.app, name, size));
         }}},
        {"oauth_pkce_backup_write", {false, [](const CommandBodies& b, const CommandCall& c) -> Result<json> {
             BIND(verifier, args_of(c).text("verifier"));
             return to_answer(b.oauth_pkce_backup_write(*c.app, verifier));
         }}},
        {"oauth_pkce_backup_read", {false, [](const CommandBodies& b, const CommandCall& c) {
             return to_answer(b.oauth_pkce_backup_read(*c.app));
         }}},
        {"oauth_pkce_backup_clear", {false, [](const CommandBodies& b, const CommandCall& c) {
             return to_answer(b.oauth_pkce_backup_clear(*c.app));
         }}},
        {"start_hub", {true, [](const CommandBodies& b, const CommandCall& c) -> Result<json> {
             BIND(pin, args_of(c).text("pin"));
             return to_answer(b.start_hub(pin));
         }}},
        {"stop_hub", {true, [](const CommandBodies& b, const CommandCall&) { return to_answer(b.stop_hub()); }}},
        {"get_hub_info", {true, [](const CommandBodies& b, const CommandCall&) { return to_answer(b.get_hub_info()); }}},
        {"get_lan_salt", {true, [](const CommandBodies& b, const CommandCall&) { return to_answer(b.get_lan_salt()); }}},
        {"generate_pairing_token",
         {true, [](const CommandBodies& b, const CommandCall&) { return to_answer(b.generate_pairing_token()); }}},
        {"revoke_device", {true, [](const CommandBodies& b, const CommandCall& c) -> Result<json> {
             BIND(token, args_of(c).text("sessionToken"));
             return to_answer(b.revoke_device(token));
         }}},
        {"broadcast_from_hub", {true, [](const CommandBodies& b, const CommandCall& c) -> Result<json> {
             BIND(message, args_of(c).text("message"));
             return to_answer(b.broadcast_from_hub(message));
         }}},
        {"get_current_wifi_ssid",
         {true, [](const CommandBodies& b, const CommandCall&) { return to_answer(b.get_current_wifi_ssid()); }}},
        {"lan_pin_save", {true, [](const CommandBodies& b, const CommandCall& c) -> Result<json> {
             BIND(pin, args_of(c).text("pin"));
             return to_answer(b.lan_pin_save(pin));
         }}},
        {"lan_pin_load", {true, [](const CommandBodies& b, const CommandCall&) { return to_answer(b.lan_pin_load()); }}},
        {"kestrova_tcp_print", {true, [](const CommandBodies& b, const CommandCall& c) -> Result<json> {
             ArgBinder a = args_of(c);
             BIND(host, a.text("host"));
             // An omitted port is passed on as an empty optional, so no default is chosen here.
             // The same holds for readTimeoutMs below.
             BIND(port, a.optional_u16("port"));
             BIND(data, a.bytes("data"));
             BIND(timeout, a.optional_u64("readTimeoutMs"));
             return to_answer(b.kestrova_tcp_print(host, port, data, timeout));
         }}},
        {"kestrova_tcp_probe", {true, [](const CommandBodies& b, const CommandCall& c) -> Result<json> {
             ArgBinder a = args_of(c);
             BIND(host, a.text("host"));
             BIND(port, a.optional_u16("port"));
             return to_answer(b.kestrova_tcp_probe(host, port));
         }}},
    };
    return rows;
}

}  // namespace

// The object is a function-local static, so the references that async tasks keep to it stay valid
// after dispatch_command returns. A field left unassigned here still compiles; calling it throws
// std::bad_function_call, which run_guarded turns into an error answer.
const CommandBodies& default_bodies() {
    static const CommandBodies bodies = [] {
        CommandBodies b;
        b.list_printers = printing::list_printers;
        b.get_default_printer = printing::get_default_printer;
        b.set_default_printer = printing::set_default_printer;
        b.restore_default_printer = printing::restore_default_printer;
        b.detect_printer_paper_width_mm = printing::detect_printer_paper_width_mm;
        b.kestrova_win_print_raw = printing::kestrova_win_print_raw;
        b.kestrova_win_show_system_print_ui = printing::kestrova_win_show_system_print_ui;
        b.kestrova_win_print_webview_no_headers = [](AppHandle& app, const std::optional<std::string>& name, const std::optional<std::string>& size) {
            return printing::kestrova_win_print_webview_no_headers(app, name, size);
        };
        b.oauth_pkce_backup_write = auth::oauth_pkce_backup_write;
        b.oauth_pkce_backup_read = auth::oauth_pkce_backup_read;
        b.oauth_pkce_backup_clear = auth::oauth_pkce_backup_clear;
        b.start_hub = hub::start_hub;
        b.stop_hub = hub::stop_hub;
        b.get_hub_info = hub::get_hub_info;
        b.get_lan_salt = hub::get_lan_salt;
        b.generate_pairing_token = hub::generate_pairing_token;
        b.revoke_device = hub::revoke_device;
        b.broadcast_from_hub = hub::broadcast_from_hub;
        b.get_current_wifi_ssid = hub::get_current_wifi_ssid;
        b.lan_pin_save = hub::lan_pin_save;
        b.lan_pin_load = hub::lan_pin_load;
        b.kestrova_tcp_print = printing::kestrova_tcp_print;
        b.kestrova_tcp_probe = printing::kestrova_tcp_probe;
        return b;
    }();
    return bodies;
}

// post only queues the task and never runs it inside the call, so the dispatching thread is not
// held up by an async row.
Executor runtime_executor() {
    return [](std::function<void()> task) { boost::asio::post(async_runtime(), std::move(task)); };
}

// Uses the shared default bodies and one executor that is created on the first call and kept for
// later ones.
bool dispatch_command(std::shared_ptr<CommandCall> call) {
    static const Executor executor = runtime_executor();
    return dispatch_command(default_bodies(), executor, std::move(call));
}

namespace {
// A body that throws still answers its call, with the reason.
Result<json> run_guarded(const Row& run, const CommandBodies& bodies, const CommandCall& call) {
    // Without this catch, an exception from a sync body would escape into the shell, and one from
    // an async body into the runtime thread, with the call left unanswered. A body's ordinary
    // error Result passes through unchanged; only an exception gets the "command ... failed"
    // wording.
    try {
        return run(bodies, call);
    } catch (const std::exception& e) {
        return make_error("command " + call.name + " failed: " + e.what());
    }
}
}  // namespace

// Returns true once the name is known, even if binding or the body then fails, since that failure
// is delivered through reply. False means reply was not called and the caller must answer.
bool dispatch_command(const CommandBodies& bodies, const Executor& executor, std::shared_ptr<CommandCall> call) {
    auto it = table().find(call->name);
    if (it == table().end()) return false;
    const Entry& entry = it->second;
    if (!entry.async) {
        call->reply(run_guarded(entry.run, bodies, *call));
        return true;
    }
    // The task may run after this function has returned. It therefore copies the row's function
    // and shares ownership of the call, but holds bodies only by reference: a caller passing its
    // own bodies must keep them alive until the task has finished.
    executor([&bodies, run = entry.run, call] { call->reply(run_guarded(run, bodies, *call)); });
    return true;
}

}  // namespace kestrova::app
