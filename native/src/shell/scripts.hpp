#pragma once
// The page scripts of the shell, embedded at build time from bridge.js and link_interception.js.
namespace kestrova::shell {
extern const char* const bridge_script;
extern const char* const link_interception_script;
}  // namespace kestrova::shell
