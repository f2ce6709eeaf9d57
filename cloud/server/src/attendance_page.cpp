// GET /a/ and /a/index.html: the staff attendance page, the same file the web build ships, with this
// server's publishable key filled in. The page talks to this origin only.
#include <string>

#include "app.hpp"
#include "util.hpp"

namespace kc {

extern const char* const kAttendancePage;

namespace {

void replace_all(std::string& s, const std::string& from, const std::string& to) {
  for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
}

}  // namespace

Response handle_attendance_page(App& app, const Request& req) {
  if (req.method != "GET" && req.method != "HEAD") return json_response(405, {{"error", "Use GET"}});
  std::string body = kAttendancePage;
  // the key is a JWT (base64url and dots), safe inside an attribute; the page falls back to its own origin
  replace_all(body, "__KESTROVA_PUBLISHABLE_KEY__", app.keys.anon_key);
  replace_all(body, "__KESTROVA_BACKEND_URL__", "");
  std::string nonce = base64url_encode(random_bytes(16));
  replace_all(body, "<script>", "<script nonce=\"" + nonce + "\">");
  replace_all(body, "<style>", "<style nonce=\"" + nonce + "\">");
  Response r;
  r.status = 200;
  r.content_type = "text/html; charset=utf-8";
  r.body = std::move(body);
  r.headers.emplace_back("Content-Security-Policy",
                         "default-src 'none'; style-src 'nonce-" + nonce + "'; script-src 'nonce-" + nonce +
                             "'; connect-src 'self'; img-src data:; form-action 'none'; frame-ancestors 'none'; base-uri 'none'");
  r.headers.emplace_back("Cache-Control", "no-store, max-age=0");
  r.headers.emplace_back("Referrer-Policy", "no-referrer");
  r.headers.emplace_back("X-Content-Type-Options", "nosniff");
  return r;
}

}  // namespace kc
