#include "printer-plugin/commands.hpp"

#include <array>
#include <string_view>

namespace kestrova::printer_plugin {
namespace {

constexpr const char* bluetooth_only = "Bluetooth printing via plugin is only supported on Android";
constexpr const char* status_only = "Bluetooth printer status is only supported on Android";
constexpr const char* settings_only = "Opening app settings is only supported on Android";

enum class Arg { none, string, bytes };

struct Command {
    std::string_view name;
    std::string_view key;  // the required argument, when there is one
    Arg kind;
    const char* refusal;
};

constexpr std::array<Command, 6> commands{{
    {"connect", "macAddress", Arg::string, bluetooth_only},
    {"disconnect", "", Arg::none, bluetooth_only},
    {"write_data", "data", Arg::bytes, bluetooth_only},
    {"get_paired_devices", "", Arg::none, bluetooth_only},
    {"get_bluetooth_status", "", Arg::none, status_only},
    {"open_app_settings", "", Arg::none, settings_only},
}};

std::string type_of(const nlohmann::json& v) {
    switch (v.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::boolean: return "boolean `" + v.dump() + "`";
        case nlohmann::json::value_t::string: return "string " + v.dump();
        case nlohmann::json::value_t::array: return "sequence";
        case nlohmann::json::value_t::object: return "map";
        case nlohmann::json::value_t::number_float: return "floating point `" + v.dump() + "`";
        default: return "integer `" + v.dump() + "`";
    }
}

// The bridge's own text for a missing or mistyped argument.
std::optional<std::string> check(const Command& c, const nlohmann::json& args) {
    if (c.kind == Arg::none) return std::nullopt;
    const std::string key(c.key), name(c.name);
    auto invalid = [&](const std::string& detail) {
        return "invalid args `" + key + "` for command `" + name + "`: " + detail;
    };
    if (!args.is_object() || !args.contains(key) || args[key].is_null())
        return invalid("command " + name + " missing required key " + key);
    const auto& v = args[key];
    if (c.kind == Arg::string && !v.is_string()) return invalid("invalid type: " + type_of(v) + ", expected a string");
    if (c.kind == Arg::bytes) {
        if (!v.is_array()) return invalid("invalid type: " + type_of(v) + ", expected a sequence");
        for (const auto& b : v) {
            if (!b.is_number_unsigned() && !(b.is_number_integer() && b.get<long long>() >= 0))
                return invalid("invalid type: " + type_of(b) + ", expected u8");
            if (b.get<unsigned long long>() > 255)
                return invalid("invalid value: integer `" + b.dump() + "`, expected u8");
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<Result<nlohmann::json>> handle_command(const std::string& command, const nlohmann::json& args) {
    for (const auto& c : commands) {
        if (c.name != command) continue;
        if (auto bad = check(c, args)) return Result<nlohmann::json>(make_error(*bad));
        return Result<nlohmann::json>(make_error(c.refusal));
    }
    return std::nullopt;
}

}  // namespace kestrova::printer_plugin
