/*
 * Stateless helpers that turn request text into values and values into text for replies, SQL and
 * tokens. Decoding and encoding come in pairs, with libsodium doing the base64url, hashing and
 * random work. Bad input is handled differently by each: parse_json gives a discarded value,
 * base64url_decode gives nullopt, url_decode keeps a broken escape as it stands, and quote_ident
 * throws.
 */
#include "util.hpp"

#include <sodium.h>

#include <cctype>
#include <chrono>
#include <cstring>
#include <ctime>

namespace kc {

json ApiError::body() const {
  json b = {{"code", code}, {"message", what()}};
  // Absent details and hint become JSON null, so both keys are present in every reply.
  b["details"] = details ? json(*details) : json(nullptr);
  b["hint"] = hint ? json(*hint) : json(nullptr);
  return b;
}

// Scans the brackets without recursion before the real parser runs. Depth 512 passes and 513 is
// discarded; syntax errors are left to json::parse, which also answers a discarded value, so
// callers need one check for both.
json parse_json(std::string_view text) {
  int depth = 0;
  bool in_string = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (in_string) {
      // Skips the escaped character, so \" does not end the string and brackets inside strings
      // stay uncounted.
      if (c == '\\') ++i;
      else if (c == '"') in_string = false;
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kJsonDepthLimit) return json(json::value_t::discarded);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return json::parse(text.begin(), text.end(), nullptr, false);
}

static int hexval(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string url_decode(std::string_view s, bool plus_is_space) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    // An escape needs two valid hex digits after it; otherwise the percent sign is copied
    // literally, so "50%" stays "50%" and "%41" becomes "A".
    if (c == '%' && i + 2 < s.size()) {
      int h = hexval(s[i + 1]), l = hexval(s[i + 2]);
      if (h >= 0 && l >= 0) {
        out.push_back(static_cast<char>(h * 16 + l));
        i += 2;
        continue;
      }
    }
    out.push_back(c == '+' && plus_is_space ? ' ' : c);
  }
  return out;
}

std::string url_encode(std::string_view s) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // Unsigned char keeps bytes above 127 from going negative, which would break isalnum and the
  // index into hex.
  for (unsigned char c : s) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(hex[c >> 4]);
      out.push_back(hex[c & 15]);
    }
  }
  return out;
}

std::vector<std::pair<std::string, std::string>> parse_query_string(std::string_view q) {
  std::vector<std::pair<std::string, std::string>> out;
  std::size_t pos = 0;
  // At the last part amp equals q.size(), so pos ends one past it and the loop stops.
  while (pos <= q.size()) {
    std::size_t amp = q.find('&', pos);
    if (amp == std::string_view::npos) amp = q.size();
    std::string_view part = q.substr(pos, amp - pos);
    // Empty parts are dropped, while repeated names are kept in order: "a=1&&a=2&b" gives a=1, a=2
    // and b with an empty value.
    if (!part.empty()) {
      std::size_t eq = part.find('=');
      // Splitting comes before decoding, so an escaped %26 or %3D stays part of its name or value.
      if (eq == std::string_view::npos) out.emplace_back(url_decode(part), "");
      else out.emplace_back(url_decode(part.substr(0, eq)), url_decode(part.substr(eq + 1)));
    }
    pos = amp + 1;
  }
  return out;
}

std::string hex_encode(std::string_view bytes) {
  static const char* d = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char ch : bytes) {
    out.push_back(d[ch >> 4]);
    out.push_back(d[ch & 15]);
  }
  return out;
}

std::string hex_decode(std::string_view text) {
  std::size_t i = text.rfind("\\x", 0) == 0 ? 2 : 0;
  // Expects hex digits only. Setting bit 0x20 folds upper case to lower, so "4A" gives 4 * 16 + 10
  // = 74.
  auto val = [](char c) -> int { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
  std::string out;
  out.reserve((text.size() - i) / 2);
  // An odd last digit has no partner and is ignored.
  for (; i + 1 < text.size(); i += 2) out.push_back(static_cast<char>(val(text[i]) * 16 + val(text[i + 1])));
  return out;
}

std::string base64url_encode(std::string_view bytes) {
  std::string out(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_URLSAFE_NO_PADDING), '\0');
  sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                    sodium_base64_VARIANT_URLSAFE_NO_PADDING);
  // The encoded length counts a closing NUL, which is cut off here.
  out.resize(std::strlen(out.c_str()));
  return out;
}

std::optional<std::string> base64url_decode(std::string_view text) {
  // Decoded bytes never outnumber the characters, so the text's size is room enough; len then
  // gives the real size.
  std::string out(text.size(), '\0');
  std::size_t len = 0;
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(), text.size(), nullptr,
                        &len, nullptr, sodium_base64_VARIANT_URLSAFE_NO_PADDING) != 0)
    return std::nullopt;
  out.resize(len);
  return out;
}

std::string random_bytes(std::size_t n) {
  std::string out(n, '\0');
  randombytes_buf(out.data(), n);
  return out;
}

std::string random_token(std::size_t bytes) { return base64url_encode(random_bytes(bytes)); }

std::string random_digits(std::size_t n) {
  std::string out;
  // randombytes_uniform gives each digit an equal chance, without the bias of a plain modulo.
  // Leading zeros survive because the result is text.
  for (std::size_t i = 0; i < n; ++i) out.push_back(static_cast<char>('0' + randombytes_uniform(10)));
  return out;
}

std::string sha256_raw(std::string_view data) {
  unsigned char h[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(h, reinterpret_cast<const unsigned char*>(data.data()), data.size());
  return std::string(reinterpret_cast<char*>(h), sizeof h);
}

std::string sha256_hex(std::string_view data) {
  std::string raw = sha256_raw(data);
  // The extra byte holds the NUL that sodium_bin2hex writes; pop_back removes it.
  std::string out(raw.size() * 2 + 1, '\0');
  sodium_bin2hex(out.data(), out.size(), reinterpret_cast<const unsigned char*>(raw.data()), raw.size());
  out.pop_back();
  return out;
}

bool constant_time_equal(std::string_view a, std::string_view b) {
  // sodium_memcmp reads the same number of bytes from both sides, so the lengths must match first.
  if (a.size() != b.size()) return false;
  return sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string quote_ident(std::string_view name) {
  std::string out = "\"";
  for (char c : name) {
    // Doubling a quote keeps it inside the identifier: a"b becomes "a""b".
    if (c == '"') out += "\"\"";
    else if (c == '\0') throw ParseError("identifier contains a NUL character");
    else out.push_back(c);
  }
  out.push_back('"');
  return out;
}

std::string to_lower(std::string_view s) {
  std::string out(s);
  // The cast matters because tolower is undefined for negative char values.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string trim(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return std::string(s.substr(b, e - b));
}

std::int64_t now_seconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::string now_iso() {
  // Seconds and microseconds both come from this one reading, so they cannot disagree across a
  // second boundary.
  auto now = std::chrono::system_clock::now();
  std::time_t t = std::chrono::system_clock::to_time_t(now);
  // Keeps only the part below one second; %06lld pads it, so 42 prints as .000042.
  auto us = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() % 1000000;
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%06lldZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<long long>(us));
  return buf;
}

}  // namespace kc
