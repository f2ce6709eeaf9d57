/*
 * Keeps the hub's shared tables and hands out copies, so no caller holds a reference into a table
 * after its lock is released. A device record lives in a list that keeps its order, with an index
 * from token to list position, and both change together under one lock. The connection table maps
 * a token to the session that holds it now. Work that involves sessions first copies or moves
 * their pointers out under the lock and acts on them afterwards.
 */
#include "hub/hub_state.hpp"

#include <nlohmann/json.hpp>

#include "bridge/runtime.hpp"
#include "hub/hub_server.hpp"
#include "hub/protocol.hpp"

namespace kestrova::hub {

// options_ is declared before the other members, so it is filled by the time they read it; the
// parameter is moved from by then.
HubState::HubState(HubOptions options)
    : options_(std::move(options)),
      executor_(options_.executor ? *options_.executor : boost::asio::any_io_executor(async_runtime().get_executor())),
      store_(options_.credential_store ? options_.credential_store : default_credential_store()),
      limiter_(options_.pin_limits) {}

void HubState::put_device(DeviceInfo device) {
    // The live tokens first, under their own lock: no method holds two tables' locks at once.
    std::unordered_map<std::string, bool> live;
    {
        std::shared_lock lock(connections_mu_);
        for (const auto& [token, s] : connections_) live.emplace(token, true);
    }
    const auto now = now_unix_millis();
    const auto expiry = static_cast<std::uint64_t>(options_.device_expiry.count());
    auto same_device = [&](const DeviceInfo& d) {
        return d.role == device.role && d.staff_id == device.staff_id && d.staff_name == device.staff_name &&
               d.device_model == device.device_model;
    };
    std::unique_lock lock(devices_mu_);
    for (auto it = devices_.begin(); it != devices_.end();) {
        // The first comparison protects the unsigned subtraction: with now at 1000 and last_seen
        // at 1500, after the clock was set back, the difference would wrap to a huge number and
        // the record would count as expired.
        bool expired = now > it->last_seen && now - it->last_seen > expiry;
        // The record with the incoming token itself is left out here, because it is updated in
        // place further down.
        bool old_self = it->session_token != device.session_token && same_device(*it);
        // A token with a connection keeps its record even when it is expired or belongs to the
        // same device.
        if ((expired || old_self) && !live.count(it->session_token)) {
            // The index entry goes first, since its key is read from the list node that the next
            // line destroys.
            device_index_.erase(it->session_token);
            it = devices_.erase(it);
        } else {
            ++it;
        }
    }
    auto it = device_index_.find(device.session_token);
    // A known token keeps its place in the list and its index entry; only the contents change.
    if (it != device_index_.end()) {
        *it->second = std::move(device);
        return;
    }
    devices_.push_back(std::move(device));
    // The key is read from the stored record because device has been moved from. List iterators
    // stay valid while other nodes come and go, which is what lets the index hold them.
    device_index_[devices_.back().session_token] = std::prev(devices_.end());
}

bool HubState::touch_device(const std::string& token) {
    std::unique_lock lock(devices_mu_);
    auto it = device_index_.find(token);
    if (it == device_index_.end()) return false;
    it->second->last_seen = now_unix_millis();
    return true;
}

std::optional<DeviceInfo> HubState::device(const std::string& token) {
    std::shared_lock lock(devices_mu_);
    auto it = device_index_.find(token);
    if (it == device_index_.end()) return std::nullopt;
    return *it->second;
}

bool HubState::remove_device(const std::string& token) {
    std::unique_lock lock(devices_mu_);
    auto it = device_index_.find(token);
    if (it == device_index_.end()) return false;
    // The list node goes first, because its position is known only through the index entry.
    devices_.erase(it->second);
    device_index_.erase(it);
    return true;
}

std::size_t HubState::remove_devices_with_role(const std::string& role) {
    std::unique_lock lock(devices_mu_);
    std::size_t removed = 0;
    for (auto it = devices_.begin(); it != devices_.end();) {
        if (it->role == role) {
            device_index_.erase(it->session_token);
            it = devices_.erase(it);
            ++removed;
        } else {
            ++it;
        }
    }
    return removed;
}

std::vector<DeviceInfo> HubState::devices() {
    std::shared_lock lock(devices_mu_);
    return {devices_.begin(), devices_.end()};
}

// Swaps the session in under one lock, so two connections with the same token cannot both believe
// they hold it. On false, nothing was changed. A session accepted under generation 3 is refused
// once the generation is 4, even if the hub is running again.
bool HubState::register_connection(const std::string& token, const std::shared_ptr<Session>& session,
                                   std::uint64_t generation_at_accept, std::shared_ptr<Session>& replaced) {
    std::unique_lock lock(connections_mu_);
    // Checked under the lock that stop_hub empties the table with, so no entry outlives a stop.
    if (!running.load() || generation.load() != generation_at_accept) return false;
    // A new token gets an empty slot here, so replaced comes out null when nobody held it.
    auto& slot = connections_[token];
    replaced = std::move(slot);
    slot = session;
    return true;
}

bool HubState::holds(const std::string& token, const Session* session) {
    std::shared_lock lock(connections_mu_);
    auto it = connections_.find(token);
    return it != connections_.end() && it->second.get() == session;
}

// The pointer comparison keeps a replaced session that ends late from removing the entry of the
// newer one under the same token.
bool HubState::unregister(const std::string& token, const Session* session) {
    std::unique_lock lock(connections_mu_);
    auto it = connections_.find(token);
    if (it == connections_.end() || it->second.get() != session) return false;
    connections_.erase(it);
    return true;
}

std::shared_ptr<Session> HubState::remove_connection(const std::string& token) {
    std::unique_lock lock(connections_mu_);
    auto it = connections_.find(token);
    if (it == connections_.end()) return nullptr;
    auto s = std::move(it->second);
    connections_.erase(it);
    return s;
}

std::vector<std::shared_ptr<Session>> HubState::take_all_connections() {
    std::unique_lock lock(connections_mu_);
    std::vector<std::shared_ptr<Session>> out;
    // Moving leaves null pointers in the table, so it must be cleared before the lock is released.
    for (auto& [token, s] : connections_) out.push_back(std::move(s));
    connections_.clear();
    return out;
}

std::size_t HubState::connection_count() {
    std::shared_lock lock(connections_mu_);
    return connections_.size();
}

void HubState::send_to_others(const Text& text, const Session* except) {
    std::vector<std::shared_ptr<Session>> targets;
    {
        std::shared_lock lock(connections_mu_);
        targets.reserve(connections_.size());
        for (auto& [token, s] : connections_)
            if (s.get() != except) targets.push_back(s);
    }
    // Sending happens after the lock is released, so a session that leaves the table in the
    // meantime may still be given the text.
    for (auto& s : targets) s->send(text);
}

void HubState::set_pin(const std::string& pin) {
    std::unique_lock lock(config_mu_);
    pin_ = pin;
}

// Two empty strings compare equal in secrets_equal, so the check for an empty pin_ is what makes
// every attempt fail until a PIN is set.
bool HubState::pin_matches(const std::string& candidate) {
    std::shared_lock lock(config_mu_);
    return !pin_.empty() && secrets_equal(pin_, candidate);
}

void HubState::set_pairing_code(std::optional<std::string> code) {
    std::unique_lock lock(pairing_mu_);
    pairing_code_ = std::move(code);
}

// Comparing and clearing under one exclusive lock makes the code single-use: of two sessions that
// present it together, one gets true. A wrong candidate leaves the code in place.
bool HubState::take_pairing_code(const std::string& candidate) {
    std::unique_lock lock(pairing_mu_);
    if (!pairing_code_ || !secrets_equal(*pairing_code_, candidate)) return false;
    pairing_code_.reset();
    return true;
}

void HubState::store_broadcast(const Text& text) {
    std::optional<std::int64_t> ts;
    // Text that is not JSON, or has no usable timestamp, is still stored, but history_since will
    // skip it.
    try {
        auto j = nlohmann::json::parse(*text);
        if (j.is_object()) {
            auto it = j.find("timestamp");
            if (it != j.end()) ts = as_int64(*it);
        }
    } catch (const nlohmann::json::exception&) {
    }
    store_broadcast(text, ts);
}

void HubState::store_broadcast(const Text& text, std::optional<std::int64_t> ts) {
    std::unique_lock lock(history_mu_);
    // Drops the oldest texts until the new one fits both limits. With a limit of 3 texts and 3
    // held, one goes. A text larger than the byte limit empties the history and is then kept
    // alone.
    while (!history_.empty() && (history_.size() >= options_.history_max_texts ||
                                 history_bytes_ + text->size() > options_.history_max_bytes)) {
        history_bytes_ -= history_.front().text->size();
        history_.pop_front();
    }
    history_.push_back({text, ts});
    history_bytes_ += text->size();
}

// The comparison is strict, so a caller that passes the timestamp of its latest text does not get
// that text again. Results come in order of storing, not of timestamp.
std::vector<Text> HubState::history_since(std::int64_t since) {
    std::shared_lock lock(history_mu_);
    std::vector<Text> out;
    for (const auto& s : history_)
        if (s.timestamp && *s.timestamp > since) out.push_back(s.text);
    return out;
}

Result<std::string> HubState::load_lan_salt() {
    {
        std::shared_lock lock(salt_mu_);
        if (salt_cache_) return *salt_cache_;
    }
    std::lock_guard loader(salt_load_mu_);
    {
        // A caller that waited for the loader lock finds the salt cached by the one before it.
        std::shared_lock lock(salt_mu_);
        if (salt_cache_) return *salt_cache_;
    }
    auto stored = store_->read(kCredentialService, kLanSaltAccount);
    if (!stored) return make_error(stored.error().message);
    std::string salt;
    if (stored.value()) {
        salt = *stored.value();
    } else {
        salt = new_lan_salt();
        // The salt is cached only after it was written. If the write fails, the cache stays empty
        // and the next call starts over, so no caller gets a salt that was not stored.
        auto written = store_->write(kCredentialService, kLanSaltAccount, salt);
        if (!written) return make_error(written.error().message);
    }
    std::unique_lock lock(salt_mu_);
    salt_cache_ = salt;
    return salt;
}

// The weak pointer keeps this table from prolonging a session's life. The raw pointer serves as
// the key, so untrack works even after the weak one has expired.
void HubState::track(Session* session, std::weak_ptr<Session> weak) {
    std::lock_guard lock(sessions_mu_);
    sessions_[session] = std::move(weak);
}

void HubState::untrack(Session* session) {
    std::lock_guard lock(sessions_mu_);
    sessions_.erase(session);
}

std::vector<std::shared_ptr<Session>> HubState::all_sessions() {
    std::lock_guard lock(sessions_mu_);
    std::vector<std::shared_ptr<Session>> out;
    for (auto& [p, w] : sessions_)
        if (auto s = w.lock()) out.push_back(std::move(s));
    return out;
}

}  // namespace kestrova::hub
