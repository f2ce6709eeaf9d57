#pragma once
// Small helpers the plugin bodies share.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "bridge/app_handle.hpp"

typedef struct _GtkWindow GtkWindow;

namespace kestrova::shell {

// The window holding the main web view, or null when there is none.
GtkWindow* main_gtk_window(AppHandle& app);

}  // namespace kestrova::shell
