// A query string through the REST grammar into every kind of statement. Refusals are fine; any other
// exception, or a statement whose placeholders are not exactly $1..$N for its N values, is a fault.
#include <cstdio>
#include <cstdlib>

#include "query.hpp"
#include "sqlbuild.hpp"

using namespace kc;

namespace {

// One foreign key joins the two tables, so embeds can be tried from either side, and the json,
// jsonb and array columns give paths and casts something to act on.
Catalog catalogue() {
  Catalog c;
  Table stores{"stores", {{"id", "uuid", "uuid"}, {"name", "text", "text"}, {"settings", "jsonb", "jsonb"}}, {"id"}, {}};
  Table items{"items",
              {{"id", "text", "text"}, {"store_id", "uuid", "uuid"}, {"meta", "json", "json"}, {"tags", "text[]", "_text"}},
              {"id"},
              {}};
  items.foreign_keys.push_back({"items_store_id_fkey", "items", "stores", {"store_id"}, {"id"}});
  c.tables = {{"stores", stores}, {"items", items}};
  return c;
}

// Aborting makes the fuzzer record the input as a crash; the reason and the statement are printed
// first.
void check(const sql::Statement& s) {
  std::string wrong = sql::placeholder_mismatch(s);
  if (wrong.empty()) return;
  std::fprintf(stderr, "placeholders: %s\n%s\n", wrong.c_str(), s.text.c_str());
  std::abort();
}

// Takes a callable so that the builder runs inside the try block. An ApiError counts as a refusal,
// other exceptions escape to the fuzzer, and the abort in check is no exception, so it cannot be
// swallowed here.
template <typename F>
void build(F f) {
  try {
    check(f());
  } catch (const ApiError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Built on the first input and shared by all later ones.
  static const Catalog cat = catalogue();
  std::string_view text(reinterpret_cast<const char*>(data), size);
  query::Request r;
  try {
    r = query::parse(parse_query_string(text));
  } catch (const ApiError&) {
    return 0;
  }
  for (const auto& name : {"stores", "items"}) {
    const Table& t = *cat.table(name);
    query::Prefer upsert;
    upsert.resolution = query::Prefer::Resolution::merge;
    // The name column exists in stores but not in items.
    json row = {{"id", "x"}, {"name", "n"}};
    build([&] { return sql::build_read(cat, t, r, true); });
    build([&] { return sql::build_read(cat, t, r, false); });
    build([&] { return sql::build_delete(cat, t, r, true); });
    build([&] { return sql::build_delete(cat, t, r, false); });
    build([&] { return sql::build_update(cat, t, r, row, true); });
    // Covers an array of rows with merging, then a single object with default preferences.
    build([&] { return sql::build_insert(cat, t, r, upsert, json::array({row}), true); });
    build([&] { return sql::build_insert(cat, t, r, {}, row, false); });
  }
  return 0;
}
