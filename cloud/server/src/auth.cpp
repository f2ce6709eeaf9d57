// /auth/v1: the sign-in service the client library speaks to.
#include "auth.hpp"

#include <sodium.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <chrono>
#include <mutex>
#include <regex>
#include <unordered_map>

#include "jwt.hpp"

namespace kc {
namespace auth {
namespace {

// Answers the sign-in routes: password, mailed-code and PKCE sign-ins, token refresh, user and
// identity changes, and administration. handle_auth picks the endpoint from path and method and
// turns thrown errors into JSON, so endpoints simply throw AuthFailure. Users, sessions, flows and
// tokens live in the database's auth schema, where codes and refresh tokens are kept only as
// SHA-256 digests; the mail list and the sign-in limiter live in process memory. new_session
// completes a sign-in by storing the session and then signing an access token, while refresh_grant
// calls those two steps itself.
constexpr int kCodeAttempts = 5;
constexpr int kCodeLifetime = 3600;    // seconds
constexpr int kCodeResendAfter = 60;   // seconds before a new code of the same purpose may be sent
constexpr int kFlowLifetime = 600;     // seconds between the consent page and the code exchange
constexpr int kRefreshReuseWindow = 10;  // a just-rotated token still rotates (tabs racing), then counts as reuse

// A type of its own, so that handle_auth can pass this layer's errors through with their code
// unchanged.
struct AuthFailure : ApiError {
  AuthFailure(int status, const std::string& code, const std::string& msg) : ApiError(status, code, msg) {}
};

// The code and the message are each sent under two names, so a client that reads either name finds
// them.
Response auth_error(const ApiError& e) {
  json b = {{"code", e.code}, {"error_code", e.code}, {"msg", e.what()}, {"message", e.what()}};
  Response r = json_response(e.status, b);
  r.headers.emplace_back("X-Supabase-Api-Version", "2024-01-01");
  return r;
}

// Lookups compare lower(email) with this value, so an address must pass through here first;
// otherwise one typed with capitals would match no row.
std::string normalize_email(const std::string& e) { return to_lower(trim(e)); }

void check_email(const std::string& email) {
  static const std::regex re(R"(^[^\s@]+@[^\s@]+\.[^\s@]+$)");
  if (email.empty()) throw AuthFailure(422, "validation_failed", "To signup, please provide your email");
  if (!std::regex_match(email, re)) throw AuthFailure(400, "email_address_invalid", "Unable to validate email address: invalid format");
}

// Lengths are counted in bytes, so a letter that takes two bytes in UTF-8 counts twice.
void check_password(const std::string& password) {
  if (password.size() < 6) throw AuthFailure(422, "weak_password", "Password should be at least 6 characters.");
  if (password.size() > 1024) throw AuthFailure(422, "weak_password", "Password is too long.");
}

// A blank body counts as an empty object, so endpoints report the missing field rather than a
// parse error. Arrays and plain values are refused because callers look up keys.
json body_json(const Request& req) {
  if (trim(req.body).empty()) return json::object();
  json j = parse_json(req.body);
  if (!j.is_object()) throw AuthFailure(400, "bad_json", "Could not parse request body as JSON");
  return j;
}

// A missing key and a value of another type both give an empty string, so callers need to test
// only for empty. {"email": 5} reads as no e-mail.
std::string str(const json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The prefix of the stored digest picks the method: libsodium checks Argon2 here, and the database
// checks bcrypt by hashing the password again with the salt and cost found in the digest. A digest
// of another form matches no password.
bool verify_password(db::Connection& c, const std::string& password, const std::string& stored) {
  if (stored.rfind("$argon2", 0) == 0) return crypto_pwhash_str_verify(stored.c_str(), password.c_str(), password.size()) == 0;
  if (stored.rfind("$2", 0) == 0) {
    // bcrypt digests written by SQL functions (pgcrypto's crypt) are accepted too.
    auto r = c.exec("SELECT crypt($1, $2) = $2", {password, stored});
    return r.text(0, 0) == "t";
  }
  return false;
}

// The mail stand-in: messages land in a file in the data folder and in memory, readable through a
// service-role endpoint, since this machine has no mail server.
class Mailbox {
 public:
  // The list in memory drops its oldest entry beyond 1000 messages; the file is only appended to.
  void deliver(const std::string& dir, json msg) {
    std::lock_guard g(m_);
    msg["created_at"] = now_iso();
    messages_.push_back(msg);
    if (messages_.size() > 1000) messages_.erase(messages_.begin());
    std::filesystem::path p = std::filesystem::path(dir) / "mailbox.jsonl";
    // The file holds sign-in codes, so the mask lets only the owner read it when this call creates
    // it. The mask belongs to the whole process and is therefore put back right after the open.
    mode_t old = ::umask(077);
    std::ofstream out(p, std::ios::app);
    ::umask(old);
    out << msg.dump() << "\n";
  }
  // Returns the newest message first. An empty address selects the messages of all users.
  json for_address(const std::string& email) {
    std::lock_guard g(m_);
    json out = json::array();
    for (auto it = messages_.rbegin(); it != messages_.rend(); ++it)
      if (email.empty() || (*it)["to"] == email) out.push_back(*it);
    return out;
  }

 private:
  std::mutex m_;
  std::vector<json> messages_;
};

// One instance for the process, created on first use, so deliver and the two places that read the
// mail share one list.
Mailbox& mailbox() {
  static Mailbox mb;
  return mb;
}

// The three flags are worked out by the database at query time, so a ban that has run out reads as
// not banned. `password` holds the digest and is empty for an account without one.
struct UserRow {
  std::string id, email, password;
  bool confirmed = false, banned = false, deleted = false;
};

// `where` becomes part of the SQL text, so it must be fixed text from the code, with values passed
// as parameters. Callers append FOR UPDATE to lock the row. Deleted users are returned too, with
// `deleted` set.
std::optional<UserRow> find_user(db::Connection& c, const std::string& where, const db::Params& params) {
  auto r = c.exec("SELECT id, coalesce(email, ''), coalesce(encrypted_password, ''), email_confirmed_at IS NOT NULL, "
                  "coalesce(banned_until > now(), false), deleted_at IS NOT NULL FROM auth.users WHERE " + where,
                  params);
  if (r.rows() == 0) return std::nullopt;
  return UserRow{r.text(0, 0), r.text(0, 1), r.text(0, 2), r.text(0, 3) == "t", r.text(0, 4) == "t", r.text(0, 5) == "t"};
}

bool ends_with_invalid_domain(const std::string& email) {
  static const std::string tld = ".invalid";
  return email.size() > tld.size() && email.compare(email.size() - tld.size(), tld.size(), tld) == 0;
}

// The address is part of the digest, so the same six digits mailed to two users are stored as
// different values.
std::string code_digest(const std::string& email, const std::string& code) { return sha256_hex(email + ":" + code); }

// Stores a fresh six-digit code for the user and purpose and mails it. Within a minute of the last one
// nothing is sent and the last code (or its spent guesses) stands: asking again must not buy fresh guesses.
void send_code(App& app, db::Connection& c, const UserRow& u, const std::string& type, const std::string& redirect_to,
               const std::string& flow_id = "") {
  // Reserved names (staff logins) can receive no mail: no code is made for them, so such a login
  // has no e-mail recovery at all.
  if (ends_with_invalid_domain(u.email)) return;
  std::string code = random_digits(6);
  // The upsert is also the resend check. If the last code is 40 s old, the WHERE fails, no row
  // comes back and the code just drawn is dropped; at 61 s the row takes the new digest, zero
  // attempts and a new time. This relies on a unique key over user_id and token_type.
  auto stored = c.exec("INSERT INTO auth.one_time_tokens (user_id, token_type, token_hash, relates_to) VALUES ($1, $2, $3, $4) "
                       "ON CONFLICT (user_id, token_type) DO UPDATE SET token_hash = EXCLUDED.token_hash, attempts = 0, created_at = now() "
                       "WHERE one_time_tokens.created_at < now() - make_interval(secs => $5) RETURNING 1",
                       {u.id, type, code_digest(u.email, code), u.email, std::to_string(kCodeResendAfter)});
  if (stored.rows() == 0) return;
  json msg = {{"to", u.email}, {"type", type}, {"code", code}};
  // The link says signup where the table says confirmation; verify_code maps the word back.
  std::string verify_type = type == "confirmation" ? "signup" : type;
  msg["link"] = "http://" + app.cfg.host + ":" + std::to_string(app.cfg.port) + "/auth/v1/verify?type=" + verify_type +
                "&email=" + url_encode(u.email) + "&token=" + code +
                (redirect_to.empty() ? "" : "&redirect_to=" + url_encode(redirect_to)) +
                (flow_id.empty() ? "" : "&flow_id=" + flow_id);
  mailbox().deliver(app.cfg.data_dir, msg);
}

// Checks a code; wrong guesses are counted and the code dies after a few, so six digits cannot be walked.
bool take_code(db::Connection& c, const UserRow& u, const std::vector<std::string>& types, const std::string& code) {
  // A wrong guess is counted against each type tried. FOR UPDATE makes simultaneous guesses wait
  // for each other, so each is counted. Failure is returned, not thrown: the callers raise their
  // error only after the transaction has ended, which keeps the count.
  for (const auto& type : types) {
    auto r = c.exec("SELECT token_hash, attempts, created_at < now() - make_interval(secs => $3) FROM auth.one_time_tokens "
                    "WHERE user_id = $1 AND token_type = $2 FOR UPDATE",
                    {u.id, type, std::to_string(kCodeLifetime)});
    if (r.rows() == 0) continue;
    bool expired = r.text(0, 2) == "t";
    if (!expired && constant_time_equal(r.text(0, 0), code_digest(u.email, code))) {
      c.exec("DELETE FROM auth.one_time_tokens WHERE user_id = $1 AND token_type = $2", {u.id, type});
      return true;
    }
    // An expired row is deleted, which lets send_code store a new code at once. Otherwise the
    // guess is counted: with a limit of 5, the first four raise attempts to 4, and the fifth sees
    // 4 + 1 >= 5 and blanks the digest, so even the right code fails from then on.
    if (expired)
      c.exec("DELETE FROM auth.one_time_tokens WHERE user_id = $1 AND token_type = $2", {u.id, type});
    else if (std::atoi(r.text(0, 1).c_str()) + 1 >= kCodeAttempts)
      // Spent, but kept until the resend pause is over; an empty digest matches no code.
      c.exec("UPDATE auth.one_time_tokens SET token_hash = '', attempts = attempts + 1 WHERE user_id = $1 AND token_type = $2",
             {u.id, type});
    else
      c.exec("UPDATE auth.one_time_tokens SET attempts = attempts + 1 WHERE user_id = $1 AND token_type = $2", {u.id, type});
  }
  return false;
}

// Links use the name under which the client reached the server. A Host that does not look like a
// name or IPv4 address with an optional port, such as a bracketed IPv6 address, is replaced by the
// configured host and port.
std::string base_url(App& app, const Request& req) {
  static const std::regex host_re(R"(^[A-Za-z0-9.\-]+(:[0-9]{1,5})?$)");
  std::string host = req.header("host");
  if (!std::regex_match(host, host_re)) host = app.cfg.host + ":" + std::to_string(app.cfg.port);
  return "http://" + host;
}

// Only the program's own deep-link schemes, local addresses and the configured site may receive
// codes and tokens; anything else falls back to the site address.
bool redirect_allowed(const App& app, const std::string& url) {
  // The address becomes a Location header: a line break in it would add headers of the sender's choosing.
  if (std::any_of(url.begin(), url.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f; }))
    return false;
  // Scheme and host do not depend on case, so the comparison is made in lower case; the caller
  // still uses the address as it was given.
  std::string u = to_lower(url);
  for (const char* scheme : {"kestrova:", "com.kestrova.app:"})
    if (u.rfind(scheme, 0) == 0) return true;
  // After the host and port only the end, a slash, a question mark or a hash may follow, so a
  // longer host name that merely begins with localhost does not match.
  static const std::regex local(R"(^https?://(localhost|127\.0\.0\.1|\[::1\])(:[0-9]{1,5})?([/?#].*)?$)");
  if (std::regex_match(u, local)) return true;
  if (!app.cfg.site_url.empty()) {
    std::string site = to_lower(app.cfg.site_url);
    // The same boundary rule for the site: the address must be equal to it or go on with one of
    // these three characters. A plain prefix test would also accept another host that begins with
    // the same letters.
    if (u == site || u.rfind(site + "/", 0) == 0 || u.rfind(site + "?", 0) == 0 || u.rfind(site + "#", 0) == 0) return true;
  }
  return false;
}

// A refused address is replaced without an error, so the caller has a target even when it must
// report a failure by redirect.
std::string safe_redirect(const App& app, const std::string& wanted) {
  if (!wanted.empty() && redirect_allowed(app, wanted)) return wanted;
  return app.cfg.site_url.empty() ? "http://localhost:5173" : app.cfg.site_url;
}

// As a fragment, the parameters replace an existing one; as a query, they go in front of it.
// Adding code=9 to /x?a=1#top gives /x?a=1&code=9#top, or /x?a=1#code=9 with `fragment` set.
std::string with_params(const std::string& url, const std::string& params, bool fragment) {
  std::string base = url;
  if (fragment) {
    auto hash = base.find('#');
    if (hash != std::string::npos) base.resize(hash);
    return base + "#" + params;
  }
  auto hash = base.find('#');
  std::string frag;
  if (hash != std::string::npos) {
    frag = base.substr(hash);
    base.resize(hash);
  }
  return base + (base.find('?') == std::string::npos ? "?" : "&") + params + frag;
}

// 303 makes the browser go on with a GET, also after the form post. `to` is put into the header as
// it is, so it must have passed safe_redirect, either just now or when the flow row was stored.
Response redirect(const std::string& to) {
  Response r;
  r.status = 303;
  r.headers.emplace_back("Location", to);
  r.content_type = "text/plain";
  return r;
}

// Checks the token alone, without looking at the database; session_user adds that. Expiry gets its
// own message, so a client can tell it from a bad signature although status and code are the same.
db::Identity verified_user(App& app, const Request& req) {
  std::string auth = req.header("authorization");
  // substr copes with a header shorter than seven characters, so a missing one fails the
  // comparison and gives the 401.
  if (to_lower(auth.substr(0, 7)) != "bearer ") throw AuthFailure(401, "no_authorization", "This endpoint requires a Bearer token");
  auto v = jwt::verify(trim(auth.substr(7)), app.keys.jwt_secret, now_seconds());
  if (v.failure == jwt::Failure::expired)
    throw AuthFailure(403, "bad_jwt", "invalid JWT: unable to parse or verify signature, token has invalid claims: token is expired");
  if (!v) throw AuthFailure(403, "bad_jwt", "invalid JWT: unable to parse or verify signature");
  db::Identity id{v.claims.value("role", std::string("anon")), v.claims};
  return id;
}

// The signed-in user behind a token whose session still exists.
std::string session_user(App& app, const Request& req, std::string* session_id = nullptr) {
  db::Identity id = verified_user(app, req);
  std::string sub = id.claims.value("sub", std::string());
  std::string sid = id.claims.value("session_id", std::string());
  if (id.role != "authenticated" || sub.empty()) throw AuthFailure(403, "bad_jwt", "invalid claim: missing sub claim");
  bool alive = false;
  // A signed token stays within its time after a logout or a ban, so the session row is looked up
  // on each call; once the row is gone, the token is refused. An empty session id would break the
  // ::uuid cast, so a well-formed one is passed in its place.
  db::transaction(app.pool, nullptr, true, [&](db::Connection& c) {
    auto r = c.exec("SELECT 1 FROM auth.sessions s JOIN auth.users u ON u.id = s.user_id "
                    "WHERE s.id = $1::uuid AND s.user_id = $2::uuid AND u.deleted_at IS NULL",
                    {sid.empty() ? "00000000-0000-0000-0000-000000000000" : sid, sub});
    alive = r.rows() > 0;
  });
  if (!alive) throw AuthFailure(403, "session_not_found", "Session from session_id claim in JWT does not exist");
  if (session_id) *session_id = sid;
  return sub;
}

// Goes through identify rather than verified_user, so the key may also come in the apikey header.
void require_service_role(App& app, const Request& req) {
  db::Identity id = identify(app, req);
  if (id.role != "service_role") throw AuthFailure(403, "not_admin", "User not allowed");
}

// Does the database half of issuing tokens, inside the caller's transaction. Without a session id
// it creates a session and notes the sign-in; with one it only marks the session as refreshed.
// Either way a new refresh token is added. Its plain value exists only in the returned object,
// since the table gets the digest, so it cannot be read back later.
json session_json(App& app, db::Connection& c, const std::string& user_id, const std::string& method,
                  const std::string& session_id_in = "") {
  std::string session_id = session_id_in;
  if (session_id.empty()) {
    auto r = c.exec("INSERT INTO auth.sessions (user_id, amr) VALUES ($1::uuid, jsonb_build_array(jsonb_build_object("
                    "'method', $2::text, 'timestamp', extract(epoch from now())::bigint))) RETURNING id",
                    {user_id, method});
    session_id = r.text(0, 0);
    c.exec("UPDATE auth.users SET last_sign_in_at = now() WHERE id = $1::uuid", {user_id});
  } else {
    c.exec("UPDATE auth.sessions SET refreshed_at = now(), updated_at = now() WHERE id = $1::uuid", {session_id});
  }
  std::string refresh = random_token(24);
  c.exec("INSERT INTO auth.refresh_tokens (token_hash, user_id, session_id) VALUES ($1, $2::uuid, $3::uuid)",
         {sha256_hex(refresh), user_id, session_id});
  return {{"refresh_token", refresh}, {"session_id", session_id}};
}

// Access token and session answer; the profile claims are read at every issue and refresh.
json finish_session(App& app, const std::string& user_id, const json& issued) {
  json user;
  db::transaction(app.pool, nullptr, true, [&](db::Connection& c) { user = user_json(c, user_id); });
  // One clock reading serves iat, exp and expires_at, so they agree: with an expiry of 3600, exp
  // is exactly iat + 3600.
  std::int64_t now = now_seconds(), exp = now + app.cfg.jwt_expiry;
  json claims = {{"aud", "authenticated"},
                 {"exp", exp},
                 {"iat", now},
                 {"iss", "http://" + app.cfg.host + ":" + std::to_string(app.cfg.port) + "/auth/v1"},
                 {"sub", user_id},
                 {"email", user.value("email", "")},
                 {"phone", user.value("phone", "")},
                 {"app_metadata", user["app_metadata"]},
                 {"user_metadata", user["user_metadata"]},
                 {"role", "authenticated"},
                 {"aal", "aal1"},
                 {"amr", json::array({{{"method", "password"}, {"timestamp", now}}})},
                 {"session_id", issued["session_id"]},
                 {"is_anonymous", false}};
  // Merged last, so an entry here would replace one of the same name above. profile_claims returns
  // only names that begin with user_, which keeps sub, role and exp out of its reach.
  json extra = profile_claims(app, user_id);
  for (auto it = extra.begin(); it != extra.end(); ++it) claims[it.key()] = it.value();
  return {{"access_token", jwt::sign(claims, app.keys.jwt_secret)},
          {"token_type", "bearer"},
          {"expires_in", app.cfg.jwt_expiry},
          {"expires_at", exp},
          {"refresh_token", issued["refresh_token"]},
          {"user", user}};
}

// The session is stored in a transaction of its own before the access token is signed, so the
// token's session_id can already be found when the client first uses it.
json new_session(App& app, const std::string& user_id, const std::string& method) {
  json issued;
  db::transaction(app.pool, nullptr, false, [&](db::Connection& c) { issued = session_json(app, c, user_id, method); });
  return finish_session(app, user_id, issued);
}

// Goes behind the '#' of a redirect, a part that browsers do not send to the server. The tokens
// are URL-encoded because they are joined with & and =.
std::string session_fragment(const json& s, const std::string& type) {
  return "access_token=" + url_encode(s["access_token"].get<std::string>()) + "&expires_at=" + std::to_string(s["expires_at"].get<std::int64_t>()) +
         "&expires_in=" + std::to_string(s["expires_in"].get<int>()) + "&refresh_token=" + url_encode(s["refresh_token"].get<std::string>()) +
         "&token_type=bearer&type=" + type;
}

// A client in the PKCE flow sends a code challenge with sign-up and recovery; the e-mailed link then
// comes back with a one-use code instead of tokens.
std::string email_flow(App& app, db::Connection& c, const json& b, const std::string& method, const std::string& redirect_to) {
  std::string challenge = str(b, "code_challenge"), how = to_lower(str(b, "code_challenge_method"));
  // An empty id means that PKCE was not asked for; the mailed link then has no flow_id and ends
  // with tokens.
  if (challenge.empty()) return "";
  if (how != "s256" && how != "plain") throw AuthFailure(400, "validation_failed", "Code challenge method must be s256 or plain");
  // The redirect is checked before it is stored, because verify_get later uses the stored value as
  // it is.
  auto r = c.exec("INSERT INTO auth.flow_state (code_challenge, code_challenge_method, provider_type, authentication_method, "
                  "redirect_to) VALUES ($1, $2, 'email', $3, $4) RETURNING id",
                  {challenge, how, method, safe_redirect(app, redirect_to)});
  return r.text(0, 0);
}

// --- endpoints -------------------------------------------------------------------------------

Response signup(App& app, const Request& req) {
  json b = body_json(req);
  std::string email = normalize_email(str(b, "email"));
  std::string password = str(b, "password");
  check_email(email);
  check_password(password);
  json meta = b.contains("data") && b["data"].is_object() ? b["data"] : json::object();
  std::string id;
  // An existing row is locked, so parallel sign-ups of the same address take turns. If there is
  // none yet, both may reach create_user, where the unique address lets one through and the other
  // gets the 422.
  db::transaction(app.pool, nullptr, false, [&](db::Connection& c) {
    auto existing = find_user(c, "lower(email) = $1 FOR UPDATE", {email});
    if (existing && existing->confirmed) throw AuthFailure(422, "user_already_exists", "User already registered");
    if (existing) {
      // A repeated sign-up of an unconfirmed address only sends a new code. It does not take the new
      // password: whoever holds the code would otherwise confirm a password someone else chose.
      id = existing->id;
    } else {
      id = create_user(c, email, password, meta, json::object(), false);
    }
    auto u = find_user(c, "id = $1::uuid", {id});
    // The query parameter wins over the field in the body.
    std::string to = req.param("redirect_to").empty() ? str(b, "redirect_to") : req.param("redirect_to");
    // email_flow runs as an argument, thus before send_code decides whether to mail anything. A
    // flow row left unused this way is removed by start_flow after a day.
    send_code(app, c, *u, "confirmation", to, email_flow(app, c, b, "signup", to));
  });
  json user;
  db::transaction(app.pool, nullptr, true, [&](db::Connection& c) { user = user_json(c, id); });
  return json_response(200, user);
}

// Maps the client's word to the stored token types and tries them in order: signup looks for a
// confirmation code, then for a magiclink code. A recovery code works only as recovery. An unknown
// address, a deleted user and a wrong code all give nullopt. The returned row was read before the
// update, so its `confirmed` can still be false.
std::optional<UserRow> verify_code(App& app, db::Connection& c, const std::string& type, const std::string& email,
                                   const std::string& code) {
  std::vector<std::string> types;
  if (type == "signup" || type == "email" || type == "invite") types = {"confirmation", "magiclink"};
  else if (type == "recovery") types = {"recovery"};
  else if (type == "magiclink") types = {"magiclink", "confirmation"};
  else throw AuthFailure(400, "validation_failed", "Verify requires a verification type");
  auto u = find_user(c, "lower(email) = $1 FOR UPDATE", {email});
  (void)app;
  if (!u || u->deleted || !take_code(c, *u, types, code)) return std::nullopt;
  // A code that came by mail shows that the user can read that mailbox, so recovery and magic
  // links confirm the address as well. coalesce keeps the time of the first confirmation.
  c.exec("UPDATE auth.users SET email_confirmed_at = coalesce(email_confirmed_at, now()), updated_at = now() WHERE id = $1::uuid",
         {u->id});
  c.exec("UPDATE auth.identities SET identity_data = identity_data || '{\"email_verified\": true}'::jsonb "
         "WHERE user_id = $1::uuid AND provider = 'email'", {u->id});
  return u;
}

Response verify_post(App& app, const Request& req) {
  json b = body_json(req);
  std::string type = str(b, "type"), email = normalize_email(str(b, "email")), code = trim(str(b, "token"));
  if (email.empty() || code.empty()) throw AuthFailure(400, "validation_failed", "Verify requires an email and a token");
  std::optional<UserRow> u;
  db::transaction(app.pool, nullptr, false, [&](db::Connection& c) { u = verify_code(app, c, type, email, code); });
  if (!u) throw AuthFailure(403, "otp_expired", "Token has expired or is invalid");
  // Asked only after the code was right, so nobody else learns of the ban here.
  if (u->banned) throw AuthFailure(400, "user_banned", "User is banned");
  return json_response(200, new_session(app, u->id, "otp"));
}

// The target of the mailed link. A person is waiting in a browser, so the outcome travels as a
// redirect: errors and tokens in the fragment, a PKCE code in the query.
Response verify_get(App& app, const Request& req) {
  std::string to = safe_redirect(app, req.param("redirect_to"));
  std::string type = req.param("type");
  std::optional<UserRow> u;
  db::transaction(app.pool, nullptr, false, [&](db::Connection& c) {
    u = verify_code(app, c, type, normalize_email(req.param("email")), trim(req.param("token")));
  });
  if (!u) return redirect(with_params(to, "error=access_denied&error_code=otp_expired&error_description=" +
                                              url_encode("Email link is invalid or has expired"), true));
  static const std::regex uuid_re("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$");
  std::string flow = req.param("flow_id");
  // flow_id comes from the address. Anything but a lower-case uuid is ignored, since the ::uuid
  // cast below would raise an SQL error, and the link then ends with tokens.
  if (std::regex_match(flow, uuid_re)) {
    std::string code = random_token(24), flow_to;
    db::transaction(app.pool, nullptr, false, [&](db::Connection& c) {
      // A flow can be filled only while user_id is NULL, so just one code is ever issued for it.
      // pkce_grant later finds the row by the digest of that code.
      auto r = c.exec("UPDATE auth.flow_state SET user_id = $2::uuid, auth_code_hash = $3, auth_code_issued_at = now() "
                      "WHERE id = $1::uuid AND user_id IS NULL AND provider_type = 'email' RETURNING redirect_to",
                      {flow, u->id, sha256_hex(code)});
      if (r.rows()) flow_to = r.text(0, 0);
    });
    if (!flow_to.empty()) return redirect(with_params(flow_to, "code=" + url_encode(code), false));
  }
  json s = new_session(app, u->id, "otp");
  return redirect(with_params(to, session_fragment(s, type == "recovery" ? "recovery" : "signup"), true));
}

Response otp(App& app, const Request& req) {
  json b = body_json(req);
  std::string email = normalize_email(str(b, "email"));
  check_email(email);
  db::transaction(app.pool, nullptr, false, [&](db::Connection& c) {
    auto u = find_user(c, "lower(email) = $1", {email});
    if (!u) {
      // Only an explicit false stops an account from being made; a missing field counts as yes.
      if (b.contains("create_user") && b["create_user"] == false) throw AuthFailure(422, "otp_disabled", "Signups not allowed for otp");
      json meta = b.contains("data") && b["data"].is_object() ? b["data"] : json::object();
      // The new account has no password and is not confirmed. Entering the mailed code confirms
      // it, and password_grant refuses it until a password has been set.
      std::string id = create_user(c, email, "", meta, json::object(), false);
      u = find_user(c, "id = $1::uuid", {id});
    }
    send_code(app, c, *u, "magiclink", str(b, "redirect_to"));
  });
  return json_response(200, json::object());
}

Response resend(App& app, const Request& req) {
  json b = body_json(req);
  std::string email = normalize_email(str(b, "email")), type = str(b, "type");
  check_email(email);
  if (type != "signup") throw AuthFailure(400, "validation_failed", "Only signup codes can be sent again");
  db::transaction(app.pool, nullptr, false, [&](db::Connection& c) {
    auto u = find_user(c, "lower(email) = $1", {email});
    // The same answer whether or not the address has an unconfirmed account.
    if (u && !u->confirmed && !u->deleted) send_code(app, c, *u, "confirmation", req.param("redirect_to"));
  });
  return json_response(200, json::object());
}

// Failed password sign-ins (staff PINs are passwords too), counted by account at an address, by account
// and by address. After a few free failures each further one locks the key for twice as long as the last
// (1 s, 2 s, ... up to 15 min), and a locked key is refused before any password is checked, so passwords
// cannot be walked. A key is forgotten 15 min after its last failure; a correct password clears the
// counts of its account and of its address. So a few wrong PINs on one till lock that account there,
// not the other tills of a shop behind the same address.
class SignInLimiter {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr int kPairFreeFailures = 5;       // one account at one address
  static constexpr int kEmailFreeFailures = 10;     // one account from anywhere
  static constexpr int kAddressFreeFailures = 20;  // one shop's devices may share an address
  static constexpr std::chrono::seconds kMaxLock{900}, kForgetAfter{900};
  static constexpr std::size_t kMaxKeys = 100000;

  // Whole seconds until `key` may try again; 0 when it may now.
  long long wait(const std::string& key, Clock::time_point now) {
    std::lock_guard g(m_);
    auto it = keys_.find(key);
    if (it == keys_.end() || it->second.locked_until <= now) return 0;
    // Rounded up, so 0.2 s left is reported as 1 and a client that waits that long is not turned
    // away again.
    return std::chrono::ceil<std::chrono::seconds>(it->second.locked_until - now).count();
  }

  void failed(const std::string& key, int free_failures, Clock::time_point now) {
    std::lock_guard g(m_);
    // Only a new key makes the map grow, so room is made only then; a known key is updated in
    // place even when the map is full.
    if (keys_.size() >= kMaxKeys && !keys_.count(key)) forget_old(now);
    Entry& e = keys_[key];
    // A key that was quiet long enough starts from zero even if forget_old has not removed it yet.
    // A lock that still runs keeps the count.
    if (now - e.last > kForgetAfter && e.locked_until <= now) e.failures = 0;
    e.last = now;
    // With 5 free failures, the first four only count. The 5th locks for 1 s, the 6th for 2 s and
    // the 14th for 512 s; the 15th would give 1024 s and is cut to 900. Limiting the doublings to
    // 10 also keeps the shift small however long the failures go on.
    if (++e.failures < free_failures) return;
    int doublings = std::min(e.failures - free_failures, 10);
    e.locked_until = now + std::min<Clock::duration>(std::chrono::seconds(1LL << doublings), kMaxLock);
  }

  // Erasing the entry removes a lock together with the count; an unknown key is ignored.
  void succeeded(const std::string& key) {
    std::lock_guard g(m_);
    keys_.erase(key);
  }

 private:
  struct Entry {
    int failures = 0;
    Clock::time_point last{}, locked_until{};
  };
  // Drops keys past their lock and quiet for a while; when none is, the one quiet longest.
  void forget_old(Clock::time_point now) {
    // Called by failed with m_ already held, so it must not lock it again.
    std::erase_if(keys_, [&](const auto& kv) { return kv.second.locked_until <= now && now - kv.second.last > kForgetAfter; });
    if (keys_.size() < kMaxKeys) return;
    // The map still holds at least kMaxKeys entries here, so there is an oldest one to erase. It
    // goes even if it is locked.
    auto oldest = std::min_element(keys_.begin(), keys_.end(), [](const auto& a, const auto& b) { return a.second.last < b.second.last; });
    keys_.erase(oldest);
  }
  std::mutex m_;
  std::unordered_map<std::string, Entry> keys_;
};

// Shared by password_grant and verify_own_password, so failures in one count in the other.
SignInLimiter& sign_in_limiter() {
  static SignInLimiter limiter;
  return limiter;
}

// The keys one password check is counted under.
struct SignInKeys {
  // The prefixes keep the three kinds of key apart in the one map, even when an e-mail field holds
  // the same text as an address.
  std::string address, email, pair;
  SignInKeys(const std::string& remote, const std::string& email_address)
      : address("address:" + remote), email("email:" + email_address), pair("pair:" + email_address + "|" + remote) {}

  // Takes the longest of the three waits, because the attempt may go ahead only when none of the
  // keys is locked.
  long long wait(SignInLimiter& l, SignInLimiter::Clock::time_point now) const {
    return std::max({l.wait(address, now), l.wait(email, now), l.wait(pair, now)});
  }
  // One failure counts under all three keys, each with its own limit: the pair first locks at the
  // 5th failure, the e-mail at the 10th and the address at the 20th.
  void failed(SignInLimiter& l, SignInLimiter::Clock::time_point now) const {
    l.failed(address, SignInLimiter::kAddressFreeFailures, now);
    l.failed(email, SignInLimiter::kEmailFreeFailures, now);
    l.failed(pair, SignInLimiter::kPairFreeFailures, now);
  }
  void succeeded(SignInLimiter& l) const {
    l.succeeded(address);
    l.succeeded(email);
    l.succeeded(pair);
  }
};

Response password_grant(App& app, const Request& req) {
  json b = body_json(req);
  std::string email = normalize_email(str(b, "email")), password = str(b, "password");
  auto& limiter = sign_in_limiter();
  const SignInKeys keys(req.remote, email);
  auto now = SignInLimiter::Clock::now();
  // Returned rather than thrown, because the answer also carries a Retry-After header, which
  // auth_error does not add.
  if (long long wait = keys.wait(limiter, now); wait > 0) {
    Response r = auth_error(ApiError(429, "over_request_rate_limit", "Request rate limit reached"));
    r.headers.emplace_back("Retry-After", std::to_string(wait));
    return r;
  }
  std::optional<UserRow> u;
  bool ok = false;
  db::transaction(app.pool, nullptr, true, [&](db::Connection& c) {
    u = find_user(c, "lower(email) = $1", {email});
    // An account without a password has an empty digest and is refused before any comparison. `ok`
    // also covers an unknown address and a deleted user, so these cases count and read the same as
    // a wrong password.
    ok = u && !u->deleted && !u->password.empty() && verify_password(c, password, u->password);
  });
  if (!ok) {
    // The clock is read again because checking a password takes time; the lock should run from the
    // end of the check.
    keys.failed(limiter, SignInLimiter::Clock::now());
    throw AuthFailure(400, "invalid_credentials", "Invalid login credentials");
  }
  // The password was right, so the counts are cleared even if one of the next two tests refuses
  // the sign-in. Their messages are seen only by someone who knows the password.
  keys.succeeded(limiter);
  if (!u->confirmed) throw AuthFailure(400, "email_not_confirmed", "Email not confirmed");
  if (u->banned) throw AuthFailure(400, "user_banned", "User is banned");
  return json_response(200, new_session(app, u->id, "password"));
}

// A variable, so that set_refresh_reuse_window can change the window used by refresh_grant.
int g_reuse_window = kRefreshReuseWindow;

// Trades a refresh token for a new pair within the same session. The old token is revoked, not
// deleted, and the new one records its digest in parent_hash; this is how a second use of the old
// token is noticed and the live successor found.
Response refresh_grant(App& app, const Request& req) {
  json b = body_json(req);
  std::string token = str(b, "refresh_token");
  if (token.empty()) throw AuthFailure(400, "validation_failed", "refresh_token required");
  std::string digest = sha256_hex(token);
  std::string user_id;
  json issued;
  // Failures are kept here and thrown after the transaction, so that deleting the session of a
  // replayed token is not undone by the error that reports it.
  std::optional<AuthFailure> failure;
  db::transaction(app.pool, nullptr, false, [&](db::Connection& c) {
    // Only the token row is locked, so two requests with the same token go through one after the
    // other while other work on the user goes on.
    auto r = c.exec("SELECT t.user_id, t.session_id, t.revoked, t.updated_at > now() - make_interval(secs => $2), "
                    "coalesce(u.banned_until > now(), false) OR u.deleted_at IS NOT NULL "
                    "FROM auth.refresh_tokens t JOIN auth.users u ON u.id = t.user_id WHERE t.token_hash = $1 FOR UPDATE OF t",
                    {digest, std::to_string(g_reuse_window)});
    if (r.rows() == 0) {
      failure.emplace(400, "refresh_token_not_found", "Invalid Refresh Token: Refresh Token Not Found");
      return;
    }
    user_id = r.text(0, 0);
    std::string session = r.text(0, 1);
    if (r.text(0, 4) == "t") {
      failure.emplace(400, "user_banned", "User is banned");
      return;
    }
    if (r.text(0, 2) == "t") {
      // A rotated token: within the short window and still the parent of the live token, rotate the live
      // one (two tabs refreshing at once); otherwise it is a replay and the whole session ends.
      auto live = c.exec("SELECT id FROM auth.refresh_tokens WHERE parent_hash = $1 AND NOT revoked FOR UPDATE", {digest});
      if (r.text(0, 3) == "t" && live.rows() == 1) {
        c.exec("UPDATE auth.refresh_tokens SET revoked = true, updated_at = now() WHERE id = $1", {live.text(0, 0)});
      } else {
        // Without the session row, session_user also refuses the access tokens already issued for
        // it.
        c.exec("DELETE FROM auth.sessions WHERE id = $1::uuid", {session});
        failure.emplace(400, "refresh_token_already_used", "Invalid Refresh Token: Already Used");
        return;
      }
    } else {
      c.exec("UPDATE auth.refresh_tokens SET revoked = true, updated_at = now() WHERE token_hash = $1", {digest});
    }
    issued = session_json(app, c, user_id, "password", session);
    // session_json stores the token without a parent. The link is set in the same transaction, so
    // no other request can see the new token without it.
    c.exec("UPDATE auth.refresh_tokens SET parent_hash = $1 WHERE token_hash = $2",
           {digest, sha256_hex(issued["refresh_token"].get<std::string>())});
  });
  if (failure) throw *failure;
  return json_response(200, finish_session(app, user_id, issued));
}

Response pkce_grant(App& app, const Request& req) {
  json b = body_json(req);
  std::string code = str(b, "auth_code"), verifier = str(b, "code_verifier");
  if (code.empty() || verifier.empty()) throw AuthFailure(400, "validation_failed", "invalid request: both auth code and code verifier should be non-empty");
  std::string user_id;
  std::optional<AuthFailure> failure;
  db::transaction(app.pool, nullptr, false, [&](db::Connection& c) {
    // Finding and using up the code is one statement, so of two requests with the same code only
    // one gets the row.
    auto r = c.exec("DELETE FROM auth.flow_state WHERE auth_code_hash = $1 AND user_id IS NOT NULL "
                    "RETURNING user_id, code_challenge, code_challenge_method, auth_code_issued_at < now() - make_interval(secs => $2)",
                    {sha256_hex(code), std::to_string(kFlowLifetime)});
    if (r.rows() == 0) {
      failure.emplace(404, "flow_state_not_found", "invalid flow state, no valid flow state found");
      return;
    }
    // The lifetime runs from the issue of the code, not from the start of the flow: a code issued
    // 601 s ago is refused.
    if (r.text(0, 3) == "t") {
      failure.emplace(404, "flow_state_expired", "invalid flow state, flow state has expired");
      return;
    }
    std::string challenge = r.text(0, 1), method = to_lower(r.text(0, 2));
    // With plain, the challenge is the verifier itself; otherwise it is the base64url form of the
    // verifier's SHA-256 digest. Codes are issued only for flows that have a challenge, so it is
    // not empty here.
    std::string computed = method == "plain" ? verifier : base64url_encode(sha256_raw(verifier));
    if (!constant_time_equal(computed, challenge)) {
      failure.emplace(403, "bad_code_verifier", "code challenge does not match previously saved code verifier");
      return;
    }
    user_id = r.text(0, 0);
  });
  // The flow row is gone either way: a code is good for one attempt.
  if (failure) throw *failure;
  return json_response(200, new_session(app, user_id, "oauth"));
}

// Both kinds of quote are replaced too, so the result can stand inside an attribute value, as
// flow_id does in the consent page.
std::string html_escape(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

// The page keeps no state besides flow_id in a hidden field; the rest of the flow stays in its
// row. `note` is shown when authorize_post sends the visitor back to correct the address.
Response consent_page(const std::string& flow_id, const std::string& note) {
  Response r;
  r.content_type = "text/html; charset=utf-8";
  // No form-action: browsers apply it to the redirect after the post, which leaves for the app.
  r.headers.emplace_back("Content-Security-Policy", "default-src 'none'; style-src 'unsafe-inline'; frame-ancestors 'none'");
  r.headers.emplace_back("X-Frame-Options", "DENY");
  r.body = "<!doctype html><html><head><meta charset=\"utf-8\"><title>Sign in with Google (local stand-in)</title>"
           "<style>body{font-family:sans-serif;max-width:28rem;margin:3rem auto}label{display:block;margin:.8rem 0}"
           "input{width:100%;padding:.4rem}</style></head><body><h1>Sign in with Google</h1>"
           "<p>This local back end stands in for Google. Choose the Google account to continue with.</p>" +
           (note.empty() ? "" : "<p><strong>" + html_escape(note) + "</strong></p>") +
           "<form method=\"post\" action=\"/auth/v1/authorize\"><input type=\"hidden\" name=\"flow_id\" value=\"" +
           html_escape(flow_id) + "\"><label>Google e-mail <input name=\"email\" type=\"email\" required></label>"
           "<label>Name <input name=\"name\" type=\"text\"></label><button type=\"submit\">Continue</button></form></body></html>";
  return r;
}

// Stores what authorize_post needs later and returns the row's id. `link_user` is empty for a
// sign-in, or the user to whom the Google identity is to be added.
std::string start_flow(App& app, const Request& req, const std::string& link_user) {
  std::string provider = req.param("provider");
  if (provider != "google")
    throw AuthFailure(400, "validation_failed", "Unsupported provider: Provider " + provider + " could not be found");
  std::string challenge = req.param("code_challenge"), method = to_lower(req.param("code_challenge_method"));
  // An empty challenge is allowed; the flow then ends with tokens in the fragment instead of a
  // code.
  if (!challenge.empty() && method != "s256" && method != "plain")
    throw AuthFailure(400, "validation_failed", "Code challenge method must be s256 or plain");
  std::string to = safe_redirect(app, req.param("redirect_to"));
  std::string id;
  db::transaction(app.pool, nullptr, false, [&](db::Connection& c) {
    // Abandoned flows are cleared out whenever a new one starts.
    c.exec("DELETE FROM auth.flow_state WHERE created_at < now() - interval '1 day'");
    // nullif stores NULL for values that were not given; for link_user it also spares the cast to
    // uuid, which fails on an empty string.
    auto r = c.exec("INSERT INTO auth.flow_state (link_user_id, code_challenge, code_challenge_method, provider_type, "
                    "authentication_method, redirect_to) VALUES (nullif($1, '')::uuid, nullif($2, ''), nullif($3, ''), 'google', $4, $5) RETURNING id",
                    {link_user, challenge, method, link_user.empty() ? "oauth" : "link", to});
    id = r.text(0, 0);
  });
  return id;
}

// Serves two steps. Without flow_id it starts a flow; with skip_http_redirect it returns an
// address that leads back here with flow_id, and then only the page is shown. Whether the flow
// exists and is still open is checked when the form is posted.
Response authorize_get(App& app, const Request& req) {
  std::string flow = req.param("flow_id");
  if (!flow.empty()) return consent_page(flow, "");
  std::string id = start_flow(app, req, "");
  if (req.param("skip_http_redirect") == "true")
    return json_response(200, {{"url", base_url(app, req) + "/auth/v1/authorize?flow_id=" + id}});
  return consent_page(id, "");
}

// The person picked an account on the stand-in page: sign in (or link) and go back with a code or tokens.
Response authorize_post(App& app, const Request& req) {
  auto form = parse_query_string(req.body);
  auto field = [&](const std::string& k) {
    for (const auto& [a, b] : form)
      if (a == k) return b;
    return std::string();
  };
  std::string flow_id = field("flow_id"), email = normalize_email(field("email")), name = trim(field("name"));
  static const std::regex uuid_re("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$");
  // Checked before the query because the ::uuid cast would turn any other text into an SQL error.
  if (!std::regex_match(flow_id, uuid_re)) throw AuthFailure(400, "flow_state_not_found", "invalid flow state, no valid flow state found");
  try {
    check_email(email);
  } catch (const ApiError&) {
    // A mistyped address gets the form again with the same flow, so the visitor need not start
    // over.
    return consent_page(flow_id, "Enter a valid e-mail address.");
  }
  std::string to, challenge, error, user_id, code;
  db::transaction(app.pool, nullptr, false, [&](db::Connection& c) {
    // user_id IS NULL leaves out a flow that already has its code, and the lock makes a form
    // posted twice go through one at a time.
    auto f = c.exec("SELECT redirect_to, coalesce(code_challenge, ''), coalesce(link_user_id::text, ''), "
                    "created_at < now() - make_interval(secs => $2) FROM auth.flow_state WHERE id = $1::uuid AND user_id IS NULL FOR UPDATE",
                    {flow_id, std::to_string(kFlowLifetime)});
    if (f.rows() == 0 || f.text(0, 3) == "t") throw AuthFailure(404, "flow_state_not_found", "invalid flow state, no valid flow state found");
    to = f.text(0, 0);
    challenge = f.text(0, 1);
    std::string link_user = f.text(0, 2);
    // Derived from the address alone, so the same e-mail gives the same 21 characters each time
    // and a returning visitor is matched to the identity stored earlier.
    std::string provider_id = sha256_hex("google:" + email).substr(0, 21);
    json identity = {{"email", email}, {"email_verified", true}, {"sub", provider_id}, {"provider_id", provider_id},
                     {"iss", "https://accounts.google.com"}};
    if (!name.empty()) {
      identity["full_name"] = name;
      identity["name"] = name;
    }
    auto owner = c.exec("SELECT user_id FROM auth.identities WHERE provider = 'google' AND provider_id = $1", {provider_id});
    // When linking, an identity that belongs to someone else is an error, one already on this
    // account is left as it is, and a new one is added.
    if (!link_user.empty()) {
      if (owner.rows() && owner.text(0, 0) != link_user) {
        error = "identity_already_exists";
        // Leaves the transaction without an exception: `to` is known by now, so the error can be
        // sent back to the app as a redirect.
        return;
      }
      if (!owner.rows())
        c.exec("INSERT INTO auth.identities (provider_id, user_id, identity_data, provider, last_sign_in_at) "
               "VALUES ($1, $2::uuid, $3::jsonb, 'google', now())", {provider_id, link_user, identity.dump()});
      user_id = link_user;
    } else if (owner.rows()) {
      user_id = owner.text(0, 0);
      c.exec("UPDATE auth.identities SET last_sign_in_at = now(), identity_data = identity_data || $2::jsonb "
             "WHERE provider = 'google' AND provider_id = $1", {provider_id, identity.dump()});
    } else {
      // An address that already has a password account is not taken over by the stand-in: the owner
      // signs in with the password and links Google from the settings.
      if (find_user(c, "lower(email) = $1", {email})) {
        error = "email_exists";
        return;
      }
      user_id = create_user(c, email, "", identity, {{"provider", "google"}, {"providers", {"google"}}}, true);
      // create_user adds an identity of its own with provider email. The account came through
      // Google, so that one is replaced by the google identity.
      c.exec("DELETE FROM auth.identities WHERE user_id = $1::uuid AND provider = 'email'", {user_id});
      c.exec("INSERT INTO auth.identities (provider_id, user_id, identity_data, provider, last_sign_in_at) "
             "VALUES ($1, $2::uuid, $3::jsonb, 'google', now())", {provider_id, user_id, identity.dump()});
    }
    // The provider list is rebuilt from the identities rather than extended, so it is right
    // whether the identity is new, known or just linked.
    c.exec("UPDATE auth.users SET raw_app_meta_data = jsonb_set(raw_app_meta_data, '{providers}', "
           "(SELECT jsonb_agg(DISTINCT provider) FROM auth.identities WHERE user_id = $1::uuid)), updated_at = now() "
           "WHERE id = $1::uuid", {user_id});
    // With a challenge the row stays and takes the digest of the code, for pkce_grant to find.
    // Without one the flow is finished and its row is deleted.
    if (!challenge.empty()) {
      code = random_token(24);
      c.exec("UPDATE auth.flow_state SET user_id = $2::uuid, auth_code_hash = $3, auth_code_issued_at = now() WHERE id = $1::uuid",
             {flow_id, user_id, sha256_hex(code)});
    } else {
      c.exec("DELETE FROM auth.flow_state WHERE id = $1::uuid", {flow_id});
    }
  });
  // Errors go where the client looks for its result: the fragment in the token flow, the query in
  // the PKCE flow.
  if (error == "identity_already_exists")
    return redirect(with_params(to, "error=server_error&error_code=identity_already_exists&error_description=" +
                                        url_encode("Identity is already linked to another user"), challenge.empty()));
  if (error == "email_exists")
    return redirect(with_params(to, "error=access_denied&error_code=email_exists&error_description=" +
                                        url_encode("This e-mail already has an account. Sign in with its password and link Google in Settings."),
                                challenge.empty()));
  if (!challenge.empty()) return redirect(with_params(to, "code=" + url_encode(code), false));
  json s = new_session(app, user_id, "oauth");
  return redirect(with_params(to, session_fragment(s, "signup") + "&provider_token=", true));
}

Response user_get(App& app, const Request& req) {
  std::string uid = session_user(app, req);
  json user;
  db::transaction(app.pool, nullptr, true, [&](db::Connection& c) { user = user_json(c, uid); });
  return json_response(200, user);
}

Response user_put(App& app, const Request& req) {
  std::string uid = session_user(app, req);
  json b = body_json(req);
  db::transaction(app.pool, nullptr, false, [&](db::Connection& c) {
    if (b.contains("password")) {
      std::string pw = str(b, "password");
      check_password(pw);
      c.exec("UPDATE auth.users SET encrypted_password = $2, updated_at = now() WHERE id = $1::uuid", {uid, hash_password(pw)});
    }
    // The || operator merges at the top level: keys that are sent replace the stored ones, and the
    // others stay.
    if (b.contains("data") && b["data"].is_object())
      c.exec("UPDATE auth.users SET raw_user_meta_data = raw_user_meta_data || $2::jsonb, updated_at = now() WHERE id = $1::uuid",
             {uid, b["data"].dump()});
    // Clients may send the current address along with other changes; only a different one is
    // refused.
    if (b.contains("email") && normalize_email(str(b, "email")) != "") {
      auto cur = find_user(c, "id = $1::uuid", {uid});
      if (cur && cur->email != normalize_email(str(b, "email")))
        throw AuthFailure(422, "email_change_unsupported", "Changing the e-mail address is not supported by this server");
    }
  });
  json user;
  db::transaction(app.pool, nullptr, true, [&](db::Connection& c) { user = user_json(c, uid); });
  return json_response(200, user);
}

// The first step of a password reset. The mailed code goes to verify_code as recovery and opens a
// session, and with that session user_put stores the new password.
Response recover(App& app, const Request& req) {
  json b = body_json(req);
  std::string email = normalize_email(str(b, "email"));
  check_email(email);
  std::string to = req.param("redirect_to");
  db::transaction(app.pool, nullptr, false, [&](db::Connection& c) {
    auto u = find_user(c, "lower(email) = $1", {email});
    // The answer is the same whether or not the address has an account.
    if (u && !u->deleted) send_code(app, c, *u, "recovery", to, email_flow(app, c, b, "recovery", to));
  });
  return json_response(200, json::object());
}

// Scope local ends the caller's session and others ends all but that one; a missing or unknown
// scope ends every session of the user.
Response logout(App& app, const Request& req) {
  std::string sid;
  std::string uid = session_user(app, req, &sid);
  std::string scope = req.param("scope");
  db::transaction(app.pool, nullptr, false, [&](db::Connection& c) {
    if (scope == "local") c.exec("DELETE FROM auth.sessions WHERE id = $1::uuid", {sid});
    else if (scope == "others") c.exec("DELETE FROM auth.sessions WHERE user_id = $1::uuid AND id <> $2::uuid", {uid, sid});
    else c.exec("DELETE FROM auth.sessions WHERE user_id = $1::uuid", {uid});
  });
  Response r;
  r.status = 204;
  return r;
}

// Returns the address as JSON because this request carries a Bearer token, which a browser would
// not send when it opens the page. The flow row remembers the user instead.
Response identities_authorize(App& app, const Request& req) {
  std::string uid = session_user(app, req);
  std::string id = start_flow(app, req, uid);
  return json_response(200, {{"url", base_url(app, req) + "/auth/v1/authorize?flow_id=" + id}});
}

Response identity_delete(App& app, const Request& req, const std::string& identity_id) {
  std::string uid = session_user(app, req);
  static const std::regex uuid_re("^[0-9a-fA-F-]{36}$");
  if (!std::regex_match(identity_id, uuid_re)) throw AuthFailure(404, "identity_not_found", "Identity doesn't exist");
  db::transaction(app.pool, nullptr, false, [&](db::Connection& c) {
    // Locks all identities of the user, so two deletions at once cannot both count two rows and
    // together remove the last one.
    auto all = c.exec("SELECT id, provider FROM auth.identities WHERE user_id = $1::uuid FOR UPDATE", {uid});
    bool mine = false;
    for (int i = 0; i < all.rows(); ++i) mine |= all.text(i, 0) == identity_id;
    if (!mine) throw AuthFailure(404, "identity_not_found", "Identity doesn't exist");
    if (all.rows() <= 1) throw AuthFailure(422, "single_identity_not_deletable", "User must have at least 1 identity after unlinking");
    c.exec("DELETE FROM auth.identities WHERE id = $1::uuid", {identity_id});
    c.exec("UPDATE auth.users SET raw_app_meta_data = jsonb_set(raw_app_meta_data, '{providers}', "
           "(SELECT jsonb_agg(DISTINCT provider) FROM auth.identities WHERE user_id = $1::uuid)), updated_at = now() "
           "WHERE id = $1::uuid", {uid});
  });
  return json_response(200, json::object());
}

Response admin(App& app, const Request& req, const std::string& path) {
  require_service_role(app, req);
  static const std::regex user_path("^users/([0-9a-fA-F-]{36})$");
  std::smatch m;
  if (path == "users" && req.method == "POST") {
    json b = body_json(req);
    std::string email = normalize_email(str(b, "email"));
    check_email(email);
    std::string pw = str(b, "password");
    // An empty password is allowed here and makes an account that cannot sign in with a password.
    if (!pw.empty()) check_password(pw);
    std::string id;
    json user;
    db::transaction(app.pool, nullptr, false, [&](db::Connection& c) {
      if (find_user(c, "lower(email) = $1", {email}))
        throw AuthFailure(422, "email_exists", "A user with this email address has already been registered");
      id = create_user(c, email, pw, b.value("user_metadata", json::object()), b.value("app_metadata", json::object()),
                       b.value("email_confirm", false));
      user = user_json(c, id);
    });
    return json_response(200, user);
  }
  if (path == "users" && req.method == "GET") {
    json users = json::array();
    db::transaction(app.pool, nullptr, true, [&](db::Connection& c) {
      auto r = c.exec("SELECT id FROM auth.users WHERE deleted_at IS NULL ORDER BY created_at LIMIT 1000");
      // Builds each user with a query of its own, up to the limit of 1000.
      for (int i = 0; i < r.rows(); ++i) users.push_back(user_json(c, r.text(i, 0)));
    });
    return json_response(200, {{"users", users}, {"aud", "authenticated"}});
  }
  if (std::regex_match(path, m, user_path)) {
    std::string id = m[1];
    json user;
    bool found = true;
    db::transaction(app.pool, nullptr, false, [&](db::Connection& c) {
      if (!find_user(c, "id = $1::uuid", {id})) {
        found = false;
        return;
      }
      if (req.method == "DELETE") {
        // Read before the delete, since user_json throws once the row is gone; the answer shows
        // the user as it was.
        user = user_json(c, id);
        c.exec("DELETE FROM auth.users WHERE id = $1::uuid", {id});
        return;
      }
      // Any method besides DELETE and PUT falls through and just returns the user.
      if (req.method == "PUT") {
        json b = body_json(req);
        if (b.contains("password")) {
          check_password(str(b, "password"));
          c.exec("UPDATE auth.users SET encrypted_password = $2 WHERE id = $1::uuid", {id, hash_password(str(b, "password"))});
        }
        if (b.contains("user_metadata") && b["user_metadata"].is_object())
          c.exec("UPDATE auth.users SET raw_user_meta_data = raw_user_meta_data || $2::jsonb WHERE id = $1::uuid",
                 {id, b["user_metadata"].dump()});
        if (b.value("email_confirm", false))
          c.exec("UPDATE auth.users SET email_confirmed_at = coalesce(email_confirmed_at, now()) WHERE id = $1::uuid", {id});
        // The text is a PostgreSQL interval such as 24h, or none to lift the ban. A ban also
        // deletes the sessions, so access tokens already issued stop working in session_user at
        // once.
        if (b.contains("ban_duration")) {
          std::string d = str(b, "ban_duration");
          if (d == "none") c.exec("UPDATE auth.users SET banned_until = NULL WHERE id = $1::uuid", {id});
          else {
            c.exec("UPDATE auth.users SET banned_until = now() + $2::interval WHERE id = $1::uuid", {id, d});
            c.exec("DELETE FROM auth.sessions WHERE user_id = $1::uuid", {id});
          }
        }
      }
      user = user_json(c, id);
    });
    if (!found) throw AuthFailure(404, "user_not_found", "User not found");
    return json_response(200, user);
  }
  throw AuthFailure(404, "not_found", "Not found");
}

}  // namespace

// The string starts with the algorithm's name and contains salt and limits, so verify_password
// needs nothing else to check it. Hashing fails when the memory it needs cannot be had.
std::string hash_password(const std::string& password) {
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str_alg(out, password.c_str(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                            crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
    throw ApiError(500, "unexpected_failure", "could not hash the password");
  return out;
}

// Lets a signed-in user prove the password again. A wrong one gives false; a missing user or a
// running lock throws.
bool verify_own_password(App& app, const Request& req, const std::string& user_id, const std::string& password) {
  std::optional<UserRow> u;
  // The user is read first because the limiter needs the e-mail address. The costly check follows
  // in a second transaction, after the limiter has agreed.
  db::transaction(app.pool, nullptr, true, [&](db::Connection& c) { u = find_user(c, "id = $1::uuid", {user_id}); });
  if (!u || u->deleted) throw AuthFailure(404, "user_not_found", "User not found");
  // the same limits as a password sign-in, so the check cannot be used to walk passwords
  auto& limiter = sign_in_limiter();
  const SignInKeys keys(req.remote, normalize_email(u->email));
  if (keys.wait(limiter, SignInLimiter::Clock::now()) > 0)
    throw AuthFailure(429, "over_request_rate_limit", "Request rate limit reached");
  bool ok = false;
  db::transaction(app.pool, nullptr, true, [&](db::Connection& c) { ok = !u->password.empty() && verify_password(c, password, u->password); });
  if (!ok) {
    keys.failed(limiter, SignInLimiter::Clock::now());
    return false;
  }
  keys.succeeded(limiter);
  return true;
}

// Runs on the caller's connection, so the new password is stored or dropped together with the
// caller's other changes.
void set_password(db::Connection& c, const std::string& user_id, const std::string& password) {
  check_password(password);
  c.exec("UPDATE auth.users SET encrypted_password = $2, updated_at = now() WHERE id = $1::uuid", {user_id, hash_password(password)});
}

std::string mail_page_html() {
  // Addresses come from whoever fills in a sign-up form, so each field is escaped before it goes
  // into the table.
  auto esc = [](const std::string& t) {
    std::string o;
    for (char ch : t) {
      switch (ch) {
        case '&': o += "&amp;"; break;
        case '<': o += "&lt;"; break;
        case '>': o += "&gt;"; break;
        case '"': o += "&quot;"; break;
        case '\'': o += "&#39;"; break;
        default: o += ch;
      }
    }
    return o;
  };
  auto subject = [](const std::string& type) -> std::string {
    if (type == "signup" || type == "confirmation") return "Confirm your Kestrova account";
    if (type == "recovery") return "Reset your Kestrova password";
    if (type == "magiclink") return "Your Kestrova sign-in code";
    return "Your Kestrova code (" + type + ")";
  };
  std::string rows;
  for (const auto& m : mailbox().for_address("")) {
    // A field that is missing or not text becomes an empty cell.
    auto field = [&](const char* k) { return m.contains(k) && m[k].is_string() ? m[k].get<std::string>() : std::string(); };
    rows += "<tr><td>" + esc(field("created_at")) + "</td><td>" + esc(field("to")) + "</td><td>" + esc(subject(field("type"))) +
            "</td><td class=\"code\">" + esc(field("code")) + "</td></tr>";
  }
  if (rows.empty()) rows = "<tr><td colspan=\"4\">No mail yet. Register a business or ask for a password reset, then reload.</td></tr>";
  return "<!doctype html><html lang=\"en\"><head><meta charset=\"utf-8\"><title>Kestrova local mail</title>"
         "<meta http-equiv=\"refresh\" content=\"10\"><style>body{font:15px system-ui,sans-serif;margin:2rem;color:#222}"
         "table{border-collapse:collapse;width:100%}th,td{border-bottom:1px solid #ddd;padding:.5rem;text-align:left}"
         ".code{font:600 1.3rem monospace;letter-spacing:.2em}</style></head><body><h1>Mail sent by the local back end</h1>"
         "<p>Newest first. Nothing here leaves this computer.</p><table><thead><tr><th>Sent</th><th>To</th><th>Subject</th>"
         "<th>Code</th></tr></thead><tbody>" + rows + "</tbody></table></body></html>";
}

// Adds the user and an e-mail identity on the caller's connection, so both appear together. The
// identity uses the new user's id as provider_id. Provider data that the caller passes is kept;
// otherwise it is set to email.
std::string create_user(db::Connection& c, const std::string& email, const std::string& password, const json& user_metadata,
                        const json& app_metadata, bool confirmed) {
  json app_meta = app_metadata.is_object() ? app_metadata : json::object();
  if (!app_meta.contains("provider")) app_meta["provider"] = "email";
  if (!app_meta.contains("providers")) app_meta["providers"] = json::array({app_meta["provider"]});
  json meta = user_metadata.is_object() ? user_metadata : json::object();
  // A taken address gives no row instead of a database error, which would leave the transaction
  // unusable, and is reported as a 422 below. nullif stores NULL when there is no password.
  auto r = c.exec("INSERT INTO auth.users (email, encrypted_password, raw_user_meta_data, raw_app_meta_data, email_confirmed_at) "
                  "VALUES ($1, nullif($2, ''), $3::jsonb, $4::jsonb, CASE WHEN $5 THEN now() END) "
                  "ON CONFLICT (email) DO NOTHING RETURNING id",
                  {email, password.empty() ? "" : hash_password(password), meta.dump(), app_meta.dump(), confirmed ? "true" : "false"});
  if (r.rows() == 0) throw AuthFailure(422, "user_already_exists", "User already registered");
  std::string id = r.text(0, 0);
  json identity = {{"sub", id}, {"email", email}, {"email_verified", confirmed}, {"phone_verified", false}};
  c.exec("INSERT INTO auth.identities (provider_id, user_id, identity_data, provider) VALUES ($1, $2::uuid, $3::jsonb, 'email')",
         {id, id, identity.dump()});
  return id;
}

// Builds the user object in one query on the given connection, so it also shows changes made
// earlier in the same transaction. An account without identities gets an empty list, because
// json_agg over no rows would give null.
json user_json(db::Connection& c, const std::string& user_id) {
  auto r = c.exec(R"SQL(
    SELECT json_build_object(
      'id', u.id, 'aud', u.aud, 'role', 'authenticated', 'email', coalesce(u.email, ''), 'phone', coalesce(u.phone, ''),
      'email_confirmed_at', u.email_confirmed_at, 'confirmed_at', u.email_confirmed_at, 'last_sign_in_at', u.last_sign_in_at,
      'app_metadata', u.raw_app_meta_data, 'user_metadata', u.raw_user_meta_data,
      'identities', coalesce((SELECT json_agg(json_build_object(
          'identity_id', i.id, 'id', i.provider_id, 'user_id', i.user_id, 'identity_data', i.identity_data,
          'provider', i.provider, 'last_sign_in_at', i.last_sign_in_at, 'created_at', i.created_at,
          'updated_at', i.updated_at, 'email', i.email) ORDER BY i.created_at)
        FROM auth.identities i WHERE i.user_id = u.id), '[]'::json),
      'banned_until', u.banned_until, 'created_at', u.created_at, 'updated_at', u.updated_at, 'is_anonymous', u.is_anonymous)::text
    FROM auth.users u WHERE u.id = $1::uuid)SQL",
                  {user_id});
  if (r.rows() == 0) throw AuthFailure(404, "user_not_found", "User not found");
  return json::parse(r.text(0, 0));
}

void set_refresh_reuse_window(int seconds) { g_reuse_window = seconds; }

}  // namespace auth

json profile_claims(App& app, const std::string& user_id) {
  json out = json::object();
  auto cat = app.catalog.get();
  // Finding neither may only mean that the cached catalog is older than the schema, so it is read
  // once more before giving up.
  if (!cat->table("profiles") && !cat->functions.count("kestrova_jwt_claims")) cat = app.catalog.refresh();
  // The schema may say which claims a token carries (kestrova_jwt_claims); else they come from the profile row.
  bool hook = cat->functions.count("kestrova_jwt_claims") > 0;
  const Table* t = cat->table("profiles");
  if (!hook && (!t || !t->column("id"))) return out;
  db::Identity service{"service_role", {{"role", "service_role"}}};
  std::string row;
  try {
    db::transaction(app.pool, &service, true, [&](db::Connection& c) {
      auto r = hook ? c.exec("SELECT public.kestrova_jwt_claims($1::uuid)::text", {user_id})
                    : c.exec("SELECT row_to_json(p)::text FROM public.profiles p WHERE p.id = $1::uuid", {user_id});
      row = r.text(0, 0);
    });
  } catch (const SqlError&) {
    return out;  // a schema in the middle of a migration: issue the token without the claims
  }
  if (row.empty()) return out;
  json p = parse_json(row);
  if (!p.is_object()) return out;
  // Only names that begin with user_ and have a value are passed on, so the schema's function
  // cannot set sub, role or exp.
  if (hook) {
    for (auto it = p.begin(); it != p.end(); ++it)
      if (it.key().rfind("user_", 0) == 0 && !it->is_null()) out[it.key()] = *it;
    return out;
  }
  // The profile's role is stored as user_role; the token's own role claim stays authenticated, as
  // session_user requires.
  if (p.contains("role")) out["user_role"] = p["role"];
  if (p.contains("permissions")) out["user_permissions"] = p["permissions"];
  if (p.contains("store_id")) out["user_store_id"] = p["store_id"];
  return out;
}

namespace {
// "localhost", "127.0.0.1" or "[::1]", with any port.
bool loopback_host(const std::string& host_port) {
  std::string host = host_port;
  // A bracketed address contains colons, so it is cut after the bracket: [::1]:8080 gives [::1],
  // while localhost:5173 is cut at the first colon. If the closing bracket is absent, npos + 1 is
  // 0 and the empty result matches nothing.
  if (!host.empty() && host[0] == '[') host = host.substr(0, host.find(']') + 1);
  else host = host.substr(0, host.find(':'));
  host = to_lower(host);
  return host == "localhost" || host == "127.0.0.1" || host == "[::1]";
}
}  // namespace

// Tries the routes in order and returns at the first match. `path` is the part behind the
// service's prefix, without a leading slash.
Response handle_auth(App& app, const Request& req, const std::string& path) {
  try {
    const std::string& m = req.method;
    // Routes a browser reaches by navigation carry no API key.
    bool open = path == "authorize" || path == "verify" || path == "health" || path == "callback" || path == "kestrova/mail";
    if (path == "kestrova/mail" && m == "GET") {
      // the codes are secrets: only this computer may read them
      if (req.remote != "127.0.0.1" && req.remote != "::1" && req.remote != "::ffff:127.0.0.1")
        throw auth::AuthFailure(403, "forbidden", "The mail page is served to this computer only");
      // A web page open in a browser here is on this computer too: refuse its scripts (they send an
      // Origin) and names rebound to 127.0.0.1 (their Host is not ours), or any site could read the codes.
      auto origin = req.header("origin");
      // An Origin without a scheme, such as null, is refused; a missing one is accepted, since a
      // plain page visit sends none.
      auto scheme = origin.find("://");
      if (!loopback_host(req.header("host")) ||
          (!origin.empty() && (scheme == std::string::npos || !loopback_host(origin.substr(scheme + 3)))))
        throw auth::AuthFailure(403, "forbidden", "The mail page is served to this computer only");
      Response r;
      r.status = 200;
      r.content_type = "text/html; charset=utf-8";
      r.body = auth::mail_page_html();
      r.headers.emplace_back("Cache-Control", "no-store");
      return r;
    }
    // Called only for the error it throws on a bad key; the endpoints work out the caller
    // themselves.
    if (!open) identify(app, req);
    if (path == "health") return json_response(200, {{"version", "kestrova-local"}, {"name", "GoTrue"}, {"description", "Kestrova local sign-in service"}});
    if (path == "settings")
      return json_response(200, {{"external", {{"email", true}, {"google", true}, {"phone", false}}}, {"disable_signup", false},
                                 {"mailer_autoconfirm", false}, {"phone_autoconfirm", false}, {"sms_provider", ""}});
    if (path == "signup" && m == "POST") return auth::signup(app, req);
    if (path == "verify" && m == "POST") return auth::verify_post(app, req);
    if (path == "verify" && m == "GET") return auth::verify_get(app, req);
    if (path == "otp" && m == "POST") return auth::otp(app, req);
    if (path == "resend" && m == "POST") return auth::resend(app, req);
    if (path == "token" && m == "POST") {
      std::string grant = req.param("grant_type");
      if (grant == "password") return auth::password_grant(app, req);
      if (grant == "refresh_token") return auth::refresh_grant(app, req);
      if (grant == "pkce") return auth::pkce_grant(app, req);
      throw auth::AuthFailure(400, "unsupported_grant_type", "unsupported_grant_type");
    }
    if (path == "authorize" && m == "GET") return auth::authorize_get(app, req);
    if (path == "authorize" && m == "POST") return auth::authorize_post(app, req);
    if (path == "user" && m == "GET") return auth::user_get(app, req);
    if (path == "user" && m == "PUT") return auth::user_put(app, req);
    if (path == "recover" && m == "POST") return auth::recover(app, req);
    if (path == "logout" && m == "POST") return auth::logout(app, req);
    if (path == "user/identities/authorize" && m == "GET") return auth::identities_authorize(app, req);
    // 16 is the length of user/identities/, so the rest is the identity's id.
    if (path.rfind("user/identities/", 0) == 0 && m == "DELETE") return auth::identity_delete(app, req, path.substr(16));
    if (path.rfind("admin/", 0) == 0) return auth::admin(app, req, path.substr(6));
    if (path == "kestrova/mailbox" && m == "GET") {
      auth::require_service_role(app, req);
      return json_response(200, {{"messages", auth::mailbox().for_address(to_lower(trim(req.param("email"))))}});
    }
    // A known path with the wrong method also ends here, as a 404.
    throw auth::AuthFailure(404, "not_found", "Not found");
  } catch (const auth::AuthFailure& e) {
    return auth::auth_error(e);
  } catch (const SqlError& e) {
    // Database errors are reduced to two statuses: 500 and above becomes 500, anything lower
    // becomes 400.
    return auth::auth_error(ApiError(e.status >= 500 ? 500 : 400, "unexpected_failure", e.what()));
  } catch (const ApiError& e) {
    // AuthFailure is caught further up, so a 401 here comes from outside the endpoints and is
    // reported as a missing API key.
    if (e.status == 401) return auth::auth_error(ApiError(401, "no_api_key", e.what()));
    return auth::auth_error(e);
  }
}

}  // namespace kc
