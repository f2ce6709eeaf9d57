/*
 * Reads typed values out of a command's JSON arguments and words the failures. The typed readers
 * go through value, which settles byte bodies and absent keys, then check the JSON type and pass
 * problems to fail for the common prefix. Nested maps become new binders that remember the outer
 * argument's name. Binders hold a pointer into the caller's JSON rather than a copy, so that JSON
 * must outlive nested binders too.
 */
#include "bridge/args.hpp"

#include <limits>

namespace kestrova {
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
        // dump supplies the surrounding quotes and escapes, so the text x reads as string "x".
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
    // The library stores nonnegative parsed integers as unsigned, while values built from signed
    // C++ integers may be signed even when positive, so both forms are handled. A float is refused
    // even when whole: 5.0 for u16 reads "invalid type: floating point `5.0`, expected u16".
    if (v.is_number_unsigned()) {
        out = v.get<std::uint64_t>();
    } else if (v.is_number_integer()) {
        std::int64_t i = v.get<std::int64_t>();
        if (i < 0) return "invalid value: " + describe(v) + ", expected " + name;
        out = static_cast<std::uint64_t>(i);
    } else {
        return invalid_type(v, name);
    }
    // out is already set here, so callers may use it only when nullopt comes back. With max 65535,
    // 65536 fails as an invalid value rather than an invalid type.
    if (out > max) return "invalid value: " + describe(v) + ", expected " + name;
    return std::nullopt;
}

}  // namespace

ArgBinder::ArgBinder(std::string command, const json& args, bool raw_body)
    : command_(std::move(command)), args_(&args), raw_body_(raw_body) {}

Error ArgBinder::fail(const char* key, const std::string& detail) const {
    // Inside a nested map the outer argument is named instead of the member: a bad port under
    // options is reported as `options`, and only the detail can mention port.
    std::string named = outer_.empty() ? std::string(key) : outer_;
    return make_error("invalid args `" + named + "` for command `" + command_ + "`: " + detail);
}

// The key's value; null pointer when an optional key is missing or null.
Result<const json*> ArgBinder::value(const char* key, bool required) const {
    // Checked before the lookup, so even optional keys fail on a byte body instead of passing as
    // absent.
    if (raw_body_)
        return fail(key, "command " + command_ + " expected a value for key " + key +
                             " but the IPC call used a bytes payload");
    // Stays null for a missing key, a null value, or arguments that are not an object. With
    // required set, that becomes an error, so callers passing true can dereference a successful
    // result unchecked.
    const json* v = nullptr;
    if (args_->is_object()) {
        auto it = args_->find(key);
        if (it != args_->end() && !it->is_null()) v = &*it;
    }
    if (!v && required) return fail(key, "command " + command_ + " missing required key " + key);
    return v;
}

Result<std::string> ArgBinder::text(const char* key) const {
    auto v = value(key, true);
    if (!v) return v.error();
    if (!v.value()->is_string()) return fail(key, invalid_type(*v.value(), "a string"));
    return v.value()->get<std::string>();
}

Result<std::optional<std::string>> ArgBinder::optional_text(const char* key) const {
    auto v = value(key, false);
    if (!v) return v.error();
    if (!v.value()) return std::optional<std::string>{};
    if (!v.value()->is_string()) return fail(key, invalid_type(*v.value(), "a string"));
    return std::optional<std::string>(v.value()->get<std::string>());
}

Result<std::vector<std::uint8_t>> ArgBinder::bytes(const char* key) const {
    auto v = value(key, true);
    if (!v) return v.error();
    const json& arr = *v.value();
    if (!arr.is_array()) return fail(key, invalid_type(arr, "a sequence"));
    std::vector<std::uint8_t> out;
    out.reserve(arr.size());
    for (const auto& e : arr) {
        std::uint64_t b = 0;
        // The first bad element ends the whole read, and the error names the array's key without
        // the element's position. In [1, 256], 256 gives "invalid value: integer `256`, expected
        // u8".
        if (auto detail = check_unsigned(e, 255, "u8", b)) return fail(key, *detail);
        out.push_back(static_cast<std::uint8_t>(b));
    }
    return out;
}

Result<std::optional<bool>> ArgBinder::optional_bool(const char* key) const {
    auto v = value(key, false);
    if (!v) return v.error();
    if (!v.value()) return std::optional<bool>{};
    if (!v.value()->is_boolean()) return fail(key, invalid_type(*v.value(), "a boolean"));
    return std::optional<bool>(v.value()->get<bool>());
}

Result<std::optional<std::uint16_t>> ArgBinder::optional_u16(const char* key) const {
    auto v = optional_unsigned(key, std::numeric_limits<std::uint16_t>::max(), "u16");
    if (!v) return v.error();
    if (!v.value()) return std::optional<std::uint16_t>{};
    // The narrowing loses nothing, because optional_unsigned has already refused anything above
    // 65535.
    return std::optional<std::uint16_t>(static_cast<std::uint16_t>(*v.value()));
}

Result<std::optional<std::uint64_t>> ArgBinder::optional_u64(const char* key) const {
    return optional_unsigned(key, std::numeric_limits<std::uint64_t>::max(), "u64");
}

Result<std::optional<std::int32_t>> ArgBinder::optional_i32(const char* key) const {
    auto v = value(key, false);
    if (!v) return v.error();
    if (!v.value()) return std::optional<std::int32_t>{};
    const json& n = *v.value();
    // True for signed and unsigned storage alike, so only floats and non-numbers are turned away
    // here.
    if (!n.is_number_integer()) return fail(key, invalid_type(n, "i32"));
    // Unsigned values are compared as unsigned, since reading a huge one as signed could wrap:
    // 18446744073709551615 would become -1 and seem to fit.
    bool fits = n.is_number_unsigned() ? n.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<std::int32_t>::max())
                                       : n.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                                             n.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
    if (!fits) return fail(key, "invalid value: " + describe(n) + ", expected i32");
    return std::optional<std::int32_t>(static_cast<std::int32_t>(n.get<std::int64_t>()));
}

ArgBinder ArgBinder::members(const char* key, const json& map) const {
    ArgBinder inner(command_, map);
    // Keeps the outermost name through deeper nesting: for b inside a, failures are still reported
    // under a.
    inner.outer_ = outer_.empty() ? std::string(key) : outer_;
    return inner;
}

Result<ArgBinder> ArgBinder::object(const char* key) const {
    auto v = value(key, true);
    if (!v) return v.error();
    if (!v.value()->is_object()) return fail(key, invalid_type(*v.value(), "a map"));
    // The new binder points at the map inside the original arguments, so nothing is copied.
    return members(key, *v.value());
}

Result<std::optional<ArgBinder>> ArgBinder::optional_object(const char* key) const {
    auto v = value(key, false);
    if (!v) return v.error();
    if (!v.value()) return std::optional<ArgBinder>{};
    if (!v.value()->is_object()) return fail(key, invalid_type(*v.value(), "a map"));
    return std::optional<ArgBinder>(members(key, *v.value()));
}

Result<std::optional<std::uint64_t>> ArgBinder::optional_unsigned(const char* key, std::uint64_t max,
                                                                   const char* name) const {
    auto v = value(key, false);
    if (!v) return v.error();
    // Absence is a success holding nullopt, which lets callers tell a missing number from a given
    // 0.
    if (!v.value()) return std::optional<std::uint64_t>{};
    std::uint64_t out = 0;
    if (auto detail = check_unsigned(*v.value(), max, name, out)) return fail(key, *detail);
    return std::optional<std::uint64_t>(out);
}

}  // namespace kestrova
