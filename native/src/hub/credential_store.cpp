/*
 * Stores small secrets by service and account, in the desktop keyring when one can be reached and
 * otherwise in owner-only files. default_credential_store() hands out a FallbackStore, which asks
 * SecretServiceStore::available() at each call and then uses the keyring, the file or both. Reads
 * keep "nothing saved", an empty optional, apart from an error, and an empty saved value counts as
 * nothing saved. MemoryStore offers the same interface inside the process, behind a mutex.
 */
#include "hub/credential_store.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include <libsecret/secret.h>

#include "bridge/files.hpp"
#include "bridge/log.hpp"

namespace kestrova::hub {
namespace {

const SecretSchema* salt_schema() {
    // Static, so the returned pointer stays valid. The lookup and store calls must pass exactly
    // these attribute names with string values and close their argument list with nullptr.
    static const SecretSchema schema = {
        "com.kestrova.app.Credential",
        SECRET_SCHEMA_NONE,
        {{"service", SECRET_SCHEMA_ATTRIBUTE_STRING}, {"account", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, {}}},
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    return &schema;
}

// Takes ownership of the error: the message is copied first, then the error is freed, so the
// caller must not touch it again. Null is accepted and gives the general text.
std::string take_error(GError* error) {
    std::string text = error && error->message ? error->message : "unknown credential store error";
    if (error) g_error_free(error);
    return text;
}

// Reads errno, so it has to be called right after the failed operation, before another call can
// overwrite it.
std::string errno_text(const std::string& what, const std::filesystem::path& p) {
    return what + " " + p.string() + ": " + std::strerror(errno);
}

class FallbackStore final : public CredentialStore {
public:
    explicit FallbackStore(std::filesystem::path dir) : file_(std::move(dir)) {}

    Result<std::optional<std::string>> read(const std::string& service, const std::string& account) override {
        if (!SecretServiceStore::available()) return file_.read(service, account);
        auto from_keyring = keyring_.read(service, account);
        // A lookup error goes back to the caller as an error and is not taken for a missing value.
        // Only a lookup that worked and found nothing goes on to the file.
        if (!from_keyring || from_keyring.value()) return from_keyring;
        auto from_file = file_.read(service, account);
        // A value found only in the file is copied to the keyring, so that later reads can find it
        // there. The outcome is ignored because the caller gets the value from the file either
        // way.
        if (from_file && from_file.value()) (void)keyring_.write(service, account, *from_file.value());
        return from_file;
    }
    Result<void> write(const std::string& service, const std::string& account, const std::string& value) override {
        if (!SecretServiceStore::available()) return file_.write(service, account, value);
        auto stored = keyring_.write(service, account, value);
        if (stored) return stored;
        // A keyring that runs but cannot store (locked, no prompter) must not leave the hub without a salt.
        log().warn("Secret Service unusable ({}); keeping {} in an owner-only file", stored.error().message, account);
        return file_.write(service, account, value);
    }

private:
    SecretServiceStore keyring_;
    FileStore file_;
};

}  // namespace

bool SecretServiceStore::available() {
    GError* error = nullptr;
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
    if (!service) {
        if (error) g_error_free(error);
        return false;
    }
    // A proxy exists even when nothing owns the name; ask the bus whether someone does.
    GDBusConnection* bus = g_dbus_proxy_get_connection(G_DBUS_PROXY(service));
    // The call waits at most 2000 ms. No error pointer is passed, so a failure shows only as a
    // null reply, which leaves owned false.
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
        g_variant_new("(s)", "org.freedesktop.secrets"), G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, 2000,
        nullptr, nullptr);
    bool owned = false;
    if (reply) {
        gboolean has = FALSE;
        g_variant_get(reply, "(b)", &has);
        owned = has;
        g_variant_unref(reply);
    }
    // A service that is not running but that the bus can start on demand also counts as available,
    // because the first request to it will launch it.
    bool activatable = false;
    if (!owned) {
        GVariant* names = g_dbus_connection_call_sync(
            bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "ListActivatableNames",
            nullptr, G_VARIANT_TYPE("(as)"), G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, nullptr);
        if (names) {
            GVariantIter* iter = nullptr;
            const gchar* name = nullptr;
            g_variant_get(names, "(as)", &iter);
            // "&s" lends the name from the reply instead of copying it, so it must not be freed
            // here and is valid only while names is held.
            while (g_variant_iter_next(iter, "&s", &name))
                if (std::strcmp(name, "org.freedesktop.secrets") == 0) activatable = true;
            g_variant_iter_free(iter);
            g_variant_unref(names);
        }
    }
    // The connection in bus is borrowed from this proxy, so the proxy may be released only after
    // the last bus call.
    g_object_unref(service);
    return owned || activatable;
}

Result<std::optional<std::string>> SecretServiceStore::read(const std::string& service, const std::string& account) {
    GError* error = nullptr;
    gchar* secret = secret_password_lookup_sync(salt_schema(), nullptr, &error, "service", service.c_str(), "account",
                                                account.c_str(), nullptr);
    // A null secret alone does not tell a failure from a missing entry, so the error is tested
    // first.
    if (error) return make_error("Secret Service lookup failed: " + take_error(error));
    if (!secret) return std::optional<std::string>{};
    std::string value(secret);
    secret_password_free(secret);
    if (value.empty()) return std::optional<std::string>{};
    return std::optional<std::string>{std::move(value)};
}

Result<void> SecretServiceStore::write(const std::string& service, const std::string& account,
                                       const std::string& value) {
    GError* error = nullptr;
    std::string label = service + " " + account;
    gboolean stored = secret_password_store_sync(salt_schema(), SECRET_COLLECTION_DEFAULT, label.c_str(),
                                                 value.c_str(), nullptr, &error, "service", service.c_str(),
                                                 "account", account.c_str(), nullptr);
    // If the store reports false without setting an error, take_error() gets null and still
    // supplies a text.
    if (!stored || error) return make_error("Secret Service store failed: " + take_error(error));
    return success();
}

std::filesystem::path FileStore::path_of(const std::string& service, const std::string& account) const {
    // Replacing all but letters, digits, '_' and '-' removes slashes and dots, so the file stays
    // directly in dir_ and the dot between the two parts is the only one: "a/b" and "c.d" give
    // "a_b.c_d".
    auto safe = [](std::string s) {
        for (char& c : s)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') c = '_';
        return s;
    };
    return dir_ / (safe(service) + "." + safe(account));
}

Result<std::optional<std::string>> FileStore::read(const std::string& service, const std::string& account) {
    auto p = path_of(service, account);
    std::ifstream in(p, std::ios::binary);
    if (!in) {
        // A file that does not exist means nothing has been saved yet. Other causes, such as
        // missing access rights, are errors, so that an unreadable credential does not pass for an
        // absent one.
        if (errno == ENOENT) return std::optional<std::string>{};
        return make_error(errno_text("Cannot open credential file", p));
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    std::string value = ss.str();
    if (value.empty()) return std::optional<std::string>{};
    return std::optional<std::string>{std::move(value)};
}

Result<void> FileStore::write(const std::string& service, const std::string& account, const std::string& value) {
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    if (ec) return make_error("Cannot create credential folder " + dir_.string() + ": " + ec.message());
    // Runs on every write, also for a folder that already existed with wider rights, and before
    // the file is stored, so the value is not written into a folder that others can enter.
    if (::chmod(dir_.c_str(), 0700) != 0) return make_error(errno_text("Cannot restrict credential folder", dir_));
    auto stored = replace_file(path_of(service, account), value, 0600);
    if (!stored) return make_error("Cannot store the credential: " + stored.error().message);
    return success();
}

Result<std::optional<std::string>> MemoryStore::read(const std::string& service, const std::string& account) {
    std::lock_guard lock(mu_);
    // The newline keeps the two names apart in one key: "ab" with "c" and "a" with "bc" would
    // otherwise both become "abc".
    auto it = values_.find(service + "\n" + account);
    if (it == values_.end() || it->second.empty()) return std::optional<std::string>{};
    // Returns a copy made under the lock, so a later write cannot change what the caller holds.
    return std::optional<std::string>{it->second};
}

Result<void> MemoryStore::write(const std::string& service, const std::string& account, const std::string& value) {
    std::lock_guard lock(mu_);
    values_[service + "\n" + account] = value;
    return success();
}

std::shared_ptr<CredentialStore> default_credential_store() {
    // The user data folder follows XDG_DATA_HOME and is usually ~/.local/share. Each call makes a
    // new store object, but all of them use the same folder and keyring.
    return std::make_shared<FallbackStore>(std::filesystem::path(g_get_user_data_dir()) / "com.kestrova.app" /
                                           "credentials");
}

}  // namespace kestrova::hub
