/*
 * Checks that a GSTIN is trimmed and upper-cased, and that its format and last character are
 * verified.
 */
#include <gtest/gtest.h>

#include "gstin.hpp"

using namespace kc;

TEST(Gstin, CleansAndChecksFormatAndCheckCharacter) {
  EXPECT_EQ(gstin::clean(" 27aapfu0939f1zv \n"), "27AAPFU0939F1ZV");
  EXPECT_TRUE(gstin::valid("27AAPFU0939F1ZV"));
  EXPECT_EQ(gstin::check_character("27AAPFU0939F1Z"), 'V');
  EXPECT_FALSE(gstin::valid("27AAPFU0939F1ZW"));  // wrong check character
  EXPECT_FALSE(gstin::valid("27AAPFU0939F1XV"));  // no Z at the 14th place
  EXPECT_FALSE(gstin::valid("27AAPFU0939F1Z"));
  // é is two bytes in UTF-8, making fifteen characters but sixteen bytes.
  EXPECT_FALSE(gstin::format_ok("27AAPFU0939F1Z\xC3\xA9"));
}
