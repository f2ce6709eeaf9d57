/*
 * Builds an asset table in memory for tests. Content is compressed as it is added, and table()
 * then makes records that point into the storage held here.
 */
#pragma once
#include <brotli/encode.h>

#include <deque>
#include <string>
#include <vector>

#include "assets/asset_table.hpp"

namespace kestrova::testing {

inline std::string brotli(const std::string& data) {
    size_t size = BrotliEncoderMaxCompressedSize(data.size()) + 16;
    std::string out(size, '\0');
    // size goes in as the room available and comes back as the bytes written, which the resize
    // below relies on.
    BrotliEncoderCompress(5, 22, BROTLI_MODE_GENERIC, data.size(), reinterpret_cast<const uint8_t*>(data.data()), &size,
                          reinterpret_cast<uint8_t*>(out.data()));
    out.resize(size);
    return out;
}

// A small asset table built in memory, compressed like the embedded one.
class FixtureTable {
public:
    void add(std::string path, const std::string& content, std::vector<std::string> hashes = {}) {
        paths_.push_back(std::move(path));
        blobs_.push_back(brotli(content));
        hashes_.push_back({});
        // hashes_ holds views into hash_text_. A deque does not move its elements when it grows at
        // the back, so earlier views stay valid.
        for (auto& h : hashes) hash_text_.push_back(std::move(h)), hashes_.back().push_back(hash_text_.back());
    }
    // Stores the bytes uncompressed and unchecked, so a test can supply a damaged entry. The empty
    // hash list keeps the indexes aligned.
    void add_raw(std::string path, std::string compressed) {
        paths_.push_back(std::move(path));
        blobs_.push_back(std::move(compressed));
        hashes_.push_back({});
    }
    assets::AssetTable table() {
        // Rebuilt on each call to include later additions. The records point into this object,
        // which must outlive their use.
        records_.clear();
        for (size_t i = 0; i < paths_.size(); ++i)
            records_.push_back({paths_[i], reinterpret_cast<const uint8_t*>(blobs_[i].data()), blobs_[i].size(),
                                hashes_[i].data(), hashes_[i].size()});
        return assets::AssetTable(records_);
    }

private:
    std::deque<std::string> paths_, blobs_, hash_text_;
    std::deque<std::vector<std::string_view>> hashes_;
    std::vector<assets::AssetRecord> records_;
};

}  // namespace kestrova::testing
