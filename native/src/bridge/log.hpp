#pragma once
// The logging facade: one logger named "app_lib". It has no sink unless KESTROVA_LOG names a level
// (info, warn or error), in which case records at that level and above go to standard error.
#include <spdlog/spdlog.h>

namespace kestrova {

spdlog::logger& log();

}  // namespace kestrova
