/*
 * Passes native events to one replaceable sink shared by all threads under a mutex.
 */
#include "bridge/events.hpp"

#include <mutex>

namespace kestrova {
namespace {
std::mutex sink_mutex;
EventSink current_sink;
}  // namespace

void set_event_sink(EventSink sink) {
    std::lock_guard lock(sink_mutex);
    current_sink = std::move(sink);
}

void emit_event(const std::string& event, const nlohmann::json& payload) {
    EventSink sink;
    {
        std::lock_guard lock(sink_mutex);
        // Copied so the call runs unlocked; a sink that emits or replaces the sink would otherwise
        // deadlock.
        sink = current_sink;
    }
    if (sink) sink(event, payload);
}

}  // namespace kestrova
