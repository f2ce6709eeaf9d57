#pragma once
// Update checks and installs: the feed is fetched over HTTPS and every package must carry a
// minisign signature that the build's public key verifies before anything is installed.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "bridge/result.hpp"
#include "config/app_config.hpp"

namespace kestrova::shell::updater {

// key_setting: base64 of the minisign public key file (or the bare key line); signature: base64 of
// the .minisig file. Checks the key id, the signature of the data (BLAKE2b-prehashed or plain) and
// the global signature over the trusted comment.
Result<void> verify_minisign(const std::string& key_setting, const std::string& signature, const std::string& data);

struct Release {
    config::Version version;
    std::string version_text, notes, date, url, signature;
};

// The release a feed offers for this platform; nullopt when it is not newer than current.
Result<std::optional<Release>> parse_feed(const nlohmann::json& feed, const config::Version& current,
                                          const std::string& platform = "linux-x86_64");

}  // namespace kestrova::shell::updater
