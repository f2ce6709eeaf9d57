/*
 * Reads and writes the hub's JSON frames and makes its tokens, codes and salts. The first message
 * of a connection is parsed strictly into an AuthMessage, while later frames are only skimmed for
 * a few top-level members without building a document. Frames passed on to others are edited as
 * text: a small scanner finds where the values of certain members begin and end, and only those
 * spans are replaced. That scanner does no checking of its own, so its input must already be known
 * to be a valid JSON object. The functions that use libsodium initialise it first through
 * ensure_sodium.
 */
#include "hub/protocol.hpp"

#include <algorithm>

#include <array>
#include <chrono>
#include <limits>
#include <stdexcept>
#include <vector>

#include <sodium.h>

namespace kestrova::hub {
namespace {

using nlohmann::json;

// Member order of the array form, which is also the order of the table of members.
constexpr std::array<std::string_view, 8> kAuthMembers = {
    "type", "auth_token", "pairing_token", "session_token", "staff_name", "staff_id", "device_model", "pin"};

// Null for type, which is not optional and is set by the caller itself. Every other name in
// kAuthMembers has a slot here, and a name added there needs one too, because the result is
// dereferenced unchecked.
std::optional<std::string>* member_slot(AuthMessage& m, std::string_view name) {
    if (name == "auth_token") return &m.auth_token;
    if (name == "pairing_token") return &m.pairing_token;
    if (name == "session_token") return &m.session_token;
    if (name == "staff_name") return &m.staff_name;
    if (name == "staff_id") return &m.staff_id;
    if (name == "device_model") return &m.device_model;
    if (name == "pin") return &m.pin;
    return nullptr;
}

void ensure_sodium() {
    // A static local is initialised once even when several threads arrive together. sodium_init
    // returns 1 when the library was already initialised, so only negative values mean failure.
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw std::runtime_error("libsodium failed to initialise");
}

// --- a minimal scanner over text already known to be valid JSON ---
size_t skip_ws(const std::string& s, size_t i) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r')) ++i;
    return i;
}

size_t skip_string(const std::string& s, size_t i) {  // i at the opening quote
    for (++i; i < s.size(); ++i) {
        // The character after a backslash is passed over, so an escaped quote does not end the
        // string.
        if (s[i] == '\\') ++i;
        else if (s[i] == '"') return i + 1;
    }
    return s.size();
}

// Returns the index just past the value that starts at i. One counter serves both kinds of bracket
// because valid JSON pairs them correctly: in {"a":[1]} it goes 1, 2, 1, 0.
size_t skip_value(const std::string& s, size_t i) {
    if (i >= s.size()) return i;
    if (s[i] == '"') return skip_string(s, i);
    if (s[i] == '{' || s[i] == '[') {
        int depth = 0;
        while (i < s.size()) {
            char c = s[i];
            // Strings are skipped whole, so brackets inside them are not counted.
            if (c == '"') { i = skip_string(s, i); continue; }
            if (c == '{' || c == '[') ++depth;
            if (c == '}' || c == ']') {
                if (--depth == 0) return i + 1;
            }
            ++i;
        }
        return i;
    }
    // Numbers, true, false and null run up to the next separator, closing bracket or white space.
    while (i < s.size() && s[i] != ',' && s[i] != '}' && s[i] != ']' && s[i] != ' ' && s[i] != '\t' &&
           s[i] != '\n' && s[i] != '\r')
        ++i;
    return i;
}

}  // namespace

// Accepts an object or an array of the eight members in fixed order. Unknown members of an object
// are ignored, but a listed member that occurs twice makes the message invalid. The value of type
// is not compared with anything here.
std::optional<AuthMessage> parse_auth_message(std::string_view text) {
    bool duplicate = false;
    std::vector<std::string> seen;
    json doc;
    try {
        // The parsed document keeps one value per name, so repeats can be noticed only while
        // parsing. Depth 1 limits this to the outermost object's keys.
        doc = json::parse(text, [&](int depth, json::parse_event_t event, json& parsed) {
            if (event == json::parse_event_t::key && depth == 1) {
                const auto& name = parsed.get_ref<const std::string&>();
                bool listed = false;
                for (auto m : kAuthMembers) listed = listed || m == name;
                if (listed) {
                    for (const auto& s : seen) duplicate = duplicate || s == name;
                    seen.push_back(name);
                }
            }
            return true;
        });
    } catch (const json::exception&) {
        return std::nullopt;
    }
    if (duplicate) return std::nullopt;

    AuthMessage m;
    // Null leaves the member unset, just as if it were absent; any other value that is not a
    // string rejects the message.
    auto take = [&](std::string_view name, const json& v) -> bool {
        if (v.is_null()) return true;
        if (!v.is_string()) return false;
        if (name == "type") m.type = v.get<std::string>();
        else *member_slot(m, name) = v.get<std::string>();
        return true;
    };
    if (doc.is_object()) {
        auto t = doc.find("type");
        if (t == doc.end() || !t->is_string()) return std::nullopt;
        for (auto name : kAuthMembers) {
            auto it = doc.find(std::string(name));
            if (it != doc.end() && !take(name, *it)) return std::nullopt;
        }
        return m;
    }
    if (doc.is_array()) {
        // The array form has no names, so all eight positions must be present, with null for a
        // member that is not given.
        if (doc.size() != kAuthMembers.size() || !doc[0].is_string()) return std::nullopt;
        for (size_t i = 0; i < kAuthMembers.size(); ++i)
            if (!take(kAuthMembers[i], doc[i])) return std::nullopt;
        return m;
    }
    return std::nullopt;
}

std::string auth_ok_frame(const std::string& session_token, const std::optional<std::string>& role,
                          const std::optional<std::string>& lan_salt_b64) {
    json j = {{"type", "auth_ok"}, {"session_token", session_token}};
    // A value that is not set is left out of the frame instead of being sent as null.
    if (role) j["role"] = *role;
    if (lan_salt_b64) j["lan_salt_b64"] = *lan_salt_b64;
    return j.dump();
}

std::string auth_rejected_frame(const std::string& reason) {
    return json{{"type", "auth_rejected"}, {"reason", reason}}.dump();
}

std::string pong_frame() { return json{{"type", "pong"}}.dump(); }

std::string device_joined_frame(const std::string& staff_name, const std::string& staff_id,
                                const std::string& device_model) {
    return json{{"type", "device_joined"}, {"staff_name", staff_name}, {"staff_id", staff_id},
                {"device_model", device_model}}
        .dump();
}

std::string device_left_frame(const std::string& staff_name, const std::string& staff_id,
                              const std::string& device_model) {
    return json{{"type", "device_left"}, {"staff_name", staff_name}, {"staff_id", staff_id},
                {"device_model", device_model}}
        .dump();
}

std::optional<std::int64_t> as_int64(const json& value) {
    // This must come before the general integer test, which is also true for unsigned numbers.
    // 9223372036854775808 is one above the largest signed value and gives nothing, as does a
    // fraction such as 1.5.
    if (value.is_number_unsigned()) {
        auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        return static_cast<std::int64_t>(u);
    }
    if (value.is_number_integer()) return value.get<std::int64_t>();
    return std::nullopt;
}

namespace {

// Receives the parser's events and keeps only what sits directly in the outermost object. depth_
// counts the open objects and arrays, and key_ remembers which member the next value belongs to. A
// known member with a value of the wrong type stays empty without failing the frame.
class FrameHeadReader : public nlohmann::json_sax<json> {
public:
    FrameHead head;
    bool object = false;

    bool null() override { return scalar(); }
    bool boolean(bool) override { return scalar(); }
    bool number_integer(number_integer_t v) override {
        if (top()) integer(v);
        return scalar();
    }
    // The parser reports integers without a minus sign here and negative ones through
    // number_integer. One that does not fit the signed type is ignored.
    bool number_unsigned(number_unsigned_t v) override {
        if (top() && v <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            integer(static_cast<std::int64_t>(v));
        return scalar();
    }
    bool number_float(number_float_t, const string_t&) override { return scalar(); }
    bool string(string_t& v) override {
        if (top()) {
            if (key_ == Key::type) head.type = std::move(v);
            else if (key_ == Key::token) head.session_token = std::move(v);
        }
        return scalar();
    }
    bool binary(binary_t&) override { return scalar(); }
    bool start_object(std::size_t) override {
        if (depth_ == 0) object = true;
        return open();
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(); }
    bool end_array() override { return close(); }
    bool key(string_t& k) override {
        // Keys of nested objects are passed over, so a timestamp deeper down is not taken for the
        // frame's own.
        if (depth_ != 1) return true;
        key_ = k == "type" ? Key::type : k == "session_token" ? Key::token : k == "timestamp" ? Key::timestamp
             : k == "since" ? Key::since : Key::other;
        // The last occurrence of a member decides, as in the parsed document.
        if (key_ == Key::type) head.type.reset();
        if (key_ == Key::token) head.session_token.reset();
        if (key_ == Key::timestamp) head.timestamp.reset();
        if (key_ == Key::since) head.since.reset();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    enum class Key { other, type, token, timestamp, since };
    bool top() const { return depth_ == 1; }
    void integer(std::int64_t v) {
        if (key_ == Key::timestamp) head.timestamp = v;
        else if (key_ == Key::since) head.since = v;
    }
    // At depth 0 the whole text is a bare value such as 5; false stops the parse.
    bool scalar() { return depth_ > 0; }
    bool open() {
        if (depth_ == 1) key_ = Key::other;
        ++depth_;
        return true;
    }
    bool close() {
        --depth_;
        return true;
    }
    int depth_ = 0;
    Key key_ = Key::other;
};

}  // namespace

// An array parses without error but never sets object, so it gives nothing, like invalid text.
std::optional<FrameHead> read_frame_head(std::string_view text) {
    FrameHeadReader reader;
    if (!json::sax_parse(text, &reader) || !reader.object) return std::nullopt;
    return std::move(reader.head);
}

std::string without_session_token(const std::string& text) {
    try {
        // The full parse is there for the scanner, which relies on a valid object. Any other text
        // is returned unchanged.
        if (!json::parse(text).is_object()) return text;
    } catch (const json::exception&) {
        return text;
    }
    return without_session_token_in_object(text);
}

namespace {

struct MemberSpans {
    std::vector<std::pair<size_t, size_t>> tokens;  // values of `session_token`
    std::vector<std::pair<size_t, size_t>> origins; // values of `origin`
};

MemberSpans top_level_spans(const std::string& text);

}  // namespace

// The caller must already know that the text is a valid JSON object. Everything outside the token
// values stays byte for byte: {"session_token":"ab","x":1} becomes {"session_token":null,"x":1}.
std::string without_session_token_in_object(const std::string& text) {
    auto spans = top_level_spans(text).tokens;
    std::string out = text;
    // Working from the last span to the first keeps the earlier offsets right while the length
    // changes.
    for (auto it = spans.rbegin(); it != spans.rend(); ++it) out.replace(it->first, it->second - it->first, "null");
    return out;
}

// Blanks the sender's token and sets origin to the given value, overwriting each origin the sender
// wrote at the top level. The text must be a valid JSON object.
std::string relayed_broadcast(const std::string& text, std::string_view origin) {
    auto spans = top_level_spans(text);
    const std::string stamped = json(std::string(origin)).dump();
    std::vector<std::pair<std::pair<size_t, size_t>, std::string>> edits;
    for (auto s : spans.tokens) edits.push_back({s, "null"});
    for (auto s : spans.origins) edits.push_back({s, stamped});
    // Token and origin values can come in either order, so the edits are sorted to run from the
    // back, where a change of length does not shift those still to do.
    std::sort(edits.begin(), edits.end(), [](const auto& a, const auto& b) { return a.first.first > b.first.first; });
    std::string out = text;
    for (const auto& [span, value] : edits) out.replace(span.first, span.second - span.first, value);
    if (spans.origins.empty()) {
        size_t open = skip_ws(out, 0);
        size_t next = skip_ws(out, open + 1);
        // An empty object must not get a comma: {} becomes {"origin":"x"}, while {"a":1} becomes
        // {"origin":"x","a":1}.
        bool empty = next < out.size() && out[next] == '}';
        out.insert(open + 1, "\"origin\":" + stamped + (empty ? "" : ","));
    }
    return out;
}

namespace {

MemberSpans top_level_spans(const std::string& text) {
    MemberSpans spans;
    size_t i = skip_ws(text, 0) + 1;  // past '{'
    while (true) {
        i = skip_ws(text, i);
        if (i >= text.size() || text[i] == '}') break;
        size_t key_start = i;
        i = skip_string(text, i);
        std::string raw = text.substr(key_start, i - key_start);
        std::string key = raw.find('\\') == std::string::npos ? raw.substr(1, raw.size() - 2)
                                                              : json::parse(raw).get<std::string>();
        i = skip_ws(text, i) + 1;  // past ':'
        i = skip_ws(text, i);
        size_t value_start = i;
        i = skip_value(text, i);
        // Each occurrence is recorded, so a repeated member leaves no value behind unedited.
        if (key == "session_token") spans.tokens.emplace_back(value_start, i);
        if (key == "origin") spans.origins.emplace_back(value_start, i);
        i = skip_ws(text, i);
        if (i < text.size() && text[i] == ',') ++i;
    }
    return spans;
}

}  // namespace

std::optional<std::string> validate_hub_pin(const std::string& pin) {
    if (pin.empty()) return "PIN is required";
    for (char c : pin)
        if (c < '0' || c > '9') return "PIN must contain digits only";
    // Only digits are left at this point, so the size in bytes is the number of digits.
    if (pin.size() < 6 || pin.size() > 10) return "PIN must be 6\u201310 digits";
    return std::nullopt;
}

// For equal lengths the time taken does not depend on where the two differ. Two empty strings are
// equal, so a caller for whom empty means unset must test that first.
bool secrets_equal(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    if (a.empty()) return true;
    ensure_sodium();
    return sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string new_session_token() {
    ensure_sodium();
    unsigned char b[16];
    randombytes_buf(b, sizeof b);
    // Sets the version and variant bits of a random (version 4) UUID: 0xab in byte 6 becomes 0x4b,
    // and 0xff in byte 8 becomes 0xbf.
    b[6] = static_cast<unsigned char>((b[6] & 0x0f) | 0x40);
    b[8] = static_cast<unsigned char>((b[8] & 0x3f) | 0x80);
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < 16; ++i) {
        // The dashes split the 32 hex digits into groups of 8, 4, 4, 4 and 12.
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += hex[b[i] >> 4];
        out += hex[b[i] & 0x0f];
    }
    return out;
}

std::string new_pairing_code() {
    ensure_sodium();
    std::string code;
    // The index runs from 0 to 31 with equal chance, so the alphabet must have at least 32
    // characters.
    for (int i = 0; i < 8; ++i) code += kPairingAlphabet[randombytes_uniform(32)];
    return code;
}

std::string new_lan_salt() {
    ensure_sodium();
    unsigned char b[32];
    randombytes_buf(b, sizeof b);
    // 32 bytes encode to 44 characters, and the macro's length includes the terminating zero.
    char out[sodium_base64_ENCODED_LEN(32, sodium_base64_VARIANT_ORIGINAL)];
    sodium_bin2base64(out, sizeof out, b, sizeof b, sodium_base64_VARIANT_ORIGINAL);
    sodium_memzero(b, sizeof b);
    return out;
}

// Gives the same short name for the same token without showing the token. It uses 4 bytes of the
// hash, 8 hex digits, so two tokens can share a name and it cannot serve as a key.
std::string token_ref(const std::string& session_token) {
    ensure_sodium();
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(session_token.data()), session_token.size());
    char hex[9];
    sodium_bin2hex(hex, sizeof hex, digest, 4);
    return std::string("device#") + hex;
}

std::uint64_t now_unix_millis() {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                  std::chrono::system_clock::now().time_since_epoch())
                  .count();
    // A clock set before 1970 gives 0 instead of wrapping to a huge unsigned number.
    return ms < 0 ? 0 : static_cast<std::uint64_t>(ms);
}

}  // namespace kestrova::hub
