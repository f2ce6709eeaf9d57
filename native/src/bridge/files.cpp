#include "bridge/files.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace kestrova {

Result<void> replace_file(const std::filesystem::path& target, std::string_view content, mode_t mode,
                          std::string_view suffix) {
    std::filesystem::path tmp = target;
    tmp += std::string(suffix);
    auto failed = [&](const char* what, const std::filesystem::path& p, int err) {
        ::unlink(tmp.c_str());
        return make_error(std::string(what) + " " + p.string() + ": " + std::strerror(err));
    };
    // A file left by an earlier crash goes; one we may not remove (another user's, in a shared
    // folder) makes the exclusive create below fail instead of being written through.
    ::unlink(tmp.c_str());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) return make_error("cannot write " + tmp.string() + ": " + std::strerror(errno));
    size_t done = 0;
    while (done < content.size()) {
        ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            int err = n < 0 ? errno : EIO;
            ::close(fd);
            return failed("cannot write", tmp, err);
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) {
        int err = errno;
        ::close(fd);
        return failed("cannot write", tmp, err);
    }
    if (::close(fd) != 0) return failed("cannot write", tmp, errno);
    if (::rename(tmp.c_str(), target.c_str()) != 0) return failed("cannot replace", target, errno);
    return success();
}

}  // namespace kestrova
