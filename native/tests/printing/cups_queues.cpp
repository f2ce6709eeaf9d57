/*
 * Sets up and inspects CUPS queues over IPP for the printing tests, and plays the network printer
 * behind them. The queue helpers build a request for one printer and hand it to libcups, which
 * sends it to the current server and frees it. The Listener's thread takes one loopback connection
 * at a time, collects bytes until the sender closes, and stores them under a mutex as a job for
 * wait_for_job. Check private_server before the admin calls, since they change whatever server is
 * reached.
 */
#include "cups_queues.hpp"

#include <arpa/inet.h>
#include <cups/cups.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace kestrova::printing::testing {
namespace {

// The URI only names the printer; the connection used is the default one. httpAssembleURIf escapes
// characters a URI cannot hold. The caller owns the request until cupsDoRequest takes it over.
ipp_t* printer_request(ipp_op_t op, const std::string& name) {
    ipp_t* request = ippNewRequest(op);
    char uri[1024];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s", name.c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    return request;
}

void send(ipp_t* request, const char* resource, const std::string& what) {
    // cupsDoRequest may return null, which ippDelete accepts. Statuses up to
    // IPP_STATUS_OK_CONFLICTING are forms of success; those above it throw.
    ippDelete(cupsDoRequest(CUPS_HTTP_DEFAULT, request, resource));
    if (cupsLastError() > IPP_STATUS_OK_CONFLICTING)
        throw std::runtime_error(what + ": " + cupsLastErrorString());
}

}  // namespace

bool private_server() { return std::getenv("KESTROVA_TEST_PRINT_SERVER") && std::getenv("CUPS_SERVER"); }

void add_queue(const std::string& name, const std::string& device_uri,
               const std::map<std::string, std::string>& defaults) {
    ipp_t* request = printer_request(IPP_OP_CUPS_ADD_MODIFY_PRINTER, name);
    ippAddString(request, IPP_TAG_PRINTER, IPP_TAG_URI, "device-uri", nullptr, device_uri.c_str());
    ippAddBoolean(request, IPP_TAG_PRINTER, "printer-is-accepting-jobs", 1);
    ippAddInteger(request, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-state", IPP_PSTATE_IDLE);
    int n = 0;
    cups_option_t* options = nullptr;
    // cupsAddOption returns the new count and may move the array, so both n and options have to be
    // carried from call to call.
    for (const auto& [k, v] : defaults) n = cupsAddOption(k.c_str(), v.c_str(), n, &options);
    cupsEncodeOptions2(request, n, options, IPP_TAG_PRINTER);
    cupsFreeOptions(n, options);
    send(request, "/admin/", "add queue " + name);
}

void pause_queue(const std::string& name) {
    send(printer_request(IPP_OP_PAUSE_PRINTER, name), "/admin/", "pause " + name);
}

void reject_jobs(const std::string& name) {
    send(printer_request(IPP_OP_CUPS_REJECT_JOBS, name), "/admin/", "reject jobs on " + name);
}

void delete_queue(const std::string& name) {
    // The outcome is ignored, so teardown goes on when a queue is already gone.
    ippDelete(cupsDoRequest(CUPS_HTTP_DEFAULT, printer_request(IPP_OP_CUPS_DELETE_PRINTER, name), "/admin/"));
}

void set_server_default(const std::string& name) {
    send(printer_request(IPP_OP_CUPS_SET_DEFAULT, name), "/admin/", "server default " + name);
}

int queue_state(const std::string& name) {
    ipp_t* request = printer_request(IPP_OP_GET_PRINTER_ATTRIBUTES, name);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-state");
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    // IPP printer states start at 3, so 0 stands for no answer.
    int state = 0;
    if (ipp_attribute_t* a = ippFindAttribute(response, "printer-state", IPP_TAG_ENUM)) state = ippGetInteger(a, 0);
    ippDelete(response);
    return state;
}

std::pair<std::string, std::string> active_job(const std::string& name) {
    ipp_t* request = printer_request(IPP_OP_GET_JOBS, name);
    const char* wanted[] = {"job-name", "document-format"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, wanted);
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    std::pair<std::string, std::string> job;
    // Get-Jobs lists unfinished jobs unless asked otherwise, and ippFindAttribute gives the first
    // match. The strings belong to the response, so they are copied before ippDelete.
    if (ipp_attribute_t* a = ippFindAttribute(response, "job-name", IPP_TAG_NAME)) job.first = ippGetString(a, 0, nullptr);
    if (ipp_attribute_t* a = ippFindAttribute(response, "document-format", IPP_TAG_MIMETYPE))
        job.second = ippGetString(a, 0, nullptr);
    ippDelete(response);
    return job;
}

void cancel_all_jobs(const std::string& name) {
    ippDelete(cupsDoRequest(CUPS_HTTP_DEFAULT, printer_request(IPP_OP_PURGE_JOBS, name), "/admin/"));
}

// Port 0 lets the kernel pick a free port. The socket never listens and is closed again, so
// connections are refused as long as nothing else takes the port.
std::uint16_t closed_port() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

Listener::Listener() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd_, 8) != 0)
        throw std::runtime_error("listener");
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { run(); });
}

Listener::~Listener() {
    stop_ = true;
    // The thread uses fd_, so it has to end before the socket is closed. Its waits are at most 100
    // ms, so it soon sees stop_.
    thread_.join();
    ::close(fd_);
}

void Listener::run() {
    while (!stop_) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) continue;
        int c = ::accept(fd_, nullptr, nullptr);
        if (c < 0) continue;
        ++connections_;
        std::vector<std::uint8_t> got;
        while (!stop_) {
            if (hold_) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                continue;
            }
            pollfd q{c, POLLIN, 0};
            if (::poll(&q, 1, 100) <= 0) continue;
            std::uint8_t buf[4096];
            auto n = ::read(c, buf, sizeof buf);
            // 0 means the sender closed, which is what ends a job; a read error ends it as well,
            // with the bytes so far.
            if (n <= 0) break;
            got.insert(got.end(), buf, buf + n);
        }
        ::close(c);
        std::lock_guard lock(m_);
        jobs_.push_back(std::move(got));
    }
}

std::vector<std::uint8_t> Listener::wait_for_job(std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    for (;;) {
        {
            std::lock_guard lock(m_);
            if (!jobs_.empty()) {
                auto job = jobs_.front();
                jobs_.erase(jobs_.begin());
                return job;
            }
        }
        // Checked after the queue, so a waiting job is returned even with a limit of zero. The
        // lock is released by now, which lets run store a job during the sleep.
        if (std::chrono::steady_clock::now() >= until) return {};
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

}  // namespace kestrova::printing::testing
