/*
 * Keeps the page policy as a list of directives and turns it into text for one response at a time.
 * render_policy() edits its own copy, so the nonces and hashes of one response do not carry over
 * to the next, and then joins the directives in their stored order. Styles and scripts take the
 * same path through find() and add_with_self().
 */
#include "config/csp.hpp"

#include <algorithm>

namespace kestrova::config {

CspPolicy default_policy() {
    // The maker's host lists are left out: every directive that would list them already admits https:.
    return {
        {"default-src", {"'self'", "'unsafe-inline'", "'unsafe-eval'", "data:", "blob:", "https:", "http:"}},
        {"img-src", {"'self'", "data:", "blob:", "https:", "http:"}},
        {"style-src", {"'self'", "'unsafe-inline'", "https:"}},
        {"font-src", {"'self'", "data:", "https:"}},
        {"connect-src", {"'self'", "blob:", "data:", "https:", "http:", "wss:", "ws:"}},
        {"frame-src", {"'self'", "https:", "blob:"}},
        {"child-src", {"'self'", "https:", "blob:"}},
        {"media-src", {"'self'", "blob:", "data:", "https:", "http:"}},
        {"trusted-types", {"*"}},
        {"worker-src", {"'self'", "blob:", "asset:", "ipc:", "kestrova-app:", "kestrova-app://localhost"}},
    };
}

namespace {
// Answers null when the policy has no such directive. The pointer goes into the vector, so it
// holds only until the next push_back.
CspDirective* find(CspPolicy& p, const std::string& name) {
    auto it = std::find_if(p.begin(), p.end(), [&](const CspDirective& d) { return d.name == name; });
    return it == p.end() ? nullptr : &*it;
}

void add_with_self(CspDirective& d, const std::vector<std::string>& extra) {
    if (std::find(d.sources.begin(), d.sources.end(), "'self'") == d.sources.end())
        d.sources.insert(d.sources.begin(), "'self'");
    d.sources.insert(d.sources.end(), extra.begin(), extra.end());
}
}  // namespace

std::string render_policy(const CspPolicy& policy, const std::vector<std::string>& style_nonces,
                          const std::vector<std::string>& script_hashes) {
    CspPolicy p = policy;
    if (!style_nonces.empty()) {
        std::vector<std::string> sources;
        for (const auto& n : style_nonces) sources.push_back("'nonce-" + n + "'");
        CspDirective* style = find(p, "style-src");
        if (!style) {
            // A new style-src starts without sources and add_with_self() supplies the rest: the
            // nonce "abc" gives "style-src 'self' 'nonce-abc'".
            p.push_back({"style-src", {}});
            style = &p.back();
        }
        add_with_self(*style, sources);
    }
    if (!script_hashes.empty()) {
        std::vector<std::string> sources;
        for (const auto& h : script_hashes) sources.push_back("'" + h + "'");
        CspDirective* script = find(p, "script-src");
        if (!script) {
            // Without script-src, scripts follow default-src; start from it so only inline rules change.
            const CspDirective* def = find(p, "default-src");
            // The new directive copies the sources before push_back can move the vector's
            // elements; after this line def may point to freed memory and must not be used.
            p.push_back({"script-src", def ? def->sources : std::vector<std::string>{}});
            script = &p.back();
        }
        add_with_self(*script, sources);
    }
    std::string out;
    for (const auto& d : p) {
        if (!out.empty()) out += "; ";
        out += d.name;
        for (const auto& s : d.sources) out += " " + s;
    }
    return out;
}

}  // namespace kestrova::config
