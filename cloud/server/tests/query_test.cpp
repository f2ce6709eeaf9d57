/*
 * Checks the parsers that turn REST parameters into structured requests: select lists, filters,
 * logic trees, ordering, column lists, and the Prefer and Range values. Most tests call one parser
 * and read the fields it fills, while the error tests mainly send key and value pairs through
 * parse. Refused text throws ParseError, except that a bad range makes parse_range return false.
 */
#include <gtest/gtest.h>

#include "query.hpp"

using namespace kc;
using namespace kc::query;

TEST(QuerySelect, ColumnsAliasesCastsPathsAndEmbeds) {
  // The comma inside the parentheses belongs to the embed, so this text gives six items, not
  // seven.
  auto items = parse_select("id,label:name,total::text,settings->>__settingsRev,owner:profiles!owner_id!inner(full_name,role),items(*)");
  ASSERT_EQ(items.size(), 6u);
  EXPECT_EQ(items[0].field.name, "id");
  EXPECT_EQ(items[1].alias, "label");
  EXPECT_EQ(items[1].field.name, "name");
  EXPECT_EQ(items[2].cast, "text");
  ASSERT_EQ(items[3].field.path.size(), 1u);
  EXPECT_TRUE(items[3].field.path[0].as_text);
  EXPECT_EQ(items[3].field.path[0].key, "__settingsRev");
  EXPECT_EQ(items[4].kind, SelectItem::Kind::embed);
  EXPECT_EQ(items[4].alias, "owner");
  EXPECT_EQ(items[4].relation, "profiles");
  // Both words after an exclamation mark follow the relation, but they land in different places:
  // owner_id is kept as the hint, while inner only sets a flag.
  EXPECT_EQ(items[4].hint, "owner_id");
  EXPECT_TRUE(items[4].inner);
  ASSERT_EQ(items[4].children.size(), 2u);
  EXPECT_EQ(items[4].children[1].field.name, "role");
  EXPECT_EQ(items[5].children[0].kind, SelectItem::Kind::star);
}

TEST(QueryFilter, OperatorsNegationAndLists) {
  struct Case {
    std::string key, value, op;
    bool negate;
    std::string expect_value;
    std::vector<std::string> values;
  };
  // List operators fill values and leave value empty; the others do the reverse. An empty list
  // gives no values at all, not one empty string. Stars in a pattern stay as they are at this
  // stage, and the operand of is becomes lower case.
  std::vector<Case> cases = {
      {"name", "eq.a,b", "eq", false, "a,b", {}},  // outside a logic tree a comma is plain text
      {"qty", "not.gte.5", "gte", true, "5", {}},
      {"name", "ilike.*tea*", "ilike", false, "*tea*", {}},
      {"deleted_at", "is.NULL", "is", false, "null", {}},
      {"id", "in.(1,\"two, three\",\"say \\\"hi\\\"\")", "in", false, "", {"1", "two, three", "say \"hi\""}},
      {"id", "not.in.()", "in", true, "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key + "=" + c.value);
    Condition f = parse_filter(c.key, c.value);
    EXPECT_EQ(f.op, c.op);
    EXPECT_EQ(f.negate, c.negate);
    EXPECT_EQ(f.value, c.expect_value);
    EXPECT_EQ(f.values, c.values);
  }
  // Each arrow adds one path step: store is reached with -> and stays JSON, name is reached with
  // ->> and is read as text.
  Condition path = parse_filter("settings->store->>name", "eq.x");
  ASSERT_EQ(path.field.path.size(), 2u);
  EXPECT_FALSE(path.field.path[0].as_text);
  EXPECT_TRUE(path.field.path[1].as_text);
}

TEST(QueryLogic, NestedTreesWithQuotedValues) {
  // The quotes hide the comma and parentheses of the first value, and inner groups keep their own
  // commas, so the outer list splits into exactly three children. The last one is a negated group
  // whose second condition holds the list x and "y,z".
  Condition c = parse_logic("or", "(name.eq.\"a,(b)\",and(qty.gt.1,qty.lt.5),not.and(id.is.null,code.in.(x,\"y,z\")))");
  EXPECT_EQ(c.kind, Condition::Kind::any);
  ASSERT_EQ(c.children.size(), 3u);
  EXPECT_EQ(c.children[0].value, "a,(b)");
  EXPECT_EQ(c.children[1].kind, Condition::Kind::all);
  EXPECT_EQ(c.children[1].children[1].op, "lt");
  EXPECT_TRUE(c.children[2].negate);
  EXPECT_EQ(c.children[2].children[1].values, (std::vector<std::string>{"x", "y,z"}));
  // The negation can also sit in the parameter name, in front of the operator of the whole tree.
  Condition neg = parse_logic("not.or", "(a.eq.1,b.eq.2)");
  EXPECT_TRUE(neg.negate);
}

TEST(QueryErrors, MalformedInputIsAParseError) {
  std::vector<std::pair<std::string, std::string>> bad = {
      {"name", "equals.x"},            // unknown operator
      {"name", "eq"},                  // no value
      {"or", "(a.eq.1,b.eq.2"},        // unbalanced
      {"or", "a.eq.1"},                // not parenthesised
      {"id", "in.1,2"},                // list without parentheses
      {"flag", "is.maybe"},            // is takes a fixed set
      {"limit", "-1"},
      {"offset", "ten"},
      {"select", "id,profiles(name"},
      {"select", "total::text)"},
      {"items.status", "eq.x"},        // embedded filters are refused rather than ignored
  };
  for (const auto& [k, v] : bad) {
    SCOPED_TRACE(k + "=" + v);
    // Each pair is parsed alone, so one bad entry cannot hide behind another.
    EXPECT_THROW(parse({{k, v}}), ParseError);
  }
}

// Nesting is bounded: a tree thousands of levels deep must be refused, not recursed into until the stack ends.
TEST(QueryErrors, DeepNestingIsRefused) {
  // Repeats the opening text n times, adds the leaf and closes with n parentheses; n = 2 with "a("
  // and "id" gives a(a(id)).
  auto nested = [](const std::string& open, const std::string& leaf, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += open;
    return s + leaf + std::string(n, ')');
  };
  // Fifty levels pass and 101 are refused, so the bound must stay between these.
  EXPECT_NO_THROW(parse({{"or", "(" + nested("or(", "a.eq.1", 50) + ")"}}));
  EXPECT_NO_THROW(parse_select(nested("a(", "id", 50)));
  EXPECT_THROW(parse({{"or", "(" + nested("or(", "a.eq.1", 20000) + ")"}}), ParseError);
  EXPECT_THROW(parse({{"not.and", "(" + nested("and(", "a.eq.1", 101) + ")"}}), ParseError);
  EXPECT_THROW(parse_select(nested("a(", "id", 20000)), ParseError);
}

TEST(QueryModifiers, OrderColumnsPreferAndRange) {
  auto order = parse_order("created_at.desc.nullslast,name,settings->>rank.asc");
  ASSERT_EQ(order.size(), 3u);
  EXPECT_TRUE(order[0].desc);
  EXPECT_EQ(order[0].nulls_first, false);
  EXPECT_FALSE(order[1].desc);
  EXPECT_EQ(order[2].field.path[0].key, "rank");
  // Quotes around a name and the space after a comma are both removed.
  EXPECT_EQ(parse_column_list("\"store_id\",\"company_id\", product_id"),
            (std::vector<std::string>{"store_id", "company_id", "product_id"}));
  // Preferences may come as several header values, and one value may hold several separated by
  // commas; all end up in one Prefer.
  Prefer p = parse_prefer({"return=representation", "resolution=merge-duplicates,count=exact"});
  EXPECT_EQ(p.ret, Prefer::Return::representation);
  EXPECT_EQ(p.resolution, Prefer::Resolution::merge);
  EXPECT_TRUE(p.count_exact);
  long long off = -1;
  std::optional<long long> lim;
  // Both ends of the range are included, so 10-19 means offset 10 and limit 19 - 10 + 1 = 10.
  EXPECT_TRUE(parse_range("10-19", off, lim));
  EXPECT_EQ(off, 10);
  EXPECT_EQ(lim, 10);
  EXPECT_FALSE(parse_range("9-3", off, lim));
}

TEST(QueryFilter, RealtimeFilterListsUnquoteValues) {
  // Here commas separate whole conditions, so a value containing one must be quoted, and the
  // quotes are removed in the result. A name without an equals sign is refused.
  Condition c = parse_filter_list("store_id=eq.s1,name=in.(\"a,b\",c),note=not.eq.\"x, y\"");
  ASSERT_EQ(c.children.size(), 3u);
  EXPECT_EQ(c.children[0].value, "s1");
  EXPECT_EQ(c.children[1].values, (std::vector<std::string>{"a,b", "c"}));
  EXPECT_TRUE(c.children[2].negate);
  EXPECT_EQ(c.children[2].value, "x, y");
  EXPECT_THROW(parse_filter_list("store_id"), ParseError);
}
