#include "app/commands.hpp"

#include <limits>
#include <map>

#include <boost/asio/post.hpp>

#include "auth/pkce_backup.hpp"
#include "bridge/runtime.hpp"
#include "hub/hub_commands.hpp"

namespace kestrova::app {
namespace {

using nlohmann::json;

// Describes a JSON value the way the error texts name it: integer `5`, string "x", sequence.
std::string describe(const json& v) {
    switch (v.type()) {
        case json::value_t::null: return "null";
        case json::value_t::boolean: return std::string("boolean `") + (v.get<bool>() ? "true" : "false") + "`";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned: return "integer `" + v.dump() + "`";
        case json::value_t::number_float: return "floating point `" + v.dump() + "`";
        case json::value_t::string: return "string " + v.dump();
        case json::value_t::array: return "sequence";
        case json::value_t::object: return "map";
        default: return "value";
    }
}

std::string invalid_type(const json& v, const char* expected) {
    return "invalid type: " + describe(v) + ", expected " + expected;
}

// Reads an unsigned integer no larger than max; the detail text on failure.
std::optional<std::string> check_unsigned(const json& v, std::uint64_t max, const char* name, std::uint64_t& out) {
    if (v.is_number_unsigned()) {
        out = v.get<std::uint64_t>();
    } else if (v.is_number_integer()) {
        std::int64_t i = v.get<std::int64_t>();
        if (i < 0) return "invalid value: " + describe(v) + ", expected " + name;
        out = static_cast<std::uint64_t>(i);
    } else {
        return invalid_type(v, name);
    }
    if (out > max) return "invalid value: " + describe(v) + ", expected " + name;
    return std::nullopt;
}

// Binds the arguments of one call by key; the first failure gives the call's rejection text.
class Binder {
public:
    explicit Binder(const CommandCall& call) : call_(call) {}

    Result<std::string> text(const char* key) const {
        auto v = value(key, true);
        if (!v) return v.error();
        if (!v.value()->is_string()) return fail(key, invalid_type(*v.value(), "a string"));
        return v.value()->get<std::string>();
    }

    Result<std::optional<std::string>> optional_text(const char* key) const {
        auto v = value(key, false);
        if (!v) return v.error();
        if (!v.value()) return std::optional<std::string>{};
        if (!v.value()->is_string()) return fail(key, invalid_type(*v.value(), "a string"));
        return std::optional<std::string>(v.value()->get<std::string>());
    }

    Result<std::vector<std::uint8_t>> bytes(const char* key) const {
        auto v = value(key, true);
        if (!v) return v.error();
        const json& arr = *v.value();
        if (!arr.is_array()) return fail(key, invalid_type(arr, "a sequence"));
        std::vector<std::uint8_t> out;
        out.reserve(arr.size());
        for (const auto& e : arr) {
            std::uint64_t b = 0;
            if (auto detail = check_unsigned(e, 255, "u8", b)) return fail(key, *detail);
            out.push_back(static_cast<std::uint8_t>(b));
        }
        return out;
    }

    Result<std::optional<std::uint16_t>> optional_u16(const char* key) const {
        auto v = optional_unsigned(key, std::numeric_limits<std::uint16_t>::max(), "u16");
        if (!v) return v.error();
        if (!v.value()) return std::optional<std::uint16_t>{};
        return std::optional<std::uint16_t>(static_cast<std::uint16_t>(*v.value()));
    }

    Result<std::optional<std::uint64_t>> optional_u64(const char* key) const {
        return optional_unsigned(key, std::numeric_limits<std::uint64_t>::max(), "u64");
    }

private:
    Error fail(const char* key, const std::string& detail) const {
        return make_error("invalid args `" + std::string(key) + "` for command `" + call_.name + "`: " + detail);
    }

    // The key's value; null pointer when an optional key is missing or null.
    Result<const json*> value(const char* key, bool required) const {
        if (call_.raw_body)
            return fail(key, "command " + call_.name + " expected a value for key " + key +
                                 " but the IPC call used a bytes payload");
        const json* v = nullptr;
        if (call_.args.is_object()) {
            auto it = call_.args.find(key);
            if (it != call_.args.end() && !it->is_null()) v = &*it;
        }
        if (!v && required) return fail(key, "command " + call_.name + " missing required key " + key);
        return v;
    }

    Result<std::optional<std::uint64_t>> optional_unsigned(const char* key, std::uint64_t max, const char* name) const {
        auto v = value(key, false);
        if (!v) return v.error();
        if (!v.value()) return std::optional<std::uint64_t>{};
        std::uint64_t out = 0;
        if (auto detail = check_unsigned(*v.value(), max, name, out)) return fail(key, *detail);
        return std::optional<std::uint64_t>(out);
    }

    const CommandCall& call_;
};

// Turns a body's result into the call's answer: unit and absent values are null.
template <class T>
Result<json> to_answer(Result<T> r) {
    if (!r) return r.error();
    if constexpr (std::is_same_v<T, std::optional<std::string>> || std::is_same_v<T, std::optional<int>>) {
        if (!r.value()) return json(nullptr);
        return json(*r.value());
    } else {
        return json(std::move(r).value());
    }
}
inline Result<json> to_answer(Result<void> r) {
    if (!r) return r.error();
    return json(nullptr);
}

#define BIND(var, expr)                 \
    auto var##_bound = (expr);          \
    if (!var##_bound) return var##_bound.error(); \
    auto& var = var##_bound.value()

using Row = std::function<Result<json>(const CommandBodies&, const CommandCall&)>;

struct Entry {
    bool async;
    Row run;
};

const std::map<std::string, Entry, std::less<>>& table() {
    static const std::map<std::string, Entry, std::less<>> rows = {
        {"list_printers", {false, [](const CommandBodies& b, const CommandCall&) { return to_answer(b.list_printers()); }}},
        {"get_default_printer",
         {false, [](const CommandBodies& b, const CommandCall&) { return to_answer(b.get_default_printer()); }}},
        {"set_default_printer", {false, [](const CommandBodies& b, const CommandCall& c) -> Result<json> {
             BIND(name, Binder(c).text("printerName"));
             return to_answer(b.set_default_printer(name));
         }}},
        {"restore_default_printer", {false, [](const CommandBodies& b, const CommandCall& c) -> Result<json> {
             BIND(name, Binder(c).text("printerName"));
             return to_answer(b.restore_default_printer(name));
         }}},
        {"detect_printer_paper_width_mm", {false, [](const CommandBodies& b, const CommandCall& c) -> Result<json> {
             BIND(name, Binder(c).text("printerName"));
             return to_answer(b.detect_printer_paper_width_mm(name));
         }}},
        {"kestrova_win_print_raw", {false, [](const CommandBodies& b, const CommandCall& c) -> Result<json> {
             Binder a(c);
             BIND(name, a.text("printerName"));
             BIND(data, a.bytes("data"));
             return to_answer(b.kestrova_win_print_raw(name, data));
         }}},
        {"kestrova_win_show_system_print_ui", {false, [](const CommandBodies& b, const CommandCall& c) {
             return to_answer(b.kestrova_win_show_system_print_ui(*c.app));
         }}},
        {"kestrova_win_print_webview_no_headers", {false, [](const CommandBodies& b, const CommandCall& c) -> Result<json> {
             BIND(name, Binder(c).optional_text("printerName"));
             return to_answer(b.kestrova_win_print_webview_no_headers(*c.app, name));
         }}},
        {"oauth_pkce_backup_write", {false, [](const CommandBodies& b, const CommandCall& c) -> Result<json> {
             BIND(verifier, Binder(c).text("verifier"));
             return to_answer(b.oauth_pkce_backup_write(*c.app, verifier));
         }}},
        {"oauth_pkce_backup_read", {false, [](const CommandBodies& b, const CommandCall& c) {
             return to_answer(b.oauth_pkce_backup_read(*c.app));
         }}},
        {"oauth_pkce_backup_clear", {false, [](const CommandBodies& b, const CommandCall& c) {
             return to_answer(b.oauth_pkce_backup_clear(*c.app));
         }}},
        {"start_hub", {true, [](const CommandBodies& b, const CommandCall& c) -> Result<json> {
             BIND(pin, Binder(c).text("pin"));
             return to_answer(b.start_hub(pin));
         }}},
        {"stop_hub", {true, [](const CommandBodies& b, const CommandCall&) { return to_answer(b.stop_hub()); }}},
        {"get_hub_info", {true, [](const CommandBodies& b, const CommandCall&) { return to_answer(b.get_hub_info()); }}},
        {"get_lan_salt", {true, [](const CommandBodies& b, const CommandCall&) { return to_answer(b.get_lan_salt()); }}},
        {"generate_pairing_token",
         {true, [](const CommandBodies& b, const CommandCall&) { return to_answer(b.generate_pairing_token()); }}},
        {"revoke_device", {true, [](const CommandBodies& b, const CommandCall& c) -> Result<json> {
             BIND(token, Binder(c).text("sessionToken"));
             return to_answer(b.revoke_device(token));
         }}},
        {"broadcast_from_hub", {true, [](const CommandBodies& b, const CommandCall& c) -> Result<json> {
             BIND(message, Binder(c).text("message"));
             return to_answer(b.broadcast_from_hub(message));
         }}},
        {"get_current_wifi_ssid",
         {true, [](const CommandBodies& b, const CommandCall&) { return to_answer(b.get_current_wifi_ssid()); }}},
        {"kestrova_tcp_print", {true, [](const CommandBodies& b, const CommandCall& c) -> Result<json> {
             Binder a(c);
             BIND(host, a.text("host"));
             BIND(port, a.optional_u16("port"));
             BIND(data, a.bytes("data"));
             BIND(timeout, a.optional_u64("readTimeoutMs"));
             return to_answer(b.kestrova_tcp_print(host, port, data, timeout));
         }}},
        {"kestrova_tcp_probe", {true, [](const CommandBodies& b, const CommandCall& c) -> Result<json> {
             Binder a(c);
             BIND(host, a.text("host"));
             BIND(port, a.optional_u16("port"));
             return to_answer(b.kestrova_tcp_probe(host, port));
         }}},
    };
    return rows;
}

}  // namespace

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
        b.kestrova_win_print_webview_no_headers = printing::kestrova_win_print_webview_no_headers;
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
        b.kestrova_tcp_print = printing::kestrova_tcp_print;
        b.kestrova_tcp_probe = printing::kestrova_tcp_probe;
        return b;
    }();
    return bodies;
}

Executor runtime_executor() {
    return [](std::function<void()> task) { boost::asio::post(async_runtime(), std::move(task)); };
}

bool dispatch_command(std::shared_ptr<CommandCall> call) {
    static const Executor executor = runtime_executor();
    return dispatch_command(default_bodies(), executor, std::move(call));
}

namespace {
// A body that throws still answers its call, with the reason.
Result<json> run_guarded(const Row& run, const CommandBodies& bodies, const CommandCall& call) {
    try {
        return run(bodies, call);
    } catch (const std::exception& e) {
        return make_error("command " + call.name + " failed: " + e.what());
    }
}
}  // namespace

bool dispatch_command(const CommandBodies& bodies, const Executor& executor, std::shared_ptr<CommandCall> call) {
    auto it = table().find(call->name);
    if (it == table().end()) return false;
    const Entry& entry = it->second;
    if (!entry.async) {
        call->reply(run_guarded(entry.run, bodies, *call));
        return true;
    }
    executor([&bodies, run = entry.run, call] { call->reply(run_guarded(run, bodies, *call)); });
    return true;
}

}  // namespace kestrova::app
