/*
 * Turns base64 text into raw bytes and names an image or audio format from signatures near the
 * start of such bytes. The type functions need decoded bytes, not the base64 text, and give an
 * empty string when no signature fits. No state is kept between calls.
 */
#include "uploads.hpp"

namespace kc::uploads {

std::optional<std::string> decode_base64(std::string_view text) {
  if (text.rfind("data:", 0) == 0) {
    auto comma = text.find(',');
    if (comma == std::string_view::npos || text.substr(0, comma).find(";base64") == std::string_view::npos) return std::nullopt;
    text.remove_prefix(comma + 1);
  }
  std::string out;
  out.reserve(text.size() / 4 * 3);
  unsigned int acc = 0;
  int bits = 0, pad = 0;
  for (char ch : text) {
    int v;
    if (ch >= 'A' && ch <= 'Z') v = ch - 'A';
    else if (ch >= 'a' && ch <= 'z') v = ch - 'a' + 26;
    else if (ch >= '0' && ch <= '9') v = ch - '0' + 52;
    else if (ch == '+') v = 62;
    else if (ch == '/') v = 63;
    else if (ch == '=') {
      ++pad;
      continue;
    } else if (ch == ' ' || ch == '\n' || ch == '\r' || ch == '\t') continue;
    else return std::nullopt;
    if (pad) return std::nullopt;  // data after padding
    acc = (acc << 6) | static_cast<unsigned>(v);
    bits += 6;
    // A byte leaves as soon as 8 bits wait: "QUI=" brings 18 bits, giving "AB" with 2 bits left
    // over. Older bits shift harmlessly out of the unsigned acc.
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<char>((acc >> bits) & 0xFF));
    }
  }
  // Six bits left mean a lone final character, too few for a byte.
  if (pad > 2 || bits >= 6) return std::nullopt;
  return out;
}

namespace {
bool at(std::string_view b, std::size_t off, std::string_view sig) { return b.size() >= off + sig.size() && b.substr(off, sig.size()) == sig; }
}  // namespace

std::string image_type(std::string_view b) {
  if (at(b, 0, "\xFF\xD8\xFF")) return "image/jpeg";
  if (at(b, 0, "\x89PNG\r\n\x1A\n")) return "image/png";
  if (at(b, 0, "GIF87a") || at(b, 0, "GIF89a")) return "image/gif";
  if (at(b, 0, "RIFF") && at(b, 8, "WEBP")) return "image/webp";
  return {};
}

std::string audio_type(std::string_view b) {
  if (at(b, 0, "\x1A\x45\xDF\xA3")) return "audio/webm";
  if (at(b, 0, "OggS")) return "audio/ogg";
  if (at(b, 4, "ftyp")) return "audio/mp4";
  if (at(b, 0, "ID3")) return "audio/mpeg";
  if (at(b, 0, "RIFF") && at(b, 8, "WAVE")) return "audio/wav";
  if (b.size() >= 2 && static_cast<unsigned char>(b[0]) == 0xFF) {
    unsigned char c = static_cast<unsigned char>(b[1]);
    // Must come before the mask test below, which 0xF1 and 0xF9 would also pass.
    if (c == 0xF1 || c == 0xF9) return "audio/aac";
    if ((c & 0xE0) == 0xE0) return "audio/mpeg";
  }
  return {};
}

}  // namespace kc::uploads
