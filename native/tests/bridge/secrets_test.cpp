// The program log's masking, with the cases the page's console dump is tested on.
#include "bridge/secrets.hpp"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* what;
    const char* input;
    const char* want;
};

TEST(RedactSecrets, MasksTokensPinsAndPasswordsAndKeepsPlainText) {
    const Case cases[] = {
        {"a JWT anywhere", "session eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxMjM0In0.abcDEF123456 ok", "session [hidden] ok"},
        {"a JSON access token", R"({"access_token":"abc.def","user":"ravi"})", R"({"access_token":"[hidden]","user":"ravi"})"},
        {"a refresh token and a PIN", "refresh_token=xyz789&pin=4321", "refresh_token=[hidden]&pin=[hidden]"},
        {"a hub session token", "{ session_token: 'f00dbabe', staff_name: 'Asha' }", "{ session_token: '[hidden]', staff_name: 'Asha' }"},
        {"a password field", "password: hunter2", "password: [hidden]"},
        {"a bearer header", "Authorization: Bearer abc.def.ghi", "Authorization: [hidden]"},
        {"upper-case keys", R"({"PIN":"9876"})", R"({"PIN":"[hidden]"})"},
        {"plain text", "[SyncService] ✅ Upserted 2 to invoices", "[SyncService] ✅ Upserted 2 to invoices"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(kestrova::redact_secrets(c.input), c.want) << c.what;
}

}  // namespace
