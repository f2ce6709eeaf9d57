#pragma once
// The Bluetooth printer plugin ("printer"). The shell registers it seventh.
#include "bridge/plugin.hpp"

namespace kestrova::printer_plugin {

PluginRegistration init_printer_plugin();

}  // namespace kestrova::printer_plugin
