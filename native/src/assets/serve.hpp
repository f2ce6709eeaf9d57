#pragma once
// Serving one request of the shell's custom protocol from the embedded table.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "assets/asset_table.hpp"
#include "bridge/result.hpp"
#include "config/csp.hpp"

namespace kestrova::assets {

struct AssetResponse {
    int status = 200;
    std::string path;  // the table path that was served
    std::string content_type;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
};

using NonceSource = std::function<std::string()>;
std::string random_nonce();  // 128 random bits, base64

// The table path a request path resolves to: "/a/" -> "/a/index.html", anything unknown -> "/index.html".
// Paths that try to leave the table (dot segments, encoded separators, NUL) resolve to the main page.
// Empty when not even "/index.html" exists.
std::string resolve_path(const AssetTable& table, std::string_view request_path);

std::string content_type_for(std::string_view path, std::string_view body);

Result<AssetResponse> serve_asset(const AssetTable& table, std::string_view request_path,
                                  const config::CspPolicy& policy, const std::string& origin,
                                  const NonceSource& nonce = random_nonce);

}  // namespace kestrova::assets
