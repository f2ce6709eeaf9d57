#pragma once
// Replacing a file whole: the content goes to a fresh file beside the target (target + suffix),
// which is then renamed over it, so a crash leaves the old file or the new one and never half of
// either. The fresh file is never opened through a link or over a file already there.
#include <sys/types.h>

#include <filesystem>
#include <string_view>

#include "bridge/result.hpp"

namespace kestrova {

// mode: the new file's permissions before the umask (0600 for secrets). On failure nothing is
// left beside the target; the texts read "cannot write {file}: {reason}" or "cannot replace {target}: {reason}".
Result<void> replace_file(const std::filesystem::path& target, std::string_view content, mode_t mode,
                          std::string_view suffix = ".tmp");

}  // namespace kestrova
