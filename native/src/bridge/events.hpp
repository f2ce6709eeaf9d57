#pragma once
// Native events to the page. The shell installs the sink once its window exists; before that,
// and in tests without a window, events go to whatever sink the test installs (or nowhere).
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace kestrova {

using EventSink = std::function<void(const std::string& event, const nlohmann::json& payload)>;

// Thread-safe; may be called from any thread.
void set_event_sink(EventSink sink);
void emit_event(const std::string& event, const nlohmann::json& payload);

}  // namespace kestrova
