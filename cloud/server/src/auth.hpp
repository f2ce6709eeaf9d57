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

// Seconds during which a just-rotated refresh token still rotates (two tabs refreshing at once).
void set_refresh_reuse_window(int seconds);

}  // namespace kc::auth
