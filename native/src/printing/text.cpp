/*
 * Trims white space and repairs UTF-8, working on bytes without any locale. Trimming strips one
 * blank character at a time from each end, using a shared test for a blank at the start of a text.
 * Decoding is separate: it copies valid sequences unchanged and replaces the rest, so its output
 * is always valid UTF-8.
 */
#include "printing/text.hpp"

#include <array>

namespace kestrova::printing {
namespace {

// Length of the white-space character at the start of s, 0 when there is none.
std::size_t space_at(std::string_view s) {
    if (s.empty()) return 0;
    // Read as unsigned, because bytes from 0x80 up may be negative as plain char and fail the
    // comparisons.
    const auto c = static_cast<unsigned char>(s[0]);
    if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
    static constexpr std::array<std::string_view, 6> wide = {
        "\xC2\xA0", "\xC2\x85", "\xE3\x80\x80", "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF"};
    for (auto w : wide)
        if (s.starts_with(w)) return w.size();
    // U+2000..U+200A
    if (s.size() >= 3 && c == 0xE2 && static_cast<unsigned char>(s[1]) == 0x80 &&
        static_cast<unsigned char>(s[2]) >= 0x80 && static_cast<unsigned char>(s[2]) <= 0x8A)
        return 3;
    return 0;
}

// Length of the white-space character that ends s, 0 when there is none.
std::size_t space_before_end(std::string_view s) {
    // Tries tails of 1 to 3 bytes, accepting one only if it is exactly one blank. For "A" followed
    // by C2 A0, the tail A0 is no blank but C2 A0 is, so both bytes go and no half character is
    // left.
    for (std::size_t n = 1; n <= 3 && n <= s.size(); ++n) {
        auto tail = s.substr(s.size() - n);
        if (space_at(tail) == n) return n;
    }
    return 0;
}

}  // namespace

std::string trim(std::string_view text) {
    while (auto n = space_at(text)) text.remove_prefix(n);
    while (auto n = space_before_end(text)) text.remove_suffix(n);
    return std::string(text);
}

std::string decode_utf8_lossy(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        std::size_t len = 0;
        // The smallest code point that needs this length. It rejects overlong forms: C0 80 decodes
        // to 0, which is below 0x80.
        unsigned min = 0;
        unsigned cp = 0;
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            len = 2, min = 0x80, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3, min = 0x800, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4, min = 0x10000, cp = c & 0x07;
        }
        std::size_t got = 1;
        bool ok = len != 0;
        while (ok && got < len) {
            if (i + got >= bytes.size() || (static_cast<unsigned char>(bytes[i + got]) & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (static_cast<unsigned char>(bytes[i + got]) & 0x3F);
            ++got;
        }
        // Surrogates and values above 0x10FFFF are well formed bit by bit but are not valid in
        // UTF-8.
        if (ok && cp >= min && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF)) {
            out.append(bytes.substr(i, len));
            i += len;
        } else {
            out.append("\xEF\xBF\xBD");
            // Skips only the bytes that belonged to the bad sequence. In E2 82 41 the third byte
            // does not continue it, so got is 2: one U+FFFD is written and the 41 is read next as
            // "A".
            i += std::max<std::size_t>(1, got);
        }
    }
    return out;
}

}  // namespace kestrova::printing
