#pragma once
// Binds the arguments of one command call by key. Every argument error of the program reads
// "invalid args `{key}` for command `{command}`: {detail}", with the detail naming what was found
// and what was expected (invalid type: string "x", expected u16).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bridge/result.hpp"

namespace kestrova {

class ArgBinder {
public:
    // raw_body: the call carried a byte body instead of an object, so no key can be bound.
    // args must outlive the binder.
    ArgBinder(std::string command, const nlohmann::json& args, bool raw_body = false);

    // Missing and null keys count as absent; absent is an error only for the required forms.
    Result<std::string> text(const char* key) const;
    Result<std::optional<std::string>> optional_text(const char* key) const;
    Result<std::vector<std::uint8_t>> bytes(const char* key) const;
    Result<std::optional<bool>> optional_bool(const char* key) const;
    Result<std::optional<std::uint16_t>> optional_u16(const char* key) const;
    Result<std::optional<std::uint64_t>> optional_u64(const char* key) const;
    Result<std::optional<std::int32_t>> optional_i32(const char* key) const;
    // A required map; its members' failures are reported under key.
    Result<ArgBinder> object(const char* key) const;
    Result<std::optional<ArgBinder>> optional_object(const char* key) const;

private:
    Error fail(const char* key, const std::string& detail) const;
    Result<const nlohmann::json*> value(const char* key, bool required) const;
    Result<std::optional<std::uint64_t>> optional_unsigned(const char* key, std::uint64_t max, const char* name) const;
    ArgBinder members(const char* key, const nlohmann::json& map) const;

    std::string command_;
    const nlohmann::json* args_;
    bool raw_body_;
    std::string outer_;  // set when binding the members of this argument
};

}  // namespace kestrova
