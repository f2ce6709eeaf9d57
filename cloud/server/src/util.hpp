// Small helpers shared by every part of the server: error kinds, encodings, randomness.
#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kc {

using json = nlohmann::json;

// An error answered to the client as {code, message, details, hint} with an HTTP status.
// ApiError is the base; the parser and the SQL layer throw their own kinds so tests and
// handlers can tell a malformed request from a refused statement.
struct ApiError : std::runtime_error {
  int status;
  std::string code;
  std::optional<std::string> details, hint;
  ApiError(int status, std::string code, const std::string& message,
           std::optional<std::string> details = std::nullopt, std::optional<std::string> hint = std::nullopt)
      : std::runtime_error(message), status(status), code(std::move(code)), details(std::move(details)),
        hint(std::move(hint)) {}
  json body() const;
};

// The request text could not be read (query grammar, headers, body shape).
struct ParseError : ApiError {
  ParseError(const std::string& message, std::optional<std::string> details = std::nullopt, std::string code = "PGRST100")
      : ApiError(400, std::move(code), message, std::move(details)) {}
};

// The request names something the catalogue does not hold, or combines things that cannot be built.
struct SchemaError : ApiError {
  using ApiError::ApiError;
};

// PostgreSQL refused a statement.
struct SqlError : ApiError {
  std::string sqlstate, constraint;
  SqlError(int status, std::string sqlstate, const std::string& message, std::optional<std::string> details,
           std::optional<std::string> hint, std::string constraint)
      : ApiError(status, sqlstate, message, std::move(details), std::move(hint)), sqlstate(sqlstate),
        constraint(std::move(constraint)) {}
};

// Parses JSON from outside as json::parse(text, nullptr, false) does, but answers a discarded value for
// nesting deeper than kJsonDepthLimit: copying and printing a json value recurse, so a body of a
// million brackets would overflow a worker's stack.
constexpr int kJsonDepthLimit = 512;
json parse_json(std::string_view text);

std::string url_decode(std::string_view s, bool plus_is_space = true);
std::string url_encode(std::string_view s);
std::vector<std::pair<std::string, std::string>> parse_query_string(std::string_view q);

std::string base64url_encode(std::string_view bytes);
// Lower-case hex of bytes, and back from hex or bytea's text form ("\x" then two digits a byte).
std::string hex_encode(std::string_view bytes);
std::string hex_decode(std::string_view text);
std::optional<std::string> base64url_decode(std::string_view text);

std::string random_bytes(std::size_t n);
std::string random_token(std::size_t bytes = 32);  // url-safe text
std::string random_digits(std::size_t n);
std::string sha256_hex(std::string_view data);
std::string sha256_raw(std::string_view data);
bool constant_time_equal(std::string_view a, std::string_view b);

// Identifier quoting, the only place an identifier becomes SQL text. Callers pass names
// they have already found in the catalogue.
std::string quote_ident(std::string_view name);

std::string to_lower(std::string_view s);
std::string trim(std::string_view s);
std::int64_t now_seconds();
std::string now_iso();

}  // namespace kc
