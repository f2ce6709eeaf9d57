/*
 * Turns parsed queries, JSON bodies and function calls into PostgreSQL text with numbered
 * parameters; nothing is run here. A fresh Builder serves each table statement: its methods return
 * SQL fragments, check column names against the catalog and collect the request's values in
 * params, which are moved into the Statement once the last fragment is built. Reads, and changes
 * that must return rows, are wrapped so that the database answers one row with a total, a count
 * and a JSON body. Function calls take two steps: resolve_function picks the overload, then
 * build_call writes a query with a single text column.
 */
#include "sqlbuild.hpp"

#include <algorithm>
#include <map>

namespace kc::sql {
namespace {

using query::Condition;
using query::Field;
using query::SelectItem;

std::string qualified(const Table& t) { return "\"public\"." + quote_ident(t.name); }

// 42703 is PostgreSQL's own code for an undefined column, so clients see the same code as if the
// database had refused the name.
SchemaError missing_column(const Table& t, const std::string& col) {
  return SchemaError(400, "42703", "column " + t.name + "." + col + " does not exist");
}

// Holds the catalog by reference, so the catalog must outlive the builder. Placeholder numbers and
// aliases run on through the whole statement, which is why one builder must not be used for two.
class Builder {
 public:
  explicit Builder(const Catalog& cat) : cat_(cat) {}
  std::vector<std::optional<std::string>> params;

  // Stores the value and returns its placeholder: the first call gives $1, the next $2. The result
  // must end up in the statement text, since placeholder_mismatch reports a value that is bound
  // but not used.
  std::string param(std::optional<std::string> v) {
    params.push_back(std::move(v));
    return "$" + std::to_string(params.size());
  }
  // Gives t1, t2 and so on; t0 is kept for the main table.
  std::string next_alias() { return "t" + std::to_string(alias_++); }

  // The existence check lives here, so a column in a filter, an ordering or a select list fails
  // with a clear error before any SQL is sent.
  std::string column_ref(const Table& t, const std::string& alias, const std::string& col) {
    if (!t.column(col)) throw missing_column(t, col);
    return alias + "." + quote_ident(col);
  }

  // A plain column stays as it is; a JSON path adds one operator per step and binds the keys as
  // parameters. For example data->items->0->>name becomes (t0."data" -> $1::text -> $2::int ->>
  // $3::text).
  std::string field_expr(const Table& t, const std::string& alias, const Field& f) {
    std::string e = column_ref(t, alias, f.name);
    if (f.path.empty()) return e;
    for (const auto& step : f.path) {
      // A key made of digits is used as an array index. The limit of nine digits keeps it within a
      // 32-bit integer, as 999,999,999 still fits; a longer one is treated as an object key.
      bool index = !step.key.empty() && step.key.size() < 10 &&
                   std::all_of(step.key.begin(), step.key.end(), [](char c) { return c >= '0' && c <= '9'; });
      e += step.as_text ? " ->> " : " -> ";
      e += param(step.key) + (index ? "::int" : "::text");
    }
    return "(" + e + ")";
  }

  std::string condition(const Table& t, const std::string& alias, const Condition& c) {
    std::string out;
    if (c.kind == Condition::Kind::leaf) {
      out = leaf(t, alias, c);
    } else {
      // An empty group is true, so that it filters nothing, and its negation is false.
      if (c.children.empty()) return c.negate ? "false" : "true";
      std::vector<std::string> parts;
      for (const auto& ch : c.children) parts.push_back(condition(t, alias, ch));
      const char* glue = c.kind == Condition::Kind::all ? " AND " : " OR ";
      for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? glue : "") + parts[i];
      // The brackets keep a nested OR from being split by an AND around it, and let the NOT below
      // cover the whole group.
      out = "(" + out + ")";
    }
    return c.negate ? "NOT " + out : out;
  }

  std::string leaf(const Table& t, const std::string& alias, const Condition& c) {
    // An empty list matches nothing; the column must still exist, but a JSON path would bind keys the
    // statement never uses.
    if (c.op == "in" && c.values.empty()) {
      column_ref(t, alias, c.field.name);
      return "false";
    }
    std::string lhs = field_expr(t, alias, c.field);
    static const std::map<std::string, std::string> binary = {
        {"eq", "="}, {"neq", "<>"}, {"gt", ">"}, {"gte", ">="}, {"lt", "<"}, {"lte", "<="},
        {"cs", "@>"}, {"cd", "<@"}, {"ov", "&&"}, {"isdistinct", "IS DISTINCT FROM"}};
    if (auto it = binary.find(c.op); it != binary.end()) return "(" + lhs + " " + it->second + " " + param(c.value) + ")";
    if (c.op == "like" || c.op == "ilike") {
      std::string pattern = c.value;
      // The star is the wildcard used in requests: "jo*" becomes "jo%". The characters % and _ in
      // the value keep their LIKE meaning.
      std::replace(pattern.begin(), pattern.end(), '*', '%');
      return "(" + lhs + (c.op == "like" ? " LIKE " : " ILIKE ") + param(pattern) + ")";
    }
    if (c.op == "in") {
      // The whole list is one array parameter, so two values and two hundred give the same
      // statement shape.
      return "(" + lhs + " = ANY(" + param(pg_array_literal(c.values)) + "))";
    }
    if (c.op == "is") {
      static const std::map<std::string, std::string> is = {
          {"null", "IS NULL"}, {"not_null", "IS NOT NULL"}, {"true", "IS TRUE"}, {"false", "IS FALSE"}, {"unknown", "IS UNKNOWN"}};
      // The value selects fixed SQL text and is not inserted itself. It must be one of the five
      // words above, because at() throws for another.
      return "(" + lhs + " " + is.at(c.value) + ")";
    }
    throw ParseError("unknown operator " + c.op);
  }

  // Points into the catalog and owns nothing.
  struct Relationship {
    const ForeignKey* fk;
    bool to_one;  // the origin holds the foreign key
    const Table* target;
  };

  // Finds the one foreign key that links the two tables, in either direction. None is an error,
  // and so is more than one, because choosing silently could embed the wrong rows; the error then
  // names a key the client can use as a hint.
  Relationship relationship(const Table& origin, const SelectItem& item) {
    const Table* target = cat_.table(item.relation);
    if (!target)
      throw SchemaError(400, "PGRST200", "Could not find a relationship between '" + origin.name + "' and '" +
                                             item.relation + "' in the schema cache");
    // A hint may be the name of the foreign key or, for a key on a single column, the name of that
    // column.
    auto hint_ok = [&](const ForeignKey& fk) {
      if (item.hint.empty()) return true;
      if (fk.name == item.hint) return true;
      return fk.columns.size() == 1 && fk.columns[0] == item.hint;
    };
    std::vector<Relationship> found;
    for (const auto& fk : origin.foreign_keys)
      if (fk.ref_table == target->name && hint_ok(fk)) found.push_back({&fk, true, target});
    // For a table that refers to itself the second search would find the same key again and make
    // it look ambiguous. It is skipped, so such an embed goes from the row to the one it refers
    // to.
    if (target->name != origin.name)
      for (const auto& fk : target->foreign_keys)
        if (fk.ref_table == origin.name && hint_ok(fk)) found.push_back({&fk, false, target});
    if (found.empty())
      throw SchemaError(400, "PGRST200", "Could not find a relationship between '" + origin.name + "' and '" +
                                             item.relation + "' in the schema cache",
                        "Searched for a foreign key relationship between '" + origin.name + "' and '" + item.relation +
                            "' in the schema 'public', but no matches were found.");
    if (found.size() > 1)
      throw SchemaError(300, "PGRST201", "Could not embed because more than one relationship was found for '" +
                                             origin.name + "' and '" + item.relation + "'",
                        std::nullopt, "Try changing '" + item.relation + "' to one of the foreign key names, e.g. '" +
                                          item.relation + "!" + found[0].fk->name + "'");
    return found[0];
  }

  // Pairs the key's columns by position, so both lists must have the same length and order. If
  // orders.customer_id refers to customers.id, embedding the customer gives t1."id" =
  // t0."customer_id", and embedding the orders gives t1."customer_id" = t0."id".
  std::string join_condition(const Relationship& rel, const std::string& origin_alias, const std::string& target_alias) {
    std::string out;
    for (std::size_t i = 0; i < rel.fk->columns.size(); ++i) {
      const std::string& local = rel.fk->columns[i];
      const std::string& remote = rel.fk->ref_columns[i];
      if (i) out += " AND ";
      if (rel.to_one) out += target_alias + "." + quote_ident(remote) + " = " + origin_alias + "." + quote_ident(local);
      else out += target_alias + "." + quote_ident(local) + " = " + origin_alias + "." + quote_ident(remote);
    }
    return out;
  }

  // A type name cannot be a bound parameter and goes into the text itself, so just lower-case
  // letters, digits and underscores pass, with one optional [] at the end: int4[] is accepted,
  // varchar(10) is refused.
  static std::string checked_cast(const std::string& cast) {
    std::string base = cast;
    bool array = base.size() > 2 && base.compare(base.size() - 2, 2, "[]") == 0;
    if (array) base.resize(base.size() - 2);
    bool ok = !base.empty() && std::all_of(base.begin(), base.end(), [](char ch) {
      return (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_';
    });
    if (!ok) throw ParseError("\"failed to parse select\"", "unsupported cast \"" + cast + "\"");
    return base + (array ? "[]" : "");
  }

  // The select list of `t` (known here as `alias`); adds EXISTS conditions for inner embeds.
  std::string select_list(const Table& t, const std::string& alias, const std::vector<SelectItem>& items,
                          std::vector<std::string>& inner_conditions) {
    if (items.empty()) return alias + ".*";
    std::vector<std::string> parts;
    for (const auto& item : items) {
      switch (item.kind) {
        case SelectItem::Kind::star: parts.push_back(alias + ".*"); break;
        case SelectItem::Kind::column: {
          std::string e = field_expr(t, alias, item.field);
          if (!item.cast.empty()) e = "CAST(" + e + " AS " + checked_cast(item.cast) + ")";
          // The output name is the alias if given, else the column, else the last key of the path,
          // so data->a->>b is returned as b.
          std::string name = !item.alias.empty() ? item.alias
                             : item.field.path.empty() ? item.field.name
                                                       : item.field.path.back().key;
          parts.push_back(e + " AS " + quote_ident(name));
          break;
        }
        case SelectItem::Kind::embed: {
          Relationship rel = relationship(t, item);
          // Taken before the recursion, so tables embedded deeper get their own, higher aliases
          // and their joins can refer to this one.
          std::string ta = next_alias();
          std::vector<std::string> nested_inner;
          std::string inner_list = select_list(*rel.target, ta, item.children, nested_inner);
          std::string where = join_condition(rel, alias, ta);
          // An inner embed one level down limits the rows of this embed. As the same FROM text is
          // used in the EXISTS below, it also counts when this embed is inner itself.
          for (auto& ni : nested_inner) where += " AND " + ni;
          std::string from = " FROM " + qualified(*rel.target) + " AS " + ta + " WHERE " + where;
          std::string sub = "pgrst_" + ta;
          // A to-one embed gives an object, or null when nothing matches. A to-many embed gives a
          // list, and coalesce turns the null that json_agg returns for no rows into an empty one.
          std::string expr = rel.to_one
              ? "(SELECT row_to_json(" + sub + ") FROM (SELECT " + inner_list + from + ") AS " + sub + ")"
              : "(SELECT coalesce(json_agg(" + sub + "), '[]'::json) FROM (SELECT " + inner_list + from + ") AS " + sub + ")";
          parts.push_back(expr + " AS " + quote_ident(item.alias.empty() ? item.relation : item.alias));
          // The subquery in the select list cannot remove the parent row, so an inner embed also
          // hands its caller a condition that does.
          if (item.inner) inner_conditions.push_back("EXISTS (SELECT 1" + from + ")");
          break;
        }
      }
    }
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? ", " : "") + parts[i];
    return out;
  }

  // Wraps a row source (known as t0) into the one-row answer: total, count, JSON body.
  std::string answer(const Table& t, const std::string& source, const query::Request& r, const std::string& total) {
    // Inner embeds filter just the rows that are answered. When the source is a finished change,
    // rows dropped here have still been changed.
    std::vector<std::string> inner;
    std::string list = select_list(t, "t0", r.select, inner);
    std::string where;
    for (std::size_t i = 0; i < inner.size(); ++i) where += (i ? " AND " : " WHERE ") + inner[i];
    return "SELECT " + total + " AS total, count(*) AS n, coalesce(json_agg(pgrst_s), '[]'::json)::text AS body FROM (SELECT " +
           list + " FROM " + source + " AS t0" + where + ") AS pgrst_s";
  }

  // An explicit column list wins over the body. Otherwise the keys of all rows are merged without
  // repeats, so [{"a":1},{"a":2,"b":3}] gives a and b. An unknown name is refused here, before it
  // can reach the INSERT or UPDATE.
  std::vector<std::string> body_columns(const Table& t, const query::Request& r, const json& body) {
    std::vector<std::string> cols;
    auto add = [&](const std::string& c) {
      if (std::find(cols.begin(), cols.end(), c) == cols.end()) cols.push_back(c);
    };
    if (!r.columns.empty()) {
      for (const auto& c : r.columns) add(c);
    } else if (body.is_array()) {
      for (const auto& row : body)
        for (auto it = row.begin(); it != row.end(); ++it) add(it.key());
    } else {
      for (auto it = body.begin(); it != body.end(); ++it) add(it.key());
    }
    for (const auto& c : cols)
      if (!t.column(c))
        throw SchemaError(400, "PGRST204", "Could not find the '" + c + "' column of '" + t.name + "' in the schema cache");
    return cols;
  }

 private:
  const Catalog& cat_;
  int alias_ = 1;
};

std::string join(const std::vector<std::string>& items, const std::string& sep, const std::string& prefix = "") {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) out += (i ? sep : "") + prefix + quote_ident(items[i]);
  return out;
}

// A request without conditions gives an empty string, and the statement then covers the whole
// table; this holds for updates and deletes as well as for reads.
std::string where_clause(Builder& b, const Table& t, const query::Request& r, const std::string& alias) {
  std::vector<std::string> inner;
  std::string w = r.where.children.empty() ? "" : b.condition(t, alias, r.where);
  return w.empty() ? "" : " WHERE " + w;
}

// An UPDATE or DELETE on t0, alone or wrapped so that it answers the changed rows.
Statement mutation(Builder& b, const Table& t, const query::Request& r, const std::string& statement, bool want_rows) {
  Statement s;
  if (!want_rows) {
    s.text = statement;
    s.returns_rows = false;
  } else {
    // RETURNING lists t0 alone, which leaves out the body columns that an UPDATE joins in. The
    // change becomes the source that answer reads, so the select list and embeds work on its rows.
    s.text = "WITH pgrst_mut AS (" + statement + " RETURNING t0.*) " + b.answer(t, "pgrst_mut", r, "NULL::bigint");
  }
  // Moved out last, because answer may still have added parameters for JSON paths in the select
  // list.
  s.params = std::move(b.params);
  return s;
}

// Must run before body_columns, which reads the keys of each row and so relies on the rows being
// objects.
void check_body_rows(const json& body) {
  if (body.is_object()) return;
  if (body.is_array()) {
    for (const auto& row : body)
      if (!row.is_object()) throw ParseError("All object keys must match", std::nullopt, "PGRST102");
    return;
  }
  throw ParseError("Empty or invalid json", std::nullopt, "PGRST102");
}

}  // namespace

// Quotes each item, so that commas, braces and the word NULL inside a value are taken literally;
// quotes and backslashes get a backslash. The items a,b and c give {"a,b","c"}, and an empty list
// gives {}.
std::string pg_array_literal(const std::vector<std::string>& items) {
  std::string out = "{";
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i) out += ",";
    out += "\"";
    for (char c : items[i]) {
      if (c == '"' || c == '\\') out += '\\';
      out += c;
    }
    out += "\"";
  }
  return out + "}";
}

// Compares the text with the bound values in both directions: a placeholder must have a value and
// a value must be used. Returns an empty string when they agree, otherwise a description of the
// first mismatch.
std::string placeholder_mismatch(const Statement& s) {
  const std::string& t = s.text;
  std::vector<bool> seen(s.params.size(), false);
  for (std::size_t i = 0; i < t.size(); ++i) {
    char ch = t[i];
    // A $1 inside a quoted name or literal is not a placeholder, so quoted parts are jumped over.
    if (ch == '"' || ch == '\'') {
      // Doubled quotes stay inside; the loop simply meets the second one as a new opening.
      auto end = t.find(ch, i + 1);
      if (end == std::string::npos) return "unterminated quote";
      i = end;
      continue;
    }
    if (ch != '$' || i + 1 >= t.size() || t[i + 1] < '0' || t[i + 1] > '9') continue;
    // The digits are read until the number is larger than the parameter count, so a very long run
    // of digits cannot overflow n.
    std::size_t j = i + 1, n = 0;
    while (j < t.size() && t[j] >= '0' && t[j] <= '9' && n <= s.params.size()) n = n * 10 + (t[j++] - '0');
    if (n == 0 || n > s.params.size()) return "$" + std::to_string(n) + " with " + std::to_string(s.params.size()) + " parameters";
    seen[n - 1] = true;
    // Steps back by one because the loop adds one.
    i = j - 1;
  }
  for (std::size_t k = 0; k < seen.size(); ++k)
    if (!seen[k]) return "$" + std::to_string(k + 1) + " is bound but never used";
  return {};
}

// Placeholders are numbered in the order the fragments are built, not in the order they appear:
// the filter takes the first numbers although the select list stands before it in the text.
// PostgreSQL goes by number, so this is valid.
Statement build_read(const Catalog& cat, const Table& t, const query::Request& r, bool count_exact) {
  Builder b(cat);
  std::string where = where_clause(b, t, r, "t0");
  std::vector<std::string> inner;
  std::string list = b.select_list(t, "t0", r.select, inner);
  std::string inner_where;
  // The first condition opens the WHERE clause just when the filter has not done so; later ones
  // are joined with AND.
  for (const auto& ic : inner) inner_where += (where.empty() && inner_where.empty() ? " WHERE " : " AND ") + ic;
  std::string order;
  for (const auto& o : r.order) {
    order += order.empty() ? " ORDER BY " : ", ";
    order += b.field_expr(t, "t0", o.field) + (o.desc ? " DESC" : " ASC");
    // When the request does not say, PostgreSQL's default applies: nulls last for ascending, first
    // for descending.
    if (o.nulls_first) order += *o.nulls_first ? " NULLS FIRST" : " NULLS LAST";
  }
  std::string page;
  if (r.limit) page += " LIMIT " + b.param(std::to_string(*r.limit)) + "::bigint";
  if (r.offset) page += " OFFSET " + b.param(std::to_string(*r.offset)) + "::bigint";
  std::string from = " FROM " + qualified(t) + " AS t0" + where + inner_where;
  // The count uses the same filter and inner embeds, and the same placeholders, but no limit or
  // offset. With 40 matching rows and a limit of 10, total is 40 and n is 10.
  std::string total = count_exact ? "(SELECT count(*)" + from + ")" : "NULL::bigint";
  Statement s;
  s.text = "SELECT " + total + " AS total, count(*) AS n, coalesce(json_agg(pgrst_s), '[]'::json)::text AS body FROM (SELECT " +
           list + from + order + page + ") AS pgrst_s";
  s.params = std::move(b.params);
  return s;
}

Statement build_insert(const Catalog& cat, const Table& t, const query::Request& r, const query::Prefer& p,
                       const json& body, bool want_rows) {
  check_body_rows(body);
  Builder b(cat);
  std::vector<std::string> cols = b.body_columns(t, r, body);
  // The whole body is a single parameter, so the number of rows does not affect the number of
  // parameters. The same placeholder is repeated below.
  std::string payload = b.param(body.dump());
  // A single object is wrapped into a list, so that the rest of the statement handles one form.
  std::string with = "WITH pgrst_body AS (SELECT CASE WHEN json_typeof(" + payload + "::json) = 'array' THEN " + payload +
                     "::json ELSE json_build_array(" + payload + "::json) END AS j)";
  // PostgreSQL converts each value to the type of its table column. If one row lacks a column that
  // another row has, it gets null there; a column that no row names is left out of the INSERT and
  // takes its default.
  std::string rows = "json_populate_recordset(NULL::" + qualified(t) + ", (SELECT j FROM pgrst_body))";
  std::string insert = "INSERT INTO " + qualified(t) + " AS pgrst_t";
  if (cols.empty()) insert += " DEFAULT VALUES";
  else insert += " (" + join(cols, ", ") + ") SELECT " + join(cols, ", ") + " FROM " + rows;

  std::vector<std::string> target;
  bool skip_unchanged = false;
  if (p.resolution != query::Prefer::Resolution::none) {
    // The columns that decide what counts as the same row are those named in the request, or else
    // the primary key.
    target = !r.on_conflict.empty() ? r.on_conflict : t.primary_key;
    if (target.empty())
      throw SchemaError(400, "PGRST100", "an upsert needs on_conflict columns or a primary key on '" + t.name + "'");
    for (const auto& c : target)
      if (!t.column(c)) throw missing_column(t, c);
    insert += " ON CONFLICT (" + join(target, ", ") + ")";
    std::vector<std::string> set_cols;
    for (const auto& c : cols)
      if (std::find(target.begin(), target.end(), c) == target.end()) set_cols.push_back(c);
    // If the body holds nothing but conflict columns there is nothing to set, and an empty SET
    // list would be invalid SQL, so a merge also ends in DO NOTHING.
    if (p.resolution == query::Prefer::Resolution::ignore || set_cols.empty()) {
      insert += " DO NOTHING";
    } else {
      // A retried upload of identical rows writes nothing: no new row version, no trigger, no change event.
      std::string set, mine, theirs;
      for (std::size_t i = 0; i < set_cols.size(); ++i) {
        std::string q = quote_ident(set_cols[i]);
        set += (i ? ", " : "") + q + " = EXCLUDED." + q;
        mine += (i ? ", " : "") + std::string("pgrst_t.") + q;
        theirs += (i ? ", " : "") + std::string("EXCLUDED.") + q;
      }
      // The rows are compared as text because some types, json among them, have no equality
      // operator. IS DISTINCT FROM gives true or false even where nulls are involved.
      insert += " DO UPDATE SET " + set + " WHERE ROW(" + mine + ")::text IS DISTINCT FROM ROW(" + theirs + ")::text";
    }
    // Set for both kinds of upsert, as DO NOTHING and the WHERE above can each leave rows out of
    // RETURNING.
    skip_unchanged = true;
  }
  Statement s;
  if (!want_rows) {
    s.text = with + " " + insert;
    s.returns_rows = false;
    s.params = std::move(b.params);
    return s;
  }
  std::string text = with + ", pgrst_mut AS (" + insert + " RETURNING pgrst_t.*)";
  std::string source = "pgrst_mut";
  if (skip_unchanged) {
    // Rows the conflict clause left alone are still part of the answer, as the client sent them.
    std::string match_body, match_mut;
    for (std::size_t i = 0; i < target.size(); ++i) {
      std::string q = quote_ident(target[i]);
      match_body += (i ? " AND " : "") + std::string("pgrst_b.") + q + " = pgrst_o." + q;
      match_mut += (i ? " AND " : "") + std::string("pgrst_m.") + q + " = pgrst_o." + q;
    }
    // All parts of one statement see the table as it was before the change. A newly inserted row
    // is therefore not found here, and an updated one is found in its old form and removed by NOT
    // EXISTS, so it is not answered twice.
    text += ", pgrst_kept AS (SELECT pgrst_o.* FROM " + qualified(t) + " AS pgrst_o WHERE EXISTS (SELECT 1 FROM " + rows +
            " AS pgrst_b WHERE " + match_body + ") AND NOT EXISTS (SELECT 1 FROM pgrst_mut AS pgrst_m WHERE " + match_mut + "))";
    source = "(SELECT * FROM pgrst_mut UNION ALL SELECT * FROM pgrst_kept)";
  }
  s.text = text + " " + b.answer(t, source, r, "NULL::bigint");
  s.params = std::move(b.params);
  return s;
}

Statement build_update(const Catalog& cat, const Table& t, const query::Request& r, const json& body, bool want_rows) {
  if (!body.is_object()) throw ParseError("Empty or invalid json", std::nullopt, "PGRST102");
  Builder b(cat);
  std::vector<std::string> cols = b.body_columns(t, r, body);
  // Without columns the SET list would be empty and the SQL invalid.
  if (cols.empty()) throw ParseError("an update needs at least one column", std::nullopt, "PGRST102");
  std::string payload = b.param(body.dump());
  std::string set;
  // The target of SET must stand without an alias in PostgreSQL, while the value is read from the
  // row made out of the body.
  for (std::size_t i = 0; i < cols.size(); ++i)
    set += (i ? ", " : "") + quote_ident(cols[i]) + " = pgrst_b." + quote_ident(cols[i]);
  std::string where = where_clause(b, t, r, "t0");
  // The body yields exactly one row, so the join does not multiply the table's rows. The filter
  // names its columns through t0, which keeps them apart from the columns of the same name in
  // pgrst_b.
  std::string update = "UPDATE " + qualified(t) + " AS t0 SET " + set + " FROM json_populate_record(NULL::" + qualified(t) +
                       ", " + payload + "::json) AS pgrst_b" + where;
  return mutation(b, t, r, update, want_rows);
}

// When rows are wanted, RETURNING gives them as they were before the deletion.
Statement build_delete(const Catalog& cat, const Table& t, const query::Request& r, bool want_rows) {
  Builder b(cat);
  std::string where = where_clause(b, t, r, "t0");
  return mutation(b, t, r, "DELETE FROM " + qualified(t) + " AS t0" + where, want_rows);
}

// Chooses among functions of one name by the names of the arguments sent. A candidate fits when it
// knows all of them and has a default for those not sent: f(a, b default) fits {a} and {a, b}, but
// not {b}. The reference returned points into the catalog and is valid as long as that is.
const Function& resolve_function(const Catalog& cat, const std::string& name, const std::set<std::string>& arg_names,
                                 bool body_is_object) {
  auto [lo, hi] = cat.functions.equal_range(name);
  std::vector<const Function*> fits;
  for (auto it = lo; it != hi; ++it) {
    const Function& f = it->second;
    bool ok = true;
    for (const auto& n : arg_names)
      if (std::none_of(f.args.begin(), f.args.end(), [&](const FunctionArg& a) { return a.name == n; })) ok = false;
    for (const auto& a : f.args)
      if (!a.has_default && !arg_names.count(a.name)) ok = false;
    // A function with one unnamed JSON parameter accepts any object body whole, whatever its keys
    // are.
    bool single_json = f.args.size() == 1 && f.args[0].name.empty() && (f.args[0].type == "json" || f.args[0].type == "jsonb");
    if (ok || (single_json && body_is_object)) fits.push_back(&f);
  }
  std::string list;
  for (const auto& n : arg_names) list += (list.empty() ? "" : ", ") + n;
  if (fits.empty()) {
    std::string sig = "public." + name + (list.empty() ? " without parameters" : "(" + list + ")");
    std::optional<std::string> hint;
    // The hint is given when the name exists and just the arguments did not fit.
    if (lo != hi) hint = "Perhaps you meant to call the function public." + name + " with other parameters";
    throw SchemaError(404, "PGRST202", "Could not find the function " + sig + " in the schema cache",
                      "Searched for the function public." + name +
                          (list.empty() ? " without parameters" : " with parameters " + list) +
                          " or with a single unnamed json/jsonb parameter, but no matches were found in the schema cache.",
                      hint);
  }
  if (fits.size() > 1) {
    // Prefer the candidate that needs the fewest arguments filled by defaults.
    std::sort(fits.begin(), fits.end(), [](const Function* a, const Function* b) { return a->args.size() < b->args.size(); });
    // After sorting, the shortest candidate is first. If f(a) and f(a, b default) both fit {a},
    // f(a) wins; two of equal length cannot be told apart and give an error.
    if (fits[0]->args.size() == fits[1]->args.size())
      throw SchemaError(300, "PGRST203", "Could not choose the best candidate function between: public." + name);
  }
  return *fits[0];
}

Statement build_call(const Function& f, const json& args) {
  Statement s;
  std::string fn = "\"public\"." + quote_ident(f.name);
  std::string call, from;
  bool single_json = f.args.size() == 1 && f.args[0].name.empty();
  if (single_json) {
    // With replace, invalid UTF-8 in the arguments becomes the replacement character; by default
    // dump would throw.
    s.params.push_back(args.dump(-1, ' ', false, json::error_handler_t::replace));
    call = fn + "($1::" + f.args[0].type + ")";
  } else {
    std::vector<std::string> defs, named;
    for (const auto& a : f.args) {
      // An argument that was not sent is left out of the call, so the function's own default
      // applies. Passing null instead would override it.
      if (!args.contains(a.name)) continue;
      defs.push_back(quote_ident(a.name) + " " + a.type);
      named.push_back(quote_ident(a.name) + " := pgrst_args." + quote_ident(a.name));
    }
    std::string joined;
    for (std::size_t i = 0; i < named.size(); ++i) joined += (i ? ", " : "") + named[i];
    call = fn + "(" + joined + ")";
    // Without arguments there is neither a FROM clause nor a parameter, which avoids binding a
    // value the text does not use.
    if (!defs.empty()) {
      std::string d;
      for (std::size_t i = 0; i < defs.size(); ++i) d += (i ? ", " : "") + defs[i];
      s.params.push_back(args.dump(-1, ' ', false, json::error_handler_t::replace));
      from = " FROM json_to_record($1::json) AS pgrst_args(" + d + ")";
    }
  }
  if (f.returns_void) {
    // A void function has no result to convert. The test makes PostgreSQL run the call, and both
    // branches give the text null as the JSON answer.
    s.text = "SELECT CASE WHEN " + call + " IS NULL THEN 'null' ELSE 'null' END" + from;
  } else if (f.returns_set) {
    // LATERAL lets the call read the columns of pgrst_args beside it; without arguments the call
    // is the whole FROM clause. This case comes before the single-row one, so a function returning
    // a set of rows gives a list.
    s.text = "SELECT coalesce(json_agg(pgrst_r), '[]'::json)::text" + (from.empty() ? " FROM " : from + ", LATERAL ") + call +
             " AS pgrst_r";
  } else if (f.returns_row) {
    // Called in FROM, the function yields a row with named columns, which to_json turns into one
    // object.
    s.text = "SELECT to_json(pgrst_r)::text" + (from.empty() ? " FROM " : from + ", LATERAL ") + call + " AS pgrst_r";
  } else {
    s.text = "SELECT to_json(" + call + ")::text" + from;
  }
  return s;
}

}  // namespace kc::sql
