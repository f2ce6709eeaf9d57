#include "auth/pkce_backup.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace kestrova::auth {
namespace fs = std::filesystem;
namespace {

std::string trim(const std::string& s) {
    const char* ws = " \t\n\r\f\v";
    auto b = s.find_first_not_of(ws);
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

std::string os_error(const std::string& what, const fs::path& p) {
    return what + " " + p.string() + ": " + std::strerror(errno);
}

// Writes beside the target and renames over it, so a crash leaves the old file or the new one.
Result<void> write_owner_only(const fs::path& target, const std::string& content) {
    fs::path tmp = target;
    tmp += ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return make_error(os_error("cannot write", tmp));
    ::fchmod(fd, 0600);
    size_t done = 0;
    while (done < content.size()) {
        ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            auto err = make_error(os_error("cannot write", tmp));
            ::close(fd);
            ::unlink(tmp.c_str());
            return err;
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        auto err = make_error(os_error("cannot write", tmp));
        ::unlink(tmp.c_str());
        return err;
    }
    if (::rename(tmp.c_str(), target.c_str()) != 0) {
        auto err = make_error(os_error("cannot replace", target));
        ::unlink(tmp.c_str());
        return err;
    }
    return success();
}

}  // namespace

Result<void> oauth_pkce_backup_write(AppHandle& app, const std::string& verifier) {
    std::string value = trim(verifier);
    if (value.empty()) return success();
    auto dir = app.app_data_dir();
    if (!dir) return dir.error();
    std::error_code ec;
    fs::create_directories(dir.value(), ec);
    if (ec) return make_error("cannot create " + dir.value().string() + ": " + ec.message());
    ::chmod(dir.value().c_str(), 0700);
    return write_owner_only(dir.value() / pkce_backup_file, value);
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
    return success();
}

}  // namespace kestrova::auth
