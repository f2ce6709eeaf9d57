/*
 * Keeps one record per address under a single mutex. The caller asks admit before it compares a
 * PIN, then reports the outcome, which either extends the record or erases it. admit changes
 * nothing, so a refused attempt does not lengthen the wait.
 */
#include "hub/pin_limiter.hpp"

#include <algorithm>

namespace kestrova::hub {

PinLimiter::Verdict PinLimiter::admit(const std::string& address, Clock::time_point now) {
    std::lock_guard lock(mu_);
    auto it = entries_.find(address);
    if (it == entries_.end()) return Verdict::check;
    const Entry& e = it->second;
    if (now < e.locked_until || now < e.next_allowed) return Verdict::refuse;
    return Verdict::check;
}

PinLimiter::Failure PinLimiter::record_failure(const std::string& address, Clock::time_point now) {
    std::lock_guard lock(mu_);
    // Only an address not yet known makes the table grow, so only then is room needed.
    if (entries_.size() >= limits_.max_tracked && !entries_.count(address)) prune(now);
    Entry& e = entries_[address];
    // A served lock-out, or a quiet spell as long as one, starts the count again.
    if (e.failures > 0 && (now - e.last_failure > limits_.lockout ||
                           (e.failures >= limits_.lockout_failures && now >= e.locked_until)))
        e.failures = 0;
    ++e.failures;
    e.last_failure = now;
    bool locked = false;
    if (e.failures >= limits_.lockout_failures) {
        e.locked_until = now + limits_.lockout;
        locked = true;
    } else if (e.failures > limits_.free_failures) {
        auto delay = limits_.first_delay;
        // With the default limits the third wrong PIN costs 1 s, the fourth 2 s, the fifth 4 s,
        // and the eighth would cost 32 s but is cut to 30 s.
        for (int i = limits_.free_failures + 1; i < e.failures && delay < limits_.max_delay; ++i) delay *= 2;
        e.next_allowed = now + std::min(delay, limits_.max_delay);
    }
    return {e.failures, locked};
}

void PinLimiter::record_success(const std::string& address) {
    std::lock_guard lock(mu_);
    entries_.erase(address);
}

void PinLimiter::prune(Clock::time_point now) {
    // Forget addresses that are neither locked out nor waiting, oldest failure first when still full.
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (now >= it->second.locked_until && now >= it->second.next_allowed) it = entries_.erase(it);
        else ++it;
    }
    // Runs before the new entry is added, so it must get below the limit, even by forgetting
    // addresses still locked out.
    while (entries_.size() >= limits_.max_tracked) {
        auto oldest = std::min_element(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) {
            return a.second.last_failure < b.second.last_failure;
        });
        entries_.erase(oldest);
    }
}

}  // namespace kestrova::hub
