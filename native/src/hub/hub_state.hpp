#pragma once
// The hub's tables, each behind its own read-write lock; no method holds two of them at once and
// none does I/O under one. Sessions and the hub commands share one HubState.
#include <atomic>
#include <cstdint>
#include <deque>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "bridge/result.hpp"
#include "hub/hub.hpp"
#include "hub/pin_limiter.hpp"

namespace kestrova::hub {

class Session;
using Text = std::shared_ptr<const std::string>;

struct DeviceInfo {
    std::string session_token;
    std::string staff_name;
    std::string staff_id;
    std::string device_model;
    std::uint64_t last_seen = 0;
    std::string role;
};

class HubState {
public:
    explicit HubState(HubOptions options);

    const HubOptions& options() const { return options_; }
    boost::asio::any_io_executor executor() const { return executor_; }

    // hub_devices, in insertion order. A new record replaces an unconnected one of the same device
    // (same role, staff and model), and records unseen past the expiry go, so the table holds about
    // one record per device the shop has.
    void put_device(DeviceInfo device);
    bool touch_device(const std::string& token);  // last_seen = now; false when there is no record
    std::optional<DeviceInfo> device(const std::string& token);
    bool remove_device(const std::string& token);
    std::size_t remove_devices_with_role(const std::string& role);
    std::vector<DeviceInfo> devices();

    // hub_connections. Registering fails once the hub stopped or restarted since the session's accept.
    // `replaced` gets the session that held the token before, if any.
    bool register_connection(const std::string& token, const std::shared_ptr<Session>& session,
                             std::uint64_t generation, std::shared_ptr<Session>& replaced);
    bool holds(const std::string& token, const Session* session);
    bool unregister(const std::string& token, const Session* session);  // only its own entry
    std::shared_ptr<Session> remove_connection(const std::string& token);
    std::vector<std::shared_ptr<Session>> take_all_connections();
    std::size_t connection_count();
    // The text to every registered connection but `except` (null: to all). Queued, never awaited.
    void send_to_others(const Text& text, const Session* except);

    // hub_config
    void set_pin(const std::string& pin);
    bool pin_matches(const std::string& candidate);

    // hub_pairing_token
    void set_pairing_code(std::optional<std::string> code);
    bool take_pairing_code(const std::string& candidate);

    // broadcast_history
    void store_broadcast(const Text& text);  // reads the timestamp from the text
    void store_broadcast(const Text& text, std::optional<std::int64_t> timestamp);
    std::vector<Text> history_since(std::int64_t since);

    // lan_salt_cache
    Result<std::string> load_lan_salt();
    CredentialStore& credential_store() { return *store_; }

    // every live session, authenticated or not, so a stop can end them all
    void track(Session* session, std::weak_ptr<Session> weak);
    void untrack(Session* session);
    std::vector<std::shared_ptr<Session>> all_sessions();

    PinLimiter& pin_limiter() { return limiter_; }

    std::atomic<bool> running{false};
    std::atomic<std::uint16_t> port{0};
    std::atomic<std::uint64_t> generation{0};

private:
    HubOptions options_;
    boost::asio::any_io_executor executor_;
    std::shared_ptr<CredentialStore> store_;
    PinLimiter limiter_;

    std::shared_mutex devices_mu_;
    std::list<DeviceInfo> devices_;
    std::unordered_map<std::string, std::list<DeviceInfo>::iterator> device_index_;

    std::shared_mutex connections_mu_;
    std::unordered_map<std::string, std::shared_ptr<Session>> connections_;

    std::shared_mutex config_mu_;
    std::string pin_;

    std::shared_mutex pairing_mu_;
    std::optional<std::string> pairing_code_;

    struct Stored {
        Text text;
        std::optional<std::int64_t> timestamp;
    };
    std::shared_mutex history_mu_;
    std::deque<Stored> history_;
    std::size_t history_bytes_ = 0;

    std::shared_mutex salt_mu_;
    std::optional<std::string> salt_cache_;
    std::mutex salt_load_mu_;  // one loader, so two first uses cannot make two salts

    std::mutex sessions_mu_;
    std::unordered_map<Session*, std::weak_ptr<Session>> sessions_;
};

}  // namespace kestrova::hub
