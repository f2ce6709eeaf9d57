/*
 * Turns a request path into a response body with its content type and headers. serve_asset has
 * resolve_path reduce the request to a path the table holds, decompresses that record and picks a
 * type from its name and bytes. For HTML it then fills in nonces and adds a policy header.
 * Decoding and the dot-segment check come before any lookup, and the policy is rendered last
 * because it needs the nonces already placed in the body.
 */
#include "assets/serve.hpp"

#include <array>
#include <cstring>
#include <optional>

#include <sodium.h>

#include "bridge/log.hpp"

namespace kestrova::assets {
namespace {

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Percent-decodes; nullopt when the result would smuggle a separator or a NUL past the table.
std::optional<std::string> decode(std::string_view in) {
    std::string out;
    for (size_t i = 0; i < in.size(); ++i) {
        // An escape needs two characters after the percent sign; a cut-off or non-hex one, such as
        // %4 or %zz, is kept as literal text. For %41, 4 * 16 + 1 = 65 gives A.
        if (in[i] == '%' && i + 2 < in.size()) {
            int hi = hex_value(in[i + 1]), lo = hex_value(in[i + 2]);
            if (hi >= 0 && lo >= 0) {
                char c = static_cast<char>(hi * 16 + lo);
                if (c == '/' || c == '\\' || c == '\0') return std::nullopt;
                out += c;
                // Skipping the digits without rereading the output means decoding happens once:
                // %252e becomes the text %2e, not a dot.
                i += 2;
                continue;
            }
        }
        out += in[i];
    }
    return out;
}

bool leaves_table(std::string_view path) {
    if (path.find('\\') != std::string_view::npos) return true;
    size_t start = 0;
    // Whole parts are compared, so a/.. is rejected at its second part while a name like ..a
    // passes. A trailing slash leaves start equal to the size, which yields one last empty part.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        std::string_view part = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (part == ".." || part == ".") return true;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return false;
}

bool starts_with(std::string_view body, std::string_view sig, size_t at = 0) {
    // The size test must come first, because compare throws when at lies beyond the end of a short
    // body.
    return body.size() >= at + sig.size() && body.compare(at, sig.size(), sig) == 0;
}

bool ends_with(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

std::string random_nonce() {
    std::array<unsigned char, 16> bytes{};
    randombytes_buf(bytes.data(), bytes.size());
    char out[sodium_base64_ENCODED_LEN(16, sodium_base64_VARIANT_ORIGINAL)];
    sodium_bin2base64(out, sizeof out, bytes.data(), bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    return out;
}

std::string resolve_path(const AssetTable& table, std::string_view request_path) {
    std::string_view p = request_path;
    // Cut before decoding, so an encoded %3F stays part of the name instead of starting a query.
    if (auto q = p.find_first_of("?#"); q != std::string_view::npos) p = p.substr(0, q);
    if (!p.empty() && p.back() == '/') p.remove_suffix(1);
    auto decoded = decode(p);
    // Stays empty when the path is rejected, which leads to the main page just as a request for
    // the root does.
    std::string key;
    if (decoded && !leaves_table(*decoded)) {
        key = *decoded;
        if (!key.empty() && key.front() == '/') key.erase(0, 1);
    }
    if (key.empty()) key = "index.html";
    // The first hit wins: /a/ gives the key a, then tries a, a.html, a/index.html and finally
    // index.html, so a.html is preferred over a/index.html.
    for (const std::string& candidate : {key, key + ".html", key + "/index.html", std::string("index.html")}) {
        if (table.find("/" + candidate)) return "/" + candidate;
        log().debug("asset {} not in the table", candidate);
    }
    return {};
}

std::string content_type_for(std::string_view path, std::string_view body) {
    if (ends_with(path, ".svg")) return "image/svg+xml";
    struct Signature {
        std::string_view bytes;
        size_t at;
        const char* type;
    };
    // Signatures holding NUL bytes carry an explicit length, since a plain literal would end at
    // the first NUL. The wasm literal is split because the a of asm would otherwise be read as
    // another hex digit of the escape.
    static const Signature signatures[] = {
        {"\x89PNG\r\n\x1a\n", 0, "image/png"},
        {"\xff\xd8\xff", 0, "image/jpeg"},
        {"GIF87a", 0, "image/gif"},
        {"GIF89a", 0, "image/gif"},
        {"WEBP", 8, "image/webp"},
        {std::string_view("\x00\x00\x01\x00", 4), 0, "image/vnd.microsoft.icon"},
        {"wOFF", 0, "font/woff"},
        {"wOF2", 0, "font/woff2"},
        {std::string_view("\x00\x01\x00\x00", 4), 0, "font/ttf"},
        {"OTTO", 0, "font/otf"},
        {std::string_view("\x00" "asm", 4), 0, "application/wasm"},
        {"\x1f\x8b", 0, "application/gzip"},
        {"%PDF-", 0, "application/pdf"},
    };
    // Only WEBP sits at a nonzero offset; it also needs RIFF at the start, because the four bytes
    // in between hold a size that varies.
    for (const auto& s : signatures)
        if (starts_with(body, s.bytes, s.at) && (s.at == 0 || starts_with(body, "RIFF"))) return s.type;
    static const std::pair<std::string_view, const char*> by_extension[] = {
        {".html", "text/html"},      {".js", "text/javascript"}, {".mjs", "text/javascript"},
        {".css", "text/css"},        {".json", "application/json"}, {".csv", "text/csv"},
        {".ico", "image/vnd.microsoft.icon"}, {".txt", "text/plain"}, {".wasm", "application/wasm"},
    };
    // Reached when no signature matched. The comparison is case-sensitive, and an unlisted
    // extension falls through to text/html, so serve_asset treats it as a page.
    for (const auto& [ext, type] : by_extension)
        if (ends_with(path, ext)) return type;
    return "text/html";
}

Result<AssetResponse> serve_asset(const AssetTable& table, std::string_view request_path,
                                  const config::CspPolicy& policy, const std::string& origin,
                                  const NonceSource& nonce) {
    std::string path = resolve_path(table, request_path);
    if (path.empty()) return make_error("asset not found: " + std::string(request_path));
    // A nonempty path was already found in this same table by resolve_path, so the record exists
    // when it is dereferenced.
    const AssetRecord* record = table.find(path);
    auto body = decompress(*record);
    if (!body) return body.error();
    AssetResponse r;
    r.path = path;
    r.body = std::move(body).value();
    r.content_type = content_type_for(path, r.body);
    r.headers.emplace_back("Access-Control-Allow-Origin", origin);
    if (r.content_type == "text/html") {
        std::vector<std::string> nonces;
        // Each placeholder gets a nonce of its own, and all of them are collected for the policy.
        // Moving past the inserted text keeps the search from rescanning it.
        for (size_t at = r.body.find(nonce_placeholder); at != std::string::npos;
             at = r.body.find(nonce_placeholder, at)) {
            nonces.push_back(nonce());
            r.body.replace(at, nonce_placeholder.size(), nonces.back());
            at += nonces.back().size();
        }
        std::vector<std::string> hashes(record->script_hashes, record->script_hashes + record->script_hash_count);
        r.headers.emplace_back("Content-Security-Policy", config::render_policy(policy, nonces, hashes));
    }
    return r;
}

}  // namespace kestrova::assets
