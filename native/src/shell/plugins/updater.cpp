/*
 * Looks for a newer release in the configured feeds, downloads its package over https, verifies
 * its minisign signature and puts it in place of the running executable. The handler maps the
 * page's commands to three closures, check, download and install_verified, which share one
 * mutex-guarded State. A check stores what it found; a download uses that release, or checks first
 * if there is none, and stores the package only once verify_minisign accepts it. An install takes
 * the package out of the State, so it needs a fresh download each time. The mutex is not held
 * during transfers or while the executable is written.
 */
#include "shell/plugins/updater.hpp"

#include <curl/curl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <vector>

#include "bridge/events.hpp"
#include "bridge/files.hpp"
#include "bridge/log.hpp"
#include "shell/plugins/plugins.hpp"

namespace kestrova::shell {
namespace updater {
namespace {

std::optional<std::string> from_base64(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
    // Base64 turns four characters into at most three bytes, so a buffer as long as the text is
    // always enough; it is cut to the real length afterwards.
    std::string out(text.size(), '\0');
    size_t len = 0;
    // Spaces and line breaks inside the text are skipped. With no end pointer given, libsodium
    // also fails when anything is left over after the decoded part.
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(), text.size(), " \r\n",
                          &len, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0)
        return std::nullopt;
    out.resize(len);
    return out;
}

// Empty lines are dropped, so the fixed indices used by the callers count only lines with content.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream s(text);
    for (std::string line; std::getline(s, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) out.push_back(line);
    }
    return out;
}

// The 42 bytes of a minisign public key: "Ed", key id (8), Ed25519 key (32).
Result<std::string> public_key_bytes(const std::string& setting) {
    if (setting.empty()) return make_error("this build has no update public key");
    // The setting comes in two forms: the base64 key itself, where 56 characters decode to 42
    // bytes, or the base64 of a whole key file, whose second line is that key.
    auto decoded = from_base64(setting);
    if (decoded && decoded->size() == 42) return *decoded;
    if (decoded) {
        auto lines = lines_of(*decoded);
        if (lines.size() >= 2) {
            auto key = from_base64(lines[1]);
            if (key && key->size() == 42 && key->compare(0, 2, "Ed") == 0) return *key;
        }
    }
    return make_error("the update public key is not a minisign key");
}

}  // namespace

// The signature is the base64 of a whole minisign file. Its lines are an untrusted comment, the
// signature, the trusted comment and a global signature over the last two. Both signatures must
// verify before this succeeds.
Result<void> verify_minisign(const std::string& key_setting, const std::string& signature, const std::string& data) {
    auto key_bytes = public_key_bytes(key_setting);
    if (!key_bytes) return key_bytes.error();
    const std::string* key = &key_bytes.value();
    auto sig_text = from_base64(signature);
    if (!sig_text) return make_error("the update signature is not base64");
    auto lines = lines_of(*sig_text);
    if (lines.size() < 4 || lines[2].rfind("trusted comment: ", 0) != 0)
        return make_error("the update signature is not a minisign signature");
    auto sig = from_base64(lines[1]);
    auto global = from_base64(lines[3]);
    // 74 bytes are the algorithm (2), the key id (8) and an Ed25519 signature (64); the global
    // signature is a bare 64 bytes. These sizes make the fixed offsets below valid.
    if (!sig || sig->size() != 74 || !global || global->size() != 64)
        return make_error("the update signature is not a minisign signature");
    // Compares the key ids, bytes 2 to 9 on both sides, so that a different key gets its own
    // message instead of a plain mismatch.
    if (sig->compare(2, 8, *key, 2, 8) != 0) return make_error("the update was signed with another key");
    const auto* pk = reinterpret_cast<const unsigned char*>(key->data() + 10);
    const auto* sig_bytes = reinterpret_cast<const unsigned char*>(sig->data() + 10);
    std::string message;
    // "ED" means that the signature covers the 64-byte BLAKE2b hash of the data, while "Ed" covers
    // the data itself. The two differ only in case, so the comparison has to be exact.
    if (sig->compare(0, 2, "ED") == 0) {
        unsigned char hash[64];
        crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(data.data()), data.size(), nullptr, 0);
        message.assign(reinterpret_cast<char*>(hash), sizeof hash);
    } else if (sig->compare(0, 2, "Ed") == 0) {
        message = data;
    } else {
        return make_error("the update signature uses an unknown algorithm");
    }
    if (crypto_sign_verify_detached(sig_bytes, reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                                    pk) != 0)
        return make_error("the update's signature does not match: the package was not installed");
    // The global signature covers the 64 signature bytes followed by the comment without its
    // prefix, which ties the comment to this signature.
    std::string trusted = sig->substr(10, 64) + lines[2].substr(std::strlen("trusted comment: "));
    if (crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(global->data()),
                                    reinterpret_cast<const unsigned char*>(trusted.data()), trusted.size(), pk) != 0)
        return make_error("the update signature's trusted comment does not match");
    return success();
}

namespace {
// A feed's text field; null or another type reads as empty, which the checks below then name.
std::string feed_text(const nlohmann::json& entry, const char* key) {
    auto it = entry.find(key);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

// An empty optional means that the feed is valid but offers nothing newer; an error means that the
// feed can't be used.
Result<std::optional<Release>> parse_feed(const nlohmann::json& feed, const config::Version& current,
                                          const std::string& platform) {
    if (!feed.is_object() || !feed.contains("version") || !feed["version"].is_string())
        return make_error("the update feed has no version");
    Release r;
    r.version_text = feed["version"].get<std::string>();
    auto v = config::parse_version(r.version_text);
    if (!v) return v.error();
    r.version = v.value();
    // An equal or older version stops here, before the package fields are looked at, so a feed for
    // the current release needs no usable package entry.
    if (!(current < r.version)) return std::optional<Release>{};
    r.notes = feed_text(feed, "notes");
    r.date = feed_text(feed, "pub_date");
    // Without a "platforms" object, the url and signature are read from the top level of the feed.
    // With one, the platform's own entry must exist; there is no fallback to the top level.
    const nlohmann::json* entry = &feed;
    if (auto p = feed.find("platforms"); p != feed.end() && p->is_object()) {
        auto e = p->find(platform);
        if (e == p->end() || !e->is_object()) return make_error("the update feed has no package for " + platform);
        entry = &*e;
    }
    r.url = feed_text(*entry, "url");
    r.signature = feed_text(*entry, "signature");
    if (r.url.rfind("https://", 0) != 0) return make_error("the update package address is not https");
    if (r.signature.empty()) return make_error("the update package has no signature");
    return std::optional<Release>(r);
}

namespace {

// 512 MiB, or 536,870,912 bytes, held in memory by fetch.
constexpr size_t max_download = 512u * 1024 * 1024;

// Download progress for the page, at most every 100 ms.
int report_progress(void* last_report, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto* last = static_cast<std::chrono::steady_clock::time_point*>(last_report);
    auto t = std::chrono::steady_clock::now();
    // The final report skips the time limit: 50 ms after the last one, 300 of 1000 bytes is held
    // back but 1000 of 1000 is sent. A total of 0 means that the size is unknown, so only the time
    // counts. Returning 0 lets the transfer go on; another value would make libcurl abort it.
    if (t - *last < std::chrono::milliseconds(100) && (total == 0 || now < total)) return 0;
    *last = t;
    emit_event("updater-progress", nlohmann::json{{"downloaded", now},
                                                  {"total", total > 0 ? nlohmann::json(total) : nlohmann::json(nullptr)}});
    return 0;
}

size_t collect(char* data, size_t size, size_t n, void* out) {
    auto* s = static_cast<std::string*>(out);
    // Returning fewer bytes than were delivered makes libcurl end the transfer with a write error,
    // so an oversized body fails as a whole and is never cut short.
    if (s->size() + size * n > max_download) return 0;
    s->append(data, size * n);
    return size * n;
}

Result<std::string> fetch(const std::string& url, long timeout_s, bool progress = false) {
    if (url.rfind("https://", 0) != 0) return make_error("refusing a non-https update address: " + url);
    CURL* curl = curl_easy_init();
    if (!curl) return make_error("cannot start the download");
    std::string body;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    // The test at the top sees only the first address; this keeps redirects on https as well.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    // Limits the whole transfer, not a pause in it, so a slow but steady download also fails once
    // the seconds are used up.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, timeout_s);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 15L);
    // Turns HTTP statuses of 400 and above into failures, so an error page is not taken for a feed
    // or package.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    // The clock's epoch lies far enough back for the first progress call to report at once.
    auto last_report = std::chrono::steady_clock::time_point{};
    if (progress) {
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, report_progress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &last_report);
        // libcurl calls the progress function only when this option is switched off.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    }
    CURLcode rc = curl_easy_perform(curl);
    // Released before the result is examined, so that the success and failure paths both free the
    // handle.
    curl_easy_cleanup(curl);
    if (rc != CURLE_OK) return make_error("cannot download " + url + ": " + curl_easy_strerror(rc));
    return body;
}

// The package is the new program: it replaces the running executable in one rename.
Result<void> install(const std::string& package) {
    std::error_code ec;
    // The link names the file this process was started from, whatever the working directory or the
    // command line.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return make_error("cannot find the program to update: " + ec.message());
    // Written and synced whole before the rename: a short write must not become the program.
    auto written = replace_file(exe, package, 0755, ".update");
    if (!written) return make_error("cannot install the update over " + exe.string() + ": " + written.error().message);
    ::chmod(exe.c_str(), 0755);  // runnable by everyone, whatever the umask
    return success();
}

// The mutex guards both fields, since commands may overlap. checked is also emptied by a check
// that finds nothing newer.
struct State {
    std::mutex mutex;
    std::optional<Release> checked;
    std::optional<std::string> downloaded;  // verified package
};

}  // namespace
}  // namespace updater

PluginRegistration updater_plugin(config::UpdaterConfig settings, config::Version current) {
    using nlohmann::json;
    using namespace updater;
    // The closures are copied into the handler; the shared pointer makes every copy work on the
    // same State and keeps it alive.
    auto state = std::make_shared<State>();
    PluginRegistration reg;
    reg.name = "updater";
    reg.async = true;
    auto check = [settings, current, state]() -> Result<std::optional<Release>> {
        if (settings.endpoints.empty()) return make_error("this build has no update feed");
        std::optional<Error> last;
        // Endpoints are tried in order. A failed download or a body that isn't JSON moves on to
        // the next one, but JSON that parse_feed refuses ends the check with its error.
        for (const auto& endpoint : settings.endpoints) {
            auto body = fetch(endpoint, 30);
            if (!body) {
                last = body.error();
                continue;
            }
            // The false turns exceptions off, so bad input comes back as a discarded value.
            json feed = json::parse(body.value(), nullptr, false);
            if (feed.is_discarded()) {
                last = make_error("the update feed is not JSON");
                continue;
            }
            auto release = parse_feed(feed, current);
            if (!release) return release.error();
            std::lock_guard lock(state->mutex);
            state->checked = release.value();
            return release;
        }
        // Holds a value here: the list isn't empty, and each pass that doesn't return sets it.
        return *last;
    };
    // Download and verify; nothing unverified is kept.
    auto download = [settings, state, check]() -> Result<void> {
        if (settings.public_key.empty())
            return make_error("Updates cannot be installed: this build has no update public key");
        std::optional<Release> release;
        {
            std::lock_guard lock(state->mutex);
            // Copied under the lock, which is then released, so the long transfer below doesn't
            // block other commands.
            release = state->checked;
        }
        if (!release) {
            // check() locks the same non-recursive mutex, so calling it with the lock still held
            // would deadlock.
            auto found = check();
            if (!found) return found.error();
            release = found.value();
        }
        if (!release) return make_error("there is no update to download");
        auto package = fetch(release->url, 600, true);
        if (!package) return package.error();
        if (auto ok = verify_minisign(settings.public_key, release->signature, package.value()); !ok) {
            log().error("[updater] {}", ok.error().message);
            return ok.error();
        }
        std::lock_guard lock(state->mutex);
        // Replaces any package from an earlier download; a failed download returns before this and
        // leaves that one in place.
        state->downloaded = std::move(package).value();
        return success();
    };
    auto install_verified = [settings, state]() -> Result<void> {
        if (settings.public_key.empty())
            return make_error("Updates cannot be installed: this build has no update public key");
        // The swap empties the shared field under the lock, so two installs can't take the same
        // package. It is gone after a failed install too, and another download is then needed.
        std::optional<std::string> package;
        {
            std::lock_guard lock(state->mutex);
            package.swap(state->downloaded);
        }
        if (!package) return make_error("no verified update has been downloaded");
        return install(*package);
    };
    reg.handler = [check, download, install_verified, current](const PluginCall& call) -> std::optional<Result<json>> {
        auto unit = [](Result<void> r) { return r ? Result<json>(json(nullptr)) : Result<json>(r.error()); };
        if (call.command == "check") {
            auto found = check();
            if (!found) return Result<json>(found.error());
            // The page sees null when there is no newer version, as distinct from an error.
            if (!found.value()) return Result<json>(json(nullptr));
            const Release& r = *found.value();
            return Result<json>(json{{"currentVersion", current.text()}, {"version", r.version_text},
                                     {"date", r.date}, {"body", r.notes}});
        }
        if (call.command == "download") return unit(download());
        if (call.command == "install") return unit(install_verified());
        if (call.command == "download_and_install") {
            // A failed download ends the command here, so a package left from an earlier download
            // is not installed in its place.
            if (auto ok = download(); !ok) return Result<json>(ok.error());
            return unit(install_verified());
        }
        return std::nullopt;
    };
    return reg;
}

}  // namespace kestrova::shell
