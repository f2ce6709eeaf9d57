// Token verification. The first byte picks the form: the input as a whole token, or the input as the
// claims of a correctly signed one, which is how claims of the wrong type reach the readers behind it.
#include <sodium.h>

#include <cstdlib>

#include "jwt.hpp"

using namespace kc;

namespace {

const std::string kSecret = "fuzz-secret-with-enough-length-for-hs256";

std::string signed_with_payload(std::string_view payload) {
  std::string body = base64url_encode(R"({"alg":"HS256","typ":"JWT"})") + "." + base64url_encode(payload);
  unsigned char mac[crypto_auth_hmacsha256_BYTES];
  crypto_auth_hmacsha256_state st;
  crypto_auth_hmacsha256_init(&st, reinterpret_cast<const unsigned char*>(kSecret.data()), kSecret.size());
  crypto_auth_hmacsha256_update(&st, reinterpret_cast<const unsigned char*>(body.data()), body.size());
  crypto_auth_hmacsha256_final(&st, mac);
  return body + "." + base64url_encode(std::string_view(reinterpret_cast<char*>(mac), sizeof mac));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = sodium_init() >= 0;
  if (!ready || size == 0) return 0;
  std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string token = data[0] % 2 ? signed_with_payload(rest) : std::string(rest);
  auto v = jwt::verify(token, kSecret, 1'800'000'000);
  if (!v) return 0;
  // What the request layer reads of an accepted token.
  if (!v.claims.is_object()) std::abort();
  (void)v.claims.value("role", std::string("anon"));
  (void)v.claims.value("sub", std::string());
  (void)v.claims.dump(-1, ' ', false, json::error_handler_t::replace);
  return 0;
}
