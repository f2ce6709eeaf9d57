/*
 * Signs tokens and verifies them again, checking which failure is reported for each kind of bad
 * token, and tests the hex helpers. The current time is an argument of verify, so expiry is tested
 * with small fixed numbers.
 */
#include <gtest/gtest.h>
#include <sodium.h>

#include "jwt.hpp"

using namespace kc;

TEST(Jwt, SignedTokenVerifiesAndTamperingIsCaught) {
  ASSERT_GE(sodium_init(), 0);
  std::string t = jwt::sign({{"sub", "u1"}, {"role", "authenticated"}, {"exp", 2000}}, "secret");
  auto ok = jwt::verify(t, "secret", 1000);
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok.claims["sub"], "u1");
  EXPECT_EQ(jwt::verify(t, "other", 1000).failure, jwt::Failure::bad_signature);
  // The token has exp 2000, so it is accepted at 1000 but already expired when the clock reads
  // exactly 2000.
  EXPECT_EQ(jwt::verify(t, "secret", 2000).failure, jwt::Failure::expired);
  std::string forged = t;
  // Flips the lowest bit of the third payload character while the old signature stays. The changed
  // text may also stop decoding, so the test asks for any failure rather than one in particular.
  forged[t.find('.') + 3] ^= 1;
  EXPECT_NE(jwt::verify(forged, "secret", 1000).failure, jwt::Failure::none);
  EXPECT_EQ(jwt::verify("a.b", "secret", 1000).failure, jwt::Failure::malformed);
  // A token that claims no signature algorithm is refused, not trusted.
  std::string none = base64url_encode(R"({"alg":"none"})") + "." + base64url_encode(R"({"role":"service_role"})") + ".";
  EXPECT_NE(jwt::verify(none, "secret", 1000).failure, jwt::Failure::none);
  // Headers of the wrong shape are malformed tokens, not errors of the server.
  for (const char* header : {R"({"alg":["HS256"]})", R"({"alg":256})", R"(["HS256"])", R"({})"}) {
    SCOPED_TRACE(header);
    // Only the header is swapped, so the signature no longer fits either; expecting malformed
    // means the header's shape is judged first.
    std::string bad = base64url_encode(header) + t.substr(t.find('.'));
    EXPECT_EQ(jwt::verify(bad, "secret", 1000).failure, jwt::Failure::malformed);
  }
}

TEST(Jwt, SignedTokensWithRoleOrSubThatIsNotTextAreRefused) {
  ASSERT_GE(sodium_init(), 0);
  for (const json& claims : {json{{"role", 1}}, json{{"role", nullptr}}, json{{"role", json::array({"anon"})}},
                             json{{"role", "authenticated"}, {"sub", 7}}, json{{"role", "authenticated"}, {"sub", nullptr}},
                             json{{"sub", json::object()}}}) {
    SCOPED_TRACE(claims.dump());
    // The signature is correct here, so the refusal can only come from the claim types.
    EXPECT_EQ(jwt::verify(jwt::sign(claims, "secret"), "secret", 1000).failure, jwt::Failure::bad_claims);
  }
  // A token with neither sub nor exp is accepted.
  EXPECT_TRUE(jwt::verify(jwt::sign({{"role", "anon"}}, "secret"), "secret", 1000));
}

TEST(Encoding, HexRoundTripsEveryByteAndReadsByteaText) {
  std::string all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
  EXPECT_EQ(kc::hex_decode(kc::hex_encode(all)), all);
  EXPECT_EQ(kc::hex_encode("%PDF"), "25504446");
  // PostgreSQL writes bytea text with a leading \x, which the decoder skips.
  EXPECT_EQ(kc::hex_decode("\\x25504446"), "%PDF");
}
