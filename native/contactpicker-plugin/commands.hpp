#pragma once
// The plugin's desktop answers. There is no address book or camera prompt on the desktop;
// saving a PDF copies a file into the user's Downloads folder.
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bridge/result.hpp"

namespace kestrova::contactpicker_plugin {

nlohmann::json pick_contact();
nlohmann::json request_camera_permission();

// The source must be a file directly inside one of source_folders (the app's cache and temporary
// folders); file_name must be a plain file name. The copy replaces a file of that name, atomically.
// Answers {status, displayName, uri}.
Result<nlohmann::json> save_pdf_to_downloads(const std::string& source_path, const std::string& file_name,
                                             const std::filesystem::path& downloads,
                                             const std::vector<std::filesystem::path>& source_folders);

}  // namespace kestrova::contactpicker_plugin
