#pragma once
// Small text helpers shared by the printing bodies.
#include <string>
#include <string_view>

namespace kestrova::printing {

// Leading and trailing white space (ASCII and the Unicode blanks a pasted name may carry) removed.
std::string trim(std::string_view text);

// Bytes as UTF-8 text, each invalid sequence replaced by U+FFFD.
std::string decode_utf8_lossy(std::string_view bytes);

}  // namespace kestrova::printing
