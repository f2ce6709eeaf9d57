// /storage/v1: the picture storage the web application uploads to, as the storage client speaks it.
//   POST|PUT /object/<bucket>/<name>          upload (raw body; x-upsert: true replaces)
//   GET      /object/public/<bucket>/<name>   public read
//   DELETE   /object/<bucket>  {prefixes: []}  delete (also DELETE /object/<bucket>/<name>)
// The database functions of kestrova_media decide who may write; here only the form of a request.
#include <cctype>

#include "app.hpp"

namespace kc {
namespace {

// Answers upload, public read and delete requests for stored pictures. Control enters at
// handle_storage, which splits the path into bucket and name, checks both and hands over to
// upload, read_public or remove; a delete goes over before the name check, because remove checks
// its names itself. The helpers do their database work in a transaction under the caller's
// identity, or under "anon" for public reads, so the database applies its own rights. Its errors
// arrive as ApiError exceptions, which refusal turns into the JSON error shape that storage_error
// builds.
const std::size_t kMaxPicture = 5 * 1024 * 1024;
const char* const kBuckets[] = {"media"};

Response storage_error(int status, const std::string& error, const std::string& message) {
  return json_response(status, {{"statusCode", std::to_string(status)}, {"error", error}, {"message", message}});
}

bool known_bucket(const std::string& b) {
  for (const char* k : kBuckets)
    if (b == k) return true;
  return false;
}

// The cast matters because std::isalnum is undefined for negative values, and a byte of a
// non-ASCII character can be negative in a plain char.
bool is_segment_char(char ch) {
  return std::isalnum(static_cast<unsigned char>(ch)) || ch == '-' || ch == '_' || ch == '.';
}

// "<store uuid>/<folders>/<file>": plain characters only, no "." or ".." steps, and a file name long
// enough that addresses cannot be guessed (the client puts 128 random bits in it).
std::string check_name(const std::string& name) {
  if (name.empty() || name.size() > 400) return "The picture name is missing or too long";
  std::vector<std::string> parts;
  std::size_t start = 0;
  // Splits at each slash and keeps empty steps, so the check below can refuse them: "a//b" gives
  // "a", "" and "b", and "a/" gives "a" and "".
  while (true) {
    auto slash = name.find('/', start);
    parts.push_back(name.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  if (parts.size() < 2) return "The picture name must start with the store";
  for (const auto& p : parts) {
    if (p.empty() || p == "." || p == ".." || p.size() > 120) return "The picture name has an empty or relative step";
    for (char ch : p)
      if (!is_segment_char(ch)) return "The picture name may hold only letters, digits, '-', '_' and '.'";
  }
  if (parts.back().size() < 32) return "The picture name is too short to be private";
  return {};
}

// Reduces the header to the bare type, since allowed_picture_type compares exactly: "Image/PNG;
// charset=x" becomes "image/png". A missing header has to end up as a type outside that list.
std::string media_type(const Request& req) {
  std::string ct = to_lower(trim(req.header("content-type")));
  auto semi = ct.find(';');
  if (semi != std::string::npos) ct = trim(ct.substr(0, semi));
  return ct;
}

bool allowed_picture_type(const std::string& ct) {
  return ct == "image/jpeg" || ct == "image/png" || ct == "image/webp" || ct == "image/gif";
}

// For a database error the SQLSTATE decides, otherwise the code of the ApiError itself. 42501 is
// PostgreSQL's insufficient privilege and 23505 its unique violation, such as a name that is
// already taken. Other errors keep their status, except that one below 400 becomes 400, so a
// failure is not reported as success.
Response refusal(const ApiError& e) {
  const auto* sql = dynamic_cast<const SqlError*>(&e);
  std::string state = sql ? sql->sqlstate : e.code;
  if (state == "42501") return storage_error(403, "Unauthorized", e.what());
  if (state == "23505") return storage_error(409, "Duplicate", e.what());
  if (e.status == 401) return storage_error(401, "Unauthorized", e.what());
  return storage_error(e.status >= 400 ? e.status : 400, "Error", e.what());
}

Response upload(App& app, const Request& req, const std::string& bucket, const std::string& name) {
  db::Identity who = identify(app, req);
  if (!who.authenticated() || who.role != "authenticated")
    return storage_error(403, "Unauthorized", "Sign in to upload pictures");
  std::string ct = media_type(req);
  if (!allowed_picture_type(ct))
    return storage_error(415, "invalid_mime_type", "Only JPEG, PNG, WebP or GIF pictures can be stored");
  if (req.body.empty()) return storage_error(400, "Error", "The picture is empty");
  // The limit is inclusive: a body of exactly 5242880 bytes passes and one byte more is refused.
  if (req.body.size() > kMaxPicture) return storage_error(413, "Payload too large", "The picture is larger than 5 MB");
  bool upsert = to_lower(req.header("x-upsert")) == "true";
  json answer;
  db::transaction(app.pool, &who, false, [&](db::Connection& c) {
    // The picture travels as hex text, because raw bytes may hold zeros or invalid UTF-8 that a
    // text parameter cannot carry; decode turns it back into bytea.
    auto r = c.exec("SELECT kestrova_media.put_object($1, $2, $3, decode($4, 'hex'), $5)::text",
                    {bucket, name, ct, hex_encode(req.body), upsert ? "true" : "false"});
    answer = parse_json(r.text(0, 0));
  });
  return json_response(200, answer);
}

Response read_public(App& app, const std::string& bucket, const std::string& name) {
  db::Identity anon;
  anon.role = "anon";
  Response out;
  bool found = false;
  db::transaction(app.pool, &anon, true, [&](db::Connection& c) {
    auto r = c.exec("SELECT content_type, data FROM kestrova_media.read_object($1, $2)", {bucket, name});
    // Leaves just the lambda; found stays false and the 404 is built after the transaction has
    // ended.
    if (r.rows() == 0) return;
    found = true;
    out.content_type = r.text(0, 0);
    out.body = hex_decode(r.text(0, 1));
  });
  if (!found) return storage_error(404, "not_found", "Object not found");
  // 31536000 seconds are 365 days. A cache may keep its copy that long without asking again, so
  // changed content is sure to be seen at once only under a new name.
  out.headers.emplace_back("Cache-Control", "public, max-age=31536000, immutable");
  out.headers.emplace_back("X-Content-Type-Options", "nosniff");
  out.headers.emplace_back("Content-Security-Policy", "default-src 'none'; sandbox");
  return out;
}

Response remove(App& app, const Request& req, const std::string& bucket, std::vector<std::string> names) {
  db::Identity who = identify(app, req);
  if (who.role != "authenticated") return storage_error(403, "Unauthorized", "Sign in to delete pictures");
  // A name from the path wins and the body is then not read. An empty prefixes array is accepted
  // and leads to an empty answer.
  if (names.empty()) {
    json b = parse_json(req.body.empty() ? "{}" : req.body);
    if (!b.is_object() || !b.contains("prefixes") || !b["prefixes"].is_array())
      return storage_error(400, "Error", "Give the pictures to delete as {\"prefixes\": [...]}");
    for (const auto& p : b["prefixes"]) {
      if (!p.is_string()) return storage_error(400, "Error", "Picture names must be texts");
      names.push_back(p.get<std::string>());
    }
  }
  if (names.size() > 1000) return storage_error(400, "Error", "At most 1000 pictures at a time");
  // Names are checked before the transaction starts, so one bad name refuses the whole batch and
  // nothing is deleted.
  for (const auto& n : names) {
    std::string bad = check_name(n);
    if (!bad.empty()) return storage_error(400, "invalid_key", bad);
  }
  json list = json::array();
  for (const auto& n : names) list.push_back(n);
  json removed = json::array();
  db::transaction(app.pool, &who, false, [&](db::Connection& c) {
    // The names go in as one JSON array parameter that PostgreSQL unpacks into a text array, which
    // avoids quoting an array literal by hand. The answer is built from the rows that come back,
    // not from the names asked for.
    auto r = c.exec("SELECT kestrova_media.delete_objects($1, ARRAY(SELECT jsonb_array_elements_text($2::jsonb)))",
                    {bucket, list.dump()});
    for (int i = 0; i < r.rows(); ++i) removed.push_back({{"bucket_id", bucket}, {"name", r.text(i, 0)}});
  });
  return json_response(200, removed);
}

}  // namespace

Response handle_storage(App& app, const Request& req, const std::string& path) {
  try {
    const std::string object = "object/";
    if (path.rfind(object, 0) != 0) return storage_error(404, "not_found", "no route matched with those values");
    // For "object/public/media/s1/a.png" the rest becomes "media/s1/a.png", which gives bucket
    // "media" and name "s1/a.png". Without a slash the whole rest is the bucket and the name is
    // empty.
    std::string rest = path.substr(object.size());
    bool is_public = rest.rfind("public/", 0) == 0;
    if (is_public) rest = rest.substr(7);
    auto slash = rest.find('/');
    std::string bucket = rest.substr(0, slash);
    std::string name = slash == std::string::npos ? std::string() : rest.substr(slash + 1);
    if (!known_bucket(bucket)) return storage_error(404, "Bucket not found", "Bucket not found");
    // Must come before check_name, which would refuse the empty name of a delete that lists its
    // pictures in the body.
    if (req.method == "DELETE" && !is_public)
      return remove(app, req, bucket, name.empty() ? std::vector<std::string>{} : std::vector<std::string>{name});
    std::string bad = check_name(name);
    if (!bad.empty()) return storage_error(400, "invalid_key", bad);
    if (is_public && (req.method == "GET" || req.method == "HEAD")) return read_public(app, bucket, name);
    if (!is_public && (req.method == "POST" || req.method == "PUT")) return upload(app, req, bucket, name);
    return storage_error(405, "Method not allowed", "Method not allowed");
  } catch (const ApiError& e) {
    return refusal(e);
  }
}

}  // namespace kc
