/*
 * Decides whether a download address is a blob of the page's own origin, and turns a suggested
 * name into an unused path directly inside the given folder.
 */
#include "shell/downloads.hpp"

#include "config/app_config.hpp"

namespace kestrova::shell {
namespace fs = std::filesystem;

bool is_own_blob(const std::string& uri, const std::string& origin) {
    static const std::string prefix = "blob:";
    if (origin.empty() || uri.compare(0, prefix.size(), prefix) != 0) return false;
    return config::origin_of(uri.substr(prefix.size())) == origin;
}

fs::path free_download_path(const fs::path& folder, const std::string& suggested) {
    std::string name = suggested;
    // Both separators count, so "../x/a.txt" and "x\a.txt" each become "a.txt".
    if (auto slash = name.find_last_of("/\\"); slash != std::string::npos) name = name.substr(slash + 1);
    std::string clean;
    for (unsigned char c : name)
        if (c >= 0x20 && c != 0x7f) clean += static_cast<char>(c);
    while (!clean.empty() && (clean.front() == '.' || clean.front() == ' ')) clean.erase(0, 1);
    // Names such as ".." end up here, as leading dots and spaces are stripped.
    if (clean.empty()) clean = "download";
    fs::path target = folder / clean;
    std::error_code ec;
    if (!fs::exists(target, ec)) return target;
    // Only the last extension is split off: "a.tar.gz" becomes "a.tar (1).gz".
    fs::path p = clean;
    std::string stem = p.stem().string(), ext = p.extension().string();
    for (int n = 1;; ++n) {
        target = folder / (stem + " (" + std::to_string(n) + ")" + ext);
        if (!fs::exists(target, ec)) return target;
    }
}

}  // namespace kestrova::shell
