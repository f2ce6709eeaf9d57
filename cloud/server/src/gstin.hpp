// GSTIN format and check character, as the registry computes them. Pure.
#pragma once
#include <string>
#include <string_view>

namespace kc::gstin {

// The fifteen characters after trimming and upper-casing; empty when the text cannot be one.
std::string clean(std::string_view text);
bool format_ok(std::string_view cleaned);
// The check character over the first 14 characters (base 36, weights 1 and 2 alternating).
char check_character(std::string_view first14);
bool valid(std::string_view cleaned);

}  // namespace kc::gstin
