/*
 * Signs and verifies HS256 tokens with one shared secret. verify() works in a fixed order: shape,
 * header, signature, then claims, so nothing in the payload is parsed before the signature
 * matches. It reports problems through Verified::failure, which callers must check before using
 * the claims.
 */
#include "jwt.hpp"

#include <sodium.h>

namespace kc::jwt {

static std::string hmac(const std::string& data, const std::string& secret) {
  unsigned char mac[crypto_auth_hmacsha256_BYTES];
  crypto_auth_hmacsha256_state st;
  crypto_auth_hmacsha256_init(&st, reinterpret_cast<const unsigned char*>(secret.data()), secret.size());
  crypto_auth_hmacsha256_update(&st, reinterpret_cast<const unsigned char*>(data.data()), data.size());
  crypto_auth_hmacsha256_final(&st, mac);
  return std::string(reinterpret_cast<char*>(mac), sizeof mac);
}

std::string sign(const json& claims, const std::string& secret) {
  static const std::string header = base64url_encode(R"({"alg":"HS256","typ":"JWT"})");
  std::string body = header + "." + base64url_encode(claims.dump());
  return body + "." + base64url_encode(hmac(body, secret));
}

Verified verify(const std::string& token, const std::string& secret, std::int64_t now) {
  Verified v;
  auto d1 = token.find('.');
  auto d2 = d1 == std::string::npos ? d1 : token.find('.', d1 + 1);
  // Exactly two dots are required.
  if (d2 == std::string::npos || token.find('.', d2 + 1) != std::string::npos) {
    v.failure = Failure::malformed;
    return v;
  }
  auto header = base64url_decode(std::string_view(token).substr(0, d1));
  auto payload = base64url_decode(std::string_view(token).substr(d1 + 1, d2 - d1 - 1));
  auto sig = base64url_decode(std::string_view(token).substr(d2 + 1));
  if (!header || !payload || !sig) {
    v.failure = Failure::malformed;
    return v;
  }
  // With exceptions off, bad JSON gives a discarded value, which fails the is_object test.
  json h = json::parse(*header, nullptr, false);
  // value() would throw on an alg that is not a string; such a header is just malformed.
  if (!h.is_object() || !h.contains("alg") || h["alg"] != "HS256") {
    v.failure = Failure::malformed;
    return v;
  }
  // The MAC covers the token's own text up to the second dot, since re-encoding the JSON could
  // change its bytes.
  if (!constant_time_equal(*sig, hmac(token.substr(0, d2), secret))) {
    v.failure = Failure::bad_signature;
    return v;
  }
  json c = json::parse(*payload, nullptr, false);
  if (!c.is_object()) {
    v.failure = Failure::malformed;
    return v;
  }
  for (const char* key : {"role", "sub"})
    if (c.contains(key) && !c[key].is_string()) {
      v.failure = Failure::bad_claims;
      return v;
    }
  if (c.contains("exp")) {
    // The moment of expiry already counts as expired: exp 1000 passes at 999 and fails at 1000. A
    // token without exp does not expire.
    if (!c["exp"].is_number() || c["exp"].get<double>() <= static_cast<double>(now)) {
      v.failure = Failure::expired;
      // Claims are filled in here despite the failure.
      v.claims = c;
      return v;
    }
  }
  v.claims = std::move(c);
  return v;
}

}  // namespace kc::jwt
