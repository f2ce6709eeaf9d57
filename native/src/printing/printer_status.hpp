#pragma once
// The three status words the printer list shows: "Ready", "Other" and "Offline".
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace kestrova::printing {

// From Win32_Printer.PrinterStatus: 1 other; 3 idle, 4 printing and 5 warming up are ready;
// 2 unknown, 6 stopped, 7 offline and higher codes are offline; a missing or odd value is ready.
std::string status_from_win32_printer_status(const nlohmann::json& printer_status);

// From the IPP printer-state (3 idle, 4 processing, 5 stopped; 0 when not reported), the
// comma-separated printer-state-reasons and printer-is-accepting-jobs. A queue that refuses jobs
// cannot print, so it counts as offline.
std::string status_from_ipp_state(int printer_state, std::string_view state_reasons, bool accepting_jobs = true);

}  // namespace kestrova::printing
