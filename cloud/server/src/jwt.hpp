// HS256 JSON Web Tokens.
#pragma once
#include <string>

#include "util.hpp"

namespace kc::jwt {

// bad_claims: signed, but `role` or `sub` is not text; callers read both as text.
enum class Failure { none, malformed, bad_signature, expired, bad_claims };

struct Verified {
  Failure failure = Failure::none;
  json claims;
  explicit operator bool() const { return failure == Failure::none; }
};

std::string sign(const json& claims, const std::string& secret);
// Checks the signature and `exp` against `now` (seconds).
Verified verify(const std::string& token, const std::string& secret, std::int64_t now);

}  // namespace kc::jwt
