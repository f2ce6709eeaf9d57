#pragma once
// Masking of tokens, PINs and passwords in text that is about to be logged. The rule is the page's
// own (web/src/core/env/secretMasks.json, embedded at build time), so the program log and the
// page's support dump hide the same things.
#include <string>
#include <string_view>

namespace kestrova {

std::string redact_secrets(std::string_view text);

}  // namespace kestrova
