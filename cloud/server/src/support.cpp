// /wp-json/kestrova/v1: the support service. Tickets, their messages and files, the assistant, the
// FAQ with votes and the video tutorials. The owner is always the one the access token names (an
// owner_email in a body is not believed), and only store owners are served, except that the shop's
// active staff speak in their owner's assistant chat and FAQ votes; support replies come from the
// service role. The X-Kestrova-App header names the app, it is no secret and proves nothing.
#include <algorithm>
#include <cmath>
#include <regex>
#include <set>

#include "app.hpp"
#include "uploads.hpp"

namespace kc {
namespace {

// Serves the support endpoints: a few open GET lists and pictures, and POST calls that first pass
// through caller, which turns the access token into an owner, the service role or a refusal. The
// queries run through with_db under the service role, not the user's own, so keeping owners apart
// rests on the owner_id conditions and on owns_ticket. Ticket calls share one transaction for the
// ownership check and the work after it. A support reply raises owner_unread and reading the
// messages clears it. The same FAQ rows feed the public list and the assistant, which scores them
// by shared words.
const char* const kOwnersOnly = "Support is available for store owners only.";
// The lowest score at which the assistant gives an FAQ answer. In a nine-word question one exact
// word gives 1.5 / 3 = 0.5 and passes, while one prefix match gives 0.75 / 3 = 0.25 and does not.
constexpr double kSuggestScore = 0.28;

// Takes an object or null: indexing a null JSON value turns it into an object, so ok({}) still
// answers with success set.
Response ok(json body) {
  body["success"] = true;
  return json_response(200, body);
}
Response refuse(int status, const std::string& message) { return json_response(status, {{"success", false}, {"message", message}}); }

// The third argument of set_config limits both settings to the current transaction, so the role
// does not stay on a pooled connection. Outside a transaction they would be gone before the next
// statement.
void as_service(db::Connection& c) {
  c.exec("SELECT set_config('role', 'service_role', true), set_config('request.jwt.claims', '{\"role\":\"service_role\"}', true)");
}

// Runs `body` as the service role in one transaction.
void with_db(App& app, const std::function<void(db::Connection&)>& body) {
  // No identity is passed, and as_service must run before the body so that its statements already
  // have the service role's rights.
  db::transaction(app.pool, nullptr, false, [&](db::Connection& c) {
    as_service(c);
    body(c);
  });
}

// Holds one of three outcomes: service is true, owner_id is filled, or status is a non-zero HTTP
// code with its message. Callers test status first, then service, and may use owner_id after that.
struct Caller {
  std::string owner_id;  // empty: not an owner (message says why)
  std::string email;
  bool service = false;
  int status = 0;
  std::string message;
};

// Paths where a staff member acts for the store's owner: the assistant and the FAQ votes.
bool staff_speak_for_owner(const std::string& path) {
  return path == "support/ai-chat" || path == "support/ai-history" || path == "support/ai-clear" || path == "faqs/vote";
}

// Resolves the token to a role, then looks up the profile, because the token proves who the user
// is but not that they own a store. An owner acts under their own id. A staff member gets the id
// of their store's owner, but only when as_owner_for_staff is set; otherwise they receive the same
// 403 as other non-owners.
Caller caller(App& app, const Request& req, const json& b, bool as_owner_for_staff) {
  Caller out;
  // A token in the body takes precedence; the Authorization header is read only when the body has
  // none.
  std::string token = b.is_object() ? b.value("access_token", std::string()) : std::string();
  if (token.empty()) {
    auto auth = req.header("authorization");
    // The scheme is compared without regard to case. The second substr runs only after seven
    // characters have matched, so its start position lies within the header.
    if (to_lower(auth.substr(0, 7)) == "bearer ") token = trim(auth.substr(7));
  }
  db::Identity who;
  try {
    who = identify_token(app, token);
  } catch (const ApiError&) {
    out.status = 401;
    out.message = "Please sign in again.";
    return out;
  }
  if (who.role == "service_role") {
    out.service = true;
    return out;
  }
  auto sub = who.claims.value("sub", std::string());
  if (who.role != "authenticated" || sub.empty()) {
    out.status = 401;
    out.message = "Please sign in again.";
    return out;
  }
  std::string role, store_owner;
  with_db(app, [&](db::Connection& c) {
    auto r = c.exec("SELECT role FROM public.profiles WHERE id = $1::uuid", {sub});
    // A user without a profile row gets an empty role, which matches neither branch below and ends
    // in the 403 unless the staff query finds a store.
    role = r.rows() ? r.text(0, 0) : "";
    if (role == "owner" || !as_owner_for_staff) return;
    // an active, unbanned staff member of a store with an owner
    auto o = c.exec("SELECT s.owner_id::text FROM public.profiles p JOIN public.stores s ON s.id = p.store_id"
                    " WHERE p.id = $1::uuid AND lower(btrim(p.role)) = 'staff' AND p.is_active AND p.status <> 'banned' AND s.owner_id IS NOT NULL",
                    {sub});
    if (o.rows()) store_owner = o.text(0, 0);
  });
  if (role == "owner") {
    out.owner_id = sub;
    out.email = to_lower(trim(who.claims.value("email", std::string())));
    return out;
  }
  // The email stays empty here, since the token carries the staff member's address and not the
  // owner's. The paths open to staff do not use it.
  if (!store_owner.empty()) {
    out.owner_id = store_owner;
    return out;
  }
  out.status = 403;
  out.message = kOwnersOnly;
  return out;
}

// A missing key, a value that is not text and a blank text all come back empty, so callers need
// one test. Trimming comes before the cut, and max counts bytes, not characters.
std::string text_field(const json& b, const char* k, std::size_t max = 20000) {
  if (!b.contains(k) || !b[k].is_string()) return {};
  std::string s = trim(b[k].get<std::string>());
  return s.size() > max ? s.substr(0, max) : s;
}

// Accepts a JSON integer or a text of digits, so 42 and "42" both give "42", while -5, 1.5 and
// "4a" give nothing. Eighteen digits always fit a bigint, whose largest value has nineteen, so the
// ::bigint casts in the queries cannot overflow.
std::optional<std::string> id_field(const json& b, const char* k) {
  if (!b.contains(k)) return std::nullopt;
  std::string s = b[k].is_number_integer() ? std::to_string(b[k].get<long long>()) : b[k].is_string() ? b[k].get<std::string>() : "";
  if (s.empty() || s.size() > 18 || !std::all_of(s.begin(), s.end(), ::isdigit)) return std::nullopt;
  return s;
}

// The owner is part of the condition, so a foreign ticket and a missing one give the same false.
// The status is written only when the ticket is found.
bool owns_ticket(db::Connection& c, const std::string& owner, const std::string& ticket, std::string* status = nullptr) {
  auto r = c.exec("SELECT status FROM kestrova_support.tickets WHERE id = $1::bigint AND owner_id = $2::uuid", {ticket, owner});
  if (!r.rows()) return false;
  if (status) *status = r.text(0, 0);
  return true;
}

// Uses the host the client addressed, so links in the answer lead back the same way. A host with
// slashes, blanks, quotes or angle brackets is passed over for the configured host and port.
std::string base_url(App& app, const Request& req) {
  auto host = req.header("host");
  if (!host.empty() && host.find_first_of("/\\ \"<>") == std::string::npos) return "http://" + host;
  return "http://" + app.cfg.host + ":" + std::to_string(app.cfg.port);
}

// The column order is fixed by message_json, which reads by position: 3 is the attachment type, 4
// the media id and 5 the time. Change both together.
const char* const kMessageColumns =
    "SELECT m.id, m.message, m.sender_type, m.attachment_type, m.media_id::text, to_char(m.created_at AT TIME ZONE 'UTC', "
    "'YYYY-MM-DD\"T\"HH24:MI:SS.MS\"Z\"') FROM kestrova_support.messages m WHERE m.ticket_id = $1::bigint ORDER BY m.id";

json message_json(const db::Result& r, int i, const std::string& base) {
  json m = {{"id", std::stoll(r.text(i, 0))}, {"message", r.text(i, 1)}, {"sender_type", r.text(i, 2)},
            {"attachment_url", nullptr}, {"attachment_type", nullptr}, {"playback_url", nullptr}, {"created_at", r.text(i, 5)}};
  // Without a media id the three attachment fields keep their nulls, so a plain text message still
  // has the same keys.
  if (!r.is_null(i, 4)) {
    m["attachment_type"] = r.text(i, 3);
    // pictures open by their unguessable address; voice notes come only through download-audio
    if (r.text(i, 3) == "image") m["attachment_url"] = base + "/wp-json/kestrova/v1/support/media/" + r.text(i, 4);
    else m["attachment_url"] = "kestrova-audio:" + r.text(i, 4);
  }
  return m;
}

// Words of a text for the FAQ score: lower-case letters and digits, Devanagari and Kannada kept.
std::vector<std::string> words(const std::string& text) {
  // Stop words are compared after lower-casing and must be written in lower case here. They occur
  // in nearly every text and would make unrelated FAQs look alike.
  static const std::set<std::string> stop = {
      "the", "is", "a", "an", "to", "of", "in", "on", "and", "or", "for", "my", "me", "i", "it", "do", "does", "how", "what", "can",
      "with", "from", "this", "that", "be", "are", "was", "at", "by", "you", "your", "we", "our", "please", "want", "need",
      "\xE0\xA4\x95\xE0\xA5\x88\xE0\xA4\xB8\xE0\xA5\x87", "\xE0\xA4\x95\xE0\xA4\xBE", "\xE0\xA4\x95\xE0\xA5\x80",
      "\xE0\xA4\x95\xE0\xA5\x87", "\xE0\xA4\xB9\xE0\xA5\x88", "\xE0\xA4\xAE\xE0\xA5\x87\xE0\xA4\x82", "\xE0\xA4\x94\xE0\xA4\xB0",
      "\xE0\xB2\xB9\xE0\xB3\x87\xE0\xB2\x97\xE0\xB3\x86", "\xE0\xB2\xAE\xE0\xB2\xA4\xE0\xB3\x8D\xE0\xB2\xA4\xE0\xB3\x81"};
  std::vector<std::string> out;
  std::string cur;
  std::size_t chars = 0;
  auto flush = [&] {
    // A word needs two characters, counted in chars rather than bytes: one Devanagari letter takes
    // three bytes in cur but still counts as one and is dropped.
    if (chars >= 2 && !stop.count(cur)) out.push_back(cur);
    cur.clear();
    chars = 0;
  };
  for (std::size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      if (std::isalnum(c)) {
        cur += static_cast<char>(std::tolower(c));
        ++chars;
      } else flush();
      ++i;
      continue;
    }
    // The lead byte of a UTF-8 character gives its length. Devanagari starts with E0 A4 or E0 A5
    // and Kannada with E0 B2 or E0 B3, so two bytes identify the script. Vowel signs lie in the
    // same ranges and stay inside the word. Other non-ASCII characters end the word, and a stray
    // continuation byte is skipped singly.
    std::size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    unsigned char c1 = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
    bool indic = n == 3 && c == 0xE0 && (c1 == 0xA4 || c1 == 0xA5 || c1 == 0xB2 || c1 == 0xB3);
    if (indic) {
      cur += text.substr(i, n);
      ++chars;
    } else flush();
    i += n;
  }
  // The last word has no separator after it and would be lost without this call.
  flush();
  return out;
}

// Adds the best match of each question word and divides by the square root of the word count, so
// long questions need more hits, but not in proportion. With four words, one exact and one prefix
// match give (1.5 + 0.75) / 2 = 1.125, capped at 1. An empty question returns 0 early, which
// avoids dividing by zero.
double score(const std::vector<std::string>& question, const std::vector<std::string>& item) {
  if (question.empty()) return 0;
  double sum = 0;
  for (const auto& q : question) {
    double best = 0;
    for (const auto& w : item) {
      // A prefix counts in either direction, so "print" and "printer" match whichever side has the
      // longer form. Repeats in the item add nothing, because just the best match per question
      // word is kept.
      if (w == q) best = std::max(best, 1.5);
      else if (w.rfind(q, 0) == 0 || q.rfind(w, 0) == 0) best = std::max(best, 0.75);
    }
    sum += best;
  }
  return std::min(1.0, sum / std::sqrt(static_cast<double>(question.size())));
}

const char* const kAskPhone =
    "I could not find an answer to that. Please share your 10-digit mobile number and our support team will call you.";

// Scores every FAQ against the question and replies with the best answer, or asks for a phone
// number and sets escalate when none is close enough. A question made of stop words alone scores 0
// everywhere and takes the second way.
Response assistant_chat(App& app, const Caller& who, const json& b) {
  auto question = text_field(b, "message", 4000);
  if (question.empty()) return refuse(400, "Please type a question.");
  auto qw = words(question);
  std::string reply;
  bool escalate = true;
  with_db(app, [&](db::Connection& c) {
    auto r = c.exec("SELECT question, answer, question_hi, answer_hi, question_kn, answer_kn, category FROM kestrova_support.faqs ORDER BY sort_order, id");
    double best = 0;
    for (int i = 0; i < r.rows(); ++i) {
      std::string all;
      // The texts of all three languages and the category are scored as one, so a question can
      // match in any of them. The added space keeps neighbouring columns from joining into one
      // word.
      for (int k = 0; k < 7; ++k) all += r.text(i, k) + " ";
      double s = score(qw, words(all));
      // Strictly greater, so on a tie the FAQ that comes first in sort_order wins, and one with
      // score 0 is never taken.
      if (s > best) {
        best = s;
        reply = r.text(i, 1);
      }
    }
    if (best >= kSuggestScore) escalate = false;
    else reply = kAskPhone;
    // Question and reply are stored together in one statement, so the history cannot hold one
    // without the other. The user row comes first because ai-history sorts by id.
    c.exec("INSERT INTO kestrova_support.assistant_messages (owner_id, role, content) VALUES ($1::uuid, 'user', $2), ($1::uuid, 'assistant', $3)",
           {who.owner_id, question, reply});
  });
  return ok({{"reply", reply}, {"escalate", escalate}});
}

Response faq_list(App& app, const std::string& owner) {
  json faqs = json::array();
  with_db(app, [&](db::Connection& c) {
    // The left join keeps FAQs without votes, whose counts are then 0. An empty owner becomes null
    // through nullif, since casting an empty text to uuid would fail.
    auto r = c.exec(
        "SELECT f.id, question, answer, question_hi, answer_hi, question_kn, answer_kn, category,"
        " count(*) FILTER (WHERE v.vote = 'helpful'), count(*) FILTER (WHERE v.vote = 'not'),"
        " max(v.vote) FILTER (WHERE v.owner_id = nullif($1, '')::uuid)"
        " FROM kestrova_support.faqs f LEFT JOIN kestrova_support.faq_votes v ON v.faq_id = f.id"
        " GROUP BY f.id ORDER BY f.sort_order, f.id",
        {owner});
    for (int i = 0; i < r.rows(); ++i)
      faqs.push_back({{"id", std::stoll(r.text(i, 0))}, {"question", r.text(i, 1)}, {"answer", r.text(i, 2)}, {"question_hi", r.text(i, 3)},
                      {"answer_hi", r.text(i, 4)}, {"question_kn", r.text(i, 5)}, {"answer_kn", r.text(i, 6)}, {"category", r.text(i, 7)},
                      {"helpful", std::stoll(r.text(i, 8))}, {"not_helpful", std::stoll(r.text(i, 9))}});
  });
  return ok({{"faqs", faqs}});
}

Response tutorial_list(App& app) {
  json list = json::array();
  std::string revision;
  with_db(app, [&](db::Connection& c) {
    auto r = c.exec("SELECT id, title, description, category, url, thumbnail, sort_order FROM kestrova_support.tutorials ORDER BY sort_order, id");
    for (int i = 0; i < r.rows(); ++i)
      list.push_back({{"id", std::stoll(r.text(i, 0))}, {"title", r.text(i, 1)}, {"description", r.text(i, 2)}, {"category", r.text(i, 3)},
                      {"url", r.text(i, 4)}, {"thumbnail", r.text(i, 5)}, {"sort_order", std::stoll(r.text(i, 6))}});
    // A value that changes with the list, made of the newest change time and the row count. Two
    // tutorials last changed at epoch second 1700000000 give "1700000000-2", and an empty table
    // gives "0-0". The count is needed because deleting an older row leaves the newest time as it
    // was.
    revision = c.exec("SELECT coalesce(extract(epoch FROM max(updated_at))::bigint, 0)::text || '-' || count(*) FROM kestrova_support.tutorials")
                   .text(0, 0);
  });
  return ok({{"tutorials", list}, {"revision", revision}});
}

Response media(App& app, const std::string& id) {
  static const std::regex uuid("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$");
  // Checked before the query, so a malformed id gets a plain 404 instead of a failed ::uuid cast.
  // The query also asks for kind 'image', so the id of a voice message ends in the same 404.
  if (!std::regex_match(id, uuid)) return refuse(404, "Not found");
  Response out;
  bool found = false;
  with_db(app, [&](db::Connection& c) {
    auto r = c.exec("SELECT mime_type, encode(bytes, 'base64') FROM kestrova_support.media WHERE id = $1::uuid AND kind = 'image'", {id});
    if (!r.rows()) return;
    found = true;
    out.body = uploads::decode_base64(r.text(0, 1)).value_or("");
    out.content_type = r.text(0, 0);
  });
  if (!found) return refuse(404, "Not found");
  out.headers.emplace_back("X-Content-Type-Options", "nosniff");
  out.headers.emplace_back("Content-Security-Policy", "default-src 'none'; sandbox");
  out.headers.emplace_back("Cache-Control", "private, max-age=86400");
  return out;
}

}  // namespace

Response handle_support(App& app, const Request& req, const std::string& path) {
  // GET requests are answered before any token is looked at, so whatever is added here is open to
  // everyone.
  if (req.method == "GET") {
    if (path == "faqs") {
      // the list is public help; a signed-in owner's own votes are not needed here
      return faq_list(app, "");
    }
    if (path == "tutorials") return tutorial_list(app);
    if (path.rfind("support/media/", 0) == 0) return media(app, path.substr(14));
    return refuse(404, "No such support endpoint");
  }
  if (req.method != "POST") return refuse(405, "Use POST.");
  json b = parse_json(req.body);
  if (!b.is_object()) return refuse(400, "The request body must be a JSON object.");
  // Every POST path needs a valid caller, unknown paths included, so without one the answer is 401
  // or 403 and not 404.
  Caller who = caller(app, req, b, staff_speak_for_owner(path));
  if (who.status) return refuse(who.status, who.message);

  if (path == "support/reply") {
    // the support team's answer: the service role only
    if (!who.service) return refuse(403, "Only the support team can reply.");
    auto ticket = id_field(b, "ticket_id");
    auto text = text_field(b, "message");
    auto status = text_field(b, "status", 20);
    if (!ticket || text.empty()) return refuse(400, "ticket_id and message are required.");
    if (!status.empty() && status != "open" && status != "in_progress" && status != "closed") return refuse(400, "Unknown status.");
    long long id = 0;
    bool found = false;
    with_db(app, [&](db::Connection& c) {
      // The update is also the existence test: no returned row means no ticket, and the message is
      // not inserted. An empty status becomes null through nullif, so coalesce keeps the current
      // one, while "closed" replaces it.
      auto r = c.exec("UPDATE kestrova_support.tickets SET owner_unread = owner_unread + 1, updated_at = now(),"
                      " status = coalesce(nullif($2, ''), status) WHERE id = $1::bigint RETURNING id", {*ticket, status});
      if (!r.rows()) return;
      found = true;
      id = std::stoll(c.exec("INSERT INTO kestrova_support.messages (ticket_id, sender_type, message) VALUES ($1::bigint, 'admin', $2) RETURNING id",
                             {*ticket, text}).text(0, 0));
    });
    if (!found) return refuse(404, "No such ticket.");
    return ok({{"message_id", id}});
  }
  // The service role has no owner_id, and the paths below cast the owner to uuid, so it must stop
  // here.
  if (who.service) return refuse(403, kOwnersOnly);
  const std::string& owner = who.owner_id;

  if (path == "support/create-ticket") {
    auto subject = text_field(b, "subject", 300), message = text_field(b, "message"), category = text_field(b, "category", 40);
    if (subject.empty() || message.empty()) return refuse(400, "Please fill in all fields.");
    // A missing or unknown category is not refused but filed as "technical".
    if (category != "billing" && category != "feature_request" && category != "other") category = "technical";
    std::string id;
    const std::string& email = who.email;
    // Ticket and first message share a transaction, so a failed second insert leaves no ticket
    // without text.
    with_db(app, [&](db::Connection& c) {
      id = c.exec("INSERT INTO kestrova_support.tickets (owner_id, owner_email, store_name, subject, category) VALUES ($1::uuid, $2, $3, $4, $5) RETURNING id",
                  {owner, email, text_field(b, "store_name", 200), subject, category}).text(0, 0);
      c.exec("INSERT INTO kestrova_support.messages (ticket_id, sender_type, message) VALUES ($1::bigint, 'owner', $2)", {id, message});
    });
    return ok({{"ticket_id", std::stoll(id)}});
  }
  if (path == "support/get-tickets") {
    json tickets = json::array();
    with_db(app, [&](db::Connection& c) {
      auto r = c.exec(
          "SELECT id, subject, category, status, owner_unread, to_char(created_at AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS\"Z\"'),"
          " to_char(updated_at AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS\"Z\"') FROM kestrova_support.tickets WHERE owner_id = $1::uuid"
          " ORDER BY updated_at DESC, id DESC LIMIT 200",
          {owner});
      for (int i = 0; i < r.rows(); ++i)
        tickets.push_back({{"id", std::stoll(r.text(i, 0))}, {"subject", r.text(i, 1)}, {"category", r.text(i, 2)}, {"status", r.text(i, 3)},
                           {"unread_count", std::stoll(r.text(i, 4))}, {"created_at", r.text(i, 5)}, {"updated_at", r.text(i, 6)}});
    });
    return ok({{"tickets", tickets}});
  }
  if (path == "support/get-messages" || path == "support/add-message" || path == "support/upload-media" || path == "support/download-audio") {
    auto ticket = id_field(b, "ticket_id");
    if (!ticket) return refuse(400, "ticket_id is required.");
    const std::string base = base_url(app, req);
    // The preset answer stands whenever the lambda returns without replacing it, which happens
    // when the ticket is not the caller's.
    Response out = refuse(404, "No such ticket.");
    with_db(app, [&](db::Connection& c) {
      std::string status;
      if (!owns_ticket(c, owner, *ticket, &status)) return;  // another owner's ticket looks like none
      if (path == "support/get-messages") {
        // One statement clears the unread count and reads the ticket. Its first row can be used
        // without a test because owns_ticket has just found the ticket in this transaction.
        auto t = c.exec("UPDATE kestrova_support.tickets SET owner_unread = 0 WHERE id = $1::bigint RETURNING id, subject, category, status,"
                        " to_char(created_at AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS\"Z\"')", {*ticket});
        json ticket_json = {{"id", std::stoll(t.text(0, 0))}, {"subject", t.text(0, 1)}, {"category", t.text(0, 2)}, {"status", t.text(0, 3)},
                            {"created_at", t.text(0, 4)}, {"unread_count", 0}};
        json list = json::array();
        auto r = c.exec(kMessageColumns, {*ticket});
        for (int i = 0; i < r.rows(); ++i) list.push_back(message_json(r, i, base));
        out = ok({{"ticket", ticket_json}, {"messages", list}});
        return;
      }
      if (path == "support/download-audio") {
        auto message = id_field(b, "message_id");
        if (!message) {
          out = refuse(400, "message_id is required.");
          return;
        }
        // The message must belong to the ticket whose owner was checked. Without the ticket_id
        // condition, any message id could be fetched by naming a ticket of one's own.
        auto r = c.exec("SELECT d.mime_type, encode(d.bytes, 'base64'), d.filename FROM kestrova_support.messages m JOIN kestrova_support.media d"
                        " ON d.id = m.media_id WHERE m.id = $1::bigint AND m.ticket_id = $2::bigint AND d.kind = 'audio'", {*message, *ticket});
        if (!r.rows()) {
          out = refuse(404, "Voice message not found.");
          return;
        }
        std::string b64 = r.text(0, 1);
        // PostgreSQL breaks its base64 output into lines of 76 characters; the breaks are removed
        // so the client gets one unbroken text.
        b64.erase(std::remove(b64.begin(), b64.end(), '\n'), b64.end());
        out = ok({{"file_base64", b64}, {"mime_type", r.text(0, 0)}, {"playback_mime", r.text(0, 0)}, {"filename", r.text(0, 2)}});
        return;
      }
      // Placed after reading and audio download, so a closed ticket can still be viewed but takes
      // no new messages or files.
      if (status == "closed") {
        out = refuse(409, "This ticket is closed. Open a new ticket if you need further help.");
        return;
      }
      if (path == "support/add-message") {
        auto text = text_field(b, "message");
        if (text.empty()) {
          out = refuse(400, "Please type a message.");
          return;
        }
        auto id = c.exec("INSERT INTO kestrova_support.messages (ticket_id, sender_type, message) VALUES ($1::bigint, 'owner', $2) RETURNING id",
                         {*ticket, text}).text(0, 0);
        // get-tickets sorts by updated_at, so this moves the ticket to the top of the owner's
        // list.
        c.exec("UPDATE kestrova_support.tickets SET updated_at = now() WHERE id = $1::bigint", {*ticket});
        out = ok({{"message_id", std::stoll(id)}});
        return;
      }
      // upload-media: the bytes decide what the file is
      const auto& data = b.contains("file_base64") && b["file_base64"].is_string() ? b["file_base64"].get_ref<const std::string&>() : std::string();
      // Base64 writes three bytes as four characters, so the text length already shows an
      // oversized file before memory is spent on decoding. The extra 200 make this a rough limit;
      // the decoded size is checked exactly below.
      if (data.size() > uploads::kMaxFile / 3 * 4 + 200) {
        out = refuse(413, "File too large. Max 10 MB allowed.");
        return;
      }
      auto bytes = uploads::decode_base64(data);
      if (!bytes || bytes->empty()) {
        out = refuse(400, "The file could not be read.");
        return;
      }
      if (bytes->size() > uploads::kMaxFile) {
        out = refuse(413, "File too large. Max 10 MB allowed.");
        return;
      }
      // Pictures are tried first and audio only when that finds nothing. The kind set here later
      // decides whether the file opens through the media address or through download-audio.
      std::string type = uploads::image_type(*bytes), kind = "image";
      if (type.empty()) {
        type = uploads::audio_type(*bytes);
        kind = "audio";
      }
      if (type.empty()) {
        out = refuse(415, "Only pictures and voice messages can be sent.");
        return;
      }
      std::string filename = text_field(b, "filename", 120);
      // Keeps ASCII letters, digits, dots, hyphens and underscores, so "voice note (1).m4a"
      // becomes "voicenote1.m4a". A name with nothing left gets the fixed one below.
      filename.erase(std::remove_if(filename.begin(), filename.end(), [](char ch) { return !(std::isalnum(static_cast<unsigned char>(ch)) || ch == '.' || ch == '-' || ch == '_'); }),
                     filename.end());
      if (filename.empty()) filename = "upload.bin";
      std::string hex;
      static const char* d = "0123456789abcdef";
      hex.reserve(bytes->size() * 2 + 2);
      // Builds PostgreSQL's hex form of bytea: a backslash, an x and two digits per byte. Byte
      // 0x3F gives index 3 and index 15, so "3f". The loop variable is unsigned, as a negative
      // char would give a negative index.
      hex = "\\x";
      for (unsigned char ch : *bytes) {
        hex.push_back(d[ch >> 4]);
        hex.push_back(d[ch & 15]);
      }
      // The media row comes first because the message refers to its id. Both inserts are in one
      // transaction, so a failure leaves no file without a message.
      auto media = c.exec("INSERT INTO kestrova_support.media (ticket_id, kind, mime_type, filename, bytes) VALUES ($1::bigint, $2, $3, $4, $5::bytea) RETURNING id::text",
                          {*ticket, kind, type, filename, hex}).text(0, 0);
      auto id = c.exec("INSERT INTO kestrova_support.messages (ticket_id, sender_type, media_id, attachment_type) VALUES ($1::bigint, 'owner', $2::uuid, $3) RETURNING id",
                       {*ticket, media, kind}).text(0, 0);
      c.exec("UPDATE kestrova_support.tickets SET updated_at = now() WHERE id = $1::bigint", {*ticket});
      out = ok({{"message_id", std::stoll(id)}, {"attachment_type", kind}});
    });
    return out;
  }
  if (path == "support/ai-chat") return assistant_chat(app, who, b);
  if (path == "support/ai-history") {
    json list = json::array();
    with_db(app, [&](db::Connection& c) {
      // The inner query takes the newest 200 entries and the outer one puts them back in order
      // from old to new. A single ascending query with the limit would return the oldest 200.
      auto r = c.exec("SELECT id, role, content FROM (SELECT id, role, content FROM kestrova_support.assistant_messages WHERE owner_id = $1::uuid"
                      " ORDER BY id DESC LIMIT 200) x ORDER BY id", {owner});
      for (int i = 0; i < r.rows(); ++i) list.push_back({{"id", r.text(i, 0)}, {"role", r.text(i, 1)}, {"content", r.text(i, 2)}});
    });
    return ok({{"messages", list}});
  }
  if (path == "support/ai-clear") {
    with_db(app, [&](db::Connection& c) { c.exec("DELETE FROM kestrova_support.assistant_messages WHERE owner_id = $1::uuid", {owner}); });
    return ok({});
  }
  if (path == "faqs/vote") {
    auto faq = id_field(b, "faq_id");
    auto vote = text_field(b, "vote", 10);
    // An empty vote is valid and withdraws the earlier one. A vote that is missing or not text
    // reads as empty too, so it has the same effect.
    if (!faq || (vote != "helpful" && vote != "not" && !vote.empty())) return refuse(400, "faq_id and a vote of helpful, not or empty are required.");
    bool found = false;
    with_db(app, [&](db::Connection& c) {
      // Looks for the FAQ first, so an unknown id gives a 404 even when a vote is being withdrawn
      // and the delete would match nothing.
      if (!c.exec("SELECT 1 FROM kestrova_support.faqs WHERE id = $1::bigint", {*faq}).rows()) return;
      found = true;
      if (vote.empty()) c.exec("DELETE FROM kestrova_support.faq_votes WHERE faq_id = $1::bigint AND owner_id = $2::uuid", {*faq, owner});
      else
        c.exec("INSERT INTO kestrova_support.faq_votes (faq_id, owner_id, vote) VALUES ($1::bigint, $2::uuid, $3)"
               " ON CONFLICT (faq_id, owner_id) DO UPDATE SET vote = excluded.vote", {*faq, owner, vote});
    });
    if (!found) return refuse(404, "No such FAQ.");
    return ok({{"my_vote", vote.empty() ? json(nullptr) : json(vote)}});
  }
  return refuse(404, "No such support endpoint");
}

}  // namespace kc
