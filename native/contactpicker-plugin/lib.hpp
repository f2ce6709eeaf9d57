#pragma once
// The contact-picker plugin ("contactpicker"). The shell registers it eighth; its calls run on
// the asynchronous runtime.
#include "bridge/plugin.hpp"

namespace kestrova::contactpicker_plugin {

PluginRegistration init_contactpicker_plugin();

}  // namespace kestrova::contactpicker_plugin
