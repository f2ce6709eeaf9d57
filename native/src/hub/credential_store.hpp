#pragma once
// Where the hub keeps its LAN salt across program starts: one text under a service and an account.
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "bridge/result.hpp"

namespace kestrova::hub {

inline constexpr const char* kCredentialService = "Kestrova";
inline constexpr const char* kLanSaltAccount = "lan_pbkdf2_salt_v1";
// The owner's hub PIN, so the hub restarts with it at the next program start without the page
// keeping it anywhere in the clear.
inline constexpr const char* kOwnerPinAccount = "lan_hub_pin_v1";

class CredentialStore {
public:
    virtual ~CredentialStore() = default;
    // nullopt: no entry (or an empty one). An error: the store cannot be used at all.
    virtual Result<std::optional<std::string>> read(const std::string& service, const std::string& account) = 0;
    virtual Result<void> write(const std::string& service, const std::string& account, const std::string& value) = 0;
};

// The desktop's Secret Service (GNOME Keyring, KWallet) through libsecret.
class SecretServiceStore final : public CredentialStore {
public:
    Result<std::optional<std::string>> read(const std::string& service, const std::string& account) override;
    Result<void> write(const std::string& service, const std::string& account, const std::string& value) override;
    // Whether a Secret Service answers on the session bus.
    static bool available();
};

// One file per entry in a folder only the user can open (0700), each file 0600.
class FileStore final : public CredentialStore {
public:
    explicit FileStore(std::filesystem::path dir) : dir_(std::move(dir)) {}
    Result<std::optional<std::string>> read(const std::string& service, const std::string& account) override;
    Result<void> write(const std::string& service, const std::string& account, const std::string& value) override;
    std::filesystem::path path_of(const std::string& service, const std::string& account) const;

private:
    std::filesystem::path dir_;
};

// For tests.
class MemoryStore final : public CredentialStore {
public:
    Result<std::optional<std::string>> read(const std::string& service, const std::string& account) override;
    Result<void> write(const std::string& service, const std::string& account, const std::string& value) override;

private:
    std::mutex mu_;
    std::map<std::string, std::string> values_;
};

// The Secret Service when one runs, else the owner-only file store under
// $XDG_DATA_HOME/com.kestrova.app/credentials. An entry found only in the file is used
// (and copied to the Secret Service) so the salt does not change once a keyring appears.
std::shared_ptr<CredentialStore> default_credential_store();

}  // namespace kestrova::hub
