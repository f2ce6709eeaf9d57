#pragma once
// The page scripts of the shell, embedded at build time from bridge.js, link_interception.js and
// console_forward.js.
namespace kestrova::shell {
extern const char* const bridge_script;
extern const char* const link_interception_script;
extern const char* const console_forward_script;
}  // namespace kestrova::shell
