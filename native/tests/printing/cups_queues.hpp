#pragma once
// Queues on the private print server the printing suite starts (CUPS_SERVER points at it),
// and a loopback listener that plays the printer behind a socket:// queue.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kestrova::printing::testing {

// True when the suite's own server is set up; tests skip otherwise rather than touch a real one.
bool private_server();

// A raw queue (no driver) with the given device and printer default options ("media-default").
void add_queue(const std::string& name, const std::string& device_uri,
               const std::map<std::string, std::string>& defaults = {});
void pause_queue(const std::string& name);
void reject_jobs(const std::string& name);
void delete_queue(const std::string& name);
// The server's own default destination (what users without a default of their own get).
void set_server_default(const std::string& name);
// printer-state of the queue as the server reports it (3 idle, 4 processing, 5 stopped).
int queue_state(const std::string& name);
void cancel_all_jobs(const std::string& name);
// job-name and document-format of the queue's first unfinished job (empty when there is none).
std::pair<std::string, std::string> active_job(const std::string& name);

// A loopback port that nothing listens on (bound once, then released).
std::uint16_t closed_port();

// Accepts connections on 127.0.0.1 and keeps what each sends. While holding, a connection is
// kept open without reading its end, as a printer busy printing would.
class Listener {
public:
    Listener();
    ~Listener();
    std::uint16_t port() const { return port_; }
    void hold(bool on) { hold_ = on; }
    // The bytes of the first connection that closed, waiting at most limit.
    std::vector<std::uint8_t> wait_for_job(std::chrono::milliseconds limit);
    int connections() const { return connections_; }

private:
    void run();
    int fd_ = -1;
    std::uint16_t port_ = 0;
    std::atomic<bool> stop_{false}, hold_{false};
    std::atomic<int> connections_{0};
    std::mutex m_;
    std::vector<std::vector<std::uint8_t>> jobs_;
    std::thread thread_;
};

}  // namespace kestrova::printing::testing
