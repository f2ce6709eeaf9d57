/*
 * Copies a file of the application into the downloads folder and returns its name and URI as JSON;
 * the contact and camera calls return a fixed error status. A save checks the name, then the
 * source's folder, then that the file exists, before anything is written.
 */
#include "contactpicker-plugin/commands.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>

namespace kestrova::contactpicker_plugin {
namespace fs = std::filesystem;
using nlohmann::json;

json pick_contact() { return json{{"name", nullptr}, {"phone", nullptr}, {"status", "error"}}; }

json request_camera_permission() { return json{{"status", "error"}}; }

namespace {
// The name is appended to the downloads path, so a separator or a dot name could lead out of that
// folder, and a zero byte would end the path early in system calls.
bool plain_file_name(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

std::string file_uri(const fs::path& p) {
    static const char* hex = "0123456789ABCDEF";
    std::string out = "file://";
    // Works on bytes, so a space becomes %20 and é becomes %C3%A9. The unsigned type keeps isalnum
    // defined and the table index in range for bytes above 127.
    for (unsigned char c : p.string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') out += static_cast<char>(c);
        else out += '%', out += hex[c >> 4], out += hex[c & 15];
    }
    return out;
}
}  // namespace

Result<json> save_pdf_to_downloads(const std::string& source_path, const std::string& file_name,
                                   const fs::path& downloads, const std::vector<fs::path>& source_folders) {
    if (!plain_file_name(file_name)) return make_error("invalid file name \"" + file_name + "\"");

    std::error_code ec;
    // Resolves links and dot segments before the comparison, and accepts a missing file, which is
    // reported further down.
    fs::path src = fs::weakly_canonical(source_path, ec);
    bool inside = false;
    for (const auto& folder : source_folders) {
        std::error_code fec;
        auto f = fs::weakly_canonical(folder, fec);
        // The parent must equal an allowed folder, so files in its subfolders are refused.
        if (!fec && !ec && src.parent_path() == f) inside = true;
    }
    if (!inside) return make_error("cannot save " + source_path + ": not a file of the application");
    if (!fs::is_regular_file(src, ec)) return make_error("cannot save " + src.string() + ": no such file");

    fs::create_directories(downloads, ec);
    fs::path target = downloads / file_name;
    // Staying in the same folder lets the rename replace an older file of that name in one step,
    // so a half-written copy never carries the final name.
    fs::path tmp = downloads / ("." + file_name + ".partial");
    // A separate code for the cleanup keeps ec intact for the error message.
    std::error_code ignored;
    fs::copy_file(src, tmp, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        fs::remove(tmp, ignored);  // a copy cut short (full disk) leaves no partial file in Downloads
        return make_error("cannot copy into " + downloads.string() + ": " + ec.message());
    }
    fs::rename(tmp, target, ec);
    if (ec) {
        fs::remove(tmp, ignored);
        return make_error("cannot save " + target.string() + ": " + ec.message());
    }
    return json{{"status", "ok"}, {"displayName", file_name}, {"uri", file_uri(target)}};
}

}  // namespace kestrova::contactpicker_plugin
