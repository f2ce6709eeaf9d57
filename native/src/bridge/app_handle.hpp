#pragma once
// What a command body may ask of the running shell. The shell supplies it; the page never does.
// Tests pass their own implementation, so bodies run without a window.
#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "bridge/result.hpp"

typedef struct _WebKitWebView WebKitWebView;

namespace kestrova {

class AppHandle {
public:
    virtual ~AppHandle() = default;

    // $XDG_DATA_HOME/com.kestrova.app (created on demand by the caller).
    virtual Result<std::filesystem::path> app_data_dir() const = 0;
    // $XDG_CACHE_HOME/com.kestrova.app (exists once the shell has started).
    virtual Result<std::filesystem::path> app_cache_dir() const = 0;

    // The web view of the window "main", or null when there is none. Only touch it on the main thread.
    virtual WebKitWebView* main_web_view() const = 0;

    // Runs job on the main (window) thread and waits for it; runs at once when already there.
    virtual Result<void> run_on_main_thread(const std::function<void()>& job) = 0;
};

}  // namespace kestrova
