/*
 * Reduces the state a printer system reports to one of three words for the printer list. The two
 * functions share no state and do not call each other: one maps a numeric code held in JSON, the
 * other weighs an IPP state against its reasons.
 */
#include "printing/printer_status.hpp"

#include <nlohmann/json.hpp>

namespace kestrova::printing {

std::string status_from_win32_printer_status(const nlohmann::json& v) {
    if (!v.is_number_integer() && !v.is_number_unsigned()) return "Ready";
    // Checked before the unsigned read below, where -1 would become a huge number and come out as
    // Offline.
    if (v.is_number_integer() && v.get<std::int64_t>() < 0) return "Ready";
    const auto code = v.get<std::uint64_t>();
    switch (code) {
        case 0:
        case 3:
        case 4:  // printing
        case 5:  // warming up
            return "Ready";
        case 1:
            return "Other";
        default:
            return "Offline";
    }
}

std::string status_from_ipp_state(int printer_state, std::string_view reasons, bool accepting_jobs) {
    // Reasons may carry a severity suffix ("-report", "-warning", "-error").
    bool offline = false;
    bool error = false;
    while (!reasons.empty()) {
        auto comma = reasons.find(',');
        auto reason = reasons.substr(0, comma);
        reasons = comma == std::string_view::npos ? std::string_view{} : reasons.substr(comma + 1);
        if (reason.starts_with("offline") || reason == "paused" || reason.starts_with("shutdown"))
            offline = true;
        else if (reason.ends_with("-error"))
            error = true;
    }
    // Offline outweighs an error: with state 3, "media-jam-error,paused" sets both flags and
    // answers Offline, while the first reason alone gives Other.
    if (printer_state == 5 || offline || !accepting_jobs) return "Offline";
    if (error) return "Other";
    if (printer_state == 0 || printer_state == 3 || printer_state == 4) return "Ready";
    return "Other";
}

}  // namespace kestrova::printing
