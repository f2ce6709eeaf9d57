#pragma once
// The operating system's printer set-up, as the printer commands need it. One implementation per
// platform: CUPS through libcups, or the Windows spooler through PowerShell. The commands check
// and trim their arguments first, so names here are never blank.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bridge/result.hpp"
#include "printing/printer_commands.hpp"

namespace kestrova::printing {

class PrinterSystem {
public:
    virtual ~PrinterSystem() = default;

    virtual Result<std::vector<PrinterInfo>> list_printers() = 0;
    // Empty when there is no default printer.
    virtual Result<std::string> default_printer() = 0;
    // Makes the printer the default and answers the previous default (empty: none). Fails unless
    // the printer system reports the new default afterwards.
    virtual Result<std::string> set_default(const std::string& printer_name) = 0;
    virtual Result<void> restore_default(const std::string& printer_name) = 0;
    // The default paper's width by the roll-width rule; nullopt when unknown.
    virtual Result<std::optional<int>> paper_width_mm(const std::string& printer_name) = 0;
    // One raw job titled "Kestrova Receipt", the bytes passed on untouched.
    virtual Result<void> print_raw(const std::string& printer_name, const std::vector<std::uint8_t>& data) = 0;
};

// The platform's printer system.
PrinterSystem& printer_system();

}  // namespace kestrova::printing
