#pragma once
// Printing command bodies (rows 1-8, 20, 21 of the command table), as plain functions of their
// bound arguments. The dispatcher binds the page's JSON and calls these.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bridge/app_handle.hpp"
#include "bridge/result.hpp"

namespace kestrova::printing {

struct PrinterInfo {
    std::string name;
    bool is_default = false;
    std::string status;
};
void to_json(nlohmann::json& j, const PrinterInfo& p);
// The page expects the keys in the order name, is_default, status; only ordered_json keeps it.
void to_json(nlohmann::ordered_json& j, const PrinterInfo& p);

Result<std::vector<PrinterInfo>> list_printers();
Result<std::string> get_default_printer();
Result<std::string> set_default_printer(const std::string& printer_name);
Result<void> restore_default_printer(const std::string& printer_name);
// The default a set_default_printer replaced and no restore has put back yet (empty: none).
std::string swapped_default_printer();
// Puts that default back; the shell calls it on exit, so a print just before closing does not
// leave the receipt printer as the system default.
void restore_swapped_default_printer();
Result<std::optional<int>> detect_printer_paper_width_mm(const std::string& printer_name);
Result<void> kestrova_win_print_raw(const std::string& printer_name, const std::vector<std::uint8_t>& data);
Result<void> kestrova_win_show_system_print_ui(AppHandle& app);
// Silent print of the page to the printer (the default when empty) on the page size ("A4", "A3",
// "4x6"; A4 when absent or unknown), without margins, headers or footers.
Result<void> kestrova_win_print_webview_no_headers(AppHandle& app, const std::optional<std::string>& printer_name,
                                                   const std::optional<std::string>& page_size = std::nullopt);
Result<std::vector<std::uint8_t>> kestrova_tcp_print(const std::string& host, std::optional<std::uint16_t> port,
                                                     const std::vector<std::uint8_t>& data,
                                                     std::optional<std::uint64_t> read_timeout_ms);
Result<bool> kestrova_tcp_probe(const std::string& host, std::optional<std::uint16_t> port);

}  // namespace kestrova::printing
