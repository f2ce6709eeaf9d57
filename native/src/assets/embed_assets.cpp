// Build tool: compresses every file of the web build into one blob and writes the table that
// indexes it (assets.bin, assets_blob.S, assets_table.cpp). Pages get nonce placeholders on their
// inline style elements and the hashes of their inline scripts recorded.
// Usage: embed_assets <dist folder> <output folder>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <brotli/encode.h>
#include <sodium.h>

#include "assets/asset_table.hpp"

namespace fs = std::filesystem;

namespace {

std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Writes only when the content differs, so an unchanged web build rebuilds nothing.
void write_if_changed(const fs::path& p, const std::string& content) {
    if (fs::exists(p) && read_file(p) == content) return;
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << content;
    if (!out) {
        std::cerr << "embed_assets: cannot write " << p << "\n";
        std::exit(1);
    }
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Adds the nonce placeholder to <style> tags and records the sha256 of every inline <script>.
std::string mark_page(const std::string& html, std::vector<std::string>& hashes) {
    std::string out;
    std::string low = lower(html);
    size_t pos = 0;
    while (pos < html.size()) {
        size_t tag = low.find('<', pos);
        if (tag == std::string::npos) break;
        out.append(html, pos, tag - pos);
        size_t close = html.find('>', tag);
        if (close == std::string::npos) {
            pos = tag;
            break;
        }
        std::string name = low.substr(tag + 1, std::min<size_t>(7, close - tag - 1));
        std::string attrs = low.substr(tag, close - tag);
        bool is_style = name.rfind("style", 0) == 0 && (name.size() == 5 || !std::isalnum((unsigned char)name[5]));
        bool is_script = name.rfind("script", 0) == 0 && (name.size() == 6 || !std::isalnum((unsigned char)name[6]));
        if (is_style && attrs.find("nonce=") == std::string::npos) {
            out.append(html, tag, 6);
            out += " nonce=\"" + std::string(kestrova::assets::nonce_placeholder) + "\"";
            out.append(html, tag + 6, close + 1 - (tag + 6));
        } else {
            out.append(html, tag, close + 1 - tag);
        }
        pos = close + 1;
        if (is_script && attrs.find(" src=") == std::string::npos) {
            size_t end = low.find("</script", pos);
            if (end == std::string::npos) end = html.size();
            std::string body = html.substr(pos, end - pos);
            if (!body.empty()) {
                unsigned char digest[crypto_hash_sha256_BYTES];
                crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(body.data()), body.size());
                char b64[sodium_base64_ENCODED_LEN(crypto_hash_sha256_BYTES, sodium_base64_VARIANT_ORIGINAL)];
                sodium_bin2base64(b64, sizeof b64, digest, sizeof digest, sodium_base64_VARIANT_ORIGINAL);
                hashes.push_back(std::string("sha256-") + b64);
            }
            out += body;
            pos = end;
        }
    }
    if (pos < html.size()) out.append(html, pos, std::string::npos);
    return out;
}

std::string compress(const std::string& data, const fs::path& name) {
    size_t size = BrotliEncoderMaxCompressedSize(data.size());
    if (size == 0) size = data.size() + 1024;
    std::string out(size, '\0');
    // Quality 9 keeps the build quick for the large OCR files while staying close to the best ratio.
    if (!BrotliEncoderCompress(9, 22, BROTLI_MODE_GENERIC, data.size(), reinterpret_cast<const uint8_t*>(data.data()),
                               &size, reinterpret_cast<uint8_t*>(out.data()))) {
        std::cerr << "embed_assets: cannot compress " << name << "\n";
        std::exit(1);
    }
    out.resize(size);
    return out;
}

std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') out += '\\', out += static_cast<char>(c);
        else if (c < 0x20 || c >= 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            out += buf;
        } else out += static_cast<char>(c);
    }
    return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: embed_assets <dist folder> <output folder>\n";
        return 2;
    }
    if (sodium_init() < 0) return 1;
    fs::path dist = argv[1], out_dir = argv[2];
    fs::create_directories(out_dir);
    std::vector<fs::path> files;
    if (fs::is_directory(dist))
        for (const auto& e : fs::recursive_directory_iterator(dist))
            if (e.is_regular_file()) files.push_back(e.path());
    std::sort(files.begin(), files.end());

    std::string blob;
    std::ostringstream table;
    table << "// Generated by embed_assets from the web build. Do not edit.\n"
          << "#include \"assets/asset_table.hpp\"\n\nextern \"C\" const unsigned char kestrova_assets_blob[];\n\n"
          << "namespace kestrova::assets {\nnamespace {\n";
    std::ostringstream records;
    size_t index = 0;
    for (const auto& file : files) {
        std::string path = "/" + fs::relative(file, dist).generic_string();
        std::string content = read_file(file);
        std::vector<std::string> hashes;
        if (path.size() > 5 && path.compare(path.size() - 5, 5, ".html") == 0) content = mark_page(content, hashes);
        std::string packed = compress(content, file);
        size_t offset = blob.size();
        blob += packed;
        if (!hashes.empty()) {
            table << "const std::string_view hashes_" << index << "[] = {";
            for (const auto& h : hashes) table << quoted(h) << ", ";
            table << "};\n";
        }
        records << "    {" << quoted(path) << ", kestrova_assets_blob + " << offset << ", " << packed.size() << ", "
                << (hashes.empty() ? std::string("nullptr") : "hashes_" + std::to_string(index)) << ", "
                << hashes.size() << "},\n";
        ++index;
    }
    table << "const AssetRecord records[] = {\n" << records.str();
    if (files.empty()) table << "    {\"\", nullptr, 0, nullptr, 0},\n";
    table << "};\n}  // namespace\n\nstd::span<const AssetRecord> embedded_asset_records() {\n"
          << "    return std::span<const AssetRecord>(records, " << files.size() << ");\n}\n\n"
          << "}  // namespace kestrova::assets\n";
    if (blob.empty()) blob = std::string(1, '\0');
    fs::path bin = fs::absolute(out_dir / "assets.bin");
    // The blob goes in as it is, through the assembler, so large files cost no compile time.
    std::string incbin = "\n__asm__(\".section .rodata\\n.global kestrova_assets_blob\\n"
                         ".type kestrova_assets_blob, @object\\n.balign 16\\nkestrova_assets_blob:\\n.incbin \\\"" +
                         bin.string() + "\\\"\\n.previous\\n\");\n";
    table << incbin;
    write_if_changed(bin, blob);
    write_if_changed(out_dir / "assets_table.cpp", table.str());
    std::cout << "embed_assets: " << files.size() << " files, " << blob.size() << " bytes compressed\n";
    return 0;
}
