// The price list reader and the key that matches names, without processes.
#include "tools/valmerge/price_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cv {
namespace {

TEST(PriceList, KeyIgnoresSpacesHyphensApostrophesCommasLowerSAndCase) {
  EXPECT_EQ(PriceKey("Will-o'-the-Wisp"), "WILLOTHEWIP");
  EXPECT_EQ(PriceKey("will o the wisp"), PriceKey("Will-o'-the-Wisp"));
  EXPECT_EQ(PriceKey("Grizzly Bears"), PriceKey("grizzly bear"));
  EXPECT_EQ(PriceKey("Gaea's Liege"), PriceKey("GAEA LIEGE"));
  EXPECT_EQ(PriceKey("Circle of Protection, Red"), PriceKey("Circle of Protection Red"));
  EXPECT_NE(PriceKey("Stone Giant"), PriceKey("tone Giant"));  // an upper-case S stays
  EXPECT_EQ(PriceKey("Ifh-B\xa1" "ff Efreet"), "IFHB\xa1" "FFEFREET");
}

TEST(PriceList, PriceIsTheSeventhFieldFromTheEnd) {
  struct Case {
    const char* line;
    const char* key;
    const char* price;
  };
  const std::vector<Case> cases = {
      {"Zombie Master,1.50,1.00,2.00,3,4,5,6", "ZOMBIEMATER", "$1.50"},
      {"Lord of Atlantis, 12.5 0 ,a,b,c,d,e,f", "LORDOFATLANTI", "$12.50"},   // spaces dropped
      {"Black Lotus,1234.56,a,b,c,d,e,f", "BLACKLOTU", "$1234."},           // five characters
      {"Fog,$0.25,a,b,c,d,e,f", "FOG", "$$0.25"},                           // a "$" stays
      {"Circle of Protection, Red,0.10,a,b,c,d,e,f", "CIRCLEOFPROTECTIONRED", "$0.10"},
      {"Fog,,a,b,c,d,e,f", "FOG", "$"},
      {"1.00,a,b,c,d,e,f", "", "$1.00"},  // six commas: no name
      {"Fog,1.00,a,b,c", "", "$"},
      {"x,y,Fog,2.00,a,b,c,d,e,f", "XYFOG", "$2.00"},
      {"Ancestral Recall and many more words to be cut,1,a,b,c,d,e,f",
       "ANCETRALRECALLANDMANYMOREWORDTOBECU", "$1"},
  };
  for (const Case& c : cases) {
    PriceEntry e = ParsePriceLine(c.line);
    EXPECT_EQ(e.key.view(), c.key) << c.line;
    EXPECT_EQ(e.price.view(), c.price) << c.line;
  }
}

TEST(PriceList, FirstLineWinsAndBlankLinesAreSkipped) {
  TextReader list;
  list.OpenBytes(
      "\r\n   \r\n  Fog,0.25,a,b,c,d,e,f  \r\nfogs,9.99,a,b,c,d,e,f\r\n\r\n"
      "Clone,3.00,a,b,c,d,e,f");  // the last line without a line end
  PriceTable table;
  EXPECT_EQ(LoadPriceList(list, table), 3u);
  ASSERT_NE(table.Find("FOG"), nullptr);
  EXPECT_EQ(*table.Find("FOG"), "$0.25");
  ASSERT_NE(table.Find("CLONE"), nullptr);
  EXPECT_EQ(*table.Find("CLONE"), "$3.00");
  EXPECT_EQ(table.Find("CLON"), nullptr);
}

TEST(PriceList, LinesWithFewerThanSevenCommasMatchNoCard) {
  // Their name is empty, and so is the key of a card without a name.
  TextReader list;
  list.OpenBytes("1.00,a,b,c,d,e,f\r\nFog,2.00,a,b\r\n,3.00,a,b,c,d,e,f\r\n");
  PriceTable table;
  EXPECT_EQ(LoadPriceList(list, table), 3u);
  ASSERT_NE(table.Find(""), nullptr);
  EXPECT_EQ(*table.Find(""), "$3.00");  // seven commas and an empty name
}

}  // namespace
}  // namespace cv
