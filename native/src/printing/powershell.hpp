#pragma once
// Windows PowerShell invocations of the printer commands, as pure data: the arguments after the
// program and the variables added to its environment. Printer names and file paths only ever
// travel in those variables, so no name can change what a script does.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bridge/result.hpp"
#include "printing/printer_commands.hpp"

namespace kestrova::printing::powershell {

inline constexpr const char* printer_variable = "KESTROVA_PRINTER";
inline constexpr const char* raw_printer_variable = "KESTROVA_RAW_PRINTER";
inline constexpr const char* raw_file_variable = "KESTROVA_RAW_FILE";
inline constexpr const char* ok_marker = "KESTROVA_OK";

struct Invocation {
    std::vector<std::string> arguments;
    std::vector<std::pair<std::string, std::string>> environment;
};

// The program by absolute path: <system folder>\WindowsPowerShell\v1.0\powershell.exe.
std::string program_path(std::string_view system_directory);

Invocation list_printers();
Invocation get_default_printer();
Invocation set_default_printer(const std::string& printer_name);
Invocation restore_default_printer(const std::string& printer_name);
Invocation detect_paper_width(const std::string& printer_name);
Invocation print_raw(const std::string& printer_name, const std::string& spool_file);

// One command line that the child's runtime splits back into exactly program + arguments.
std::string command_line(std::string_view program, const std::vector<std::string>& arguments);

// Readers of the scripts' output (already decoded as UTF-8).
std::vector<PrinterInfo> parse_printer_list(std::string_view standard_output);
std::optional<int> parse_paper_width(std::string_view standard_output);
Result<void> raw_print_verdict(int exit_code, std::string_view standard_output, std::string_view standard_error,
                               const std::string& printer_name);

}  // namespace kestrova::printing::powershell
