// Syntax tree + catalogue → one parameterised SQL statement. Every client value becomes a bind
// parameter; every identifier has been found in the catalogue and goes through quote_ident.
#pragma once
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "query.hpp"
#include "schema_model.hpp"

namespace kc::sql {

struct Statement {
  std::string text;
  std::vector<std::optional<std::string>> params;
  // When set, the statement answers one row: total (bigint or null), row count, JSON body text.
  bool returns_rows = true;
};

Statement build_read(const Catalog& cat, const Table& t, const query::Request& r, bool count_exact);
Statement build_insert(const Catalog& cat, const Table& t, const query::Request& r, const query::Prefer& p,
                       const json& body, bool want_rows);
Statement build_update(const Catalog& cat, const Table& t, const query::Request& r, const json& body, bool want_rows);
Statement build_delete(const Catalog& cat, const Table& t, const query::Request& r, bool want_rows);

// Picks the function `name` whose argument names fit `arg_names` (PGRST202/PGRST203 otherwise).
const Function& resolve_function(const Catalog& cat, const std::string& name, const std::set<std::string>& arg_names,
                                 bool body_is_object);
// Answers one row with the JSON text of the result.
Statement build_call(const Function& f, const json& args);

std::string pg_array_literal(const std::vector<std::string>& items);

// Empty when the text refers to exactly $1..$N for its N parameters (outside quoted names and
// literals), else what is wrong. The server sends nothing else: a gap or an extra placeholder is
// refused by the database as a protocol error.
std::string placeholder_mismatch(const Statement& s);

}  // namespace kc::sql
