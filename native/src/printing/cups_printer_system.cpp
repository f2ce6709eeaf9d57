// The printer system on CUPS, through libcups in this process: destinations and their state, the
// user's default destination as lpoptions keeps it, the default media, raw jobs.
#ifndef _WIN32
#include <cups/cups.h>

#include <cstdlib>
#include <memory>
#include <string_view>

#include "printing/paper_width.hpp"
#include "printing/printer_status.hpp"
#include "printing/printer_system.hpp"
#include "printing/printer_texts.hpp"

namespace kestrova::printing {
namespace {

constexpr const char* system_name = "CUPS";
// Limits only the wait for the connection in connect_server; it is not a limit on the requests
// sent over that connection afterwards.
constexpr int connect_timeout_ms = 5000;
constexpr const char* job_title = "Kestrova Receipt";

// These deleters let the early returns in the methods below release what they hold. Locals are
// destroyed in reverse order, so a Dest or DestInfo declared after its connection is freed before
// that connection closes.
struct HttpClose {
    void operator()(http_t* h) const { httpClose(h); }
};
using Http = std::unique_ptr<http_t, HttpClose>;

struct DestInfoFree {
    void operator()(cups_dinfo_t* d) const { cupsFreeDestInfo(d); }
};
using DestInfo = std::unique_ptr<cups_dinfo_t, DestInfoFree>;

// A list of destinations that frees itself.
struct Dests {
    int count = 0;
    cups_dest_t* dests = nullptr;
    Dests() = default;
    // Copying is off because two copies would free the same array in their destructors.
    Dests(const Dests&) = delete;
    Dests& operator=(const Dests&) = delete;
    ~Dests() { cupsFreeDests(count, dests); }
};

// cupsGetNamedDest hands back a single destination, which libcups frees as an array of one.
struct DestFree {
    void operator()(cups_dest_t* d) const { cupsFreeDests(1, d); }
};
using Dest = std::unique_ptr<cups_dest_t, DestFree>;

// Must run before another libcups call replaces the stored error. When libcups kept no text, the
// status code supplies one, so the message is not blank.
std::string last_error() {
    const char* text = cupsLastErrorString();
    return text && *text ? text : ippErrorString(cupsLastError());
}

// The IPP success codes used here sort first, up to OK_CONFLICTING, so a request carried out with
// ignored or conflicting attributes still counts as done.
bool failed(ipp_status_t status) { return status > IPP_STATUS_OK_CONFLICTING; }

// The server of this user (CUPS_SERVER, client.conf or the local scheduler), within a time limit.
Result<Http> connect_server() {
    http_t* h = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, connect_timeout_ms,
                             nullptr);
    if (!h) return make_error(last_error());
    return Http(h);
}

// All destinations; an empty list when the server has none.
Result<void> get_dests(http_t* http, Dests& out) {
    // A count of 0 can mean a failed request or a server without printers, so the last status
    // decides. NOT_FOUND is the answer of a server with no destinations and passes as an empty
    // list.
    out.count = cupsGetDests2(http, &out.dests);
    if (out.count == 0 && failed(cupsLastError()) && cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND)
        return make_error(last_error());
    return success();
}

// Gives "office" for a plain queue and "office/draft" for its instance "draft"; find_dest takes
// the same form apart again.
std::string dest_name(const cups_dest_t& d) {
    std::string name = d.name;
    if (d.instance) name += std::string("/") + d.instance;
    return name;
}

// "office/draft" is looked up as queue "office", instance "draft"; without a slash the whole name
// is the queue and the instance is null. The result points into list.dests, so it is valid only
// while that list lives and must not be freed separately.
cups_dest_t* find_dest(const Dests& list, const std::string& name) {
    const auto slash = name.find('/');
    const std::string queue = name.substr(0, slash);
    const std::string instance = slash == std::string::npos ? "" : name.substr(slash + 1);
    return cupsGetDest(queue.c_str(), instance.empty() ? nullptr : instance.c_str(), list.count, list.dests);
}

// An empty string means that no destination is flagged; default_printer passes it on as a success,
// not as an error.
std::string default_of(const Dests& list) {
    for (int i = 0; i < list.count; ++i)
        if (list.dests[i].is_default) return dest_name(list.dests[i]);
    return {};
}

// An absent option and an empty one look the same to callers.
std::string option(const cups_dest_t& d, const char* key) {
    const char* v = cupsGetOption(key, d.num_options, d.options);
    return v ? v : "";
}

// Makes name the user's default; fails unless CUPS then reports it as the default.
Result<void> make_default(const std::string& name, const char* unreachable, const char* refused,
                          std::string* previous) {
    auto http = connect_server();
    if (!http) return make_error(std::string(unreachable) + http.error().message);
    Dests list;
    if (auto got = get_dests(http.value().get(), list); !got) return make_error(unreachable + got.error().message);
    // Read before the flags change below; after that the list names only the new default.
    if (previous) *previous = default_of(list);
    cups_dest_t* target = find_dest(list, name);
    if (!target) return make_error(std::string(refused) + system_name + " has no printer named \"" + name + "\".");
    // Clearing the flags first leaves one default in the list; with two, default_of would report
    // whichever comes first.
    for (int i = 0; i < list.count; ++i) list.dests[i].is_default = 0;
    target->is_default = 1;
    // The whole list goes back, because cupsSetDests2 saves the list it is given, with the options
    // of the other destinations too.
    if (cupsSetDests2(http.value().get(), list.count, list.dests) != 0)
        return make_error(std::string(refused) + "the default could not be saved: " + last_error());

    // A fresh list is needed for the check, since the first one already carries the flag set by
    // hand above.
    Dests after;
    if (auto got = get_dests(http.value().get(), after); !got) return make_error(refused + got.error().message);
    const std::string now = default_of(after);
    cups_dest_t* now_dest = now.empty() ? nullptr : find_dest(after, now);
    // Both lookups search the same list, so equal pointers mean the same entry however the name
    // was spelled. With no default at all now_dest is null, and that fails as well.
    if (!now_dest || now_dest != find_dest(after, name))
        return make_error(std::string(refused) + system_name + " still reports \"" + now + "\" as the default printer.");
    return success();
}

// Holds no state of its own: each operation opens a connection and closes it on return, so a
// restarted server needs no reconnect logic.
class CupsPrinterSystem final : public PrinterSystem {
public:
    Result<std::vector<PrinterInfo>> list_printers() override {
        auto http = connect_server();
        if (!http) return make_error("Failed to reach CUPS: " + http.error().message);
        Dests list;
        if (auto got = get_dests(http.value().get(), list); !got)
            return make_error("Failed to reach CUPS: " + got.error().message);
        std::vector<PrinterInfo> out;
        for (int i = 0; i < list.count; ++i) {
            const cups_dest_t& d = list.dests[i];
            // A missing state becomes an empty string, which atoi turns into 0. Likewise only a
            // literal "false" marks the queue as not accepting jobs; a missing value counts as
            // accepting.
            const std::string state = option(d, "printer-state");
            out.push_back(PrinterInfo{dest_name(d), d.is_default != 0,
                                      status_from_ipp_state(std::atoi(state.c_str()),
                                                            option(d, "printer-state-reasons"),
                                                            option(d, "printer-is-accepting-jobs") != "false")});
        }
        return out;
    }

    Result<std::string> default_printer() override {
        auto http = connect_server();
        if (!http) return make_error("Failed to get default printer: " + http.error().message);
        Dests list;
        if (auto got = get_dests(http.value().get(), list); !got)
            return make_error("Failed to get default printer: " + got.error().message);
        return default_of(list);
    }

    // On success returns the name that was the default before, for a later restore_default, or an
    // empty string if there was none.
    Result<std::string> set_default(const std::string& printer_name) override {
        std::string previous;
        auto done = make_default(printer_name, "Failed to set default printer: ", "Failed to set printer: ", &previous);
        if (!done) return done.error();
        return previous;
    }

    Result<void> restore_default(const std::string& printer_name) override {
        return make_default(printer_name, "Failed to restore default printer: ", "Restore failed: ", nullptr);
    }

    Result<std::optional<int>> paper_width_mm(const std::string& printer_name) override {
        auto http = connect_server();
        if (!http) return make_error("detect_printer_paper_width_mm: " + http.error().message);
        Dest dest(cupsGetNamedDest(http.value().get(), printer_name.c_str(), nullptr));
        if (!dest) return std::optional<int>{};  // a printer CUPS does not know has no known paper

        // The user's or the queue's media default; a driverless queue may only report it as an attribute.
        std::string media = option(*dest, "media");
        if (media.empty()) {
            // The attribute found below belongs to info, so its text is copied into media before
            // info is freed at the end of this block.
            DestInfo info(cupsCopyDestInfo(http.value().get(), dest.get()));
            if (info) {
                if (ipp_attribute_t* a = cupsFindDestDefault(http.value().get(), dest.get(), info.get(), "media"))
                    if (const char* v = ippGetString(a, 0, nullptr)) media = v;
            }
        }
        // The option can list several values, so only the part before the first comma is kept:
        // "iso_a4_210x297mm,tray-2" becomes "iso_a4_210x297mm", which then gives 21000 x 29700 and
        // a width of 210.
        media = media.substr(0, media.find(','));
        if (media.empty()) return std::optional<int>{};
        // The name may be in any of three vocabularies: PWG ("iso_a4_210x297mm"), the older IPP
        // names ("iso-a4") or PPD names ("A4"). A name known to none of them leaves the width
        // unknown.
        pwg_media_t* size = pwgMediaForPWG(media.c_str());
        if (!size) size = pwgMediaForLegacy(media.c_str());
        if (!size) size = pwgMediaForPPD(media.c_str());
        if (!size) return std::optional<int>{};
        // PWG sizes are in hundredths of a millimetre.
        return printing::paper_width_mm(size->width / 100.0, size->length / 100.0);
    }

    Result<void> print_raw(const std::string& name, const std::vector<std::uint8_t>& data) override {
        auto http = connect_server();
        if (!http) return make_error("raw print CUPS: " + http.error().message);
        http_t* h = http.value().get();
        Dest dest(cupsGetNamedDest(h, name.c_str(), nullptr));
        if (!dest) {
            // A null destination alone does not tell an unreachable server from an unknown
            // printer, so the status is checked before blaming the name.
            if (cupsLastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE) return make_error("raw print CUPS: " + last_error());
            return make_error(no_printer_named(system_name, name));
        }
        DestInfo info(cupsCopyDestInfo(h, dest.get()));
        if (!info) return make_error(could_not_open_printer(system_name, name));

        int job_id = 0;
        // Nothing has to be cancelled here, as there is no usable job id yet.
        if (failed(cupsCreateDestJob(h, dest.get(), info.get(), &job_id, job_title, 0, nullptr)) || job_id <= 0)
            return make_error(could_not_open_printer(system_name, name));

        // The raw format asks CUPS to pass the bytes on without filtering, as receipt data already
        // is in the printer's own language. The final 1 marks this as the job's last document.
        if (cupsStartDestDocument(h, dest.get(), info.get(), job_id, job_title, CUPS_FORMAT_RAW, 0, nullptr, 1) !=
            HTTP_STATUS_CONTINUE) {
            cupsCancelDestJob(h, dest.get(), job_id);
            return make_error(raw_print_failed(name));
        }
        const bool written = cupsWriteRequestData(h, reinterpret_cast<const char*>(data.data()), data.size()) ==
                             HTTP_STATUS_CONTINUE;
        // Runs even after a failed write, so that the document request is ended before the cancel
        // below uses the same connection.
        const bool finished = !failed(cupsFinishDestDocument(h, dest.get(), info.get()));
        if (!written || !finished) {
            // Leave no half-sent job queued behind the failure.
            cupsCancelDestJob(h, dest.get(), job_id);
            return make_error(raw_print_failed(name));
        }
        return success();
    }
};

}  // namespace

// Built on the first call and kept until the program ends, so callers may hold on to the
// reference.
PrinterSystem& printer_system() {
    static CupsPrinterSystem system;
    return system;
}

}  // namespace kestrova::printing
#endif
