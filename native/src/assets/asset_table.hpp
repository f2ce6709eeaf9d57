#pragma once
// The web application's files, Brotli-compressed and embedded in the executable at build time.
// Lookup is by exact path ("/index.html"); each response decompresses its file anew.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "bridge/result.hpp"

namespace kestrova::assets {

// The build marks every inline style element of an embedded page with this nonce; the server
// swaps in a fresh random nonce per response.
inline constexpr std::string_view nonce_placeholder = "__KESTROVA_CSP_NONCE__";

struct AssetRecord {
    std::string_view path;  // "/assets/index-abc.js"
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    const std::string_view* script_hashes = nullptr;  // "sha256-<base64>" of each inline script
    std::size_t script_hash_count = 0;
};

class AssetTable {
public:
    explicit AssetTable(std::span<const AssetRecord> records);
    const AssetRecord* find(std::string_view path) const;
    std::size_t size() const { return by_path_.size(); }

private:
    std::unordered_map<std::string_view, const AssetRecord*> by_path_;
};

Result<std::string> decompress(const AssetRecord& record);

// The table generated from web/dist (only in programs that link kestrova_embedded_assets).
std::span<const AssetRecord> embedded_asset_records();
const AssetTable& embedded_assets();

}  // namespace kestrova::assets
