// The value of a card in cents, as the shopping list adds it up.
#include "tools/deckcheck/shopping_list.h"

#include <gtest/gtest.h>

namespace cv {
namespace {

TEST(ShoppingList, ValuesInCents) {
  const std::pair<const char*, long> cases[] = {
      {"$12.50", 1250}, {"$0.10", 10}, {"12", 1200}, {"$1.5", 150}, {" $7.25 ", 725}, {"$1.999", 199},
      {"nan", 0},       {"inf", 0},    {"1e3", 0},   {"", 0},       {"$", 0},         {"1.2.3", 0},
  };
  for (const auto& [text, cents] : cases) EXPECT_EQ(ValueCents(text), cents) << text;
  EXPECT_EQ(CentsText(1250), "$12.50");
  EXPECT_EQ(CentsText(5), "$0.05");
}

}  // namespace
}  // namespace cv
