// The printer command bodies: argument checks and log records shared by every platform, the
// work itself done by the platform's printer system.
#include "printing/printer_commands.hpp"

#include <mutex>

#include "bridge/log.hpp"
#include "printing/printer_system.hpp"
#include "printing/text.hpp"

namespace kestrova::printing {

void to_json(nlohmann::json& j, const PrinterInfo& p) {
    j = nlohmann::json{{"name", p.name}, {"is_default", p.is_default}, {"status", p.status}};
}

void to_json(nlohmann::ordered_json& j, const PrinterInfo& p) {
    j = nlohmann::ordered_json{{"name", p.name}, {"is_default", p.is_default}, {"status", p.status}};
}

Result<std::vector<PrinterInfo>> list_printers() { return printer_system().list_printers(); }

Result<std::string> get_default_printer() { return printer_system().default_printer(); }

namespace {
// The default the page swapped away and has not put back yet: the shell puts it back on exit.
std::mutex swapped_mutex;
// Guarded by swapped_mutex. Empty means that no swap is waiting to be undone.
std::string swapped_away;
}  // namespace

Result<std::string> set_default_printer(const std::string& printer_name) {
    auto old = printer_system().set_default(printer_name);
    if (old) {
        log().info("Set default printer: {} (was: {})", printer_name, old.value());
        std::lock_guard lock(swapped_mutex);
        // The first swap is the one kept. Going from A to B stores A; going on to C finds B as the
        // old default but leaves A in place, so A is what comes back on exit. Setting the printer
        // that is already the default stores nothing.
        if (swapped_away.empty() && !old.value().empty() && old.value() != trim(printer_name)) swapped_away = old.value();
    }
    return old;
}

Result<void> restore_default_printer(const std::string& printer_name) {
    // set_default_printer answers an empty name when there was no default before, so handing that
    // back here succeeds without touching the printer system or the stored name.
    if (printer_name.empty()) return success();
    auto done = printer_system().restore_default(printer_name);
    if (done) {
        log().info("Restored default printer: {}", printer_name);
        std::lock_guard lock(swapped_mutex);
        // Cleared only after success: a failed restore keeps the name, so the call on exit can try
        // it again.
        swapped_away.clear();
    }
    return done;
}

std::string swapped_default_printer() {
    std::lock_guard lock(swapped_mutex);
    return swapped_away;
}

void restore_swapped_default_printer() {
    // Works on a copy taken under a lock that is already released: restore_default_printer locks
    // swapped_mutex itself, and one thread must not lock a std::mutex twice.
    const std::string name = swapped_default_printer();
    if (name.empty()) return;
    if (auto done = restore_default_printer(name); !done)
        log().warn("Could not put back the default printer {}: {}", name, done.error().message);
}

Result<std::optional<int>> detect_printer_paper_width_mm(const std::string& printer_name) {
    const std::string name = trim(printer_name);
    // A blank name is answered as an unknown width, while kestrova_win_print_raw treats it as an
    // error.
    if (name.empty()) return std::optional<int>{};
    return printer_system().paper_width_mm(name);
}

Result<void> kestrova_win_print_raw(const std::string& printer_name, const std::vector<std::uint8_t>& data) {
    const std::string name = trim(printer_name);
    if (name.empty()) return make_error("printer_name is empty");
    if (data.empty()) return make_error("no data to print");
    auto sent = printer_system().print_raw(name, data);
    if (sent) log().info("kestrova_win_print_raw: sent {} bytes to '{}'", data.size(), name);
    return sent;
}

}  // namespace kestrova::printing
