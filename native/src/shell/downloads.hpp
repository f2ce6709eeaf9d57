// Files the page downloads (an <a download> of its own blob) land in the Downloads folder, as a
// browser would put them: never over an existing file, never outside the folder.
#pragma once

#include <filesystem>
#include <string>

namespace kestrova::shell {

// The page's own blob addresses only ("blob:<origin>/<id>").
bool is_own_blob(const std::string& uri, const std::string& origin);

// `folder`/<the suggested name's last part>, or "<stem> (n)<ext>" for the first n free; a name
// with nothing usable left becomes "download".
std::filesystem::path free_download_path(const std::filesystem::path& folder, const std::string& suggested);

}  // namespace kestrova::shell
