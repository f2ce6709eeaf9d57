/*
 * Serves WebSocket channels that carry client broadcasts and database row changes, plus an HTTP
 * route for broadcasts. A hub thread listens for PostgreSQL notifications, checks each change
 * against a subscriber's filters and rights, and queues it on the matching sessions. A session
 * handles one frame at a time, gives joins and token refreshes to the workers, and writes from a
 * queue used only on its socket's executor. Its channel map is shared between threads under a
 * mutex, which must be released before anything that locks it again or queries the database. The
 * app's hub must be set before sessions are accepted.
 */
#include "realtime.hpp"

#include <poll.h>

#include <algorithm>
#include <set>

#include <atomic>
#include <deque>
#include <functional>
#include <iostream>
#include <thread>

#include "jwt.hpp"
#include "query.hpp"

namespace kc::realtime {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;

namespace {

constexpr std::size_t kQueueLimit = 2000;        // a client this far behind is dropped
constexpr std::size_t kQueueBytesLimit = 16 << 20;  // ... or with this much waiting for it
constexpr std::size_t kMessageLimit = 1 << 20;   // largest frame accepted from a client

// One change subscription of a channel. The id is sent in the join reply and again in the ids of
// an event, which tells the client which of its subscriptions matched.
struct Binding {
  long long id;
  std::string event, schema, table, filter;  // as the client sent them
  query::Condition where = query::all_of();  // parsed filter
};

// Strings come out without JSON quotes, so the value "open" equals the filter text open; other
// values use their JSON form, such as true or 12.
std::string text_of(const json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

// Compares a record's value with a filter value: as numbers when both are numbers, else as text.
int compare(const json& v, const std::string& want) {
  // 9 against the text 10 gives -1 as numbers, while text order would put 10 first. The filter
  // text must be numeric to its last character, so 10x is compared as text, and so is a record
  // value that is a JSON string.
  if (v.is_number()) {
    char* end = nullptr;
    double w = std::strtod(want.c_str(), &end);
    if (end && *end == '\0' && !want.empty()) {
      double d = v.get<double>();
      return d < w ? -1 : d > w ? 1 : 0;
    }
  }
  std::string t = text_of(v);
  return t < want ? -1 : t > want ? 1 : 0;
}

// Whether a record satisfies a realtime filter; a column the record lacks fails the condition.
bool matches(const query::Condition& c, const json& record) {
  using K = query::Condition::Kind;
  bool out;
  if (c.kind != K::leaf) {
    // An all node starts true and an any node false. An all node without children, which is what a
    // binding without a filter has, therefore accepts each record.
    out = c.kind == K::all;
    for (const auto& ch : c.children) {
      bool m = matches(ch, record);
      if (c.kind == K::all && !m) out = false;
      if (c.kind == K::any && m) out = true;
    }
  } else {
    auto it = record.find(c.field.name);
    // Leaves before the negation at the end, so not. cannot turn a missing column into a match.
    if (it == record.end()) return false;
    const json& v = *it;
    // The is test has to precede the null test below, which settles null values for the other
    // operators.
    if (c.op == "is") out = c.value == "null" ? v.is_null() : c.value == "not_null" ? !v.is_null()
                          : c.value == "true" ? v == true : c.value == "false" ? v == false : v.is_null();
    else if (v.is_null()) out = false;
    else if (c.op == "in") out = std::any_of(c.values.begin(), c.values.end(), [&](const std::string& w) { return compare(v, w) == 0; });
    else {
      int r = compare(v, c.value);
      out = c.op == "eq" ? r == 0 : c.op == "neq" ? r != 0 : c.op == "lt" ? r < 0 : c.op == "lte" ? r <= 0
          : c.op == "gt" ? r > 0 : c.op == "gte" ? r >= 0 : false;
    }
  }
  return c.negate ? !out : out;
}

// What a session keeps for one joined topic. who is the identity whose rights decide which rows
// reach it, and a token refresh replaces it; self returns the sender's own broadcasts, and ack
// asks for a reply to each.
struct Channel {
  std::string topic, join_ref;
  bool self = false, ack = false, is_private = false;
  db::Identity who;
  std::vector<Binding> bindings;
};

// Shared by all sessions, and atomic because joins run on worker threads. A refused join may leave
// a gap in the numbers.
std::atomic<long long> g_binding_id{1};

// A channel keeps the identity it joined with; once that token's time is up it hears nothing more.
bool token_expired(const db::Identity& who) {
  auto it = who.claims.find("exp");
  // A token without exp does not expire here, and an exp that is not a number counts as expired.
  // The second named is already too late: exp 100 at time 100 is expired.
  return it != who.claims.end() && (!it->is_number() || it->get<double>() <= static_cast<double>(now_seconds()));
}

// "store-sync:<store>" topics are always private: only members of that store may join.
bool needs_membership(const std::string& sub, bool declared_private) {
  // store-sync:7 needs the check even when the client declares it public; room1 needs it only when
  // declared private. The name must come without its realtime: prefix, or the comparison at
  // position 0 would fail.
  return declared_private || sub.rfind("store-sync:", 0) == 0;
}

}  // namespace

// Declared ahead so that Hub can hold pointers to it. The Hub methods that use its members are
// defined after the class.
class Session;

// Knows the open sessions and turns database notifications into events for them. Its pointers are
// weak: a session lives as long as its own pending reads, writes and tasks, and a closed one
// expires by itself.
class Hub {
 public:
  explicit Hub(App& app) : app_(app) {}
  // The listener thread must not outlive the hub (a start-up that fails after the hub started).
  ~Hub() { stop(); }
  void add(const std::shared_ptr<Session>& s) {
    std::lock_guard g(m_);
    sessions_.push_back(s);
  }
  void prune() {
    std::lock_guard g(m_);
    std::erase_if(sessions_, [](const std::weak_ptr<Session>& w) { return w.expired(); });
  }
  // Takes strong pointers under the lock for use after it. Sessions cannot vanish during a send,
  // and the queries made in dispatch do not hold up add().
  std::vector<std::shared_ptr<Session>> snapshot() {
    std::lock_guard g(m_);
    std::vector<std::shared_ptr<Session>> out;
    for (auto& w : sessions_)
      if (auto s = w.lock()) out.push_back(std::move(s));
    return out;
  }
  // Reaches the channels of `topic` joined as private (admission checked) when `restricted`, else those
  // joined as public: a public join of a private topic's name must not hear, or speak to, its members.
  void broadcast(const std::string& topic, bool restricted, const std::string& event, const json& payload,
                 const Session* sender);
  bool can_join(const db::Identity& who, const std::string& sub);
  void start();
  // May run twice, from stop_hub and from the destructor, as only a joinable thread is joined. An
  // idle listener looks at the flag about every 500 ms, so the join can wait that long, or longer
  // while a change is being handled.
  void stop() {
    stop_ = true;
    if (listener_.joinable()) listener_.join();
  }
  App& app() { return app_; }

 private:
  void listen_loop();
  void dispatch(const json& change);
  App& app_;
  std::mutex m_;
  std::vector<std::weak_ptr<Session>> sessions_;
  std::atomic<bool> stop_{false};
  std::thread listener_;
};

// One WebSocket connection. Pending handlers keep it alive through shared_from_this, so it must be
// owned by a shared_ptr before start() is called.
class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(App& app, tcp::socket s, bool v2, std::string apikey)
      : app_(app), ws_(std::move(s)), v2_(v2), apikey_(std::move(apikey)) {}

  void start(beast::http::request<beast::http::string_body> req) {
    ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
    ws_.read_message_max(kMessageLimit);
    // The upgrade request has already been read from the socket, so it is handed over here instead
    // of being awaited again.
    ws_.async_accept(req, beast::bind_front_handler(&Session::on_accept, shared_from_this()));
  }

  // Sends from any thread: the frame is queued on the session's strand.
  void send_text(std::shared_ptr<const std::string> frame) {
    // Posting confines the queue and its byte count to one executor, so they need no lock, and the
    // hub thread and the workers do not wait for the socket.
    net::post(ws_.get_executor(), [self = shared_from_this(), frame] {
      if (self->closed_) return;
      if (self->queue_.size() >= kQueueLimit || self->queued_bytes_ + frame->size() > kQueueBytesLimit) {
        // A write is still pending (its frame stays queued until it fails), so no close frame can go
        // out: drop the connection.
        self->closed_ = true;
        beast::error_code ec;
        beast::get_lowest_layer(self->ws_).socket().close(ec);
        return;
      }
      self->queued_bytes_ += frame->size();
      self->queue_.push_back(frame);
      // Size 1 means that no write was in progress. Otherwise the running write goes on to this
      // frame when its turn comes; the stream allows one write at a time.
      if (self->queue_.size() == 1) self->write_next();
    });
  }

  std::string encode(const json& join_ref, const json& ref, const std::string& topic, const std::string& event,
                     const json& payload) const {
    // dump throws on invalid UTF-8 by default; with replace the bad bytes become U+FFFD and the
    // frame still goes out.
    const auto replace = json::error_handler_t::replace;
    if (v2_) return json::array({join_ref, ref, topic, event, payload}).dump(-1, ' ', false, replace);
    return json{{"join_ref", join_ref}, {"ref", ref}, {"topic", topic}, {"event", event}, {"payload", payload}}.dump(
        -1, ' ', false, replace);
  }

  // Channels of this session matching a predicate, copied under the lock.
  std::vector<Channel> channels() {
    std::lock_guard g(m_);
    // Copies let dispatch query the database for a channel without holding the lock.
    std::vector<Channel> out;
    for (auto& [t, c] : channels_) out.push_back(c);
    return out;
  }

  // Ends a channel whose identity no longer holds: a system error, then phx_close.
  void end_channel(const std::string& topic, const std::string& message) {
    std::string join_ref;
    {
      std::lock_guard g(m_);
      auto it = channels_.find(topic);
      // Several threads can find the same token expired. Only the one that erases the channel goes
      // on, so the client gets the closing messages once.
      if (it == channels_.end()) return;
      join_ref = it->second.join_ref;
      channels_.erase(it);
    }
    std::string sub = topic.rfind("realtime:", 0) == 0 ? topic.substr(9) : topic;
    json ref = join_ref.empty() ? json(nullptr) : json(join_ref);
    send_text(std::make_shared<std::string>(encode(ref, nullptr, topic, "system",
                                                   {{"channel", sub}, {"extension", "system"}, {"status", "error"},
                                                    {"message", message}})));
    send_text(std::make_shared<std::string>(encode(ref, ref, topic, "phx_close", json::object())));
  }

 private:
  void on_accept(beast::error_code ec) {
    if (ec) return;
    // Registered only after the handshake, so connections that failed to open do not enter the
    // hub's list.
    app_.hub->add(shared_from_this());
    read();
  }

  void read() {
    ws_.async_read(buffer_, beast::bind_front_handler(&Session::on_read, shared_from_this()));
  }

  void on_read(beast::error_code ec, std::size_t) {
    if (ec) {
      closed_ = true;
      return;
    }
    std::string data = beast::buffers_to_string(buffer_.data());
    // Emptied before the frame is handled, or the next read would append to the old bytes.
    buffer_.consume(buffer_.size());
    bool resumes_later = false;
    try {
      if (ws_.got_binary()) handle_binary(data);
      else resumes_later = handle_text(data);
    } catch (const std::exception& e) {
      // A malformed frame is dropped; the connection stays.
    }
    // When a worker took the frame, on_worker starts the next read. Reading here as well would put
    // two reads on the stream at once and let a later frame overtake the join.
    if (!resumes_later) read();
  }

  // Work that may wait on the database runs on the workers, never on this I/O thread (whose other
  // connections would wait with it); the next frame is read once it is done, so frames keep their order.
  void on_worker(std::function<void()> work) {
    // self travels with the task, so the bare this captured by the work stays valid even if the
    // client disconnects. The read is resumed after an exception too; without it the session would
    // hear nothing more.
    net::post(app_.workers, [self = shared_from_this(), work = std::move(work)] {
      try {
        work();
      } catch (const std::exception&) {
        // as for a malformed frame: dropped, the connection stays
      }
      net::post(self->ws_.get_executor(), [self] { self->read(); });
    });
  }

  void write_next() {
    ws_.text(true);
    // The buffer points into the front frame, which therefore has to stay in the queue until this
    // handler runs.
    ws_.async_write(net::buffer(*queue_.front()), [self = shared_from_this()](beast::error_code ec, std::size_t) {
      if (ec) {
        self->closed_ = true;
        self->queue_.clear();
        // closed_ turns later frames away, so nothing starts another write after the failure.
        self->queued_bytes_ = 0;
        return;
      }
      self->queued_bytes_ -= self->queue_.front()->size();
      self->queue_.pop_front();
      if (!self->queue_.empty()) self->write_next();
    });
  }

  void reply(const json& join_ref, const json& ref, const std::string& topic, const std::string& status, const json& response) {
    send_text(std::make_shared<std::string>(encode(join_ref, ref, topic, "phx_reply", {{"status", status}, {"response", response}})));
  }

  void handle_binary(const std::string& d) {
    // User broadcast push: kind 3, lengths of join_ref, ref, topic, event, metadata, encoding; then the texts; then the payload.
    if (d.size() < 7 || static_cast<unsigned char>(d[0]) != 3) return;
    std::size_t lens[5];
    // Without the unsigned conversion a length of 128 or more could come out negative and turn
    // into a huge size. Lengths 1, 1, 14, 4 and 0 put the payload at 7 + 20 = 27.
    for (int i = 0; i < 5; ++i) lens[i] = static_cast<unsigned char>(d[1 + i]);
    bool json_encoded = d[6] == 1;
    std::size_t pos = 7;
    std::string parts[5];
    for (int i = 0; i < 5; ++i) {
      // A length that reaches past the end of the frame drops the whole frame.
      if (pos + lens[i] > d.size()) return;
      parts[i] = d.substr(pos, lens[i]);
      pos += lens[i];
    }
    json payload = json_encoded ? parse_json(std::string_view(d).substr(pos)) : json(nullptr);
    if (json_encoded && payload.is_discarded()) return;
    if (!json_encoded) return;  // binary payloads are not relayed by this server
    json join_ref = parts[0].empty() ? json(nullptr) : json(parts[0]);
    json ref = parts[1].empty() ? json(nullptr) : json(parts[1]);
    // Given the shape that a text frame's payload has, so on_broadcast serves both forms. The
    // metadata in parts[4] is not passed on.
    on_broadcast(join_ref, ref, parts[2], {{"type", "broadcast"}, {"event", parts[3]}, {"payload", payload}});
  }

  // True when the frame's work went to the workers, which read the next frame when done.
  bool handle_text(const std::string& text) {
    // The format is told by the frame's own shape, array or object, whichever version the
    // connection asked for; replies follow v2_. In an object a topic or event of the wrong type
    // makes value() throw, and on_read drops the frame; in an array it becomes empty text.
    json m = parse_json(text);
    json join_ref, ref, payload;
    std::string topic, event;
    if (m.is_array() && m.size() == 5) {
      join_ref = m[0];
      ref = m[1];
      topic = m[2].is_string() ? m[2].get<std::string>() : "";
      event = m[3].is_string() ? m[3].get<std::string>() : "";
      payload = m[4];
    } else if (m.is_object()) {
      join_ref = m.value("join_ref", json(nullptr));
      ref = m.value("ref", json(nullptr));
      topic = m.value("topic", "");
      event = m.value("event", "");
      payload = m.value("payload", json::object());
    } else {
      return false;
    }
    if (topic == "phoenix" && event == "heartbeat") reply(nullptr, ref, "phoenix", "ok", json::object());
    else if (event == "phx_join") {
      // the membership check and a reload of the table list query the database
      on_worker([this, join_ref, ref, topic, payload] { on_join(join_ref, ref, topic, payload); });
      return true;
    } else if (event == "phx_leave") {
      {
        std::lock_guard g(m_);
        // Erasing an unknown topic does nothing, so leaving twice is still answered with ok.
        channels_.erase(topic);
      }
      reply(join_ref, ref, topic, "ok", json::object());
    } else if (event == "access_token") {
      on_worker([this, topic, payload] { on_access_token(topic, payload); });
      return true;
    } else if (event == "broadcast") on_broadcast(join_ref, ref, topic, payload);
    else if (event == "presence") reply(join_ref, ref, topic, "ok", json::object());
    return false;
  }

  // Turns a refused token into an empty result and a text for the client. Only ApiError is handled
  // here; other exceptions reach on_worker, which drops the frame.
  std::optional<db::Identity> identity_for(const std::string& token, std::string& reason) {
    try {
      return identify_token(app_, token);
    } catch (const ApiError& e) {
      reason = e.code == "PGRST303" && std::string(e.what()) == "JWT expired" ? "Token has expired" : "Invalid token";
      return std::nullopt;
    }
  }

  void on_join(const json& join_ref, const json& ref, const std::string& topic, const json& payload) {
    std::string sub = topic.rfind("realtime:", 0) == 0 ? topic.substr(9) : topic;
    json config = payload.value("config", json::object());
    // A join without its own token uses the apikey given when the connection was opened.
    std::string token = payload.contains("access_token") && payload["access_token"].is_string()
                            ? payload["access_token"].get<std::string>()
                            : apikey_;
    std::string reason;
    auto who = identity_for(token, reason);
    if (!who) return reply(join_ref, ref, topic, "error", {{"reason", reason}});
    Channel ch;
    ch.topic = topic;
    ch.join_ref = join_ref.is_string() ? join_ref.get<std::string>() : "";
    ch.who = *who;
    ch.is_private = config.value("private", false);
    if (config.contains("broadcast") && config["broadcast"].is_object()) {
      ch.self = config["broadcast"].value("self", false);
      ch.ack = config["broadcast"].value("ack", false);
    }
    // This comes before the channel is stored, so a refused join adds nothing that a broadcast or
    // a change could reach.
    if (needs_membership(sub, ch.is_private) && !app_.hub->can_join(ch.who, sub))
      return reply(join_ref, ref, topic, "error",
                   {{"reason", "Unauthorized: You do not have permissions to read from this Channel topic: " + sub}});
    json answered = json::array();
    auto cat = app_.catalog.get();
    for (const auto& pc : config.value("postgres_changes", json::array())) {
      Binding b;
      b.id = g_binding_id++;
      b.event = pc.value("event", "*");
      b.schema = pc.value("schema", "public");
      b.table = pc.value("table", "*");
      b.filter = pc.contains("filter") && pc["filter"].is_string() ? pc["filter"].get<std::string>() : "";
      if (b.schema != "public")
        return reply(join_ref, ref, topic, "error", {{"reason", "Only the public schema has change events"}});
      // An unknown table is looked up once more in a refreshed catalogue, so one created since the
      // last load can be subscribed to. cat keeps the refreshed copy for the filter check below.
      if (b.table != "*" && !cat->table(b.table) && !(cat = app_.catalog.refresh())->table(b.table))
        return reply(join_ref, ref, topic, "error", {{"reason", "Unable to subscribe to changes with given parameters: table " + b.table}});
      if (!b.filter.empty()) {
        const Table* t = cat->table(b.table);
        // Without a table ok starts false, and the short-circuit in the loop then keeps t from
        // being dereferenced.
        bool ok = t != nullptr;
        try {
          b.where = query::parse_filter_list(b.filter);
          // These are the operators that matches() can evaluate. Others, such as like, would parse
          // but come out false there, so the join is refused instead; the same goes for JSON
          // paths, as matches() looks only at the column name.
          static const std::set<std::string> ops = {"eq", "neq", "lt", "lte", "gt", "gte", "in", "is"};
          for (const auto& leaf : b.where.children)
            ok = ok && leaf.field.path.empty() && t->column(leaf.field.name) && ops.count(leaf.op);
        } catch (const ParseError&) {
          ok = false;
        }
        if (!ok)
          return reply(join_ref, ref, topic, "error", {{"reason", "Unable to subscribe to changes with given parameters: filter " + b.filter}});
      }
      json a = {{"id", b.id}, {"event", b.event}, {"schema", b.schema}, {"table", b.table}};
      if (pc.contains("filter")) a["filter"] = pc["filter"];
      answered.push_back(a);
      ch.bindings.push_back(std::move(b));
    }
    // Noted now because ch is moved from in the next block.
    bool has_changes = !ch.bindings.empty();
    {
      std::lock_guard g(m_);
      // Stored before the reply is sent, so the channel already receives events when the client
      // hears ok. Joining a topic again replaces its earlier channel.
      channels_[topic] = std::move(ch);
    }
    reply(join_ref, ref, topic, "ok", {{"postgres_changes", answered}});
    if (has_changes)
      send_text(std::make_shared<std::string>(encode(join_ref, nullptr, topic, "system",
                                                     {{"channel", sub}, {"extension", "postgres_changes"},
                                                      {"message", "Subscribed to PostgreSQL"}, {"status", "ok"}})));
  }

  // A refreshed token replaces the channel's identity; a token that no longer verifies, or a user who
  // is no longer a member of a store channel, ends the channel.
  void on_access_token(const std::string& topic, const json& payload) {
    std::string token = payload.value("access_token", "");
    std::string reason;
    auto who = identity_for(token, reason);
    std::string sub = topic.rfind("realtime:", 0) == 0 ? topic.substr(9) : topic;
    bool check = false;
    {
      std::lock_guard g(m_);
      auto it = channels_.find(topic);
      if (it == channels_.end()) return;
      // Only this answer is taken under the lock; can_join may query the database and must not run
      // while the lock is held.
      check = needs_membership(sub, it->second.is_private);
    }
    if (who && (!check || app_.hub->can_join(*who, sub))) {
      std::lock_guard g(m_);
      // Looked up again, because the channel may have been ended while the lock was free and the
      // earlier iterator would then be invalid.
      auto it = channels_.find(topic);
      if (it != channels_.end()) it->second.who = *who;
      return;
    }
    end_channel(topic, who ? "Unauthorized: no longer a member of this channel" : reason);
  }

  void on_broadcast(const json& join_ref, const json& ref, const std::string& topic, const json& payload) {
    bool joined, ack, expired, restricted = false;
    {
      // The needed values are copied out in one locked block. end_channel and Hub::broadcast lock
      // the same mutex, which one thread must not lock twice.
      std::lock_guard g(m_);
      auto it = channels_.find(topic);
      joined = it != channels_.end();
      ack = joined && it->second.ack;
      expired = joined && token_expired(it->second.who);
      if (joined) restricted = needs_membership(topic.rfind("realtime:", 0) == 0 ? topic.substr(9) : topic, it->second.is_private);
    }
    if (expired) end_channel(topic, "Token has expired");
    if (!joined || expired) return;
    if (!payload.is_object() || !payload.contains("event")) return;
    app_.hub->broadcast(topic, restricted, payload.value("event", ""), payload.value("payload", json::object()), this);
    // Sent once the frames have been handed to the sessions; it does not mean that a receiver has
    // got them.
    if (ack) reply(join_ref, ref, topic, "ok", json::object());
  }

  friend class Hub;
  App& app_;
  websocket::stream<beast::tcp_stream> ws_;
  bool v2_;
  std::string apikey_;
  beast::flat_buffer buffer_;
  std::deque<std::shared_ptr<const std::string>> queue_;
  std::size_t queued_bytes_ = 0;
  std::atomic<bool> closed_{false};
  // Guards channels_, which the session's own handlers, the workers, other sessions' broadcasts
  // and the hub thread all use. The write queue is not under it.
  std::mutex m_;
  std::map<std::string, Channel> channels_;
};

void Hub::broadcast(const std::string& topic, bool restricted, const std::string& event, const json& payload,
                    const Session* sender) {
  std::string sub = topic.rfind("realtime:", 0) == 0 ? topic.substr(9) : topic;
  json body = {{"type", "broadcast"}, {"event", event}, {"payload", payload}};
  // Each format is encoded at most once and shared by its receivers. That works because join_ref
  // and ref are null, so the text is the same for all of them.
  std::shared_ptr<const std::string> v1, v2;
  for (auto& s : snapshot()) {
    bool member = false, self = false, expired = false;
    {
      std::lock_guard g(s->m_);
      auto it = s->channels_.find(topic);
      if (it != s->channels_.end() && needs_membership(sub, it->second.is_private) == restricted) {
        member = true;
        self = it->second.self;
        expired = token_expired(it->second.who);
      }
    }
    // Done after the lock above is released, as end_channel takes it again.
    if (expired) s->end_channel(topic, "Token has expired");
    // A sender hears its own broadcast only if it joined with self. The HTTP route passes a null
    // sender, so nobody is left out there.
    if (!member || expired || (s.get() == sender && !self)) continue;
    auto& frame = s->v2_ ? v2 : v1;
    if (!frame) frame = std::make_shared<std::string>(s->encode(nullptr, nullptr, topic, "broadcast", body));
    s->send_text(frame);
  }
}

// service_role passes without a query, and roles other than authenticated are refused. For
// authenticated the schema's own function decides; if it is still absent after one catalogue
// refresh, or the query fails with ApiError, the answer is no.
bool Hub::can_join(const db::Identity& who, const std::string& sub) {
  if (who.role == "service_role") return true;
  if (who.role != "authenticated") return false;
  auto cat = app_.catalog.get();
  if (!cat->functions.count("kestrova_can_join_channel")) cat = app_.catalog.refresh();
  if (!cat->functions.count("kestrova_can_join_channel")) return false;
  bool ok = false;
  try {
    db::transaction(app_.pool, &who, true, [&](db::Connection& c) {
      // IS TRUE turns a null result into false, so only a definite true admits.
      ok = c.exec("SELECT public.kestrova_can_join_channel($1::text) IS TRUE", {sub}).text(0, 0) == "t";
    });
  } catch (const ApiError& e) {
    std::cerr << "kestrova-cloud: channel check failed: " << e.what() << "\n";
    return false;
  }
  return ok;
}

void Hub::start() {
  listener_ = std::thread([this] { listen_loop(); });
}

void Hub::listen_loop() {
  int backoff = 1;
  while (!stop_) {
    try {
      // A separate connection, because LISTEN belongs to the database session that issued it.
      // Notifications sent while it is down are not delivered later.
      db::Connection c(app_.pool.conninfo());
      c.exec("LISTEN kestrova_realtime");
      backoff = 1;
      while (!stop_) {
        pollfd pfd{PQsocket(c.raw()), POLLIN, 0};
        // The 500 ms timeout brings the loop back to the stop flag even when the database is
        // silent.
        int n = ::poll(&pfd, 1, 500);
        if (n < 0) break;
        if (!PQconsumeInput(c.raw())) break;
        // One read can bring several notifications. They are all taken before polling again, since
        // those left over would wait until new data arrived.
        while (PGnotify* note = PQnotifies(c.raw())) {
          json change = json::parse(note->extra, nullptr, false);
          // The parsed value has its own copy of the text, so libpq's memory can go now.
          PQfreemem(note);
          if (change.is_object()) {
            // Caught for each event, so one that cannot be handled does not cost the connection
            // and the notifications behind it.
            try {
              dispatch(change);
            } catch (const std::exception& e) {
              std::cerr << "kestrova-cloud: change event dropped: " << e.what() << "\n";
            }
          }
        }
      }
    } catch (const std::exception& e) {
      std::cerr << "kestrova-cloud: change listener: " << e.what() << "\n";
    }
    // Waits backoff seconds in half-second steps, so a stop is noticed early: 1, 2, 4, 8 and then
    // 16 at most. A successful LISTEN sets it back to 1.
    for (int i = 0; i < backoff * 2 && !stop_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(500));
    backoff = std::min(backoff * 2, 16);
  }
}

// A changed row goes to each subscriber whose binding matches and who may read the row: the row is
// selected again under the subscriber's own role and claims, so row-level security decides.
void Hub::dispatch(const json& change) {
  prune();
  std::string table = change.value("table", ""), type = change.value("type", "");
  auto cat = app_.catalog.get();
  const Table* t = cat->table(table);
  if (!t) t = (cat = app_.catalog.refresh())->table(table);
  if (!t) return;
  json keys = change.value("keys", json::object()), old = change.value("old", json::object());
  json columns = json::array();
  for (const auto& c : t->columns) columns.push_back({{"name", c.name}, {"type", c.udt}});
  // Both caches last for this one change. Subscribers with the same role and claims share one
  // query, yet rights are looked up afresh for the next change.
  std::map<std::string, std::optional<json>> row_for;  // by claims
  std::map<std::string, bool> member_of;               // by claims and store
  bool has_membership_check = type == "DELETE" && cat->functions.count("kestrova_can_join_channel") > 0;

  auto fetch = [&](const db::Identity& who) -> std::optional<json> {
    std::string k = who.role + who.claims.dump();
    if (auto it = row_for.find(k); it != row_for.end()) return it->second;
    std::optional<json> row;
    std::string where;
    db::Params params;
    // Keys of {"id": 7} give the condition t."id" = $1 with 7 as the parameter. A key that is not
    // a column of the table makes the row count as unreadable.
    for (auto it = keys.begin(); it != keys.end(); ++it) {
      if (!t->column(it.key())) return std::nullopt;
      params.push_back(it->is_string() ? it->get<std::string>() : it->dump());
      // Compared in the column's own type, so the primary key index serves the lookup.
      where += (where.empty() ? "" : " AND ") + ("t." + quote_ident(it.key())) + " = $" + std::to_string(params.size());
    }
    // Without a key the query would have no condition to pick out the changed row.
    if (where.empty()) return std::nullopt;
    try {
      db::transaction(app_.pool, &who, true, [&](db::Connection& c) {
        auto r = c.exec("SELECT row_to_json(t)::text FROM \"public\"." + quote_ident(t->name) + " AS t WHERE " + where, params);
        if (r.rows()) row = json::parse(r.text(0, 0));
      });
    } catch (const ApiError&) {
      row.reset();
    }
    // An empty result is stored too, so subscribers who may not see the row do not cause the same
    // query again.
    row_for[k] = row;
    return row;
  };

  for (auto& s : snapshot()) {
    for (auto& ch : s->channels()) {
      if (token_expired(ch.who)) {
        s->end_channel(ch.topic, "Token has expired");
        continue;
      }
      json ids = json::array();
      // The row is read only once a binding has passed the table and event tests, and at most once
      // per channel, so uninterested channels cost no query.
      bool fetched = false;
      std::optional<json> record;
      for (const auto& b : ch.bindings) {
        if (b.table != "*" && b.table != table) continue;
        if (b.event != "*" && b.event != type) continue;
        if (type == "DELETE") {
          // The row is gone, so it cannot be read again: a deletion reaches members of the row's store
          // (asked of the schema's membership check when there is one) and the user the row was.
          const json& claims = ch.who.claims;
          bool allowed = ch.who.role == "service_role" ||
                         (old.contains("id") && text_of(old["id"]) == claims.value("sub", std::string("-")));
          if (!allowed && old.contains("store_id") && !old["store_id"].is_null()) {
            std::string store = text_of(old["store_id"]);
            if (has_membership_check) {
              std::string k = ch.who.claims.dump() + "|" + store;
              auto it = member_of.find(k);
              // Asks about the store's sync topic, so a deletion follows the same rule as joining
              // that channel.
              if (it == member_of.end()) it = member_of.emplace(k, can_join(ch.who, "store-sync:" + store)).first;
              allowed = it->second;
            } else {
              // Without the membership function the token's own user_store_id claim has to name
              // the store.
              allowed = claims.contains("user_store_id") && store == text_of(claims["user_store_id"]);
            }
          }
          if (!allowed) continue;
          // The old values are all there is to filter on, so a condition on a column they lack
          // rejects the deletion.
          if (!matches(b.where, old)) continue;
        } else {
          if (!fetched) {
            record = fetch(ch.who);
            fetched = true;
          }
          if (!record) continue;
          if (!matches(b.where, *record)) continue;
        }
        ids.push_back(b.id);
      }
      if (ids.empty()) continue;
      json data = {{"schema", "public"}, {"table", table}, {"commit_timestamp", change.value("at", now_iso())},
                   {"type", type}, {"eventType", type}, {"columns", columns}, {"errors", nullptr}};
      // ids is not empty here, and for these types an id is added only after the row was read, so
      // record has a value.
      if (type != "DELETE") data["record"] = *record;
      // An INSERT has no old_record, a DELETE carries the old values from the notification, and an
      // UPDATE only the key columns.
      if (type != "INSERT") data["old_record"] = type == "DELETE" ? old : keys;
      s->send_text(std::make_shared<std::string>(s->encode(ch.join_ref.empty() ? json(nullptr) : json(ch.join_ref), nullptr,
                                                           ch.topic, "postgres_changes", {{"ids", ids}, {"data", data}})));
    }
  }
}

void accept(App& app, tcp::socket socket, beast::http::request<beast::http::string_body> req) {
  std::string target(req.target());
  auto q = target.find('?');
  auto params = q == std::string::npos ? decltype(parse_query_string("")){} : parse_query_string(target.substr(q + 1));
  std::string apikey, vsn = "1.0.0";
  // A parameter given twice keeps its last value. A vsn other than 2.0.0 selects the object
  // format.
  for (auto& [k, v] : params) {
    if (k == "apikey") apikey = v;
    if (k == "vsn") vsn = v;
  }
  // The temporary pointer ends with this statement; from then on the pending handshake holds the
  // session.
  std::make_shared<Session>(app, std::move(socket), vsn == "2.0.0", apikey)->start(std::move(req));
}

std::shared_ptr<Hub> start_hub(App& app) {
  auto hub = std::make_shared<Hub>(app);
  hub->start();
  return hub;
}

void stop_hub(Hub& hub) { hub.stop(); }

}  // namespace kc::realtime

namespace kc {

// POST /realtime/v1/api/broadcast {messages: [{topic, event, payload, private}]}
// POST /realtime/v1/api/broadcast/<topic>/events/<event> with the payload as the body.
Response handle_realtime_http(App& app, const Request& req, const std::string& path) {
  db::Identity who = identify(app, req);
  if (req.method != "POST" || path.rfind("api/broadcast", 0) != 0)
    return json_response(404, {{"message", "no route matched with those values"}});
  std::vector<std::tuple<std::string, std::string, json, bool>> messages;
  json body = parse_json(req.body.empty() ? "{}" : req.body);
  if (body.is_discarded()) return json_response(400, {{"error", "invalid JSON body"}});
  if (path == "api/broadcast") {
    // contains is false for JSON that is not an object, so a bare array or number gets this answer
    // too.
    if (!body.contains("messages") || !body["messages"].is_array()) return json_response(400, {{"error", "messages required"}});
    for (const auto& m : body["messages"]) {
      if (!m.is_object() || !m.contains("topic") || !m["topic"].is_string()) return json_response(400, {{"error", "topic required"}});
      messages.emplace_back(m["topic"], m.value("event", ""), m.value("payload", json::object()), m.value("private", false));
    }
  } else {
    // For room/events/move the separator is at 4 and is 8 characters long, so the event starts at
    // 12. The split comes before decoding, so an encoded slash in a topic is not taken for a
    // separator.
    std::string rest = path.substr(std::string("api/broadcast/").size());
    auto ev = rest.find("/events/");
    if (ev == std::string::npos) return json_response(404, {{"message", "no route matched with those values"}});
    messages.emplace_back(url_decode(rest.substr(0, ev), false), url_decode(rest.substr(ev + 8), false), body,
                          req.param("private") == "true");
  }
  // All messages are checked before the first is sent, so one refused topic means that none goes
  // out.
  for (const auto& [topic, event, payload, priv] : messages) {
    if (realtime::needs_membership(topic, priv) && !app.hub->can_join(who, topic))
      return json_response(403, {{"error", "Unauthorized: You do not have permissions to write to this Channel topic: " + topic}});
  }
  // Callers name topics without the prefix that channels are joined under, so it is added here.
  for (const auto& [topic, event, payload, priv] : messages)
    app.hub->broadcast("realtime:" + topic, realtime::needs_membership(topic, priv), event, payload, nullptr);
  Response r;
  r.status = 202;
  return r;
}

}  // namespace kc
