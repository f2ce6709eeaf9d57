#pragma once
// Slows down PIN guessing per peer address: after a few wrong PINs each further attempt must wait a
// growing delay (attempts inside it are refused unchecked), and enough wrong PINs lock the address
// out for a while. A right PIN clears the address's record.
#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace kestrova::hub {

struct PinLimits {
    int free_failures = 2;                                  // wrong PINs before delays start
    std::chrono::milliseconds first_delay{1000};            // doubles with each further wrong PIN
    std::chrono::milliseconds max_delay{30000};
    int lockout_failures = 10;                              // wrong PINs that lock the address out
    std::chrono::milliseconds lockout{10 * 60 * 1000};
    std::size_t max_tracked = 4096;                         // addresses remembered at most
};

class PinLimiter {
public:
    using Clock = std::chrono::steady_clock;
    enum class Verdict { check, refuse };
    struct Failure {
        int failures;
        bool locked_out;  // this failure started a lock-out
    };

    explicit PinLimiter(PinLimits limits = {}) : limits_(limits) {}

    // Whether a PIN attempt from this address may be checked now.
    Verdict admit(const std::string& address, Clock::time_point now);
    Failure record_failure(const std::string& address, Clock::time_point now);
    void record_success(const std::string& address);
    const PinLimits& limits() const { return limits_; }

private:
    struct Entry {
        int failures = 0;
        Clock::time_point next_allowed{};
        Clock::time_point locked_until{};
        Clock::time_point last_failure{};
    };
    void prune(Clock::time_point now);

    PinLimits limits_;
    std::mutex mu_;
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace kestrova::hub
