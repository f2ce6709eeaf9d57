#pragma once
// Error texts that name the printer system ("Windows", "CUPS") the program is printing through.
#include <string>
#include <string_view>

namespace kestrova::printing {

inline std::string no_printer_named(std::string_view system, std::string_view printer) {
    return std::string(system) + " has no printer named \"" + std::string(printer) +
           "\". Choose the installed printer (Connection: USB) in Printers.";
}

inline std::string could_not_open_printer(std::string_view system, std::string_view printer) {
    return std::string(system) + " could not open printer \"" + std::string(printer) + "\".";
}

inline std::string raw_print_failed(std::string_view printer) {
    return "raw print failed for \"" + std::string(printer) + "\"";
}

}  // namespace kestrova::printing
