// The REST query grammar: query-string parameters and Prefer/Range headers into a syntax tree.
// Nothing here knows SQL or the catalogue.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "util.hpp"

namespace kc::query {

struct JsonStep {
  bool as_text = false;  // ->> rather than ->
  std::string key;
};

struct Field {
  std::string name;
  std::vector<JsonStep> path;
  bool operator==(const Field&) const = default;
};

struct SelectItem {
  enum class Kind { star, column, embed } kind = Kind::column;
  Field field;          // column
  std::string alias;    // empty: default name
  std::string cast;     // column only
  std::string relation; // embed
  std::string hint;     // embed: foreign key name or column
  bool inner = false;   // embed: drop parents without a match
  std::vector<SelectItem> children;
};

struct Condition {
  enum class Kind { leaf, all, any } kind = Kind::leaf;
  bool negate = false;
  // leaf
  Field field;
  std::string op;                  // eq neq gt gte lt lte like ilike in is cs cd ov isdistinct
  std::string value;               // everything but in
  std::vector<std::string> values; // in
  std::vector<Condition> children;
};

inline Condition all_of() {
  Condition c;
  c.kind = Condition::Kind::all;
  return c;
}

struct OrderItem {
  Field field;
  bool desc = false;
  std::optional<bool> nulls_first;
};

struct Request {
  std::vector<SelectItem> select;  // empty: *
  Condition where = all_of();
  std::vector<OrderItem> order;
  std::optional<long long> limit, offset;
  std::vector<std::string> on_conflict;
  std::vector<std::string> columns;
  bool has_select = false;
};

struct Prefer {
  enum class Return { unset, minimal, representation, headers_only } ret = Return::unset;
  bool count_exact = false;
  enum class Resolution { none, merge, ignore } resolution = Resolution::none;
  bool missing_default = false;
  bool tx_rollback = false;
};

// Parameters other than the reserved ones are filters.
Request parse(const std::vector<std::pair<std::string, std::string>>& params);

std::vector<SelectItem> parse_select(const std::string& text);
Condition parse_logic(const std::string& key, const std::string& value);  // key: or, and, not.or, not.and
// `quoted_values`: a "quoted" value is unquoted, as inside logic trees (realtime filters quote that way).
Condition parse_filter(const std::string& key, const std::string& value, bool quoted_values = false);
// Comma-separated "column=op.value" conditions, all of which must hold (the realtime filter form).
Condition parse_filter_list(const std::string& text);
std::vector<OrderItem> parse_order(const std::string& text);
std::vector<std::string> parse_column_list(const std::string& text);
Prefer parse_prefer(const std::vector<std::string>& header_values);
// "0-9" → offset 0, limit 10; "5-" → offset 5.
bool parse_range(const std::string& header, long long& offset, std::optional<long long>& limit);

}  // namespace kc::query
