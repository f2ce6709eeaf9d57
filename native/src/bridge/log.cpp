/*
 * Creates the shared logger on first use and configures it once from the environment, so later
 * changes to the variable have no effect.
 */
#include "bridge/log.hpp"

#include <cstdlib>
#include <memory>
#include <string_view>

#include <spdlog/sinks/stdout_sinks.h>

namespace kestrova {

spdlog::logger& log() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto l = std::make_shared<spdlog::logger>("app_lib");
        const char* env = std::getenv("KESTROVA_LOG");
        std::string_view level = env ? env : "";
        // Matching is exact and lowercase: INFO or debug turns logging off, just as an unset
        // variable does.
        if (level == "info" || level == "warn" || level == "error") {
            l->sinks().push_back(std::make_shared<spdlog::sinks::stderr_sink_mt>());
            l->set_level(spdlog::level::from_str(std::string(level)));
        } else {
            l->set_level(spdlog::level::off);
        }
        l->set_pattern("[%Y-%m-%dT%H:%M:%S.%e %l %n] %v");
        return l;
    }();
    return *logger;
}

}  // namespace kestrova
