#pragma once
// The LAN frames the hub reads and writes, and the small pure helpers the hub's sessions and
// commands share. Nothing here does I/O.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace kestrova::hub {

// The first frame of a connection. Absent and null members are both nullopt.
struct AuthMessage {
    std::string type;
    std::optional<std::string> auth_token;
    std::optional<std::string> pairing_token;
    std::optional<std::string> session_token;
    std::optional<std::string> staff_name;
    std::optional<std::string> staff_id;
    std::optional<std::string> device_model;
    std::optional<std::string> pin;
};

// nullopt when the text is not a valid auth message: not an object (or an array of the eight
// values in member order), `type` missing or not a string, a listed member neither string nor
// null, a listed member given twice, or anything but whitespace after the closing bracket.
std::optional<AuthMessage> parse_auth_message(std::string_view text);

// Hub frames: compact JSON, keys in byte order (nlohmann's default object keeps them sorted).
std::string auth_ok_frame(const std::string& session_token, const std::optional<std::string>& role,
                          const std::optional<std::string>& lan_salt_b64);
std::string auth_rejected_frame(const std::string& reason);
std::string pong_frame();
// Devices are named to each other by their record, never by session token.
std::string device_joined_frame(const std::string& staff_name, const std::string& staff_id,
                                const std::string& device_model);
std::string device_left_frame(const std::string& staff_name, const std::string& staff_id,
                              const std::string& device_model);

// What the hub reads of a frame after sign-in: the top-level members it acts on (a repeated member
// counts as its last occurrence; one of the wrong type as absent).
struct FrameHead {
    std::optional<std::string> type;           // when a string
    std::optional<std::string> session_token;  // when a string
    std::optional<std::int64_t> timestamp;     // when an integer in the signed 64-bit range
    std::optional<std::int64_t> since;
};
// nullopt when the text is not one JSON object. Reads without building the document.
std::optional<FrameHead> read_frame_head(std::string_view text);

// A JSON value that is an integer in the signed 64-bit range.
std::optional<std::int64_t> as_int64(const nlohmann::json& value);

// The text with the value of every top-level `session_token` member replaced by null; every other
// byte stays as it was. A text that is not a JSON object comes back unchanged.
std::string without_session_token(const std::string& text);
// The same for a text already known to hold one JSON object.
std::string without_session_token_in_object(const std::string& object_text);

// Where a relayed change message came from, stamped by the hub in the frame's `origin` member:
// "hub" for the owner's computer (broadcast_from_hub), "device" for a staff device. A sender's own
// `origin` is overwritten, so only the hub can make a frame count as the owner's.
inline constexpr const char* kOriginHub = "hub";
inline constexpr const char* kOriginDevice = "device";
// The object's text with `session_token` nulled and `origin` set; every other byte stays.
std::string relayed_broadcast(const std::string& object_text, std::string_view origin);

// Empty when the PIN is acceptable, else the first rule it breaks.
std::optional<std::string> validate_hub_pin(const std::string& pin);

// Equal length and equal bytes, compared without an early exit on the first difference.
bool secrets_equal(std::string_view a, std::string_view b);

std::string new_session_token();   // version-4 UUID, 36 lower-case characters
std::string new_pairing_code();    // 8 characters of kPairingAlphabet
std::string new_lan_salt();        // 32 random bytes, padded standard base64 (44 characters)
// A short, non-secret name for a session token in log records.
std::string token_ref(const std::string& session_token);

inline constexpr std::string_view kPairingAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";

// Milliseconds since 1970-01-01 UTC; 0 when the clock is earlier.
std::uint64_t now_unix_millis();

}  // namespace kestrova::hub
