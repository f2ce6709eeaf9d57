/*
 * Answers the printer commands on the desktop, where none of them can succeed. handle_command
 * finds the name in a constant table, lets check bind the one argument the row may require, and
 * then returns that row's refusal text. A bad argument is reported ahead of the refusal:
 * write_data without "data" gets the binder's error, with valid bytes it gets bluetooth_only.
 */
#include "printer-plugin/commands.hpp"

#include <array>
#include <string_view>

#include "bridge/args.hpp"

namespace kestrova::printer_plugin {
namespace {

constexpr const char* bluetooth_only = "Bluetooth printing via plugin is only supported on Android";
constexpr const char* status_only = "Bluetooth printer status is only supported on Android";
constexpr const char* settings_only = "Opening app settings is only supported on Android";

enum class Arg { none, string, bytes };

struct Command {
    std::string_view name;
    const char* key;  // the required argument, when there is one
    Arg kind;
    const char* refusal;
};

// Change the size together with the rows. A size larger than the list would leave an entry with an
// empty name and null texts.
constexpr std::array<Command, 6> commands{{
    {"connect", "macAddress", Arg::string, bluetooth_only},
    {"disconnect", "", Arg::none, bluetooth_only},
    {"write_data", "data", Arg::bytes, bluetooth_only},
    {"get_paired_devices", "", Arg::none, bluetooth_only},
    {"get_bluetooth_status", "", Arg::none, status_only},
    {"open_app_settings", "", Arg::none, settings_only},
}};

// The same argument checks the command bridge makes; nullopt when they pass.
std::optional<Error> check(const Command& c, const nlohmann::json& args, bool raw_body) {
    ArgBinder binder(std::string(c.name), args, raw_body);
    // The bound value is dropped; only whether binding succeeds matters. Arg::none skips both
    // branches, so its empty key is never looked up.
    if (c.kind == Arg::string) {
        if (auto v = binder.text(c.key); !v) return v.error();
    } else if (c.kind == Arg::bytes) {
        if (auto v = binder.bytes(c.key); !v) return v.error();
    }
    return std::nullopt;
}

}  // namespace

std::optional<Result<nlohmann::json>> handle_command(const std::string& command, const nlohmann::json& args,
                                                     bool raw_body) {
    for (const auto& c : commands) {
        if (c.name != command) continue;
        if (auto bad = check(c, args, raw_body)) return Result<nlohmann::json>(*bad);
        return Result<nlohmann::json>(make_error(c.refusal));
    }
    return std::nullopt;
}

}  // namespace kestrova::printer_plugin
