#pragma once
// Handing work to the window's main loop from any thread.
#include <functional>

namespace kestrova::shell {

// Queues job on the main loop (GLib default context); safe from any thread.
void post_to_main(std::function<void()> job);
bool on_main_thread();

}  // namespace kestrova::shell
