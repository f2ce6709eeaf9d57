/*
 * Handles the arguments that a second start passes to the running program. Each one is stripped of
 * white space and quotes and searched for either of two link schemes, ignoring ASCII case. Links
 * found are sent to the page in one event payload, and the main window is brought forward whether
 * or not there were any.
 */
#include "app/second_instance.hpp"

#include <algorithm>
#include <string_view>

#include "bridge/events.hpp"
#include "bridge/log.hpp"
#include "shell/shell.hpp"

namespace kestrova::app {
namespace {

// Unicode white space beyond ASCII, as UTF-8.
constexpr std::string_view wide_spaces[] = {"\u0085", "\u00a0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003",
                                            "\u2004", "\u2005", "\u2006", "\u2007", "\u2008", "\u2009", "\u200a",
                                            "\u2028", "\u2029", "\u202f", "\u205f", "\u3000"};

// The range from tab to carriage return covers codes 9 to 13, so line feed, vertical tab and form
// feed count too.
bool ascii_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Length of a Unicode white-space character (UTF-8) at the front or back of s, or 0.
size_t space_at_front(std::string_view s) {
    if (!s.empty() && ascii_space(s.front())) return 1;
    for (auto w : wide_spaces)
        if (s.substr(0, w.size()) == w) return w.size();
    return 0;
}
size_t space_at_back(std::string_view s) {
    if (!s.empty() && ascii_space(s.back())) return 1;
    for (auto w : wide_spaces)
        if (s.size() >= w.size() && s.substr(s.size() - w.size()) == w) return w.size();
    return 0;
}

std::string_view trim_chars(std::string_view s, char c) {
    while (!s.empty() && s.front() == c) s.remove_prefix(1);
    while (!s.empty() && s.back() == c) s.remove_suffix(1);
    return s;
}

std::string clean(std::string_view s) {
    for (size_t n; (n = space_at_front(s));) s.remove_prefix(n);
    for (size_t n; (n = space_at_back(s));) s.remove_suffix(n);
    return std::string(trim_chars(trim_chars(s, '"'), '\''));
}

// ASCII-only folding keeps every byte where it was, so a match position is a cut position.
std::string ascii_lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; });
    return s;
}

constexpr std::string_view scheme_a = "kestrova://";
constexpr std::string_view scheme_b = "com.kestrova.app://";

}  // namespace

std::vector<std::string> extract_oauth_links(const std::vector<std::string>& args) {
    std::vector<std::string> links;
    for (const auto& arg : args) {
        std::string cleaned = clean(arg);
        std::string low = ascii_lower(cleaned);
        if (low.rfind(scheme_a, 0) == 0 || low.rfind(scheme_b, 0) == 0) {
            links.push_back(cleaned);
        } else if (auto a = low.find(scheme_a); a != std::string::npos) {
            links.push_back(cleaned.substr(a));
        } else if (auto b = low.find(scheme_b); b != std::string::npos) {
            links.push_back(cleaned.substr(b));
        }
    }
    return links;
}

void on_second_instance(AppHandle& app, const std::vector<std::string>& args, const std::string&) {
    auto links = extract_oauth_links(args);
    if (!links.empty()) {
        log().info("[single-instance] argv contained {} OAuth deep link URL(s); emitting to primary window",
                   links.size());
        nlohmann::json payload = links;
        // Once through the window and once application-wide, as the page expects.
        if (app.main_web_view()) emit_event("kestrova-oauth-forwarded-urls", payload);
        emit_event("kestrova-oauth-forwarded-urls", payload);
    }
    shell::bring_main_window_forward(app);
}

}  // namespace kestrova::app
