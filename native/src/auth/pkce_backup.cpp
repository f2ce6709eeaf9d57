/*
 * Keeps one trimmed verifier in a file under the application data folder. Write, read and clear
 * each ask the shell for that folder and use the same file name, so they share no state in memory.
 * Blank text counts as no verifier both when writing and when reading.
 */
#include "auth/pkce_backup.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "bridge/files.hpp"

namespace kestrova::auth {
namespace fs = std::filesystem;
namespace {

std::string trim(const std::string& s) {
    const char* ws = " \t\n\r\f\v";
    auto b = s.find_first_not_of(ws);
    if (b == std::string::npos) return {};
    // A non-blank character exists here, so the second search succeeds: for a space, ab and a
    // newline, b is 1, the last index is 2, and the length is 2.
    return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

std::string os_error(const std::string& what, const fs::path& p) {
    return what + " " + p.string() + ": " + std::strerror(errno);
}

}  // namespace

Result<void> oauth_pkce_backup_write(AppHandle& app, const std::string& verifier) {
    std::string value = trim(verifier);
    // Returning early leaves an earlier backup in place; removing it takes
    // oauth_pkce_backup_clear.
    if (value.empty()) return success();
    auto dir = app.app_data_dir();
    if (!dir) return dir.error();
    std::error_code ec;
    fs::create_directories(dir.value(), ec);
    if (ec) return make_error("cannot create " + dir.value().string() + ": " + ec.message());
    ::chmod(dir.value().c_str(), 0700);
    // The folder must exist by now, because replace_file creates its temporary file beside the
    // target.
    return replace_file(dir.value() / pkce_backup_file, value, 0600);
}

Result<std::optional<std::string>> oauth_pkce_backup_read(AppHandle& app) {
    auto dir = app.app_data_dir();
    if (!dir) return dir.error();
    fs::path file = dir.value() / pkce_backup_file;
    std::error_code ec;
    if (!fs::exists(file, ec)) return std::optional<std::string>{};
    std::ifstream in(file, std::ios::binary);
    if (!in) return make_error(os_error("cannot read", file));
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad()) return make_error(os_error("cannot read", file));
    std::string value = trim(s.str());
    if (value.empty()) return std::optional<std::string>{};
    return std::optional<std::string>(value);
}

Result<void> oauth_pkce_backup_clear(AppHandle& app) {
    auto dir = app.app_data_dir();
    if (dir) {
        std::error_code ec;
        fs::remove(dir.value() / pkce_backup_file, ec);
    }
    // A missing folder or a failed removal is dropped, so callers get success either way.
    return success();
}

}  // namespace kestrova::auth
