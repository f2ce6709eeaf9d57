/*
 * Turns the text of a REST request into syntax trees: select lists, filters, logic trees,
 * orderings, counts and preferences. Lists are cut at commas outside quotes and parentheses, then
 * a cursor walks each piece and yields names and JSON paths; logic trees and embeds recurse
 * through the same two steps. Malformed parameters raise ParseError with the offending text,
 * whereas unknown preferences are ignored and an unusable range returns false. Nothing is kept
 * between calls.
 */
#include "query.hpp"

#include <set>

namespace kc::query {
namespace {

// Logic trees and embeds deeper than this are refused: parsing and building them recurse.
constexpr int kNestingLimit = 100;

void check_depth(int depth, const std::string& text, const char* what) {
  // The outermost list has depth 1, so 100 levels pass and the 101st is refused. The message
  // carries at most 200 characters of the text.
  if (depth > kNestingLimit)
    throw ParseError(std::string("\"failed to parse ") + what + " (" + text.substr(0, 200) + ")\"",
                     "nested more than " + std::to_string(kNestingLimit) + " levels deep");
}

const std::set<std::string> kOps = {"eq", "neq", "gt", "gte", "lt", "lte", "like", "ilike",
                                    "in", "is", "cs", "cd", "ov", "isdistinct"};

// A cursor over one parameter's text.
struct Cursor {
  // A reference, not a copy: the string must outlive the cursor, so callers keep trimmed text in a
  // local first.
  const std::string& s;
  std::size_t i = 0;
  explicit Cursor(const std::string& text) : s(text) {}
  bool done() const { return i >= s.size(); }
  // Past the end this gives a NUL character, so callers can test for a separator without asking
  // done() first.
  char peek(std::size_t k = 0) const { return i + k < s.size() ? s[i + k] : '\0'; }
  // i may equal the size but not exceed it, as compare throws beyond that; callers advance only
  // over characters they have seen.
  bool starts(std::string_view t) const { return s.compare(i, t.size(), t) == 0; }
  [[noreturn]] void fail(const std::string& what) const {
    throw ParseError("\"failed to parse " + what + " (" + s + ")\" (line 1, column " + std::to_string(i + 1) + ")",
                     "unexpected " + (done() ? std::string("end of input") : "\"" + std::string(1, s[i]) + "\""));
  }
};

// A name: "quoted" (with "" inside) or bare up to a stop character or an arrow.
std::string read_name(Cursor& c, std::string_view stops, const char* what) {
  std::string out;
  // Inside quotes stops and arrows are ordinary characters: "a.b" is one name. The cursor ends
  // just past the closing quote.
  if (c.peek() == '"') {
    ++c.i;
    while (true) {
      if (c.done()) c.fail(what);
      char ch = c.s[c.i++];
      if (ch == '"') {
        if (c.peek() == '"') {
          out.push_back('"');
          ++c.i;
          continue;
        }
        break;
      }
      out.push_back(ch);
    }
    return out;
  }
  while (!c.done() && stops.find(c.peek()) == std::string_view::npos && !c.starts("->")) out.push_back(c.s[c.i++]);
  out = trim(out);
  if (out.empty()) c.fail(what);
  return out;
}

// data->items->>name gives the name data and the path items, name, with as_text set on the last
// step only.
Field read_field(Cursor& c, std::string_view stops, const char* what) {
  Field f;
  f.name = read_name(c, stops, what);
  while (c.starts("->")) {
    JsonStep step;
    c.i += 2;
    if (c.peek() == '>') {
      step.as_text = true;
      ++c.i;
    }
    step.key = read_name(c, stops, what);
    f.path.push_back(std::move(step));
  }
  return f;
}

// Splits on commas that are outside parentheses and double quotes.
std::vector<std::string> split_top(const std::string& s, const char* what) {
  // Quotes and parentheses stay in the pieces for later readers: a,b(c,d),"e,f" gives three. Empty
  // text gives one empty piece, not none, so callers that accept an empty list test for it first.
  std::vector<std::string> out;
  std::string cur;
  int depth = 0;
  bool quoted = false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    char ch = s[i];
    if (quoted) {
      cur.push_back(ch);
      // An escaped character is copied unread, so \" does not end the quoted part. A doubled quote
      // ends it and starts it again, which gives the same split.
      if (ch == '\\' && i + 1 < s.size()) cur.push_back(s[++i]);
      else if (ch == '"') quoted = false;
      continue;
    }
    if (ch == '"') quoted = true;
    else if (ch == '(') ++depth;
    else if (ch == ')') {
      // Checked at once, because )( would be back at zero by the end.
      if (--depth < 0) throw ParseError(std::string("\"failed to parse ") + what + " (" + s + ")\"", "unbalanced parenthesis");
    } else if (ch == ',' && depth == 0) {
      out.push_back(cur);
      cur.clear();
      continue;
    }
    cur.push_back(ch);
  }
  if (quoted || depth != 0)
    throw ParseError(std::string("\"failed to parse ") + what + " (" + s + ")\"", "unbalanced quote or parenthesis");
  out.push_back(cur);
  return out;
}

// A value inside a logic tree or an in-list: "quoted" (backslash escapes) or bare.
std::string unquote_value(const std::string& raw) {
  if (raw.size() >= 2 && raw.front() == '"' && raw.back() == '"') {
    std::string out;
    for (std::size_t i = 1; i + 1 < raw.size(); ++i) {
      // A backslash yields the character after it: "a\"b" becomes a"b. The bound keeps an escape
      // from taking in the closing quote.
      if (raw[i] == '\\' && i + 2 < raw.size()) ++i;
      out.push_back(raw[i]);
    }
    return out;
  }
  return raw;
}

// "[not.]op.value" into a leaf.
void read_operation(Condition& leaf, const std::string& text, bool in_logic) {
  std::string rest = text;
  if (rest.rfind("not.", 0) == 0) {
    // One not. is taken off; a second would be read as the operator name and refused.
    leaf.negate = !leaf.negate;
    rest = rest.substr(4);
  }
  // Only the first dot separates: eq.1.5 is the operator eq with the value 1.5.
  auto dot = rest.find('.');
  std::string op = rest.substr(0, dot);
  if (!kOps.count(op) || dot == std::string::npos)
    throw ParseError("\"failed to parse filter (" + text + ")\" (line 1, column 1)", "unknown or incomplete operator \"" + op + "\"");
  leaf.op = op;
  std::string value = rest.substr(dot + 1);
  if (op == "in") {
    if (value.size() < 2 || value.front() != '(' || value.back() != ')')
      throw ParseError("\"failed to parse filter (" + text + ")\"", "the in operator needs a parenthesised list");
    std::string inner = value.substr(1, value.size() - 2);
    // in.() leaves the list empty; split_top would have given one empty string. Items are trimmed
    // before unquoting, so spaces inside quotes survive.
    if (!trim(inner).empty())
      for (auto& item : split_top(inner, "filter")) leaf.values.push_back(unquote_value(trim(item)));
    return;
  }
  if (op == "is") {
    std::string v = to_lower(value);
    if (v != "null" && v != "not_null" && v != "true" && v != "false" && v != "unknown")
      throw ParseError("\"failed to parse filter (" + text + ")\"", "is accepts null, not_null, true, false or unknown");
    leaf.value = v;
    return;
  }
  // Outside a logic tree the quotes belong to the value: eq."x" keeps them.
  leaf.value = in_logic ? unquote_value(value) : value;
}

Condition parse_logic_items(const std::string& inner, Condition::Kind kind, bool negate, int depth);

Condition parse_logic_item(const std::string& raw, int depth) {
  std::string item = trim(raw);
  bool negate = false;
  // The parenthesis is part of the test because a column may be called not: in not.eq.1 the field
  // is not and the operator eq.
  if (item.rfind("not.", 0) == 0 && (item.compare(4, 4, "and(") == 0 || item.compare(4, 3, "or(") == 0)) {
    negate = true;
    item = item.substr(4);
  }
  for (auto [prefix, kind] : {std::pair{"and(", Condition::Kind::all}, std::pair{"or(", Condition::Kind::any}}) {
    std::string p = prefix;
    if (item.rfind(p, 0) == 0) {
      if (item.back() != ')') throw ParseError("\"failed to parse logic tree (" + raw + ")\"", "missing closing parenthesis");
      // and(a.eq.1,b.eq.2) passes on a.eq.1,b.eq.2. The depth grows here, once for each nested
      // group.
      return parse_logic_items(item.substr(p.size(), item.size() - p.size() - 1), kind, negate, depth + 1);
    }
  }
  Condition leaf;
  Cursor c(item);
  leaf.field = read_field(c, ".", "logic tree");
  if (c.peek() != '.') c.fail("logic tree");
  ++c.i;
  read_operation(leaf, item.substr(c.i), true);
  return leaf;
}

// The depth is tested before the text is split, so deep nesting stops before more stack is used.
// Empty parentheses fail: split_top returns one empty item, and no field can be read from it.
Condition parse_logic_items(const std::string& inner, Condition::Kind kind, bool negate, int depth) {
  check_depth(depth, inner, "logic tree");
  Condition node;
  node.kind = kind;
  node.negate = negate;
  for (auto& part : split_top(inner, "logic tree")) node.children.push_back(parse_logic_item(part, depth));
  return node;
}

std::vector<SelectItem> parse_select_items(const std::string& text, int depth);

SelectItem parse_select_item(const std::string& raw, int depth) {
  std::string text = trim(raw);
  SelectItem item;
  if (text == "*") {
    item.kind = SelectItem::Kind::star;
    return item;
  }
  Cursor c(text);
  Field first = read_field(c, ",()!:", "select");
  // One colon ends an alias, two begin a cast, hence the look at the next character. In
  // total:price::text the alias is total, the field price and the cast text.
  if (c.peek() == ':' && c.peek(1) != ':') {
    if (!first.path.empty()) c.fail("select");
    item.alias = first.name;
    ++c.i;
    first = read_field(c, ",()!:", "select");
  }
  if (c.peek() == '!' || c.peek() == '(') {
    if (!first.path.empty()) c.fail("select");
    item.kind = SelectItem::Kind::embed;
    item.relation = first.name;
    // Marks can be chained, as in author!fk_author!inner(name). A word other than inner or left is
    // the hint, and the last one given wins.
    while (c.peek() == '!') {
      ++c.i;
      std::string h = read_name(c, "!(", "select");
      if (h == "inner") item.inner = true;
      else if (h == "left") item.inner = false;
      else item.hint = h;
    }
    if (c.peek() != '(' || text.back() != ')') c.fail("select");
    // For orders(id) the cursor is at 6 of 10 characters, so this takes 2 from index 7: id. Text
    // like a(b)c(d) leaves b)c(d, which split_top refuses as unbalanced.
    std::string inner = text.substr(c.i + 1, text.size() - c.i - 2);
    item.children = parse_select_items(inner, depth + 1);
    return item;
  }
  item.field = first;
  if (c.starts("::")) {
    c.i += 2;
    std::string cast;
    // Other characters end the loop and then fail the done() test, apart from one trailing []. The
    // conversion to unsigned char is needed because isalnum is undefined for negative values.
    while (!c.done() && (std::isalnum(static_cast<unsigned char>(c.peek())) || c.peek() == '_' || c.peek() == ' '))
      cast.push_back(c.s[c.i++]);
    if (c.starts("[]")) {
      cast += "[]";
      c.i += 2;
    }
    cast = trim(cast);
    if (cast.empty() || std::isdigit(static_cast<unsigned char>(cast[0]))) c.fail("select");
    item.cast = cast;
  }
  if (!c.done()) c.fail("select");
  return item;
}

std::vector<SelectItem> parse_select_items(const std::string& text, int depth) {
  check_depth(depth, text, "select");
  std::vector<SelectItem> out;
  // An empty select list or embed is valid and gives no items, unlike an empty logic tree.
  if (trim(text).empty()) return out;
  for (auto& part : split_top(text, "select")) out.push_back(parse_select_item(part, depth));
  return out;
}

long long parse_count(const std::string& name, const std::string& v) {
  // Eighteen digits stay below the long long maximum of about 9.2e18, so stoll cannot overflow.
  // Signs and spaces fail the digit test.
  if (v.empty() || v.size() > 18 || v.find_first_not_of("0123456789") != std::string::npos)
    throw ParseError("\"failed to parse " + name + " parameter (" + v + ")\"", "expected a non-negative integer");
  return std::stoll(v);
}

}  // namespace

std::vector<SelectItem> parse_select(const std::string& text) { return parse_select_items(text, 1); }

// not.or=(a.eq.1,b.eq.2) gives a negated node of kind any. A key that is not or, once not. is off,
// counts as and, so callers must pass just the four reserved keys.
Condition parse_logic(const std::string& key, const std::string& value) {
  bool negate = key.rfind("not.", 0) == 0;
  std::string k = negate ? key.substr(4) : key;
  std::string v = trim(value);
  if (v.size() < 2 || v.front() != '(' || v.back() != ')')
    throw ParseError("\"failed to parse logic tree (" + value + ")\"", "expected a parenthesised list");
  return parse_logic_items(v.substr(1, v.size() - 2), k == "or" ? Condition::Kind::any : Condition::Kind::all, negate, 1);
}

Condition parse_filter(const std::string& key, const std::string& value, bool quoted_values) {
  Condition leaf;
  Cursor c(key);
  leaf.field = read_field(c, "", "filter");
  read_operation(leaf, value, quoted_values);
  return leaf;
}

Condition parse_filter_list(const std::string& text) {
  Condition all = all_of();
  for (const auto& part : split_top(text, "filter")) {
    // Split at the first equals sign, so name=eq.a=b keeps a=b as its value. Empty text also ends
    // in this error, so callers test for it first.
    auto eq = part.find('=');
    if (eq == std::string::npos || eq == 0) throw ParseError("\"failed to parse filter (" + part + ")\"", "expected column=operator.value");
    all.children.push_back(parse_filter(trim(part.substr(0, eq)), trim(part.substr(eq + 1)), true));
  }
  return all;
}

std::vector<OrderItem> parse_order(const std::string& text) {
  std::vector<OrderItem> out;
  for (auto& part : split_top(text, "order")) {
    std::string t = trim(part);
    Cursor c(t);
    OrderItem item;
    // Modifiers follow in any order and later ones win: price.desc.nullslast. nulls_first stays
    // unset when not named, which is distinct from false.
    item.field = read_field(c, ".,", "order");
    while (c.peek() == '.') {
      ++c.i;
      std::string mod;
      while (!c.done() && c.peek() != '.') mod.push_back(c.s[c.i++]);
      if (mod == "asc") item.desc = false;
      else if (mod == "desc") item.desc = true;
      else if (mod == "nullsfirst") item.nulls_first = true;
      else if (mod == "nullslast") item.nulls_first = false;
      else c.fail("order");
    }
    out.push_back(std::move(item));
  }
  return out;
}

std::vector<std::string> parse_column_list(const std::string& text) {
  std::vector<std::string> out;
  for (auto& part : split_top(text, "columns")) {
    std::string t = trim(part);
    Cursor c(t);
    out.push_back(read_name(c, ",", "columns"));
    // Anything left over, such as a JSON arrow, is refused: these are plain column names.
    if (!c.done()) c.fail("columns");
  }
  return out;
}

Request parse(const std::vector<std::pair<std::string, std::string>>& params) {
  Request r;
  // Repeated filters and logic trees add up and must all hold; a repeated select, order, limit,
  // offset or column list replaces the earlier one.
  for (const auto& [key, value] : params) {
    if (key == "select") {
      r.select = parse_select(value);
      r.has_select = true;
    } else if (key == "order") {
      r.order = parse_order(value);
    } else if (key == "limit") {
      r.limit = parse_count("limit", value);
    } else if (key == "offset") {
      r.offset = parse_count("offset", value);
    } else if (key == "on_conflict") {
      r.on_conflict = parse_column_list(value);
    } else if (key == "columns") {
      r.columns = parse_column_list(value);
    } else if (key == "or" || key == "and" || key == "not.or" || key == "not.and") {
      r.where.children.push_back(parse_logic(key, value));
    } else {
      auto arrow = key.find("->");
      // Only the part before the first arrow is searched, so data->>a.b passes. front() is reached
      // only after a dot was found, so head is not empty there.
      std::string head = key.substr(0, arrow);
      if (head.find('.') != std::string::npos && head.front() != '"')
        throw ParseError("\"failed to parse filter (" + key + ")\"",
                         "filters, orders and limits on embedded resources are not supported by this server");
      r.where.children.push_back(parse_filter(key, value));
    }
  }
  return r;
}

Prefer parse_prefer(const std::vector<std::string>& header_values) {
  Prefer p;
  for (const auto& hv : header_values) {
    std::size_t pos = 0;
    while (pos <= hv.size()) {
      auto comma = hv.find(',', pos);
      if (comma == std::string::npos) comma = hv.size();
      std::string tok = trim(std::string_view(hv).substr(pos, comma - pos));
      // After the last token this is size + 1, which ends the loop. When tokens of the same kind
      // conflict, the later one wins.
      pos = comma + 1;
      if (tok == "return=minimal") p.ret = Prefer::Return::minimal;
      else if (tok == "return=representation") p.ret = Prefer::Return::representation;
      else if (tok == "return=headers-only") p.ret = Prefer::Return::headers_only;
      else if (tok == "count=exact" || tok == "count=planned" || tok == "count=estimated") p.count_exact = true;
      else if (tok == "resolution=merge-duplicates") p.resolution = Prefer::Resolution::merge;
      else if (tok == "resolution=ignore-duplicates") p.resolution = Prefer::Resolution::ignore;
      else if (tok == "missing=default") p.missing_default = true;
      else if (tok == "tx=rollback") p.tx_rollback = true;
    }
  }
  return p;
}

// items=10-19 gives offset 10 and limit 10; the open form 10- leaves limit untouched. offset is
// assigned before the end is checked, so 9-3 returns false with offset already 9: the outputs
// count only when the result is true.
bool parse_range(const std::string& header, long long& offset, std::optional<long long>& limit) {
  std::string h = trim(header);
  if (h.rfind("items=", 0) == 0) h = h.substr(6);
  auto dash = h.find('-');
  if (dash == std::string::npos || dash == 0) return false;
  std::string a = h.substr(0, dash), b = h.substr(dash + 1);
  if (a.find_first_not_of("0123456789") != std::string::npos || a.size() > 18) return false;
  offset = std::stoll(a);
  if (b.empty()) return true;
  if (b.find_first_not_of("0123456789") != std::string::npos || b.size() > 18) return false;
  long long last = std::stoll(b);
  if (last < offset) return false;
  limit = last - offset + 1;
  return true;
}

}  // namespace kc::query
