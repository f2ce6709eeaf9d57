// HS256 JSON Web Tokens.
#pragma once
#include <string>

#include "util.hpp"

namespace kc::jwt {

enum class Failure { none, malformed, bad_signature, expired };

struct Verified {
  Failure failure = Failure::none;
  json claims;
  explicit operator bool() const { return failure == Failure::none; }
};

std::string sign(const json& claims, const std::string& secret);
// Checks the signature and `exp` against `now` (seconds).
Verified verify(const std::string& token, const std::string& secret, std::int64_t now);

}  // namespace kc::jwt
