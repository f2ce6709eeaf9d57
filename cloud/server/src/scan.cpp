// /invoice-api/ai-scan.php: Smart Scan. A signed-in user's photo of a bill (answered as item lines)
// or of any text (answered as the text), read with Tesseract in English, Hindi and Kannada.
// A photo is bounded in bytes, in pixels and in reading time, and only a few are read at once, so
// one photo cannot stall the server. /invoice-api/ai-product-image.php: no pictures are made here.
#include <leptonica/allheaders.h>
#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>

#include <condition_variable>
#include <iostream>
#include <mutex>

#include "app.hpp"
#include "bill_lines.hpp"
#include "uploads.hpp"

namespace kc {
namespace {

// This is the limit on the decoded photo; scan turns it into a limit on the base64 text, so an
// oversized upload is refused before it is decoded.
constexpr std::size_t kMaxPhotoBytes = 8 * 1024 * 1024;
// The limit is compared with width times height from the image header, so a small file that would
// unpack into a huge bitmap is stopped before decoding.
constexpr long kMaxPixels = 30L * 1000 * 1000;
constexpr int kReadWidth = 2000;  // wider photos are scaled down first: more pixels read no better
constexpr int kDeadlineMs = 25000;
constexpr int kReadersAtOnce = 2;
constexpr std::size_t kMaxStockNames = 400;

Response fail(int status, const std::string& code, const std::string& message) {
  return json_response(status, {{"ok", false}, {"error", code}, {"message", message}});
}

// Ready Tesseract engines, kept between photos: loading the three languages takes longer than most reads.
class Engines {
 public:
  // Waits up to five seconds for a reading slot. On a timeout it sets busy and returns null
  // without having claimed a slot; a non-null engine holds one slot, which give_back must release
  // exactly once.
  std::unique_ptr<tesseract::TessBaseAPI> take(bool& busy) {
    std::unique_lock<std::mutex> lock(m_);
    if (!cv_.wait_for(lock, std::chrono::seconds(5), [&] { return running_ < kReadersAtOnce; })) {
      busy = true;
      return nullptr;
    }
    ++running_;
    if (!idle_.empty()) {
      auto e = std::move(idle_.back());
      idle_.pop_back();
      return e;
    }
    // The slot is already counted, so the slow loading can run without the lock while another
    // thread takes or returns an engine.
    lock.unlock();
    auto e = std::make_unique<tesseract::TessBaseAPI>();
    if (e->Init(nullptr, "eng+hin+kan", tesseract::OEM_LSTM_ONLY) != 0) {
      // Frees the slot claimed above before throwing. It relies on the unlock before it, because
      // give_back locks the same mutex.
      give_back(nullptr);
      throw std::runtime_error("the Tesseract language data could not be loaded");
    }
    e->SetPageSegMode(tesseract::PSM_AUTO);
    e->SetVariable("debug_file", "/dev/null");
    e->SetVariable("preserve_interword_spaces", "1");
    return e;
  }
  // Releases a slot, with or without an engine. Passing null means the engine is not to be reused;
  // the next take then finds one idle or loads a new one.
  void give_back(std::unique_ptr<tesseract::TessBaseAPI> e) {
    std::lock_guard<std::mutex> lock(m_);
    --running_;
    if (e) {
      // Drops the last photo and its results but keeps the language data loaded, which is what
      // makes an idle engine worth keeping.
      e->Clear();
      idle_.push_back(std::move(e));
    }
    cv_.notify_one();
  }

 private:
  std::mutex m_;
  std::condition_variable cv_;
  int running_ = 0;
  std::vector<std::unique_ptr<tesseract::TessBaseAPI>> idle_;
};

// Built on the first call and shared by all requests, so the slot count holds for the whole
// process.
Engines& engines() {
  static Engines e;
  return e;
}

struct PixFree {
  void operator()(Pix* p) const { pixDestroy(&p); }
};
using PixPtr = std::unique_ptr<Pix, PixFree>;

// The text of the photo; `timed_out` when reading ran past the deadline.
std::string read_text(const std::string& bytes, bool& busy, bool& timed_out, std::string& bad) {
  l_int32 w = 0, h = 0, bps = 0, spp = 0, iscmap = 0, format = 0;
  if (pixReadHeaderMem(reinterpret_cast<const l_uint8*>(bytes.data()), bytes.size(), &format, &w, &h, &bps, &spp, &iscmap) != 0 ||
      w <= 0 || h <= 0) {
    bad = "The photo could not be read. Please take it again.";
    return {};
  }
  // The cast makes the product a long: 50000 x 50000 is 2,500,000,000, which a 32-bit int cannot
  // hold. A 6000 x 4000 photo (24 million) passes, an 8000 x 6000 one (48 million) is refused.
  if (static_cast<long>(w) * h > kMaxPixels) {
    bad = "The photo is too large. Please take it again from closer.";
    return {};
  }
  PixPtr pix(pixReadMem(reinterpret_cast<const l_uint8*>(bytes.data()), bytes.size()));
  if (!pix) {
    bad = "The photo could not be read. Please take it again.";
    return {};
  }
  // One factor for both sides keeps the proportions: 4000 x 3000 is scaled by 0.5 to 2000 x 1500.
  // The new image is made before reset frees the old one, and the null check below covers a failed
  // scaling.
  if (w > kReadWidth) pix.reset(pixScale(pix.get(), static_cast<float>(kReadWidth) / w, static_cast<float>(kReadWidth) / w));
  if (!pix) {
    bad = "The photo could not be read. Please take it again.";
    return {};
  }
  auto e = engines().take(busy);
  if (!e) return {};
  std::string text;
  try {
    e->SetImage(pix.get());
    tesseract::ETEXT_DESC monitor;
    monitor.set_deadline_msecs(kDeadlineMs);
    // Both ways of failing return the engine and an empty text. If the deadline was not the cause,
    // timed_out stays false and the caller treats the photo as blank.
    if (e->Recognize(&monitor) != 0 || monitor.deadline_exceeded()) {
      timed_out = monitor.deadline_exceeded();
      engines().give_back(std::move(e));
      return {};
    }
    // GetUTF8Text hands over an array made with new[], hence the array form of unique_ptr.
    std::unique_ptr<char[]> t(e->GetUTF8Text());
    if (t) text = t.get();
  } catch (...) {
    // An engine that threw is in an unknown state, so it is destroyed and just its slot is given
    // back.
    engines().give_back(nullptr);
    throw;
  }
  engines().give_back(std::move(e));
  return text;
}

// The stock name a read line stands for: the same name key.
std::string match_stock(const std::string& name, const std::vector<std::pair<std::string, std::string>>& stock) {
  auto key = bill::name_key(name);
  // Without this, a line whose key is empty would match any stock name whose key is empty too.
  if (key.empty()) return {};
  for (const auto& [k, n] : stock)
    if (k == key) return n;
  return {};
}

Response scan(App& app, const Request& req) {
  if (req.method != "POST") return fail(405, "method_not_allowed", "Use POST.");
  json b = parse_json(req.body);
  if (!b.is_object()) return fail(400, "bad_request", "The photo could not be read. Please take it again.");
  std::string token = b.value("access_token", std::string());
  db::Identity who;
  try {
    who = identify_token(app, token);
  } catch (const ApiError&) {
    return fail(401, "unauthorized", "Please sign in again.");
  }
  if (who.role != "authenticated" || !who.claims.contains("sub")) return fail(401, "unauthorized", "Please sign in again.");
  std::string purpose = b.value("purpose", std::string());
  if (b.value("step", std::string()) != "scan" || (purpose != "bill" && purpose != "text"))
    return fail(400, "bad_request", "Unknown scan request.");
  const auto& image = b.contains("image") && b["image"].is_string() ? b["image"].get_ref<const std::string&>() : std::string();
  // Base64 writes 3 bytes as 4 characters, so 8,388,608 bytes allow 11,184,812 characters, the
  // last 4 being room for the rounded-off group and padding.
  if (image.size() > kMaxPhotoBytes / 3 * 4 + 4) return fail(413, "too_large", "The photo is too large. Please take it again from closer.");
  auto bytes = uploads::decode_base64(image);
  if (!bytes || bytes->empty() || uploads::image_type(*bytes).empty())
    return fail(400, "bad_request", "The photo could not be read. Please take it again.");
  bool busy = false, timed_out = false;
  std::string bad;
  std::string text = read_text(*bytes, busy, timed_out, bad);
  // The three outcomes are told apart here, since read_text returns an empty string for all of
  // them.
  if (!bad.empty()) return fail(400, "bad_request", bad);
  if (busy) return fail(503, "busy", "Smart Scan is busy. Please try again in a moment.");
  if (timed_out) return fail(422, "too_complex", "The photo took too long to read. Please take a clearer photo of the bill alone.");
  bool blank = text.find_first_not_of(" \t\r\n\f") == std::string::npos;
  if (purpose == "text") return json_response(200, {{"ok", true}, {"empty", blank}, {"text", blank ? "" : text}});
  std::vector<std::pair<std::string, std::string>> stock;
  if (b.contains("stock_names") && b["stock_names"].is_array())
    for (const auto& n : b["stock_names"]) {
      if (stock.size() >= kMaxStockNames) break;
      // The key is worked out once per stock name here rather than again for each bill line.
      // Entries that are not strings are skipped and do not count towards the limit.
      if (n.is_string()) stock.emplace_back(bill::name_key(n.get<std::string>()), n.get<std::string>());
    }
  json items = json::array();
  for (const auto& l : bill::parse(text)) {
    json item = {{"name", l.name}, {"qty", l.qty}, {"rate", l.rate}};
    if (!l.vendor.empty()) item["vendor"] = l.vendor;
    auto m = match_stock(l.name, stock);
    if (!m.empty()) item["match"] = m;
    items.push_back(item);
  }
  return json_response(200, {{"ok", true}, {"empty", items.empty()}, {"items", items}});
}

}  // namespace

// Sets handled to false for a name it does not know, and the empty response is then not an answer.
Response handle_scan(App& app, const Request& req, const std::string& name, bool& handled) {
  handled = true;
  if (name == "ai-scan.php") return scan(app, req);
  if (name == "ai-product-image.php")
    return fail(501, "not_supported", "AI images are not available with this server setup.");
  handled = false;
  return {};
}

}  // namespace kc
