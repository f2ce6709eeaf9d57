// Placeholder bodies until the printing commands are built; each refuses with a clear text.
#include "printing/printer_commands.hpp"

namespace kestrova::printing {
namespace {
Error not_built(const char* name) { return make_error(std::string("Printing is not available yet: ") + name); }
}  // namespace

void to_json(nlohmann::json& j, const PrinterInfo& p) {
    j = nlohmann::json{{"name", p.name}, {"is_default", p.is_default}, {"status", p.status}};
}

Result<std::vector<PrinterInfo>> list_printers() { return not_built("list_printers"); }
Result<std::string> get_default_printer() { return not_built("get_default_printer"); }
Result<std::string> set_default_printer(const std::string&) { return not_built("set_default_printer"); }
Result<void> restore_default_printer(const std::string&) { return not_built("restore_default_printer"); }
Result<std::optional<int>> detect_printer_paper_width_mm(const std::string&) {
    return not_built("detect_printer_paper_width_mm");
}
Result<void> kestrova_win_print_raw(const std::string&, const std::vector<std::uint8_t>&) {
    return not_built("kestrova_win_print_raw");
}
Result<void> kestrova_win_show_system_print_ui(AppHandle&) { return not_built("kestrova_win_show_system_print_ui"); }
Result<void> kestrova_win_print_webview_no_headers(AppHandle&, const std::optional<std::string>&) {
    return not_built("kestrova_win_print_webview_no_headers");
}
Result<std::vector<std::uint8_t>> kestrova_tcp_print(const std::string&, std::optional<std::uint16_t>,
                                                     const std::vector<std::uint8_t>&, std::optional<std::uint64_t>) {
    return not_built("kestrova_tcp_print");
}
Result<bool> kestrova_tcp_probe(const std::string&, std::optional<std::uint16_t>) {
    return not_built("kestrova_tcp_probe");
}

}  // namespace kestrova::printing
