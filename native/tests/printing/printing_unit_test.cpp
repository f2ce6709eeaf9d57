// Pure parts of the printer commands: status words, the roll-width rule, the Windows PowerShell
// invocations and the readers of their output, network addresses, argument checks.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "printing/paper_width.hpp"
#include "printing/powershell.hpp"
#include "printing/printer_commands.hpp"
#include "printing/printer_status.hpp"
#include "printing/tcp_printing.hpp"
#include "printing/text.hpp"

namespace kp = kestrova::printing;
namespace ps = kestrova::printing::powershell;
using nlohmann::json;

// Codes 2, 6 and 7 mean Offline, and so does the unlisted 42, while 1 is the one code here that
// gives Other. Anything that is not a non-negative integer (null, -1, 2.5, the string "4", true)
// falls back to Ready, so a malformed status does not make a printer look unusable.
TEST(PrinterStatus, Win32CodesGiveTheThreeWords) {
    const std::vector<std::pair<json, std::string>> cases = {
        {0, "Ready"},  {1, "Other"},     {2, "Offline"},  {3, "Ready"},    {4, "Ready"},
        {5, "Ready"},  {6, "Offline"},   {7, "Offline"},  {42, "Offline"}, {nullptr, "Ready"},
        {-1, "Ready"}, {2.5, "Ready"},   {"4", "Ready"},  {true, "Ready"},
    };
    for (const auto& [code, word] : cases) EXPECT_EQ(kp::status_from_win32_printer_status(code), word) << code;
}

TEST(PrinterStatus, IppStateAndReasons) {
    // Rows that leave out the last value describe a queue that accepts jobs.
    struct Case {
        int state;
        const char* reasons;
        const char* word;
        bool accepting = true;
    };
    // The rows pin which input wins. A queue that rejects jobs is Offline even when idle with no
    // reasons, and offline-report makes an idle queue Offline. An error reason is found behind
    // another entry in the comma-separated list, while a mere warning leaves the queue Ready.
    // State 0 without reasons counts as Ready, but the unlisted state 9 as Other.
    const Case cases[] = {
        {3, "none", "Offline", false},
        {3, "none", "Ready"},
        {4, "none", "Ready"},  // printing is not offline
        {4, "media-low-warning", "Ready"},
        {5, "paused", "Offline"},
        {3, "offline-report", "Offline"},
        {3, "none,media-empty-error", "Other"},
        {0, "", "Ready"},
        {9, "", "Other"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kp::status_from_ipp_state(c.state, c.reasons, c.accepting), c.word) << c.state << c.reasons;
}

// The shorter side is taken as the roll width and converted at 0.254 mm per unit: 228 gives 57.9,
// rounded to 58, and 827 gives 210.06, rounded to 210. A side of 98 gives 24.9 mm, which is below
// the 30 mm minimum, so there is no answer rather than a wrong one.
TEST(PaperWidth, HundredthsOfAnInch) {
    EXPECT_EQ(kp::paper_width_mm_from_hundredths_inch(228, 3276), 58);   // 58 mm roll
    EXPECT_EQ(kp::paper_width_mm_from_hundredths_inch(3276, 228), 58);   // either side may be the short one
    EXPECT_EQ(kp::paper_width_mm_from_hundredths_inch(827, 1169), 210);  // A4
    EXPECT_EQ(kp::paper_width_mm_from_hundredths_inch(98, 197), std::nullopt);  // 25 x 50 mm label
    EXPECT_EQ(kp::paper_width_mm_from_hundredths_inch(0, 0), std::nullopt);
}

// The limits of 30 and 500 mm apply after rounding: 29.5 becomes 30 and passes, 29.4 becomes 29
// and is refused, 500.4 becomes 500 and passes. Rounding half up would turn 30.5 into 31 and break
// the third line.
TEST(PaperWidth, BoundsAndHalfwayRounding) {
    EXPECT_EQ(kp::paper_width_mm(30.0, 100), 30);
    EXPECT_EQ(kp::paper_width_mm(29.5, 100), 30);   // halfway goes to the even neighbour
    EXPECT_EQ(kp::paper_width_mm(30.5, 100), 30);
    EXPECT_EQ(kp::paper_width_mm(29.4, 100), std::nullopt);
    EXPECT_EQ(kp::paper_width_mm(500.4, 900), 500);
    EXPECT_EQ(kp::paper_width_mm(501, 900), std::nullopt);
}

TEST(PowerShellOutput, PrinterList) {
    // One printer comes as a lone object and keeps its real status.
    auto one = ps::parse_printer_list(R"({"Name":"TVS RP3160","Default":true,"PrinterStatus":7})");
    ASSERT_EQ(one.size(), 1u);
    // ordered_json keeps the keys in insertion order, so the dump can be compared as text; the
    // order name, is_default, status is part of what is checked.
    EXPECT_EQ(nlohmann::ordered_json(one[0]).dump(), R"({"name":"TVS RP3160","is_default":true,"status":"Offline"})");

    // Bad fields cost the field, not the printer: a null or absent Name becomes Unknown, a Default
    // that is not a boolean becomes false, and an absent PrinterStatus reads as Ready.
    auto many = ps::parse_printer_list(
        R"([{"Name":"A","Default":false,"PrinterStatus":4},{"Name":null,"Default":"yes","PrinterStatus":1},{}])");
    ASSERT_EQ(many.size(), 3u);
    EXPECT_EQ(nlohmann::ordered_json(many).dump(),
              R"([{"name":"A","is_default":false,"status":"Ready"},)"
              R"({"name":"Unknown","is_default":false,"status":"Other"},)"
              R"({"name":"Unknown","is_default":false,"status":"Ready"}])");

    // Blank output, invalid JSON and valid JSON that is neither an object nor an array all give an
    // empty list instead of an error.
    for (const char* nothing : {"", "   \r\n", "not json", "42", "\"text\""})
        EXPECT_TRUE(ps::parse_printer_list(nothing).empty()) << nothing;
}

// The whole trimmed text must be one positive number, with a single plus sign allowed. 4294967296
// is 2 to the power 32, so it must be rejected as too large and not wrap round to 0 or another
// small value.
TEST(PowerShellOutput, PaperWidth) {
    const std::vector<std::pair<const char*, std::optional<int>>> cases = {
        {"58\r\n", 58}, {"+80", 80}, {" 210 ", 210}, {"0", std::nullopt}, {"", std::nullopt},
        {"-5", std::nullopt}, {"5x", std::nullopt}, {"++5", std::nullopt}, {"4294967296", std::nullopt},
    };
    for (const auto& [text, mm] : cases) EXPECT_EQ(ps::parse_paper_width(text), mm) << text;
}

// Success needs both exit code 0 and the KESTROVA_OK marker in the output. Failing either gives
// the general message, and a recognised OpenPrinter error gives a more specific one.
TEST(PowerShellOutput, RawPrintVerdict) {
    const std::string p = "POS-80";
    EXPECT_TRUE(ps::raw_print_verdict(0, "KESTROVA_OK\r\n", "", p).ok());
    auto message = [&](int code, const char* out, const char* err) {
        auto r = ps::raw_print_verdict(code, out, err, p);
        return r.ok() ? std::string("ok") : r.error().message;
    };
    EXPECT_EQ(message(0, "", ""), "raw print failed for \"POS-80\"");  // no marker is no success
    // The marker does not outweigh a failing exit code, and the detail from the error stream stays
    // out of the message.
    EXPECT_EQ(message(1, "KESTROVA_OK", "WritePrinter wrote 3 of 9"), "raw print failed for \"POS-80\"");
    EXPECT_EQ(message(1, "", "  OpenPrinter failed: 1801\r\n"),
              "Windows has no printer named \"POS-80\". Choose the installed printer (Connection: USB) in Printers.");
    // The error stream holds nothing but blanks here, so the reason is taken from standard output
    // instead.
    EXPECT_EQ(message(1, "OpenPrinter failed: 1801", "   "),
              "Windows has no printer named \"POS-80\". Choose the installed printer (Connection: USB) in Printers.");
    EXPECT_EQ(message(1, "", "OpenPrinter failed: 5"), "Windows could not open printer \"POS-80\".");
}

namespace {

// How the Microsoft C runtime (and CommandLineToArgvW) splits a command line.
std::vector<std::string> split_command_line(const std::string& line) {
    // Inverse of ps::command_line for the round-trip test below. It walks the line once with index
    // i, collecting one argument per pass of the outer loop.
    std::vector<std::string> out;
    std::size_t i = 0;
    // The program: up to the closing quote, no escapes.
    if (line[i] == '"') {
        // The search starts at 1 to step over the opening quote. An unquoted program skips this
        // branch and is read by the loop below as the first argument.
        auto end = line.find('"', 1);
        out.push_back(line.substr(1, end - 1));
        i = end + 1;
    }
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        // Without this check, blanks at the end of the line would add an empty argument that
        // nobody passed.
        if (i >= line.size()) break;
        std::string arg;
        bool quoted = false;
        while (i < line.size() && (quoted || (line[i] != ' ' && line[i] != '\t'))) {
            // Backslashes are counted first, because their meaning depends on whether a quote
            // follows the run.
            std::size_t slashes = 0;
            while (i < line.size() && line[i] == '\\') ++slashes, ++i;
            if (i < line.size() && line[i] == '"') {
                // Before a quote, each pair of backslashes stands for one, and an odd one left
                // over makes the quote literal: three backslashes and a quote give 3 / 2 = 1
                // backslash plus a quote character.
                arg.append(slashes / 2, '\\');
                if (slashes % 2) {
                    arg.push_back('"');
                } else if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
                    // A doubled quote inside a quoted part is one literal quote and the part stays
                    // open. The extra step here skips the first quote, the shared step below the
                    // second.
                    arg.push_back('"');
                    ++i;
                } else {
                    quoted = !quoted;
                }
                ++i;
            } else {
                arg.append(slashes, '\\');
                // The backslash run may have ended at a blank outside quotes or at the end of the
                // line. Such a blank must stay unread so that the loop condition ends the argument
                // there.
                if (i < line.size() && (quoted || (line[i] != ' ' && line[i] != '\t'))) arg.push_back(line[i++]);
            }
        }
        // Also reached for a bare pair of quotes, which is how an empty argument survives.
        out.push_back(arg);
    }
    return out;
}

// Printer names that would change the meaning of a script if pasted into it: plain and typographic
// single quotes, which PowerShell treats alike, a statement separator, a subexpression, a backtick
// and here-string marks. The second literal is split before the A because A is a hex digit and
// would otherwise extend the \x99 escape.
const std::vector<std::string> hostile_names = {
    "O'Brien Thermal",
    "Counter \xE2\x80\x99" "A\xE2\x80\x98 \xE2\x80\x9A\xE2\x80\x9B",  // typographic single quotes
    "POS; Remove-Item -Recurse C:\\Users",
    "$(Start-Process calc.exe)",
    "x`n\"y\" @' '@ $env:PATH",
};

// Joins all arguments, so a search covers the switches as well as the script itself.
std::string script_text(const ps::Invocation& inv) {
    std::string all;
    for (const auto& a : inv.arguments) all += a + "\n";
    return all;
}

}  // namespace

TEST(PowerShellInvocation, NamesTravelOnlyInTheEnvironment) {
    for (const auto& name : hostile_names) {
        const std::vector<std::pair<std::string, ps::Invocation>> named = {
            {"set", ps::set_default_printer(name)},
            {"restore", ps::restore_default_printer(name)},
            {"paper", ps::detect_paper_width(name)},
        };
        for (const auto& [what, inv] : named) {
            // The script may refer to the variable but must not contain the name, so no quoting
            // rule of PowerShell can matter to it.
            EXPECT_EQ(script_text(inv).find(name), std::string::npos) << what << ": " << name;
            ASSERT_EQ(inv.environment.size(), 1u) << what;
            EXPECT_EQ(inv.environment[0], (std::pair<std::string, std::string>{"KESTROVA_PRINTER", name}));
            EXPECT_NE(script_text(inv).find("$env:KESTROVA_PRINTER"), std::string::npos) << what;
            // Everything but the last argument is fixed switches; the script has to come last
            // because -Command takes what follows it.
            EXPECT_EQ(std::vector<std::string>(inv.arguments.begin(), inv.arguments.end() - 1),
                      (std::vector<std::string>{"-NoProfile", "-Command"}));
        }
        // A path can carry a quote or a subexpression through the user or file name, so it travels
        // in its own variable just like the printer name.
        const std::string file = "C:\\Users\\a'b\\AppData\\Local\\Temp\\kestrova_raw_$(x).bin";
        auto raw = ps::print_raw(name, file);
        EXPECT_EQ(script_text(raw).find(name), std::string::npos) << name;
        EXPECT_EQ(script_text(raw).find(file), std::string::npos);
        EXPECT_EQ(raw.environment, (std::vector<std::pair<std::string, std::string>>{
                                       {"KESTROVA_RAW_PRINTER", name}, {"KESTROVA_RAW_FILE", file}}));
        EXPECT_EQ(std::vector<std::string>(raw.arguments.begin(), raw.arguments.end() - 1),
                  (std::vector<std::string>{"-NoProfile", "-NonInteractive", "-Command"}));
    }
}

TEST(PowerShellInvocation, ChangingTheDefaultIsVerified) {
    // A set-up that Windows ignores must end the script with an error, not with the old name.
    for (const auto& inv : {ps::set_default_printer("A"), ps::restore_default_printer("A")}) {
        const std::string& s = inv.arguments.back();
        // rfind with position 0 can match nowhere but at the start, so this tests for a prefix:
        // the setting has to be in force before the first statement that may fail.
        EXPECT_EQ(s.rfind("$ErrorActionPreference = 'Stop'", 0), 0u);
        EXPECT_LT(s.find("SetDefaultPrinter($name)"), s.find("exit 1"));
    }
}

// Builds a command line and splits it by the runtime's rules; the result must equal the input. The
// last set holds the hard cases: an empty argument, embedded quotes, and a trailing backslash
// after a space-containing path, which would escape the closing quote if it were not doubled.
TEST(PowerShellInvocation, CommandLineSplitsBackIntoTheSameArguments) {
    const std::string program = ps::program_path("C:\\Windows\\system32");
    EXPECT_EQ(program, "C:\\Windows\\system32\\WindowsPowerShell\\v1.0\\powershell.exe");
    const std::vector<std::vector<std::string>> argument_sets = {
        ps::print_raw("x", "y").arguments,
        ps::set_default_printer("x").arguments,
        ps::detect_paper_width("x").arguments,
        {"", "plain", "two words", "say \"hi\"", "C:\\dir\\", "C:\\my dir\\", "a\\\\\"b", "tab\there", "\\\\"},
    };
    for (const auto& args : argument_sets) {
        auto split = split_command_line(ps::command_line(program, args));
        ASSERT_FALSE(split.empty());
        EXPECT_EQ(split[0], program);
        EXPECT_EQ(std::vector<std::string>(split.begin() + 1, split.end()), args);
    }
}

// The resolver gets the bare host, while the address shown in messages puts brackets round IPv6 so
// that the port stays distinguishable. An absent port becomes 9100 but an explicit 0 is kept.
// Ports are not judged at this stage: 515 is formed here although printer_port_allowed refuses it.
TEST(TcpTarget, AddressForming) {
    struct Case {
        const char* host;
        std::optional<std::uint16_t> port;
        const char* resolve;
        const char* address;
    };
    const Case cases[] = {
        {"192.168.1.50", std::nullopt, "192.168.1.50", "192.168.1.50:9100"},
        {"  192.168.1.50 \t", 9100, "192.168.1.50", "192.168.1.50:9100"},
        {"10.0.0.7", 0, "10.0.0.7", "10.0.0.7:0"},
        {"printer.local", 9101, "printer.local", "printer.local:9101"},
        {"::1", std::nullopt, "::1", "[::1]:9100"},
        {" [fe80::1%eth0] ", 515, "fe80::1%eth0", "[fe80::1%eth0]:515"},
        {"2001:db8::5", 9100, "2001:db8::5", "[2001:db8::5]:9100"},
    };
    for (const auto& c : cases) {
        auto t = kp::tcp_target(c.host, c.port);
        ASSERT_TRUE(t) << c.host;
        EXPECT_EQ(t->host, c.resolve);
        EXPECT_EQ(t->address, c.address);
    }
    // Empty brackets and a lone no-break space count as blank too, so they yield no target.
    for (const char* blank : {"", "   ", "\t\n", "[]", "\xC2\xA0"}) EXPECT_FALSE(kp::tcp_target(blank, 9100)) << blank;
}

TEST(Text, TrimAndLossyDecoding) {
    EXPECT_EQ(kp::trim(" \t POS-80 \r\n"), "POS-80");
    // A no-break space and an em space are trimmed as whole characters. The typographic quote
    // below shares its first two bytes with the em space, so trimming byte by byte would damage
    // it.
    EXPECT_EQ(kp::trim("\xC2\xA0POS 80\xE2\x80\x83"), "POS 80");
    EXPECT_EQ(kp::trim("\xE2\x80\x99x\xE2\x80\x99"), "\xE2\x80\x99x\xE2\x80\x99");  // quotes are not blanks
    // The invalid byte and the cut-off two-byte sequence at the end each become one U+FFFD. The
    // literals are split before b because it would be read as part of the hex escape.
    EXPECT_EQ(kp::decode_utf8_lossy("a\xFF" "b\xE2\x82"), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
    EXPECT_EQ(kp::decode_utf8_lossy("caf\xC3\xA9 \xE2\x82\xB9"), "caf\xC3\xA9 \xE2\x82\xB9");
}

// The checks that come before the printer system is asked anything.
TEST(PrinterCommands, BlankArgumentsAnswerWithoutThePrinterSystem) {
    EXPECT_TRUE(kp::restore_default_printer("").ok());
    // A blank name is a success without a width, not an error, whereas raw printing below reports
    // blank names and empty data as errors.
    auto mm = kp::detect_printer_paper_width_mm("  \t ");
    ASSERT_TRUE(mm.ok());
    EXPECT_EQ(mm.value(), std::nullopt);

    auto blank = kp::kestrova_win_print_raw("   ", {0x1B, 0x40});
    ASSERT_FALSE(blank.ok());
    EXPECT_EQ(blank.error().message, "printer_name is empty");
    auto empty = kp::kestrova_win_print_raw("POS-80", {});
    ASSERT_FALSE(empty.ok());
    EXPECT_EQ(empty.error().message, "no data to print");
}

TEST(PrinterAddress, OnlyTheLocalNetwork) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"127.0.0.1", true},      {"127.9.9.9", true},        {"10.1.2.3", true},         {"172.16.0.1", true},
        {"172.31.255.254", true}, {"172.32.0.1", false},      {"172.15.0.1", false},      {"192.168.1.50", true},
        {"192.169.0.1", false},   {"169.254.10.20", true},    {"8.8.8.8", false},         {"100.64.0.1", false},
        {"0.0.0.0", false},       {"255.255.255.255", false}, {"::1", true},              {"fe80::1", true},
        {"fd12:3456::10", true},  {"fc00::1", true},          {"fe00::1", false},         {"2001:4860::8888", false},
        {"::", false},            {"::ffff:192.168.1.5", true}, {"::ffff:8.8.8.8", false},
    };
    for (const auto& [text, allowed] : cases)
        EXPECT_EQ(kp::printer_address_allowed(boost::asio::ip::make_address(text)), allowed) << text;
}

// The boundary lies between 1023 and 1024, so the classic printing ports 515 and 631 are refused
// as well.
TEST(PrinterAddress, WellKnownPortsAreRefused) {
    for (std::uint16_t port : {0, 22, 25, 80, 443, 515, 631, 1023}) EXPECT_FALSE(kp::printer_port_allowed(port)) << port;
    for (std::uint16_t port : {1024, 6101, 9100, 9101, 65535}) EXPECT_TRUE(kp::printer_port_allowed(port)) << port;
}
