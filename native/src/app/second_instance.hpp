#pragma once
// A second start of the program hands its arguments to the running one; sign-in links among them
// go to the page in the event "kestrova-oauth-forwarded-urls".
#include <string>
#include <vector>

#include "bridge/app_handle.hpp"

namespace kestrova::app {

// The links among the arguments, at most one per argument, in order.
std::vector<std::string> extract_oauth_links(const std::vector<std::string>& args);

void on_second_instance(AppHandle& app, const std::vector<std::string>& args, const std::string& cwd);

}  // namespace kestrova::app
