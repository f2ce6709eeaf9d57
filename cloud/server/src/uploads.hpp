// Checking files that clients upload as base64 text: the bytes decide the type, not the name or the
// type the client claims.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace kc::uploads {

constexpr std::size_t kMaxFile = 10 * 1024 * 1024;

// Standard base64 (with or without padding, white space ignored); an optional "data:...;base64,"
// prefix is dropped. Nothing on bad text.
std::optional<std::string> decode_base64(std::string_view text);

// "image/jpeg", "image/png", "image/gif", "image/webp", or empty.
std::string image_type(std::string_view bytes);
// "audio/webm", "audio/ogg", "audio/mp4", "audio/mpeg", "audio/wav", "audio/aac", or empty.
std::string audio_type(std::string_view bytes);

}  // namespace kc::uploads
