// The page a customer opens from a signing link, the signed image it leaves, and the PIN-code
// service the buyer block asks. All public: a signing link's id (a random UUID) is its only key,
// and a link can be signed once, while pending and not expired.
#include <regex>

#include "app.hpp"
#include "signing.hpp"

namespace kc {
namespace {

// Counts base64 characters, not image bytes: 409,600 characters hold about 307,200 bytes. The
// check in submit adds 64 for the data-URL prefix, which takes 23 characters for image/webp.
constexpr std::size_t kMaxSignatureBase64 = 400 * 1024;

// Makes text fit for element content and for quoted attributes. It reads the input once, so the
// ampersand of an entity it has just written is not escaped again. Other bytes, UTF-8 sequences
// included, pass unchanged.
std::string esc(const std::string& s) {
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

// The id comes straight from the query string, and the SQL below casts it to uuid, which raises an
// error on other text; the handler therefore tests it first.
bool is_uuid(const std::string& s) {
  static const std::regex re("^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}$");
  return std::regex_match(s, re);
}

// Visitors of these pages have no token, so the queries here run under this role. It lasts until
// the transaction ends and has to be set again in the next one.
void as_service(db::Connection& c) {
  c.exec("SELECT set_config('role', 'service_role', true), set_config('request.jwt.claims', '{\"role\":\"service_role\"}', true)");
}

// Builds an HTML answer with a strict content policy. Without a nonce no script source is listed
// and default-src 'none' blocks scripts altogether; with one, a script tag runs if it carries the
// same nonce. connect-src 'self' is what lets the signing script post back.
Response html(int status, const std::string& body, const std::string& nonce = "") {
  Response r;
  r.status = status;
  r.content_type = "text/html; charset=utf-8";
  r.body = body;
  r.headers.emplace_back("Content-Security-Policy",
                         "default-src 'none'; style-src 'unsafe-inline'; img-src data:; connect-src 'self'; form-action 'none'; "
                         "frame-ancestors 'none'" + (nonce.empty() ? std::string() : "; script-src 'nonce-" + nonce + "'"));
  // The same address shows a different page once the link is signed, cancelled or expired, so a
  // stored copy would be out of date.
  r.headers.emplace_back("Cache-Control", "no-store");
  // The page's address contains the id that opens the link, and this keeps it out of the Referer
  // header.
  r.headers.emplace_back("Referrer-Policy", "no-referrer");
  return r;
}

// Escapes the title but inserts inner as it is, so callers must escape the data they put into it.
std::string page(const std::string& title, const std::string& inner) {
  return "<!doctype html><html lang=\"en\"><head><meta charset=\"utf-8\"><meta name=\"viewport\" content=\"width=device-width,initial-scale=1\">"
         "<title>" + esc(title) + "</title><style>body{font-family:system-ui,sans-serif;margin:0;background:#f3f4f6;color:#111827}"
         "main{max-width:560px;margin:0 auto;padding:16px}section{background:#fff;border-radius:12px;padding:16px;margin-bottom:12px}"
         "h1{font-size:20px;margin:0 0 8px}canvas{width:100%;height:180px;border:2px dashed #9ca3af;border-radius:8px;touch-action:none;background:#fff}"
         "button{font-size:16px;padding:12px 18px;border-radius:8px;border:0;margin-right:8px}#submit{background:#059669;color:#fff}"
         "ul{padding-left:18px}.muted{color:#6b7280}</style></head><body><main>" + inner + "</main></body></html>";
}

// The title is passed on unescaped because page escapes it; the copy in the heading is escaped
// here.
Response message_page(int status, const std::string& title, const std::string& text) {
  return html(status, page(title, "<section><h1>" + esc(title) + "</h1><p>" + esc(text) + "</p></section>"));
}

// The fields are filled by position in load, so their order must stay the same as the order of the
// columns selected there. An empty string stands for a missing amount.
struct Link {
  std::string status, customer, amount, ack, label, condition, checklist;
  bool expired = false;
};

std::optional<Link> load(App& app, const std::string& id) {
  std::optional<Link> out;
  db::transaction(app.pool, nullptr, true, [&](db::Connection& c) {
    as_service(c);
    // The amount is formatted in SQL: FM removes the padding and the 0 before the point keeps a
    // leading digit, so 1500 gives 1500.00 and 0.5 gives 0.50. A null amount becomes an empty
    // string. Expiry is judged by the database clock, as it is when the signature is saved.
    auto r = c.exec(
        "SELECT status, customer_name, coalesce(to_char(amount, 'FM999999999990.00'), ''), acknowledgment_text, condition_label,"
        " condition_text, checklist_items::text, expires_at < now() FROM kestrova_fn.sign_links WHERE share_id = $1::uuid",
        {id});
    // Leaves the result empty, which sign_page shows as a link that was not found.
    if (!r.rows()) return;
    out = Link{r.text(0, 0), r.text(0, 1), r.text(0, 2), r.text(0, 3), r.text(0, 4), r.text(0, 5), r.text(0, 6), r.text(0, 7) == "t"};
  });
  return out;
}

// The status is tested before the expiry, so a customer who reopens a signed link after its end
// date still reads that the signature was received.
Response sign_page(App& app, const std::string& id) {
  auto link = load(app, id);
  if (!link) return message_page(404, "Link not found", "This signing link is not valid. Ask the shop to send it again.");
  if (link->status == "signed") return message_page(200, "Already signed", "Thank you. Your signature has been received.");
  if (link->status == "cancelled") return message_page(410, "Link closed", "This signing link is no longer needed.");
  if (link->expired) return message_page(410, "Link expired", "This signing link has expired. Ask the shop to send a new one.");
  std::string items;
  // The column is read as JSON text. If it does not hold a list, or the list is empty, the section
  // and its heading are left out.
  json list = parse_json(link->checklist);
  if (list.is_array() && !list.empty()) {
    items = "<h2>Items received from customer</h2><ul>";
    for (const auto& it : list)
      if (it.is_object())
        items += "<li>" + esc(it.value("label", "")) + ": " + (it.value("answer", "") == "yes" ? "Yes" : "No") + "</li>";
    items += "</ul>";
  }
  if (!link->condition.empty())
    items += "<p><strong>" + esc(link->label.empty() ? "Condition at drop-off" : link->label) + ":</strong> " + esc(link->condition) + "</p>";
  // A fresh value for each page. The same one must go into the script tag and into the header
  // built by html, or the browser refuses to run the script.
  std::string nonce = base64url_encode(random_bytes(16));
  // Stored texts go through esc here, and the script holds no data but the nonce. The canvas is
  // enlarged by the pixel ratio, at most 2, while the drawing is scaled to match, so pointer
  // positions can stay in page pixels. inked turns true on the first stroke and stops an empty
  // signature from being sent. The script posts to its own address, query included, so submit
  // receives the same id.
  std::string body =
      "<section><h1>Please sign</h1><p>" + esc(link->customer.empty() ? "Customer" : link->customer) +
      (link->amount.empty() ? "" : " · ₹" + esc(link->amount)) + "</p>" + items +
      (link->ack.empty() ? "" : "<p>" + esc(link->ack) + "</p>") +
      "</section><section><p class=\"muted\">Sign with your finger in the box below.</p>"
      "<canvas id=\"pad\" aria-label=\"Signature pad\"></canvas><p id=\"msg\" role=\"status\"></p>"
      "<button id=\"clear\" type=\"button\">Clear</button><button id=\"submit\" type=\"button\">Submit signature</button></section>"
      "<script nonce=\"" + nonce + "\">(function(){var c=document.getElementById('pad'),x=c.getContext('2d'),d=false,inked=false;"
      "function size(){var r=Math.min(window.devicePixelRatio||1,2);c.width=c.clientWidth*r;c.height=c.clientHeight*r;x.scale(r,r);"
      "x.lineWidth=2.5;x.lineCap='round';x.lineJoin='round';x.strokeStyle='#111827';inked=false;}size();"
      "function p(e){var b=c.getBoundingClientRect();return[e.clientX-b.left,e.clientY-b.top];}"
      "c.addEventListener('pointerdown',function(e){d=true;c.setPointerCapture(e.pointerId);var q=p(e);x.beginPath();x.moveTo(q[0],q[1]);});"
      "c.addEventListener('pointermove',function(e){if(!d)return;var q=p(e);x.lineTo(q[0],q[1]);x.stroke();inked=true;});"
      "c.addEventListener('pointerup',function(){d=false;});"
      "document.getElementById('clear').onclick=function(){x.clearRect(0,0,c.width,c.height);inked=false;};"
      "document.getElementById('submit').onclick=function(){var m=document.getElementById('msg');"
      "if(!inked){m.textContent='Please draw your signature before submitting';return;}this.disabled=true;"
      "fetch(location.pathname+location.search,{method:'POST',headers:{'Content-Type':'application/json'},"
      "body:JSON.stringify({signature:c.toDataURL('image/png')})}).then(function(r){return r.json().then(function(j){"
      "if(r.ok){document.querySelector('main').innerHTML='<section><h1>Thank you</h1><p>Your signature has been received.</p></section>';}"
      "else{m.textContent=j.error||'Could not submit';document.getElementById('submit').disabled=false;}});})"
      ".catch(function(){m.textContent='Could not submit. Check your connection and try again.';document.getElementById('submit').disabled=false;});};"
      "})();</script>";
  return html(200, page("Sign to confirm", body), nonce);
}

Response submit(App& app, const Request& req, const std::string& id) {
  json b = parse_json(req.body);
  std::string sig = b.is_object() && b.contains("signature") && b["signature"].is_string() ? b["signature"].get<std::string>() : "";
  static const std::regex data_url("^data:(image/(png|webp|jpeg));base64,([A-Za-z0-9+/]+={0,2})$");
  std::smatch m;
  if (sig.size() > kMaxSignatureBase64 + 64 || !std::regex_match(sig, m, data_url))
    return json_response(400, {{"error", "The signature must be a PNG, WebP or JPEG image"}});
  // Group 1 is the whole media type and group 3 the base64 text; group 2 is just the bracket
  // around the three subtypes.
  std::string type = m[1], data = m[3];
  bool done = false;
  std::string state;
  db::transaction(app.pool, nullptr, false, [&](db::Connection& c) {
    as_service(c);
    // Test and change are one statement, so of two submissions sent at the same moment one changes
    // the row and the other finds it no longer pending. A separate SELECT beforehand would leave a
    // gap between them.
    auto r = c.exec(
        "UPDATE kestrova_fn.sign_links SET status = 'signed', signature = decode($2, 'base64'), signature_type = $3, signed_at = now()"
        " WHERE share_id = $1::uuid AND status = 'pending' AND expires_at >= now()",
        {id, data, type});
    done = r.affected() > 0;
    // The reason is looked up after the update has failed, and serves just to choose the error.
    // Expiry is tested before status, so a link that was signed and has since passed its end date
    // reports "expired".
    if (!done) {
      auto s = c.exec("SELECT status, expires_at < now() FROM kestrova_fn.sign_links WHERE share_id = $1::uuid", {id});
      state = !s.rows() ? "missing" : s.text(0, 1) == "t" ? "expired" : s.text(0, 0);
    }
  });
  if (done) return json_response(200, {{"ok", true}});
  if (state == "missing") return json_response(404, {{"error", "This signing link is not valid"}});
  if (state == "signed") return json_response(409, {{"error", "This link was signed already"}});
  // Cancelled and expired links both end here.
  return json_response(410, {{"error", "This signing link is no longer open"}});
}

// Value of one hexadecimal digit in either case, for example 'b' gives 11; other characters give
// 0.
int hex_value(char h) {
  if (h >= '0' && h <= '9') return h - '0';
  if (h >= 'a' && h <= 'f') return h - 'a' + 10;
  if (h >= 'A' && h <= 'F') return h - 'A' + 10;
  return 0;
}

Response signature_image(App& app, const std::string& id) {
  std::string hex, type;
  db::transaction(app.pool, nullptr, true, [&](db::Connection& c) {
    as_service(c);
    auto r = c.exec("SELECT signature, signature_type FROM kestrova_fn.sign_links WHERE share_id = $1::uuid AND status = 'signed'", {id});
    if (r.rows()) {
      // PostgreSQL writes a bytea value as text in the form \x followed by two hexadecimal digits
      // per byte.
      hex = r.text(0, 0);
      type = r.text(0, 1);
    }
  });
  // No row leaves hex empty, so an unknown link and an unsigned one get the same 404.
  if (hex.size() < 2) return json_response(404, {{"error", "No signature"}});
  Response out;
  out.content_type = type;
  // Starts at 2 to step over the \x prefix and joins two digits into one byte: "4f" gives 4 * 16 +
  // 15 = 79.
  for (std::size_t i = 2; i + 1 < hex.size(); i += 2) out.body += static_cast<char>(hex_value(hex[i]) * 16 + hex_value(hex[i + 1]));
  // submit accepts a signature just once, so the image does not change through it and may be kept
  // for a day (86,400 seconds), by the visitor's browser but not by shared caches.
  out.headers.emplace_back("Cache-Control", "private, max-age=86400");
  // The bytes came from a visitor, and this makes the browser keep to the declared image type
  // instead of guessing another from the content.
  out.headers.emplace_back("X-Content-Type-Options", "nosniff");
  return out;
}

}  // namespace

// The id is checked before any query on both routes. A wrong method on sign.php gets 405, while on
// signature.php it falls through to the final 404.
Response handle_signing_page(App& app, const Request& req, const std::string& rest) {
  std::string id = req.param("id");
  if (rest == "sign.php") {
    if (!is_uuid(id)) return message_page(404, "Link not found", "This signing link is not valid. Ask the shop to send it again.");
    if (req.method == "GET" || req.method == "HEAD") return sign_page(app, id);
    if (req.method == "POST") return submit(app, req, id);
    return json_response(405, {{"error", "Use GET or POST"}});
  }
  if (rest == "signature.php" && (req.method == "GET" || req.method == "HEAD")) {
    if (!is_uuid(id)) return json_response(404, {{"error", "No signature"}});
    return signature_image(app, id);
  }
  return json_response(404, {{"message", "no route matched with those values"}});
}

// GET /pincode/<pin>: the public PIN-code service's answer form, from the offices this server ships.
Response handle_pincode(App& app, const Request& req, const std::string& rest) {
  if (req.method != "GET" && req.method != "HEAD") return json_response(405, {{"error", "Use GET"}});
  // Six digits, the first not zero: 110001 passes, while 011000 and 11001 get the "No records
  // found" answer without a query.
  static const std::regex pin_re("^[1-9][0-9]{5}$");
  // The outermost braces are the array and the next pair its single object. Clients of this form
  // expect a list even when nothing was found, and status 200 with it.
  json none = json::array({{{"Message", "No records found"}, {"Status", "Error"}, {"PostOffice", nullptr}}});
  if (!std::regex_match(rest, pin_re)) return json_response(200, none);
  // Filled inside the transaction callback and read after it; it stays empty when the PIN is well
  // formed but has no offices.
  json offices = json::array();
  db::transaction(app.pool, nullptr, true, [&](db::Connection& c) {
    as_service(c);
    auto r = c.exec("SELECT name, branch_type, block, district, state FROM kestrova_fn.pincode_offices WHERE pin = $1 ORDER BY name", {rest});
    for (int i = 0; i < r.rows(); ++i)
      offices.push_back({{"Name", r.text(i, 0)}, {"BranchType", r.text(i, 1)}, {"Block", r.text(i, 2)}, {"District", r.text(i, 3)},
                         {"State", r.text(i, 4)}, {"Country", "India"}, {"Pincode", rest}});
  });
  if (offices.empty()) return json_response(200, none);
  // The count in the message is the number of offices, not of PIN codes: three offices under one
  // PIN give "found:3".
  return json_response(200, json::array({{{"Message", "Number of pincode(s) found:" + std::to_string(offices.size())}, {"Status", "Success"}, {"PostOffice", offices}}}));
}

}  // namespace kc
