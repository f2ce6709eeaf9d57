/*
 * Builds SQL from parsed requests against a small hand-made catalogue, with no database involved.
 * The tests look for fragments in the statement text and for values in its parameter list, since
 * client values must appear only in the latter. Names are looked up in the catalogue, and an
 * unknown or ambiguous one raises a SchemaError whose code is compared. The last test checks that
 * the placeholders in the text and the bound parameters match.
 */
#include <gtest/gtest.h>

#include "sqlbuild.hpp"

using namespace kc;

namespace {

// The links matter to the tests: purchases has two foreign keys to suppliers, so an embed between
// them needs a hint, while suppliers has a single key to stores. In store_total only p_store_id is
// required, and the one argument of hook has no name.
Catalog shop() {
  Catalog c;
  Table stores{"stores", {{"id", "uuid", "uuid"}, {"name", "text", "text"}, {"settings", "jsonb", "jsonb"}}, {"id"}, {}};
  Table suppliers{"suppliers", {{"id", "text", "text"}, {"store_id", "uuid", "uuid"}, {"name", "text", "text"}}, {"id"}, {}};
  suppliers.foreign_keys.push_back({"suppliers_store_id_fkey", "suppliers", "stores", {"store_id"}, {"id"}});
  Table purchases{"purchases",
                  {{"id", "text", "text"}, {"store_id", "uuid", "uuid"}, {"supplier_id", "text", "text"},
                   {"total", "numeric", "numeric"}, {"alt_supplier_id", "text", "text"}},
                  {"id"},
                  {}};
  purchases.foreign_keys.push_back({"purchases_supplier_id_fkey", "purchases", "suppliers", {"supplier_id"}, {"id"}});
  purchases.foreign_keys.push_back({"purchases_alt_supplier_id_fkey", "purchases", "suppliers", {"alt_supplier_id"}, {"id"}});
  purchases.foreign_keys.push_back({"purchases_store_id_fkey", "purchases", "stores", {"store_id"}, {"id"}});
  c.tables = {{"stores", stores}, {"suppliers", suppliers}, {"purchases", purchases}};
  Function total{"store_total", {{"p_store_id", "uuid", false}, {"p_since", "date", true}}, "numeric"};
  Function hook{"hook", {{"", "jsonb", false}}, "jsonb"};
  c.functions = {{"store_total", total}, {"hook", hook}};
  return c;
}

// The lookup result is dereferenced at once, so table must be a name that the catalogue holds.
sql::Statement read(const Catalog& c, const std::string& table,
                    const std::vector<std::pair<std::string, std::string>>& params) {
  return sql::build_read(c, *c.table(table), query::parse(params), false);
}

// A parameter that is null never equals a string, so it is passed over.
bool has(const std::vector<std::optional<std::string>>& params, const std::string& v) {
  for (const auto& p : params)
    if (p == v) return true;
  return false;
}

}  // namespace

TEST(SqlBuild, ClientValuesOnlyTravelAsParameters) {
  Catalog c = shop();
  std::string evil = "x'); DROP TABLE stores; --";
  // The hostile text enters in three places: as a plain filter value, as a JSON path key and as a
  // quoted list member.
  auto s = read(c, "stores", {{"name", "eq." + evil}, {"settings->>" + evil, "eq.1"}, {"limit", "5"}, {"offset", "10"},
                              {"or", "(name.like.*a*,id.in.(\"" + evil + "\",b))"}});
  EXPECT_EQ(s.text.find("DROP"), std::string::npos) << s.text;
  EXPECT_TRUE(has(s.params, evil));
  EXPECT_TRUE(has(s.params, "5"));
  EXPECT_TRUE(has(s.params, "10"));
  // The stars of a like pattern are turned into percent signs before binding, so *a* becomes %a%.
  EXPECT_TRUE(has(s.params, "%a%"));
  EXPECT_NE(s.text.find("LIMIT $"), std::string::npos);
  // An in-list compares against an array parameter instead of writing its members into the text.
  EXPECT_NE(s.text.find("= ANY($"), std::string::npos);
}

TEST(SqlBuild, NamesOutsideTheCatalogueAreRefused) {
  Catalog c = shop();
  struct Case {
    std::vector<std::pair<std::string, std::string>> params;
    std::string code;
  };
  // 42703 is PostgreSQL's code for an undefined column, and PGRST200 is PostgREST's code for a
  // relationship that cannot be found.
  std::vector<Case> cases = {
      {{{"nope", "eq.1"}}, "42703"},
      {{{"name\" OR 1=1 --", "eq.1"}}, "42703"},  // a quote in a name cannot leave the identifier
      {{{"select", "id,ghost"}}, "42703"},
      {{{"order", "ghost.desc"}}, "42703"},
      {{{"select", "id,orders(id)"}}, "PGRST200"},
  };
  for (const auto& k : cases) {
    try {
      read(c, "stores", k.params);
      ADD_FAILURE() << "no error for " << k.params[0].first;
    } catch (const SchemaError& e) {
      EXPECT_EQ(e.code, k.code);
    }
  }
  try {
    read(c, "purchases", {{"select", "id,suppliers(name)"}});
    ADD_FAILURE() << "two foreign keys to suppliers must be ambiguous";
  } catch (const SchemaError& e) {
    EXPECT_EQ(e.code, "PGRST201");
  }
  query::Prefer p;
  try {
    // One unknown key is enough to refuse the row, even though name is a real column.
    sql::build_insert(c, *c.table("stores"), {}, p, json{{"name", "A"}, {"colour", "red"}}, false);
    ADD_FAILURE();
  } catch (const SchemaError& e) {
    EXPECT_EQ(e.code, "PGRST204");
    EXPECT_STREQ(e.what(), "Could not find the 'colour' column of 'stores' in the schema cache");
  }
}

TEST(SqlBuild, EmbedsFollowForeignKeysBothWays) {
  Catalog c = shop();
  // The hint names one of the two keys, which settles the ambiguity. The key sits on purchases, so
  // each purchase has at most one supplier and the embed is a single object, joined to the outer
  // row t0.
  auto to_one = read(c, "purchases", {{"select", "id,supplier:suppliers!purchases_supplier_id_fkey(name)"}});
  EXPECT_NE(to_one.text.find("row_to_json"), std::string::npos);
  EXPECT_NE(to_one.text.find("AS \"supplier\""), std::string::npos);
  EXPECT_NE(to_one.text.find(".\"id\" = t0.\"supplier_id\""), std::string::npos) << to_one.text;
  // stores has no key of its own here, so the link is found from the suppliers side and many rows
  // are gathered into an array. The inner mark adds an EXISTS test, which leaves out stores
  // without suppliers.
  auto to_many = read(c, "stores", {{"select", "name,suppliers!inner(id)"}});
  EXPECT_NE(to_many.text.find("json_agg"), std::string::npos);
  EXPECT_NE(to_many.text.find("EXISTS (SELECT 1"), std::string::npos);
  EXPECT_NE(to_many.text.find(".\"store_id\" = t0.\"id\""), std::string::npos) << to_many.text;
}

TEST(SqlBuild, UpsertTargetsTheConflictColumnsAndSkipsUnchangedRows) {
  Catalog c = shop();
  query::Prefer p;
  p.resolution = query::Prefer::Resolution::merge;
  query::Request r = query::parse({{"on_conflict", "id"}});
  // The second row has no store_id, yet the column is still in the update list: the columns come
  // from all rows together. The conflict column id is left out of that list.
  json rows = json::array({{{"id", "s1"}, {"store_id", "u"}, {"name", "A"}}, {{"id", "s2"}, {"name", "B"}}});
  auto s = sql::build_insert(c, *c.table("suppliers"), r, p, rows, true);
  EXPECT_NE(s.text.find("ON CONFLICT (\"id\") DO UPDATE SET \"name\" = EXCLUDED.\"name\", \"store_id\" = EXCLUDED.\"store_id\""),
            std::string::npos) << s.text;
  // IS DISTINCT FROM also compares nulls, which a plain inequality would not, so a row changing to
  // or from null counts as changed.
  EXPECT_NE(s.text.find("IS DISTINCT FROM"), std::string::npos);
  EXPECT_NE(s.text.find("pgrst_kept"), std::string::npos);  // untouched rows still come back
  // All rows travel as one JSON parameter, however many there are.
  ASSERT_EQ(s.params.size(), 1u);
  EXPECT_EQ(json::parse(*s.params[0]), rows);
  p.resolution = query::Prefer::Resolution::ignore;
  EXPECT_NE(sql::build_insert(c, *c.table("suppliers"), r, p, rows, false).text.find("DO NOTHING"), std::string::npos);
  EXPECT_THROW(sql::build_insert(c, *c.table("suppliers"), query::parse({{"on_conflict", "ghost"}}), p, rows, false), SchemaError);
  // Array members must be objects; bare numbers are refused as bad input, not as a schema error.
  EXPECT_THROW(sql::build_insert(c, *c.table("suppliers"), {}, {}, json::array({1, 2}), false), ParseError);
}

TEST(SqlBuild, FunctionsResolveByArgumentNames) {
  Catalog c = shop();
  // p_since may be left out, so p_store_id alone is enough to find the function.
  EXPECT_EQ(sql::resolve_function(c, "store_total", {"p_store_id"}, true).name, "store_total");
  EXPECT_EQ(sql::resolve_function(c, "hook", {"anything"}, true).name, "hook");  // one unnamed json argument takes the body
  // The three refused sets are no arguments, the optional one without the required one, and the
  // required one with an unknown extra.
  for (auto names : std::vector<std::set<std::string>>{{}, {"p_since"}, {"p_store_id", "p_extra"}}) {
    try {
      sql::resolve_function(c, "store_total", names, true);
      ADD_FAILURE();
    } catch (const SchemaError& e) {
      EXPECT_EQ(e.code, "PGRST202");
      EXPECT_EQ(e.status, 404);
    }
  }
  auto call = sql::build_call(c.functions.find("store_total")->second, {{"p_store_id", "abc"}});
  // The arguments arrive as one JSON parameter and are given their declared types by the column
  // list. Only supplied arguments are listed, so p_since does not appear.
  EXPECT_NE(call.text.find("json_to_record($1::json) AS pgrst_args(\"p_store_id\" uuid)"), std::string::npos) << call.text;
  EXPECT_EQ(call.text.find("abc"), std::string::npos);
}

TEST(SqlBuild, ArrayLiteralEscapesQuotesAndBackslashes) {
  // Every element is quoted, so a comma inside one cannot split it; inner quotes and backslashes
  // get a backslash in front.
  EXPECT_EQ(sql::pg_array_literal({"a", "b,c", "say \"hi\"", "back\\slash"}), R"({"a","b,c","say \"hi\"","back\\slash"})");
}

TEST(SqlBuild, EveryStatementUsesExactlyTheParametersItBinds) {
  Catalog c = shop();
  const Table& stores = *c.table("stores");
  // An empty in-list on a JSON path once bound the path's keys and then answered `false` without them.
  std::vector<std::vector<std::pair<std::string, std::string>>> filters = {
      {{"settings->a", "in.()"}},
      {{"settings->a->>b", "not.in.()"}},
      {{"or", "(settings->>a.in.(),id.eq.1)"}},
      {{"and", "(settings->0.in.(),not.or(settings->>k.in.(),name.eq.x))"}},
      {{"settings->a", "in.(1,2)"}, {"name", "in.()"}},
      {{"select", "id,settings->>a"}, {"settings->>a", "eq.1"}, {"order", "settings->b.desc"}, {"limit", "1"}},
  };
  // The same request goes through read, delete and update, because each must number the filter's
  // placeholders in step with its own parameters.
  for (const auto& f : filters) {
    SCOPED_TRACE(f[0].first + "=" + f[0].second);
    query::Request r = query::parse(f);
    EXPECT_EQ(sql::placeholder_mismatch(sql::build_read(c, stores, r, true)), "");
    EXPECT_EQ(sql::placeholder_mismatch(sql::build_delete(c, stores, r, false)), "");
    EXPECT_EQ(sql::placeholder_mismatch(sql::build_delete(c, stores, r, true)), "");
    EXPECT_EQ(sql::placeholder_mismatch(sql::build_update(c, stores, r, json{{"name", "n"}}, true)), "");
  }
  // The column of an empty list is still checked.
  EXPECT_THROW(read(c, "stores", {{"ghost->a", "in.()"}}), SchemaError);
  // A dollar number inside a string literal or a quoted identifier is not a placeholder, so one
  // parameter is right here.
  EXPECT_EQ(sql::placeholder_mismatch({"SELECT $1, '$2', \"$3\"", {"a"}}), "");
  // Both directions fail: a value that is never used, and a number beyond the values given.
  EXPECT_NE(sql::placeholder_mismatch({"SELECT $2", {"a", "b"}}), "");
  EXPECT_NE(sql::placeholder_mismatch({"SELECT $1, $3", {"a", "b"}}), "");
}
