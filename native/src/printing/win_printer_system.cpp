// The printer system on Windows: one short-lived Windows PowerShell process per call, started by
// its absolute path without a console window, printer names and paths passed in its environment.
#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <bcrypt.h>
#include <sddl.h>

#include <cstdio>
#include <thread>

#include "bridge/log.hpp"
#include "printing/powershell.hpp"
#include "printing/printer_system.hpp"
#include "printing/text.hpp"

namespace kestrova::printing {
namespace {

constexpr DWORD process_limit_ms = 60000;  // a hung PowerShell must not hold the window for ever

// Two passes: the first call, given no buffer, returns the length, and the second fills a string
// of that size. Empty text returns early because the call fails on a zero length; narrow works the
// same way.
std::wstring widen(std::string_view s) {
    if (s.empty()) return {};
    int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    std::wstring w(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
    return w;
}

std::string narrow(std::wstring_view w) {
    if (w.empty()) return {};
    int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), s.data(), n, nullptr, nullptr);
    return s;
}

std::string os_error(DWORD code) {
    wchar_t* text = nullptr;
    // The system allocates the buffer, hence the cast of the pointer's address and the LocalFree
    // below. IGNORE_INSERTS leaves placeholders such as %1 alone, since no arguments are passed
    // for them.
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string message = text ? trim(narrow(text)) : "error " + std::to_string(code);
    if (text) LocalFree(text);
    return message + " (os error " + std::to_string(code) + ")";
}

// Owns one kernel handle and closes it once. Null and INVALID_HANDLE_VALUE both count as empty,
// because CreateFileW reports failure with the latter. Copying is deleted since two owners would
// close the same handle twice.
struct Handle {
    HANDLE h = nullptr;
    Handle() = default;
    explicit Handle(HANDLE v) : h(v) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { reset(); }
    void reset() {
        if (h && h != INVALID_HANDLE_VALUE) CloseHandle(h);
        h = nullptr;
    }
};

// The current environment with the invocation's variables put in (replacing any of the same name).
std::wstring environment_block(const powershell::Invocation& inv) {
    std::wstring block;
    wchar_t* env = GetEnvironmentStringsW();
    for (const wchar_t* p = env; p && *p; p += wcslen(p) + 1) {
        std::wstring_view entry(p);
        bool replaced = false;
        for (const auto& [name, value] : inv.environment) {
            // The equals sign is part of the prefix, so a variable FOO replaces "foo=1" but leaves
            // "FOOBAR=1" in place. Case is ignored, as Windows does for variable names.
            std::wstring prefix = widen(name) + L"=";
            if (entry.size() >= prefix.size() &&
                CompareStringOrdinal(entry.data(), static_cast<int>(prefix.size()), prefix.data(),
                                     static_cast<int>(prefix.size()), TRUE) == CSTR_EQUAL)
                replaced = true;
        }
        if (!replaced) block.append(entry).push_back(L'\0');
    }
    if (env) FreeEnvironmentStringsW(env);
    for (const auto& [name, value] : inv.environment) block.append(widen(name) + L"=" + widen(value)).push_back(L'\0');
    // CreateProcessW finds the end of the block by a second null right after the one that ends the
    // last variable.
    block.push_back(L'\0');
    return block;
}

struct Finished {
    DWORD exit_code = 0;
    std::string out;
    std::string err;
};

// Reads until ReadFile fails, as it does once every write end is closed, or returns no bytes. The
// bytes stay undecoded here, since a UTF-8 character can straddle two reads; run decodes the whole
// text afterwards.
void drain(HANDLE pipe, std::string& into) {
    char buf[4096];
    DWORD n = 0;
    while (ReadFile(pipe, buf, sizeof buf, &n, nullptr) && n > 0) into.append(buf, n);
}

// Runs PowerShell with the invocation; an error only when it could not be started.
Result<Finished> run(const powershell::Invocation& inv) {
    wchar_t system_dir[MAX_PATH];
    UINT len = GetSystemDirectoryW(system_dir, MAX_PATH);
    // On success the length excludes the null; for a buffer that is too small it is the size
    // needed, hence the upper check.
    if (len == 0 || len >= MAX_PATH) return make_error(os_error(GetLastError()));
    const std::string program = powershell::program_path(narrow(std::wstring_view(system_dir, len)));
    std::wstring command_line = widen(powershell::command_line(program, inv.arguments));
    std::wstring env = environment_block(inv);

    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    Handle out_read, out_write, err_read, err_write;
    if (!CreatePipe(&out_read.h, &out_write.h, &inherit, 0) || !CreatePipe(&err_read.h, &err_write.h, &inherit, 0))
        return make_error(os_error(GetLastError()));
    // Both ends of a pipe are created inheritable, but the child needs just the write ends.
    SetHandleInformation(out_read.h, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(err_read.h, HANDLE_FLAG_INHERIT, 0);
    Handle nul(CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr));

    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = nul.h;
    si.hStdOutput = out_write.h;
    si.hStdError = err_write.h;
    PROCESS_INFORMATION pi{};
    // CreateProcessW may write into the command line, so it gets a mutable buffer. Inheritance
    // must be TRUE for the standard handles to reach the child, and CREATE_UNICODE_ENVIRONMENT
    // says that the block holds wide characters.
    if (!CreateProcessW(widen(program).c_str(), command_line.data(), nullptr, nullptr, TRUE,
                        CREATE_NO_WINDOW | CREATE_UNICODE_ENVIRONMENT, env.data(), nullptr, &si, &pi))
        return make_error(os_error(GetLastError()));
    Handle process(pi.hProcess), thread(pi.hThread);
    // The parent's copies of the write ends must be closed before the readers are joined: while
    // one is open the pipe does not report its end, and drain would go on waiting after PowerShell
    // has exited.
    out_write.reset();
    err_write.reset();
    nul.reset();

    Finished done;
    // Two threads empty the pipes while the process runs. If they were read one after the other, a
    // full buffer on the unread pipe could block PowerShell until the time limit.
    std::thread out_reader([&] { drain(out_read.h, done.out); });
    std::thread err_reader([&] { drain(err_read.h, done.err); });
    const bool timed_out = WaitForSingleObject(process.h, process_limit_ms) != WAIT_OBJECT_0;
    // Ending the process closes its write ends, which lets the readers finish; exit code 1 marks
    // the run as failed for callers that check it.
    if (timed_out) TerminateProcess(process.h, 1);
    out_reader.join();
    err_reader.join();
    if (timed_out) done.err += "PowerShell did not finish in time";
    GetExitCodeProcess(process.h, &done.exit_code);
    done.out = decode_utf8_lossy(done.out);
    done.err = decode_utf8_lossy(done.err);
    return done;
}

std::string random_uuid_v4() {
    unsigned char b[16];
    BCryptGenRandom(nullptr, b, sizeof b, BCRYPT_USE_SYSTEM_PREFERRED_RNG);
    // The high four bits of byte 6 become 4, the version, and the top two bits of byte 8 become
    // binary 10, the variant: 0xA7 turns into 0x47 and 0xFF into 0xBF.
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
    char text[37];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0], b[1],
                  b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return text;
}

// A protected DACL that lets only the current user reach the file.
std::wstring owner_only_sddl() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
    Handle t(token);
    DWORD size = 0;
    // This call fails by design and just reports the buffer size. The SID fetched by the next one
    // lies inside buf, so buf must live until the conversion is done.
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::string buf(size, '\0');
    if (!GetTokenInformation(token, TokenUser, buf.data(), size, &size)) return {};
    wchar_t* sid = nullptr;
    if (!ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buf.data())->User.Sid, &sid)) return {};
    // D:P shuts out inherited entries, A allows, FA is full file access and the last field names
    // who gets it. With no second entry, the list grants nothing to other accounts.
    std::wstring sddl = std::wstring(L"D:P(A;;FA;;;") + sid + L")";
    LocalFree(sid);
    return sddl;
}

// The spool file of one raw job: created new, owner-only, and removed whatever happens next.
class SpoolFile {
public:
    Result<void> write(const std::vector<std::uint8_t>& data) {
        wchar_t dir[MAX_PATH + 1];
        DWORD n = GetTempPathW(MAX_PATH + 1, dir);
        if (n == 0 || n > MAX_PATH) return make_error("write temp spool file: " + os_error(GetLastError()));
        path_ = std::wstring(dir, n) + widen("kestrova_raw_" + random_uuid_v4() + ".bin");

        const std::wstring sddl = owner_only_sddl();
        PSECURITY_DESCRIPTOR sd = nullptr;
        if (sddl.empty() ||
            !ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1, &sd, nullptr))
            return make_error("write temp spool file: " + os_error(GetLastError()));
        SECURITY_ATTRIBUTES sa{sizeof(SECURITY_ATTRIBUTES), sd, FALSE};
        // CREATE_NEW fails if the name exists. Share mode 0 keeps other opens out until this
        // handle closes at the end of write, so PowerShell can read the file only after write has
        // returned.
        Handle file(CreateFileW(path_.c_str(), GENERIC_WRITE, 0, &sa, CREATE_NEW, FILE_ATTRIBUTE_TEMPORARY, nullptr));
        // Saved at once, because LocalFree may overwrite the thread's last error.
        const DWORD create_error = GetLastError();
        LocalFree(sd);
        if (file.h == INVALID_HANDLE_VALUE) {
            path_.clear();  // not ours: never delete a file this call did not create
            return make_error("write temp spool file: " + os_error(create_error));
        }
        // Set before the data is written, so that a half-written file is deleted too.
        created_ = true;
        DWORD written = 0;
        if (!WriteFile(file.h, data.data(), static_cast<DWORD>(data.size()), &written, nullptr) ||
            written != data.size())
            return make_error("write temp spool file: " + os_error(GetLastError()));
        return success();
    }
    std::string path() const { return narrow(path_); }
    ~SpoolFile() {
        if (created_) DeleteFileW(path_.c_str());  // a failure to delete is not the caller's problem
    }

private:
    std::wstring path_;
    bool created_ = false;
};

// The methods build an invocation, run it and turn the outcome into a result. An error from run
// means that PowerShell could not be started; a script that ran and failed shows in exit_code and
// err.
class WindowsPrinterSystem final : public PrinterSystem {
public:
    Result<std::vector<PrinterInfo>> list_printers() override {
        auto r = run(powershell::list_printers());
        if (!r) return make_error("Failed to run PowerShell: " + r.error().message);
        return powershell::parse_printer_list(r.value().out);
    }

    Result<std::string> default_printer() override {
        auto r = run(powershell::get_default_printer());
        if (!r) return make_error("Failed to get default printer: " + r.error().message);
        return trim(r.value().out);
    }

    Result<std::string> set_default(const std::string& printer_name) override {
        auto r = run(powershell::set_default_printer(printer_name));
        if (!r) return make_error("Failed to set default printer: " + r.error().message);
        if (r.value().exit_code != 0) return make_error("Failed to set printer: " + r.value().err);
        return trim(r.value().out);
    }

    Result<void> restore_default(const std::string& printer_name) override {
        auto r = run(powershell::restore_default_printer(printer_name));
        if (!r) return make_error("Failed to restore default printer: " + r.error().message);
        if (r.value().exit_code != 0) return make_error("Restore failed: " + r.value().err);
        return success();
    }

    Result<std::optional<int>> paper_width_mm(const std::string& printer_name) override {
        auto r = run(powershell::detect_paper_width(printer_name));
        if (!r) return make_error("detect_printer_paper_width_mm: " + r.error().message);
        if (r.value().exit_code != 0) {
            log().warn("detect_printer_paper_width_mm stderr: {}", r.value().err);
            // A failed script is logged and answered with an empty optional, so the caller sees an
            // unknown width and not an error.
            return std::optional<int>{};
        }
        return powershell::parse_paper_width(r.value().out);
    }

    Result<void> print_raw(const std::string& printer_name, const std::vector<std::uint8_t>& data) override {
        // Lives until the method returns, and run waits for PowerShell to end, so the file exists
        // while the script reads it and is deleted afterwards.
        SpoolFile spool;
        if (auto w = spool.write(data); !w) return w;
        auto r = run(powershell::print_raw(printer_name, spool.path()));
        if (!r) return make_error("raw print powershell: " + r.error().message);
        return powershell::raw_print_verdict(static_cast<int>(r.value().exit_code), r.value().out, r.value().err,
                                             printer_name);
    }
};

}  // namespace

PrinterSystem& printer_system() {
    static WindowsPrinterSystem system;
    return system;
}

}  // namespace kestrova::printing
#endif
