#pragma once
// The sign-in verifier backup: one file in the application data folder, owner-only, so a PKCE
// verifier outlives the web view's storage.
#include <optional>
#include <string>

#include "bridge/app_handle.hpp"
#include "bridge/result.hpp"

namespace kestrova::auth {

inline constexpr const char* pkce_backup_file = "oauth_pkce_verifier.pending";

// A blank verifier writes nothing.
Result<void> oauth_pkce_backup_write(AppHandle& app, const std::string& verifier);
// nullopt when there is no backup or it is blank.
Result<std::optional<std::string>> oauth_pkce_backup_read(AppHandle& app);
// Never fails.
Result<void> oauth_pkce_backup_clear(AppHandle& app);

}  // namespace kestrova::auth
