/*
 * Cleans a typed GSTIN and tests it by shape and by the check character computed over its first 14
 * characters; the tests expect text already passed through clean().
 */
#include "gstin.hpp"

#include <cctype>
#include <regex>

namespace kc::gstin {
namespace {
constexpr std::string_view kBase36 = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
}

std::string clean(std::string_view text) {
  std::size_t a = 0, b = text.size();
  while (a < b && std::isspace(static_cast<unsigned char>(text[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(text[b - 1]))) --b;
  std::string out;
  for (std::size_t i = a; i < b; ++i) out += static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
  return out;
}

bool format_ok(std::string_view g) {
  static const std::regex pattern("^[0-9]{2}[A-Z]{5}[0-9]{4}[A-Z][1-9A-Z]Z[0-9A-Z]$");
  return g.size() == 15 && std::regex_match(g.begin(), g.end(), pattern);
}

char check_character(std::string_view first14) {
  if (first14.size() < 14) return 0;
  int sum = 0;
  for (std::size_t i = 0; i < 14; ++i) {
    auto v = kBase36.find(first14[i]);
    if (v == std::string_view::npos) return 0;
    int p = static_cast<int>(v) * (i % 2 == 0 ? 1 : 2);
    // At an odd index 'Z' is 35, doubled to 70, and adds 70/36 + 70%36 = 1 + 34 = 35.
    sum += p / 36 + p % 36;
  }
  // The outer % 36 turns 36 into 0 when the sum is a multiple of 36.
  return kBase36[(36 - sum % 36) % 36];
}

bool valid(std::string_view g) { return format_ok(g) && check_character(g.substr(0, 14)) == g[14]; }

}  // namespace kc::gstin
