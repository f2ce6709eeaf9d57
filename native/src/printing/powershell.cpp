/*
 * Builds the PowerShell calls that list, change and print to Windows printers, and interprets what
 * they write back. No process is started here: the builders return an Invocation of arguments and
 * environment variables, command_line joins a program and its arguments into one string, and the
 * parsers take captured output. Printer names and the spool path travel in environment variables,
 * so a quote or a dollar sign in them is never read as script. Each script and its parser form a
 * pair, so property names, the 0 for unknown paper and the error wording must change on both sides
 * together.
 */
#include "printing/powershell.hpp"

#include <charconv>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "printing/printer_status.hpp"
#include "printing/printer_texts.hpp"
#include "printing/text.hpp"

namespace kestrova::printing::powershell {
namespace {

// Redirected output is otherwise in the console's code page, which mangles non-ASCII names
// (and a byte-order mark would end up in front of the first name).
constexpr const char* utf8_output = "[Console]::OutputEncoding = New-Object System.Text.UTF8Encoding $false\n";

// The check after a change of default: the change must be visible, or the script fails.
constexpr const char* verify_default =
    "$now = (Get-CimInstance -ClassName Win32_Printer | Where-Object {$_.Default}).Name\n"
    "if ($now -ne $name) { [Console]::Error.WriteLine('Windows kept ' + $now + ' as the default printer.'); exit 1 }\n";

// -NoProfile keeps the user's profile script from running, whose output would mix with the text
// parsed later. The whole script is one argument, which command_line quotes.
Invocation command(std::string script, std::vector<std::pair<std::string, std::string>> env = {}) {
    return Invocation{{"-NoProfile", "-Command", std::move(script)}, std::move(env)};
}

// Compiles a small C# class and sends the file through the Windows spooler as one RAW document of
// one page. Send returns null on success, otherwise the first error: later steps record theirs
// only while error is still null. The nested finally blocks end the document and close the handle
// on early returns too. A short write counts as a failure even when WritePrinter reports success.
// raw_print_verdict searches for the "OpenPrinter failed: " wording, and the '@ that closes the C#
// text must stay at the start of its line.
constexpr const char* raw_print_script = R"PS($ErrorActionPreference = 'Stop'
$printer = $env:KESTROVA_RAW_PRINTER
$path = $env:KESTROVA_RAW_FILE
$src = @'
using System;
using System.Runtime.InteropServices;

public class KestrovaRawPrinter
{
    [StructLayout(LayoutKind.Sequential, CharSet = CharSet.Unicode)]
    public struct DOCINFO
    {
        [MarshalAs(UnmanagedType.LPWStr)] public string pDocName;
        [MarshalAs(UnmanagedType.LPWStr)] public string pOutputFile;
        [MarshalAs(UnmanagedType.LPWStr)] public string pDataType;
    }

    [DllImport("winspool.Drv", EntryPoint = "OpenPrinterW", SetLastError = true, CharSet = CharSet.Unicode, ExactSpelling = true, CallingConvention = CallingConvention.StdCall)]
    public static extern bool OpenPrinter(string pPrinterName, out IntPtr phPrinter, IntPtr pDefault);

    [DllImport("winspool.Drv", EntryPoint = "ClosePrinter", SetLastError = true, ExactSpelling = true, CallingConvention = CallingConvention.StdCall)]
    public static extern bool ClosePrinter(IntPtr hPrinter);

    [DllImport("winspool.Drv", EntryPoint = "StartDocPrinterW", SetLastError = true, CharSet = CharSet.Unicode, ExactSpelling = true, CallingConvention = CallingConvention.StdCall)]
    public static extern int StartDocPrinter(IntPtr hPrinter, int level, ref DOCINFO di);

    [DllImport("winspool.Drv", EntryPoint = "EndDocPrinter", SetLastError = true, ExactSpelling = true, CallingConvention = CallingConvention.StdCall)]
    public static extern bool EndDocPrinter(IntPtr hPrinter);

    [DllImport("winspool.Drv", EntryPoint = "StartPagePrinter", SetLastError = true, ExactSpelling = true, CallingConvention = CallingConvention.StdCall)]
    public static extern bool StartPagePrinter(IntPtr hPrinter);

    [DllImport("winspool.Drv", EntryPoint = "EndPagePrinter", SetLastError = true, ExactSpelling = true, CallingConvention = CallingConvention.StdCall)]
    public static extern bool EndPagePrinter(IntPtr hPrinter);

    [DllImport("winspool.Drv", EntryPoint = "WritePrinter", SetLastError = true, ExactSpelling = true, CallingConvention = CallingConvention.StdCall)]
    public static extern bool WritePrinter(IntPtr hPrinter, IntPtr pBytes, int dwCount, out int dwWritten);

    public static string Send(string printer, byte[] bytes)
    {
        IntPtr h;
        if (!OpenPrinter(printer, out h, IntPtr.Zero))
            return "OpenPrinter failed: " + Marshal.GetLastWin32Error();
        string error = null;
        try
        {
            DOCINFO di = new DOCINFO();
            di.pDocName = "Kestrova Receipt";
            di.pOutputFile = null;
            di.pDataType = "RAW";
            if (StartDocPrinter(h, 1, ref di) == 0)
                return "StartDocPrinter failed: " + Marshal.GetLastWin32Error();
            try
            {
                if (!StartPagePrinter(h))
                    return "StartPagePrinter failed: " + Marshal.GetLastWin32Error();
                IntPtr p = Marshal.AllocCoTaskMem(bytes.Length);
                try
                {
                    Marshal.Copy(bytes, 0, p, bytes.Length);
                    int written;
                    if (!WritePrinter(h, p, bytes.Length, out written))
                        error = "WritePrinter failed: " + Marshal.GetLastWin32Error();
                    else if (written != bytes.Length)
                        error = "WritePrinter wrote " + written + " of " + bytes.Length;
                }
                finally
                {
                    Marshal.FreeCoTaskMem(p);
                }
                if (!EndPagePrinter(h) && error == null)
                    error = "EndPagePrinter failed: " + Marshal.GetLastWin32Error();
            }
            finally
            {
                if (!EndDocPrinter(h) && error == null)
                    error = "EndDocPrinter failed: " + Marshal.GetLastWin32Error();
            }
        }
        finally
        {
            ClosePrinter(h);
        }
        return error;
    }
}
'@
Add-Type -TypeDefinition $src -Language CSharp
$bytes = [System.IO.File]::ReadAllBytes($path)
$result = [KestrovaRawPrinter]::Send($printer, $bytes)
if ([string]::IsNullOrEmpty($result)) { Write-Output 'KESTROVA_OK' } else { [Console]::Error.WriteLine($result); exit 1 }
)PS";

// Quotes one argument by the usual Windows argument rules, where backslashes are special only in
// front of a double quote. The scripts contain double quotes themselves, so "RAW" has to travel as
// \"RAW\" to arrive intact.
void append_quoted(std::string& out, std::string_view arg) {
    // An argument without blanks or quotes goes as it is, backslashes included. An empty one must
    // still be quoted, or it would vanish from the command line.
    if (!arg.empty() && arg.find_first_of(" \t\n\v\"") == std::string_view::npos) {
        out.append(arg);
        return;
    }
    out.push_back('"');
    // Counts the current run of backslashes, which are held back until the next character shows
    // whether they need doubling.
    std::size_t backslashes = 0;
    for (char c : arg) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        if (c == '"') {
            // Doubles the run and adds one backslash to escape the quote itself: a\"b has a run of
            // 1, so 3 backslashes are written before the quote.
            out.append(backslashes * 2 + 1, '\\');
        } else {
            out.append(backslashes, '\\');
        }
        backslashes = 0;
        out.push_back(c);
    }
    out.append(backslashes * 2, '\\');
    out.push_back('"');
}

}  // namespace

// Adds the separator only when it is missing, so "C:\Windows\System32" gives the same path with or
// without a final backslash.
std::string program_path(std::string_view system_directory) {
    std::string path(system_directory);
    if (!path.empty() && path.back() != '\\') path.push_back('\\');
    return path + "WindowsPowerShell\\v1.0\\powershell.exe";
}

// The three selected property names are the keys that parse_printer_list looks up. ConvertTo-Json
// writes a lone printer as an object instead of an array, and no printers produce no JSON at all;
// the parser handles both.
Invocation list_printers() {
    return command(std::string(utf8_output) +
                   "Get-CimInstance -ClassName Win32_Printer | Select-Object Name, Default, PrinterStatus | "
                   "ConvertTo-Json -Compress");
}

Invocation get_default_printer() {
    return command(std::string(utf8_output) +
                   "(Get-CimInstance -ClassName Win32_Printer | Where-Object {$_.Default}).Name");
}

// The old default is read before the change but printed last, so standard output carries it only
// when the change succeeded. It is an empty line if there was no default.
Invocation set_default_printer(const std::string& printer_name) {
    // With 'Stop' an error ends the script, so the lines after a failed change do not run and no
    // old name is printed.
    std::string script = "$ErrorActionPreference = 'Stop'\n";
    script += utf8_output;
    script += "$name = $env:KESTROVA_PRINTER\n"
              "$p = Get-CimInstance -ClassName Win32_Printer | Where-Object {$_.Default}\n"
              "$old = if ($p) { $p.Name } else { '' }\n"
              "(New-Object -ComObject WScript.Network).SetDefaultPrinter($name)\n";
    // Relies on $name being set above, and exits with 1 before $old is written if Windows kept
    // another printer.
    script += verify_default;
    script += "$old\n";
    return command(std::move(script), {{printer_variable, printer_name}});
}

// Takes the same steps as set_default_printer without reporting the old name; success shows only
// in the exit code.
Invocation restore_default_printer(const std::string& printer_name) {
    std::string script = "$ErrorActionPreference = 'Stop'\n";
    script += utf8_output;
    script += "$name = $env:KESTROVA_PRINTER\n"
              "(New-Object -ComObject WScript.Network).SetDefaultPrinter($name)\n";
    script += verify_default;
    return command(std::move(script), {{printer_variable, printer_name}});
}

// Applies the rule of paper_width_mm inside the script, with the same rounding of halves to even.
// A width of 315 hundredths of an inch is 80.01 mm and gives 80. An invalid printer or a size
// outside 30 to 500 gives 0, which parse_paper_width reads as unknown. Only ASCII digits are
// printed, so the UTF-8 setup is not needed.
Invocation detect_paper_width(const std::string& printer_name) {
    std::string script =
        "Add-Type -AssemblyName System.Drawing\n"
        "$ps = New-Object System.Drawing.Printing.PrinterSettings\n"
        "$ps.PrinterName = $env:KESTROVA_PRINTER\n"
        "if (-not $ps.IsValid) { Write-Output '0'; exit 0 }\n"
        "$sz = $ps.DefaultPageSettings.PaperSize\n"
        "$mmW = [int][math]::Round([double]$sz.Width * 0.254)\n"
        "$mmH = [int][math]::Round([double]$sz.Height * 0.254)\n"
        "$mm = [math]::Min($mmW, $mmH)\n"
        "if ($mm -lt 30 -or $mm -gt 500) { $mm = 0 }\n"
        "Write-Output $mm";
    return command(std::move(script), {{printer_variable, printer_name}});
}

// The receipt bytes stay in the spool file and only its path is passed. The script reads the file
// when it runs, so the file must exist until the process has finished.
Invocation print_raw(const std::string& printer_name, const std::string& spool_file) {
    return Invocation{{"-NoProfile", "-NonInteractive", "-Command", raw_print_script},
                      {{raw_printer_variable, printer_name}, {raw_file_variable, spool_file}}};
}

// Arguments {"-Command", "a b"} for p.exe become "p.exe" -Command "a b".
std::string command_line(std::string_view program, const std::vector<std::string>& arguments) {
    std::string out;
    // The program name ends at the next quote; backslashes are not escapes there.
    out.push_back('"');
    out.append(program);
    out.push_back('"');
    for (const auto& arg : arguments) {
        out.push_back(' ');
        append_quoted(out, arg);
    }
    return out;
}

std::vector<PrinterInfo> parse_printer_list(std::string_view standard_output) {
    // The last argument turns exceptions off, so empty or broken output comes back as a discarded
    // value and yields an empty list.
    auto doc = nlohmann::json::parse(standard_output, nullptr, false);
    if (doc.is_discarded()) return {};
    auto one = [](const nlohmann::json& e) {
        // These defaults stand for whatever the element lacks or has in the wrong type. An array
        // element that is no object still gives an entry, named "Unknown".
        PrinterInfo info{"Unknown", false, "Ready"};
        if (!e.is_object()) return info;
        if (auto it = e.find("Name"); it != e.end() && it->is_string()) info.name = it->get<std::string>();
        if (auto it = e.find("Default"); it != e.end() && it->is_boolean()) info.is_default = it->get<bool>();
        if (auto it = e.find("PrinterStatus"); it != e.end()) info.status = status_from_win32_printer_status(*it);
        return info;
    };
    std::vector<PrinterInfo> out;
    if (doc.is_array()) {
        for (const auto& e : doc) out.push_back(one(e));
    } else if (doc.is_object()) {
        // One installed printer comes as a lone object; it still has a real status.
        out.push_back(one(doc));
    }
    return out;
}

std::optional<int> parse_paper_width(std::string_view standard_output) {
    std::string text = trim(standard_output);
    // A view into text, which therefore has to stay alive until parsing is done.
    std::string_view digits = text;
    // from_chars does not accept a leading plus, so one is removed; a minus is refused because the
    // value is unsigned.
    if (digits.starts_with('+')) digits.remove_prefix(1);
    if (digits.empty()) return std::nullopt;
    std::uint32_t value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text must be the number: "80" passes, while "80mm" stops early and a number too
    // large for 32 bits sets ec.
    if (ec != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    // 0 is the script's answer for unknown. The lower limit of 30 is applied by the script, not
    // here.
    if (value == 0 || value > 500) return std::nullopt;
    return static_cast<int>(value);
}

Result<void> raw_print_verdict(int exit_code, std::string_view standard_output, std::string_view standard_error,
                               const std::string& printer_name) {
    // Both signs are required, because an exit code of 0 alone does not show that the script
    // reached its last line.
    if (exit_code == 0 && standard_output.find(ok_marker) != std::string_view::npos) return success();
    std::string detail = trim(standard_error);
    // Standard output is the fallback when nothing was written to standard error.
    if (detail.empty()) detail = trim(standard_output);
    // 1801 is the Win32 code for an invalid printer name. This test must come before the general
    // one below, which matches the same text.
    if (detail.find("OpenPrinter failed: 1801") != std::string::npos)
        return make_error(no_printer_named("Windows", printer_name));
    if (detail.find("OpenPrinter failed:") != std::string::npos)
        return make_error(could_not_open_printer("Windows", printer_name));
    return make_error(raw_print_failed(printer_name));
}

}  // namespace kestrova::printing::powershell
