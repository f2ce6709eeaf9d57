#pragma once
// The content security policy the shell sends with every HTML page it serves.
#include <string>
#include <vector>

namespace kestrova::config {

struct CspDirective {
    std::string name;
    std::vector<std::string> sources;
};
using CspPolicy = std::vector<CspDirective>;

CspPolicy default_policy();

// The policy text for one response. Nonces go into style-src, hashes ("sha256-<base64>") into
// script-src (built from default-src when the policy has none). A nonce or hash makes engines ignore
// 'unsafe-inline', so a directive that receives one always carries 'self' too.
std::string render_policy(const CspPolicy& policy, const std::vector<std::string>& style_nonces,
                          const std::vector<std::string>& script_hashes);

}  // namespace kestrova::config
