// /functions/v1/service-sign and /functions/v1/lookupgstin. Signing links belong to a store: the
// caller's own store decides, never a store named in the body. The data lives in kestrova_fn, which
// only the server reaches (as service_role).
#include <regex>

#include "app.hpp"
#include "gstin.hpp"
#include "signing.hpp"

namespace kc {
namespace {

Response fail(int status, const std::string& message, const std::string& detail = "") {
  json body = {{"error", message}};
  if (!detail.empty()) body["detail"] = detail;
  return json_response(status, body);
}

// Checked before the id reaches SQL, where the ::uuid cast would raise a database error on
// malformed text.
bool is_uuid(const std::string& s) {
  static const std::regex re("^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}$");
  return std::regex_match(s, re);
}

// Reads an optional text field: a missing key or a value of another type gives an empty string,
// and a longer text is cut to cap instead of being refused.
std::string text_of(const json& b, const char* key, std::size_t cap) {
  if (!b.contains(key) || !b[key].is_string()) return "";
  std::string s = b[key].get<std::string>();
  return s.size() > cap ? s.substr(0, cap) : s;
}

// The final true limits both settings to the current transaction, so this must be called inside
// each one, and a pooled connection does not carry the role into its next use.
void as_service(db::Connection& c) {
  c.exec("SELECT set_config('role', 'service_role', true), set_config('request.jwt.claims', '{\"role\":\"service_role\"}', true)");
}

// The store the caller works for: the one in their token when they belong to it, else their first.
std::string caller_store(db::Connection& c, const db::Identity& who) {
  // The membership function has to see the caller's own role and claims, so this runs before the
  // switch to the service role.
  c.exec("SELECT set_config('role', $1, true), set_config('request.jwt.claims', $2, true)", {who.role, who.claims.dump()});
  // True sorts after false in PostgreSQL, so DESC puts the store named in the token first. A token
  // naming a store the caller does not belong to matches no row, and one of their real stores is
  // used instead.
  auto r = c.exec("SELECT s::text FROM public.kestrova_member_store_ids() s ORDER BY (s::text = $1) DESC LIMIT 1",
                  {who.claims.value("user_store_id", std::string())});
  return r.rows() ? r.text(0, 0) : std::string();
}

// Rebuilds the list from known fields instead of storing what was sent. Entries that are not
// objects are skipped, at most 200 are kept, texts are cut to 300, and an answer other than "yes"
// becomes "no".
json clean_checklist(const json& items) {
  json out = json::array();
  if (!items.is_array()) return out;
  for (const auto& it : items) {
    if (!it.is_object() || out.size() >= 200) continue;
    auto field = [&](const char* k) { return it.contains(k) && it[k].is_string() ? it[k].get<std::string>().substr(0, 300) : std::string(); };
    std::string answer = field("answer") == "yes" ? "yes" : "no";
    out.push_back({{"id", field("id")}, {"label", field("label")}, {"answer", answer}});
  }
  return out;
}

Response service_sign(App& app, const Request& req, const db::Identity& who) {
  json b = parse_json(req.body.empty() ? "{}" : req.body);
  if (!b.is_object()) return fail(400, "The body must be a JSON object");
  std::string action = text_of(b, "action", 20);
  std::string share = text_of(b, "shareId", 64);
  std::string company = text_of(b, "companyId", 100);
  if (company.empty()) company = "default";
  if (action != "create" && action != "status" && action != "cancel") return fail(400, "Unknown action", action);
  if (!is_uuid(share)) return fail(400, "A valid shareId is required");
  json answer;
  // A return inside the transaction callback ends just the callback, so refusals are carried out
  // through these two variables and sent after the transaction is over.
  Response refused;
  bool refusal = false;
  db::transaction(app.pool, nullptr, false, [&](db::Connection& c) {
    // The order matters: caller_store sets the caller's role, and as_service then replaces it for
    // the queries on kestrova_fn below.
    std::string store = caller_store(c, who);
    as_service(c);
    if (store.empty()) {
      refused = fail(403, "Could not send the signing link", "No store for this user");
      refusal = true;
      return;
    }
    auto owner = c.exec("SELECT store_id::text FROM kestrova_fn.sign_links WHERE share_id = $1::uuid", {share});
    bool exists = owner.rows() > 0;
    // Another store's link gets the same 404 as a missing one, whatever the action, and is neither
    // read further nor changed.
    if (exists && owner.text(0, 0) != store) {
      refused = fail(404, "Signing link not found");
      refusal = true;
      return;
    }
    if (action == "create") {
      if (exists) {
        refused = fail(409, "This signing link already exists");
        refusal = true;
        return;
      }
      // Stays unset unless the body holds a JSON number; the number travels as text and the SQL
      // casts it to numeric, so it does not pass through a floating-point format here.
      std::optional<std::string> amount;
      if (b.contains("amount") && b["amount"].is_number()) amount = b["amount"].dump();
      // An empty "sub" becomes null through nullif, because an empty text cannot be cast to uuid.
      // A channel other than "sms" is stored as "whatsapp". The insert does not set expires_at, so
      // the value returned is the one the database filled in, written in UTC.
      auto r = c.exec(
          "INSERT INTO kestrova_fn.sign_links (share_id, store_id, company_id, created_by, channel, customer_name, customer_phone,"
          " amount, acknowledgment_text, condition_label, condition_text, checklist_items)"
          " VALUES ($1::uuid, $2::uuid, $3, nullif($4, '')::uuid, $5, $6, $7, $8::numeric, $9, $10, $11, $12::jsonb)"
          " RETURNING to_char(expires_at AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS\"Z\"')",
          {share, store, company, who.claims.value("sub", std::string()),
           text_of(b, "channel", 20) == "sms" ? "sms" : "whatsapp", text_of(b, "customerName", 200),
           text_of(b, "customerPhone", 30), amount, text_of(b, "acknowledgmentText", 4000), text_of(b, "conditionLabel", 200),
           text_of(b, "conditionText", 4000), clean_checklist(b.value("checklistItems", json::array())).dump()});
      answer = {{"url", signing::page_url(app.cfg.sign_host, share)}, {"shareId", share}, {"expiresAt", r.text(0, 0)}};
      return;
    }
    if (!exists) {
      refused = fail(404, "Signing link not found");
      refusal = true;
      return;
    }
    if (action == "status") {
      auto r = c.exec("SELECT status FROM kestrova_fn.sign_links WHERE share_id = $1::uuid", {share});
      bool signed_ = r.text(0, 0) == "signed";
      answer = {{"signed", signed_}, {"status", r.text(0, 0)}};
      // The image address is sent for a signed link alone; otherwise the key is present with a
      // JSON null.
      answer["signatureImageUrl"] = signed_ ? json(signing::image_url(app.cfg.sign_host, share)) : json(nullptr);
      return;
    }
    // The status condition protects a signed link from being cancelled. For a link already signed
    // or cancelled no row changes and the answer is cancelled: false, not an error.
    auto r = c.exec(
        "UPDATE kestrova_fn.sign_links SET status = 'cancelled', invoice_id = nullif($2, '')"
        " WHERE share_id = $1::uuid AND status = 'pending'",
        {share, text_of(b, "invoiceId", 100)});
    answer = {{"cancelled", r.affected() > 0}};
  });
  if (refusal) return refused;
  return json_response(200, answer);
}

// The registry cannot be reached from here: a table of taxpayers stands in for it.
Response lookup_gstin(App& app, const Request& req) {
  json b = parse_json(req.body.empty() ? "{}" : req.body);
  std::string g = gstin::clean(b.is_object() && b.contains("gstin") && b["gstin"].is_string() ? b["gstin"].get<std::string>() : "");
  // Each outcome of the lookup is sent with status 200, so clients must read flag and errorCode.
  // The format is tested first because the check digit means something just for a well-formed
  // number.
  if (!gstin::format_ok(g)) return json_response(200, {{"flag", false}, {"message", "Invalid GSTIN format"}, {"errorCode", "INVALID_FORMAT"}});
  if (!gstin::valid(g)) return json_response(200, {{"flag", false}, {"message", "GSTIN check digit does not match"}, {"errorCode", "INVALID_CHECKSUM"}});
  json found;
  db::transaction(app.pool, nullptr, true, [&](db::Connection& c) {
    as_service(c);
    auto r = c.exec("SELECT taxpayer::text FROM kestrova_fn.gstin_registry WHERE gstin = $1", {g});
    if (r.rows()) found = parse_json(r.text(0, 0));
  });
  // Stays null when no row was found, so this one test covers both a missing row and a stored
  // value that is not an object.
  if (!found.is_object()) return json_response(200, {{"flag", false}, {"message", "GSTIN not found"}, {"errorCode", "NOT_FOUND"}});
  // Overwrites any number inside the stored record with the cleaned one that was looked up.
  found["gstin"] = g;
  return json_response(200, {{"flag", true}, {"data", found}});
}

}  // namespace

Response handle_shop_function(App& app, const Request& req, const db::Identity& who, const std::string& name, bool& handled) {
  handled = true;
  if (name == "service-sign") return service_sign(app, req, who);
  if (name == "lookupgstin") return lookup_gstin(app, req);
  handled = false;
  return {};
}

}  // namespace kc
