/*
 * Runs the bill text parser over a JSON table of cases, comparing every item field by field, and
 * separately checks how item names are reduced to comparison keys.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "bill_lines.hpp"

using namespace kc;

TEST(BillLines, CaseTableSharedWithTheApp) {
  std::ifstream in(std::string(KESTROVA_CASES_DIR) + "/bill_lines.json");
  ASSERT_TRUE(in) << "case table missing";
  auto table = nlohmann::json::parse(in);
  for (const auto& c : table["cases"]) {
    std::map<std::string, double> rates;
    // Rates are optional in a case; without them the parser gets an empty map.
    if (c.contains("rates"))
      for (auto it = c["rates"].begin(); it != c["rates"].end(); ++it) rates[it.key()] = it.value().get<double>();
    auto got = bill::parse(c["text"].get<std::string>(), rates);
    const auto& want = c["items"];
    // This check is fatal because the loop below uses got's index on want, so a wrong item count
    // also stops the remaining cases.
    ASSERT_EQ(got.size(), want.size()) << c["text"];
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].name, want[i]["name"].get<std::string>()) << c["text"];
      EXPECT_DOUBLE_EQ(got[i].qty, want[i]["qty"].get<double>()) << c["text"];
      EXPECT_DOUBLE_EQ(got[i].rate, want[i]["rate"].get<double>()) << c["text"];
      EXPECT_EQ(got[i].vendor, want[i]["vendor"].get<std::string>()) << c["text"];
    }
  }
}

TEST(BillLines, NameKeyDropsPunctuationAndKeepsOtherScripts) {
  EXPECT_EQ(bill::name_key("Milk-Cake"), bill::name_key("milk cake"));
  // The bytes C2 A0 are a no-break space in UTF-8, dropped just like the ordinary space.
  EXPECT_EQ(bill::name_key("₹ Tea\xC2\xA0Powder!"), "teapowder");
  EXPECT_EQ(bill::name_key("चीनी 1"), "चीनी1");
}
