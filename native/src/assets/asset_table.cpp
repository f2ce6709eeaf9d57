/*
 * Finds embedded files by exact path and unpacks them on request. The table only indexes records
 * owned elsewhere, and decompress works from one record without touching the table.
 */
#include "assets/asset_table.hpp"

#include <brotli/decode.h>

namespace kestrova::assets {

AssetTable::AssetTable(std::span<const AssetRecord> records) {
    // Keys and values both point into records, which must outlive the table. If a path occurs
    // twice, the first record is kept.
    for (const auto& r : records) by_path_.emplace(r.path, &r);
}

const AssetRecord* AssetTable::find(std::string_view path) const {
    auto it = by_path_.find(path);
    return it == by_path_.end() ? nullptr : it->second;
}

Result<std::string> decompress(const AssetRecord& record) {
    BrotliDecoderState* state = BrotliDecoderCreateInstance(nullptr, nullptr, nullptr);
    if (!state) return make_error("out of memory decompressing " + std::string(record.path));
    std::string out;
    size_t available_in = record.size;
    const uint8_t* next_in = record.data;
    BrotliDecoderResult rc = BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT;
    while (rc == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) {
        // With no output buffer given, the decoder holds the output itself until
        // BrotliDecoderTakeOutput collects it.
        size_t available_out = 0;
        rc = BrotliDecoderDecompressStream(state, &available_in, &next_in, &available_out, nullptr, nullptr);
        size_t chunk = 0;
        const uint8_t* produced = BrotliDecoderTakeOutput(state, &chunk);
        out.append(reinterpret_cast<const char*>(produced), chunk);
        while (BrotliDecoderHasMoreOutput(state)) {
            produced = BrotliDecoderTakeOutput(state, &chunk);
            out.append(reinterpret_cast<const char*>(produced), chunk);
        }
    }
    BrotliDecoderDestroyInstance(state);
    // Input that stops too early ends the loop with "needs more input", so a truncated file is
    // reported as corrupt too.
    if (rc != BROTLI_DECODER_RESULT_SUCCESS)
        return make_error("embedded file " + std::string(record.path) + " is corrupt");
    return out;
}

}  // namespace kestrova::assets
