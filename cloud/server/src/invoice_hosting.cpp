// The shop's document hosting: bill PDFs behind share links, and campaign pictures.
//   POST /invoice-api/upload-invoice.php         multipart store_id, filename, pdf, access_token
//   POST /invoice-api/delete-invoice.php         JSON token, store_id, access_token
//   POST /invoice-api/upload-campaign-media.php  multipart store_id, filename, image, access_token
//   POST /invoice-api/delete-campaign-media.php  JSON store_id and filename (or token), access_token
//   GET  /invoice/<32 hex>                       the PDF; 410 once the link has expired
//   GET  /invoices/store_<store>/<file>          a campaign picture
// Writes need a signed-in member of the store (checked in the database); links carry 128 random bits.
#include <optional>
#include <regex>

#include "app.hpp"

namespace kc {
namespace {

// Both limits apply to the file itself, not the whole form, and are inclusive: a PDF of exactly
// 10485760 bytes is accepted.
constexpr std::size_t kMaxPdf = 10 * 1024 * 1024;
constexpr std::size_t kMaxPicture = 5 * 1024 * 1024;

Response fail(int status, const std::string& message) { return json_response(status, {{"error", message}}); }

// Checked before the value reaches a ::uuid cast, so a malformed id gets a clear 400 or 404
// instead of a database error. Both letter cases pass.
bool is_uuid(const std::string& s) {
  static const std::regex re("^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}$");
  return std::regex_match(s, re);
}

// Exactly what upload() makes: 16 random bytes as 32 lower-case hex digits. remove() lower-cases
// its input first; serve_pdf() takes the link as it stands.
bool is_token(const std::string& s) {
  static const std::regex re("^[0-9a-f]{32}$");
  return std::regex_match(s, re);
}

// A name the customer's browser shows: its last path part, plain characters only.
std::string plain_file_name(std::string name, const std::string& fallback) {
  // Both kinds of slash count, as a name may come with a Windows path: "C:\bills\june 5.pdf"
  // becomes "june_5.pdf".
  auto slash = name.find_last_of("/\\");
  if (slash != std::string::npos) name = name.substr(slash + 1);
  std::string out;
  for (char ch : name) {
    bool ok = std::isalnum(static_cast<unsigned char>(ch)) || ch == '.' || ch == '_' || ch == '-';
    out.push_back(ok ? ch : '_');
  }
  while (!out.empty() && out.front() == '.') out.erase(out.begin());
  // Cut from the front, so the extension at the end survives.
  if (out.size() > 120) out = out.substr(out.size() - 120);
  return out.empty() ? fallback : out;
}

struct Part {
  std::string name, filename, content_type, data;
};

// The key is searched in a lower-case copy but the value is cut from the original, which keeps its
// case; a boundary must match the body exactly. A quoted value ends at the next quote, a bare one
// at the semicolon, and either runs to the end of the text if that is absent. A missing key gives
// an empty string.
std::string header_value(const std::string& header, const std::string& key) {
  std::string lower = to_lower(header);
  auto at = lower.find(key + "=");
  if (at == std::string::npos) return {};
  at += key.size() + 1;
  if (at < header.size() && header[at] == '"') {
    auto end = header.find('"', at + 1);
    return header.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
  }
  auto end = header.find(';', at);
  return trim(header.substr(at, end == std::string::npos ? std::string::npos : end - at));
}

// Returns nullopt for a body that is not well-formed multipart, including one that stops before
// the closing delimiter. Each turn of the loop starts with `at` on a delimiter, reads the header
// lines up to the blank line, then takes the data up to the next delimiter.
std::optional<std::vector<Part>> parse_multipart(const Request& req) {
  std::string ct = req.header("content-type");
  if (to_lower(ct).rfind("multipart/form-data", 0) != 0) return std::nullopt;
  std::string boundary = header_value(ct, "boundary");
  // An empty boundary would leave "--" as the delimiter, which ordinary file data can contain.
  if (boundary.empty() || boundary.size() > 200) return std::nullopt;
  const std::string delim = "--" + boundary;
  const std::string& b = req.body;
  std::vector<Part> parts;
  // Anything before the first delimiter is skipped.
  std::size_t at = b.find(delim);
  if (at == std::string::npos) return std::nullopt;
  while (true) {
    at += delim.size();
    // "--" right after a delimiter closes the form. `at` is at most the body's length here, so
    // compare() cannot throw; at the very end it finds nothing and the next test gives nullopt.
    if (b.compare(at, 2, "--") == 0) break;
    if (b.compare(at, 2, "\r\n") != 0) return std::nullopt;
    at += 2;
    auto head_end = b.find("\r\n\r\n", at);
    if (head_end == std::string::npos) return std::nullopt;
    Part part;
    std::size_t line = at;
    while (line < head_end) {
      auto eol = b.find("\r\n", line);
      if (eol == std::string::npos || eol > head_end) eol = head_end;
      std::string h = b.substr(line, eol - line);
      std::string lower = to_lower(h);
      if (lower.rfind("content-disposition:", 0) == 0) {
        // name= must not match inside filename=
        auto semi = h.find(';');
        std::string params = semi == std::string::npos ? "" : h.substr(semi);
        std::string lp = to_lower(params);
        auto n = lp.find("; name=");
        if (n == std::string::npos) n = lp.find(";name=");
        // Starting just past the semicolon puts the real name= first, so header_value cannot stop
        // at the one inside filename= when filename comes earlier.
        if (n != std::string::npos) part.name = header_value(params.substr(n + 1), "name");
        part.filename = header_value(params, "filename");
      } else if (lower.rfind("content-type:", 0) == 0) {
        part.content_type = to_lower(trim(h.substr(13)));
      }
      line = eol + 2;
    }
    std::size_t data_start = head_end + 4;
    // The line break before a delimiter belongs to the delimiter, so it is left out of the data,
    // while a newline that ends the file itself is kept.
    auto next = b.find("\r\n" + delim, data_start);
    if (next == std::string::npos) return std::nullopt;
    part.data = b.substr(data_start, next - data_start);
    parts.push_back(std::move(part));
    // Skips that line break, so `at` is on the dashes again, as the top of the loop expects.
    at = next + 2;
  }
  return parts;
}

// The pointer goes into the vector and is good only as long as the vector is left unchanged. With
// duplicate names the first part wins.
const Part* find_part(const std::vector<Part>& parts, const std::string& name) {
  for (const auto& p : parts)
    if (p.name == name) return &p;
  return nullptr;
}

std::string field(const std::vector<Part>& parts, const Request& req, const std::string& name) {
  // A part that is present wins over the query parameter even when it is blank. The trim suits
  // text fields; upload() takes the file bytes from the part directly.
  if (const Part* p = find_part(parts, name)) return trim(p->data);
  return req.param(name);
}

// The signed-in caller, from the form's access_token or the Authorization header.
std::optional<db::Identity> caller(App& app, const Request& req, const std::string& token) {
  db::Identity who;
  if (!token.empty()) who = identify_token(app, token);
  else if (!req.header("authorization").empty()) who = identify(app, req);
  // Valid tokens with the role anon or service_role are turned away too, since writes are made in
  // the name of a signed-in user. A bad token does not get this far: identify_token throws, and
  // refused() turns that into a 401.
  if (who.role != "authenticated") return std::nullopt;
  return who;
}

// Goes by the first bytes of the data; the type the client claims is not consulted. Empty means
// none of the three formats.
std::string picture_type(const std::string& data) {
  auto starts = [&](const std::string& magic) { return data.compare(0, magic.size(), magic) == 0; };
  if (starts("\xFF\xD8\xFF")) return "image/jpeg";
  if (starts("\x89PNG\r\n\x1a\n")) return "image/png";
  // RIFF also holds other formats such as WAV, so bytes 8 to 11 must say WEBP. The size test comes
  // first because compare() throws when its start is past the end.
  if (data.size() >= 12 && starts("RIFF") && data.compare(8, 4, "WEBP") == 0) return "image/webp";
  return {};
}

std::string extension_of(const std::string& type) {
  if (type == "image/png") return ".png";
  if (type == "image/webp") return ".webp";
  // Reached only for JPEG, as upload() refuses an empty type beforehand.
  return ".jpg";
}

Response refused(const ApiError& e) {
  const auto* sql = dynamic_cast<const SqlError*>(&e);
  std::string state = sql ? sql->sqlstate : e.code;
  // 42501 is PostgreSQL's insufficient_privilege, raised when the database denies the caller; it
  // becomes 403 whatever status the error carries. Other 4xx statuses are kept and the rest become
  // 500: 409 stays 409, 503 turns into 500.
  if (state == "42501") return fail(403, e.what());
  if (e.status == 401) return fail(401, e.what());
  return fail(e.status >= 400 && e.status < 500 ? e.status : 500, e.what());
}

// Both uploads share the checks on form, store and caller, in that order, so nothing is stored for
// an unknown caller. `pdf` then selects the part name, the limit, the accepted formats and the
// database function.
Response upload(App& app, const Request& req, bool pdf) {
  if (req.method != "POST") return fail(405, "Use POST");
  auto parts = parse_multipart(req);
  if (!parts) return fail(400, "Send the file as multipart/form-data");
  std::string store = field(*parts, req, "store_id");
  if (!is_uuid(store)) return fail(400, "Invalid store_id");
  auto who = caller(app, req, field(*parts, req, "access_token"));
  if (!who) return fail(401, "Sign in to upload");
  const Part* file = find_part(*parts, pdf ? "pdf" : "image");
  if (!file || file->data.empty()) return fail(400, pdf ? "The pdf file is missing" : "The image file is missing");
  std::string token = hex_encode(random_bytes(16));
  std::string name = field(*parts, req, "filename");
  // The filename field is preferred; the name sent with the file part is the substitute.
  if (name.empty()) name = file->filename;
  if (pdf) {
    if (file->data.size() > kMaxPdf) return fail(413, "The PDF is larger than 10 MB");
    if (file->data.compare(0, 5, "%PDF-") != 0) return fail(415, "Only PDF files can be shared");
    name = plain_file_name(name, "invoice.pdf");
    std::string expires;
    // Runs under the caller's identity, which lets the database decide whether this user may write
    // to the store. If it refuses, the exception leaves upload() and ends in refused().
    db::transaction(app.pool, &*who, false, [&](db::Connection& c) {
      // The file travels as hex text and decode() restores it, so a 10 MB PDF makes a 20 MB
      // parameter.
      auto r = c.exec("SELECT kestrova_media.put_hosted_invoice($1::uuid, $2, $3, decode($4, 'hex'))::text",
                      {store, token, name, hex_encode(file->data)});
      expires = r.text(0, 0);
    });
    return json_response(200, {{"url", app.cfg.sign_host + "/invoice/" + token},
                               {"filePath", "invoices/store_" + store + "/" + name},
                               {"token", token},
                               {"expires_at", expires}});
  }
  if (file->data.size() > kMaxPicture) return fail(413, "The picture is larger than 5 MB");
  std::string type = picture_type(file->data);
  if (type.empty()) return fail(415, "Only JPEG, PNG or WebP pictures can be stored");
  // the random part keeps addresses unguessable; the shop's own name stays readable after it
  std::string stem = plain_file_name(name, "image");
  auto dot = stem.find_last_of('.');
  // The client's extension is dropped, because the stored one follows the detected type: "Summer
  // sale.JPG" holding PNG data becomes token + "_Summer_sale.png".
  if (dot != std::string::npos) stem = stem.substr(0, dot);
  if (stem.size() > 80) stem = stem.substr(0, 80);
  // At most 32 + 1 + 80 + 5 = 118 characters, which stays under the 120 of plain_file_name. A
  // longer name would be shortened there, and serve_picture and remove would refuse it as changed.
  std::string stored = token + "_" + stem + extension_of(type);
  db::transaction(app.pool, &*who, false, [&](db::Connection& c) {
    c.exec("SELECT kestrova_media.put_campaign_media($1::uuid, $2, $3, decode($4, 'hex'))",
           {store, stored, type, hex_encode(file->data)});
  });
  std::string path = "invoices/store_" + store + "/" + stored;
  return json_response(200, {{"url", app.cfg.sign_host + "/" + path}, {"filePath", path}});
}

Response remove(App& app, const Request& req, bool pdf) {
  if (req.method != "POST") return fail(405, "Use POST");
  // An empty body is read as {}, so it gets the "Invalid store_id" answer instead of a parse
  // error.
  json b = parse_json(req.body.empty() ? "{}" : req.body);
  if (!b.is_object()) return fail(400, "Send a JSON object");
  // A missing key and a value that is not a string both read as empty, and the checks below reject
  // them.
  auto text = [&](const char* k) { return b.contains(k) && b[k].is_string() ? b[k].get<std::string>() : std::string(); };
  std::string store = text("store_id");
  if (!is_uuid(store)) return fail(400, "Invalid store_id");
  auto who = caller(app, req, text("access_token"));
  if (!who) return fail(401, "Sign in to delete");
  std::string token = to_lower(text("token")), name = text("filename");
  // The campaign address also deletes an invoice when it gets a token and no filename; with both,
  // the filename counts and the token is ignored.
  if (pdf || (!token.empty() && name.empty())) {
    if (!is_token(token)) return fail(400, "Invalid token");
    bool deleted = false;
    db::transaction(app.pool, &*who, false, [&](db::Connection& c) {
      auto r = c.exec("SELECT kestrova_media.delete_hosted_invoice($1::uuid, $2)::text", {store, token});
      deleted = r.text(0, 0) == "true";
    });
    return json_response(200, {{"success", true}, {"deleted", deleted}});
  }
  if (name.empty()) return fail(400, "filename is required");
  if (name.find("..") != std::string::npos || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
      plain_file_name(name, "") != name)
    return fail(400, "Invalid filename");
  std::string state;
  db::transaction(app.pool, &*who, false, [&](db::Connection& c) {
    state = c.exec("SELECT kestrova_media.delete_campaign_media($1::uuid, $2)", {store, name}).text(0, 0);
  });
  // The database answers with a word, and "kept" is reported apart from "deleted" so the client
  // can tell them apart; success only says the request was carried out.
  return json_response(200, {{"success", true}, {"deleted", state == "deleted"}, {"kept", state == "kept"}});
}

// Nobody signs in here: the token in the link is the whole permission, and the lookup runs as
// anon.
Response serve_pdf(App& app, const Request& req, const std::string& token) {
  if (req.method != "GET" && req.method != "HEAD") return fail(405, "Use GET");
  if (!is_token(token)) return fail(404, "This link is not valid");
  db::Identity anon;
  anon.role = "anon";
  std::string state, name, data;
  db::transaction(app.pool, &anon, false, [&](db::Connection& c) {
    auto r = c.exec("SELECT state, filename, data FROM kestrova_media.read_hosted_invoice($1)", {token});
    // Leaves only the lambda; state stays empty and becomes the 404 below.
    if (r.rows() == 0) return;
    state = r.text(0, 0);
    name = r.text(0, 1);
    if (state == "ok") data = hex_decode(r.text(0, 2));
  });
  if (state.empty()) return fail(404, "This link is not valid");
  if (state == "gone") return fail(410, "This invoice link has expired. Ask the shop to send it again.");
  Response out;
  out.content_type = "application/pdf";
  out.body = std::move(data);
  // The stored name is cleaned again, so no quote or line break can end up inside the header.
  out.headers.emplace_back("Content-Disposition", "inline; filename=\"" + plain_file_name(name, "invoice.pdf") + "\"");
  // Without no-store a browser could go on showing the PDF after the link has expired.
  out.headers.emplace_back("Cache-Control", "private, no-store");
  out.headers.emplace_back("X-Content-Type-Options", "nosniff");
  // The address itself opens the document, so it must not be passed on to other sites as the
  // referrer.
  out.headers.emplace_back("Referrer-Policy", "no-referrer");
  return out;
}

Response serve_picture(App& app, const Request& req, const std::string& rest) {
  if (req.method != "GET" && req.method != "HEAD") return fail(405, "Use GET");
  auto slash = rest.find('/');
  std::string store = rest.substr(0, slash), file = slash == std::string::npos ? "" : rest.substr(slash + 1);
  // rest must be "store_" plus a UUID, a slash and a plain name. Without a slash the file is
  // empty, and a second slash would be changed by plain_file_name; both give 404.
  if (store.rfind("store_", 0) != 0 || !is_uuid(store.substr(6)) || file.empty() || plain_file_name(file, "") != file)
    return fail(404, "Not found");
  db::Identity anon;
  anon.role = "anon";
  Response out;
  bool found = false;
  db::transaction(app.pool, &anon, true, [&](db::Connection& c) {
    auto r = c.exec("SELECT content_type, data FROM kestrova_media.read_campaign_media($1::uuid, $2)", {store.substr(6), file});
    if (r.rows() == 0) return;
    found = true;
    out.content_type = r.text(0, 0);
    out.body = hex_decode(r.text(0, 1));
  });
  if (!found) return fail(404, "Not found");
  // Each upload gets a new random name, so a cached address does not come to mean another picture.
  // A deleted one can still show from a cache for up to a day.
  out.headers.emplace_back("Cache-Control", "public, max-age=86400");
  out.headers.emplace_back("X-Content-Type-Options", "nosniff");
  out.headers.emplace_back("Content-Security-Policy", "default-src 'none'; sandbox");
  return out;
}

}  // namespace

// Returns nullopt for a path it does not own, and route() goes on. ApiErrors are turned into this
// API's {"error": ...} form here; other exceptions pass through to the session's 500 answer.
std::optional<Response> handle_invoice_hosting(App& app, const Request& req) {
  const std::string& p = req.path;
  try {
    if (p == "/invoice-api/upload-invoice.php") return upload(app, req, true);
    if (p == "/invoice-api/upload-campaign-media.php") return upload(app, req, false);
    if (p == "/invoice-api/delete-invoice.php") return remove(app, req, true);
    if (p == "/invoice-api/delete-campaign-media.php") return remove(app, req, false);
    if (p.rfind("/invoice/", 0) == 0) return serve_pdf(app, req, p.substr(9));
    if (p.rfind("/invoices/", 0) == 0) return serve_picture(app, req, p.substr(10));
  } catch (const ApiError& e) {
    return refused(e);
  }
  return std::nullopt;
}

}  // namespace kc
