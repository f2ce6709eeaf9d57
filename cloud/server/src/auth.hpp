// Sign-in service internals shared with the functions: users, password hashes, sessions.
#pragma once
#include "app.hpp"

namespace kc::auth {

std::string hash_password(const std::string& password);

// Creates a confirmed user with an e-mail identity inside the caller's transaction; answers its id.
// Throws ApiError 422 when the address is taken.
std::string create_user(db::Connection& c, const std::string& email, const std::string& password,
                        const json& user_metadata, const json& app_metadata, bool confirmed);

json user_json(db::Connection& c, const std::string& user_id);

// Checks the user's own password under the sign-in limits (throws 429 while locked).
bool verify_own_password(App& app, const Request& req, const std::string& user_id, const std::string& password);

// Replaces a login's password inside the caller's transaction (422 for a weak one).
void set_password(db::Connection& c, const std::string& user_id, const std::string& password);

// The local mail page: every message sent, newest first, with recipient, subject and code.
std::string mail_page_html();

// Seconds during which a just-rotated refresh token still rotates (two tabs refreshing at once).
void set_refresh_reuse_window(int seconds);

}  // namespace kc::auth
