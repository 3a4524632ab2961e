// cardimport runs as a process on small card data files; dbbuild and valmerge
// then make the database from what it wrote, and the records hold the fields.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "common/card_database.h"
#include "common/card_record.h"
#include "tests/cardimport/generated_cards.h"
#include "tests/support/golden.h"
#include "tests/files/temp_folder.h"
#include "tests/tools/run_program.h"

namespace cv {
namespace {

using testing::Outcome;
using testing::ProgramRun;
using testing::ReadFileText;
using testing::RunProgram;
using testing::SourceDir;
using testing::TempFolder;

// Runs cardimport as a separate process and judges it by its exit status, its messages and the
// lists it leaves behind. A test makes a Workspace, whose folder ws is the working folder of the
// programs, and calls Import; Build then turns the lists into a database and reads the records
// back for ExpectRecords. Build depends on the lists of an earlier successful Import. Input files
// made by a test lie beside ws, so that ws itself holds just the lists. Status 0 means the lists
// were written, 1 that the input or the writing failed, and 2 a usage error.
std::string Fixture(const std::string& name) { return SourceDir() + "/tests/cardimport/fixtures/" + name; }

struct Workspace {
  // Must stay above dir: members are initialised in the order of their declaration, and dir is
  // built from root.
  TempFolder root;
  std::string dir = root / "ws";
  Workspace() { std::filesystem::create_directory(dir); }

  Outcome Import(std::vector<std::string> args) {
    ProgramRun run;
    run.program = "cardimport";
    run.args = std::move(args);
    run.folder = dir;
    // Standard error goes with standard output, so the test sees the messages.
    run.prepare = [] { ::dup2(1, 2); };
    return RunProgram(run);
  }
  // dbbuild and valmerge on the lists; the database's records by name.
  std::map<std::string, CardRecord> Build() {
    // The order matters: dbbuild makes the database from the lists before valmerge works on it.
    // The check is an EXPECT because an ASSERT cannot be used in a function that returns a value.
    for (const char* tool : {"dbbuild", "valmerge"}) {
      ProgramRun run;
      run.program = tool;
      run.args = {"x", "x"};
      run.folder = dir;
      EXPECT_EQ(RunProgram(run).status, 0) << tool;
    }
    CardDatabase db;
    OpenCardDatabase(db, dir + "/cardvlt.cvx", false);
    std::map<std::string, CardRecord> out;
    for (int r = 0; r < RecordCount(db); ++r) {
      CardRecord rec;
      ReadCardRecord(db, r, rec);
      // A second record of the same name would replace the first, so the size of the map counts
      // different names, not records.
      out[std::string(rec.Name.view())] = rec;
    }
    CloseCardDatabase(db);
    return out;
  }
  std::string File(const std::string& name) const { return ReadFileText(dir + "/" + name); }
  bool Has(const std::string& name) const { return std::filesystem::exists(dir + "/" + name); }
};

// One row of a table of expected records. The colour is the number that stands after "@" in
// card.lst, the value includes its dollar sign, and line1 is the first text line alone.
struct Expected {
  const char* name;
  int colour;
  const char* type;
  const char* cost;
  const char* rarity;
  const char* comment;
  const char* value;
  const char* line1;
};

void ExpectRecords(const std::map<std::string, CardRecord>& db, std::initializer_list<Expected> cards) {
  for (const Expected& e : cards) {
    auto found = db.find(e.name);
    // A missing card ends this function, since the iterator must not be used; the rows after it
    // are then not checked, but the calling test goes on.
    ASSERT_NE(found, db.end()) << e.name;
    const CardRecord& r = found->second;
    EXPECT_EQ(r.NameColour, e.colour) << e.name;
    EXPECT_EQ(r.CardType.view(), e.type) << e.name;
    EXPECT_EQ(r.Cost.view(), e.cost) << e.name;
    EXPECT_EQ(r.Rarity.view(), e.rarity) << e.name;
    EXPECT_EQ(r.Comment.view(), e.comment) << e.name;
    EXPECT_EQ(r.Value.view(), e.value) << e.name;
    EXPECT_EQ(r.TextLines[0].view(), e.line1) << e.name;
  }
}

TEST(CardImportProcess, ScryfallFileGivesThePricedClassicDatabase) {
  Workspace ws;
  Outcome o = ws.Import({Fixture("scryfall.json")});
  ASSERT_EQ(o.status, 0) << o.out;
  // Nine cards come from eleven printings because Disenchant and Llanowar Elves have two each: 7 +
  // 2 * 2 = 11.
  EXPECT_NE(o.out.find("Cards written: 9\n"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("Printings: 11 (their sets in printings.lst)\n"), std::string::npos) << o.out;
  // These two are Tundra and the Storm card, whose records show $0.00 below.
  EXPECT_NE(o.out.find("Cards without price: 2\n"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("Skipped: digital only 1, not English 1, other sets 3, tokens 1\n"), std::string::npos)
      << o.out;
  // The entry is compared as a whole, from the title to the closing dashes, so the order of the
  // fields, the line ends and the flavour in braces are all fixed by it.
  std::string list = ws.File("card.lst");
  EXPECT_NE(list.find("Card: Llanowar Elves @10\r\nType: Elf\r\nCost: G\r\nRarity: gC\r\nComment: Mg\r\n"
                      "<T>: Add <G>.\r\n{One bone broken for every twig snapped underfoot. -Llanowar saying}\r\n"
                      "---\r\n"),
            std::string::npos)
      << list;
  // Every card under its card list name, its sets once each in release order.
  EXPECT_EQ(ws.File("printings.lst"),
            "Behemoth of the Bog,LEG\r\nDisenchant,LEA,ICE\r\nIfh-B\xA1" "ff Efreet,ARN\r\nLightning Bolt,LEA\r\n"
            "Llanowar Elves,LEA,4ED\r\nNicol Bolas,LEG\r\nSol Ring,LEB\r\nTundra,LEA\r\n\x92" "ther Storm,HML\r\n");
  std::map<std::string, CardRecord> db = ws.Build();
  EXPECT_EQ(db.size(), 9u);
  // The value keeps to five characters after the dollar sign, hence "$300.0" and "$1235". A rarity
  // with two pairs, such as gCiC, shows that the printings of both sets met in one record.
  ExpectRecords(db, {
      {"Llanowar Elves", 10, "Elf", "G", "gC", "Mg", "$0.80", "<T>: Add <G>."},
      {"Lightning Bolt", 12, "Instant", "R", "gC", "!3", "$300.0", "Lightning Bolt deals 3 damage to any target."},
      {"Sol Ring", 7, "Artifact", "1", "gU", "M2", "$1235", "<T>: Add <CC>."},
      {"Tundra", 6, "Land", "", "gR", "Mwu", "$0.00", "(<T>: Add <W> or <U>.)"},
      {"Nicol Bolas", 14, "Elder", "2UUBBRR", "lR", "F", "$120.0", "Flying"},
      {"Ifh-B\xA1" "ff Efreet", 10, "Efreet", "2GG", "nR", "F !1", "$8.00", "Flying"},
      {"Behemoth of the Bog", 14, "Beast", "3BG", "lR", "R2 T PW WB", "$2.00", "Trample, rampage 2"},
      {"Disenchant", 15, "Instant", "1W", "gCiC", "", "$0.25", "Destroy target artifact or enchantment."},
      {"\x92" "ther Storm", 9, "Enchant", "3U", "hU", "", "$0.00", "Creature spells can't be cast."},
  });
}

TEST(CardImportProcess, AllSetsTakeSplitAndHybridCardsAndOtherCurrencies) {
  Workspace ws;
  // Three options act at once: --all lets in sets that have no letter, so their rarity is a bare
  // U; the eur price of Llanowar Elves is 0.60 where the usd price was 0.80; and "Summon" takes
  // the place of the subtype Elf.
  Outcome o = ws.Import({"--all", "--price", "eur", "--creature-type", "summon", Fixture("scryfall.json")});
  ASSERT_EQ(o.status, 0) << o.out;
  std::map<std::string, CardRecord> db = ws.Build();
  ExpectRecords(db, {
      {"Fire / Ice", 14, "Instant", "1R/1U", "U", "!2", "$0.00", "Fire <1R>, Instant:"},
      {"Kitchen Finks", 14, "Summon", "1G/WG/W", "U", "", "$0.00", "When Kitchen Finks enters the battlefield, you gain 2 life."},
      {"Llanowar Elves", 10, "Summon", "G", "gC", "Mg", "$0.60", "<T>: Add <G>."},
  });
  // Choosing all sets does not bring in this card.
  EXPECT_EQ(db.count("Goblin"), 0u);
  // The list is read as well as the database, to see that the title and its colour number are the
  // same as without --all.
  EXPECT_NE(ws.File("card.lst").find("Card: Lightning Bolt @12\r\n"), std::string::npos);
  EXPECT_EQ(db["Lightning Bolt"].Rarity.view(), "gC");  // the digital printing is not one of them
}

TEST(CardImportProcess, MtgjsonPrintingsWithPricesByUuid) {
  Workspace ws;
  // Prices first: the kind of each file is told by its content.
  Outcome o = ws.Import({"--sets", "lea,ice,APC", Fixture("allpricestoday.json"), Fixture("allprintings.json")});
  ASSERT_EQ(o.status, 0) << o.out;
  // The price file was given before the card file and is still recognised, so its prices must be
  // kept until the cards they belong to are known.
  EXPECT_NE(o.out.find("(MTGJSON prices)"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("Skipped: tokens 1\n"), std::string::npos) << o.out;
  std::map<std::string, CardRecord> db = ws.Build();
  EXPECT_EQ(db.size(), 5u);
  // The type field of a record holds eight characters, so Interrupt arrives as "Interrup". Dark
  // Ritual has no price and shows $0.00.
  ExpectRecords(db, {
      {"Counterspell", 9, "Interrup", "UU", "gUiC", "", "$2.25", "Counter target spell."},
      {"Dark Ritual", 8, "Interrup", "B", "iC", "Mbbb", "$0.00", "Add <BBB>."},
      {"Llanowar Elves", 10, "Elves", "G", "gC", "Mg", "$0.00", "<T>: Add <G>."},
      {"Timber Wolves", 10, "Wolves", "G", "gR", "B", "$6.00", "Banding"},
      {"Fire / Ice", 14, "Instant", "1R/1U", "U", "!2", "$0.00", "Fire <1R>, Instant:"},
  });
  EXPECT_EQ(db["Fire / Ice"].TextLines[2].view(), "Ice <1U>, Instant:");
  // The first figure is the one the record shows as its value. The fourth to sixth are usd, eur
  // and tix, left empty where there is no price, as for Timber Wolves. Cards without any price,
  // such as Dark Ritual, get no line.
  EXPECT_EQ(ws.File("price.lst"), "Counterspell,2.25,140.5,2.25,120.0,1.50,2,2\r\nTimber Wolves,6.00,6.00,6.00,,,1,1\r\n");
}

// A file of the public card data in the folder CARDVAULT_SHARED_DATA names
// (CI sets it when the data is there), when it is there.
std::string SharedData(const std::string& file) {
  const char* dir = std::getenv("CARDVAULT_SHARED_DATA");
  // An unset variable and an empty one mean the same. The empty result tells the caller to skip
  // its test.
  if (dir == nullptr || *dir == '\0') return {};
  std::string path = std::string(dir) + "/" + file;
  return std::filesystem::exists(path) ? path : std::string();
}

TEST(CardImportProcess, RealClassicSetFilesCompressed) {
  // All the files are gathered before the program runs, because the totals checked below hold for
  // the complete set of eighteen.
  std::vector<std::string> files;
  for (const char* set : {"LEA", "LEB", "2ED", "3ED", "4ED", "ARN", "ATQ", "LEG", "DRK", "FEM", "ICE", "HML", "CHR",
                          "PARL", "PDRC", "PHPR", "PLGM", "PMEI"}) {
    std::string file = SharedData(std::string("mtgjson5/") + set + ".json.xz");
    // The skip leaves the test at the first file that is missing, and the message names that one.
    if (file.empty()) GTEST_SKIP() << "it wants MTGJSON's set file " << set
                                   << ".json.xz (https://mtgjson.com/downloads/all-sets/) in the folder "
                                      "mtgjson5/ of the folder CARDVAULT_SHARED_DATA names";
    files.push_back(file);
  }
  Workspace ws;
  Outcome o = ws.Import(files);
  ASSERT_EQ(o.status, 0) << o.out;
  EXPECT_NE(o.out.find("LEA.json.xz (xz, MTGJSON printings, 295 card objects)"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("Cards written: 1452\n"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("Skipped: other sets 50\n"), std::string::npos) << o.out;
  std::string printings = ws.File("printings.lst");
  // The line end in front of the name ties the match to the start of a line, so a longer name that
  // ends in the same words cannot satisfy it.
  EXPECT_NE(printings.find("\r\nMana Crypt,PHPR\r\n"), std::string::npos);
  EXPECT_NE(printings.find("\r\nIncinerate,ICE,PLGM\r\n"), std::string::npos);
  std::string list = ws.File("card.lst");
  // The name keeps its last letter while the type is cut to eight characters. The accented letter
  // is one byte in the code page and counts as one.
  EXPECT_NE(list.find("Card: El-Hajj\x83j @8\r\nType: El-Hajj\x83\r\n"), std::string::npos);
}

TEST(CardImportProcess, RealOlderMtgjsonSetFile) {
  // MTGJSON's set file of Limited Edition Alpha, as MTGJSON published it in its older layout.
  const char* given = std::getenv("CARDVAULT_LEA_JSON");
  // A file named outright goes before the shared folder; an empty variable counts as not set.
  std::string lea = given != nullptr && *given != '\0' ? std::string(given) : SharedData("mtgjson/LEA.json");
  const char* where = "it wants MTGJSON's Limited Edition Alpha set file LEA.json "
                      "(https://mtgjson.com/downloads/all-sets/), named by CARDVAULT_LEA_JSON or in the "
                      "folder mtgjson/ of the folder CARDVAULT_SHARED_DATA names";
  if (lea.empty()) GTEST_SKIP() << where;
  // A path from the variable has not been checked for existence yet, so a wrong one skips the test
  // and does not fail it.
  if (!std::filesystem::is_regular_file(lea)) GTEST_SKIP() << "no file \"" << lea << "\": " << where;
  Workspace ws;
  Outcome o = ws.Import({lea});
  ASSERT_EQ(o.status, 0) << o.out;
  EXPECT_NE(o.out.find("295 card objects"), std::string::npos) << o.out;
  // All 295 objects count as printings, yet the database checked below has 290 names, as printings
  // of the same name share one record.
  EXPECT_NE(o.out.find("Printings: 295 (their sets in printings.lst)\n"), std::string::npos) << o.out;
  std::map<std::string, CardRecord> db = ws.Build();
  EXPECT_EQ(db.size(), 290u);  // the basic lands come in several pictures
  EXPECT_NE(ws.File("printings.lst").find("\r\nForest,LEA\r\n"), std::string::npos);
  // The long texts show the wrapping at 76: the first line of Black Lotus ends after "mana" at 72
  // characters, because " pool." would bring it to 78. The older wording "to your mana pool" is
  // kept as the file gives it.
  ExpectRecords(db, {
      {"Counterspell", 9, "Interrup", "UU", "gU", "", "$0.00", "Counter target spell."},
      {"Llanowar Elves", 10, "Elves", "G", "gC", "Mg", "$0.00", "<T>: Add <G> to your mana pool."},
      {"Black Lotus", 7, "Artifact", "0", "gR", "Mxxx", "$0.00",
       "<T>, Sacrifice Black Lotus: Add three mana of any one color to your mana"},
      {"Forest", 6, "Land", "", "gX", "", "$0.00", "G"},
      {"Lord of Atlantis", 9, "Lord of", "UU", "gR", "WU", "$0.00",
       "Other Merfolk creatures get +1/+1 and have islandwalk. (They can't be"},
  });
  // The rows above cover five cards; this loop asks of all the others at least that no type and no
  // rarity stayed empty.
  for (const auto& [name, record] : db) {
    EXPECT_FALSE(record.CardType.view().empty()) << name;
    EXPECT_FALSE(record.Rarity.view().empty()) << name;
  }
}

TEST(CardImportProcess, OlderLayoutSetFilesWithTheBookPromos) {
  Workspace ws;
  // The older layout keeps the book promos among the media inserts (pMEI).
  Outcome o = ws.Import({Fixture("older_lea.json"), Fixture("older_promos.json"), Fixture("older_lea.json")});
  ASSERT_EQ(o.status, 0) << o.out;
  EXPECT_NE(o.out.find("older_lea.json (MTGJSON set (older layout), 5 card objects)"), std::string::npos) << o.out;
  // The first file appears twice in the arguments. Its five printings count once and are reported
  // as given twice the second time; with the two promos they make seven.
  EXPECT_NE(o.out.find("Printings: 7 (their sets in printings.lst)\n"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("Skipped: other sets 1, printings given twice 5\n"), std::string::npos) << o.out;
  // Card files alone hold no prices: the summary says where they are.
  EXPECT_NE(o.out.find("Cards without price: 6\n  (MTGJSON card files hold no prices: add AllPricesToday.json or "
                       "AllPrices.json to the files)\n"),
            std::string::npos)
      << o.out;
  // Arena and Mana Crypt stand under PHPR, although they come from the promo file. Seven printings
  // give six lines, because a name has one line however many printings it has.
  EXPECT_EQ(ws.File("printings.lst"), "Arena,PHPR\r\nCounterspell,LEA\r\nForest,LEA\r\nIfh-B\xA1" "ff Test,LEA\r\n"
                                      "Llanowar Elves,LEA\r\nMana Crypt,PHPR\r\n");
  std::map<std::string, CardRecord> db = ws.Build();
  EXPECT_EQ(db.size(), 6u);
  ExpectRecords(db, {
      {"Counterspell", 9, "Interrup", "UU", "gU", "", "$0.00", "Counter target spell."},
      {"Llanowar Elves", 10, "Elves", "G", "gC", "Mg", "$0.00", "<T>: Add <G> to your mana pool."},
      {"Ifh-B\xA1" "ff Test", 14, "Ifh-B\xA1" "ff", "1WU", "gR", "F B", "$0.00", "Flying * Banding"},
      {"Forest", 6, "Land", "", "gX", "", "$0.00", "G"},
      {"Arena", 6, "Land", "", "pP", "", "$0.00",
       "<3>, <T>: Tap target creature you control and target creature of an"},
      {"Mana Crypt", 7, "Artifact", "1", "pP", "M2 !3", "$0.00",
       "At the beginning of your upkeep, flip a coin. If you lose the flip, Mana"},
  });
  // A flavour text longer than a line is wrapped like the rules text, inside a single pair of
  // braces that opens on its first line and closes on its last.
  EXPECT_NE(ws.File("card.lst").find("{Whenever the Llanowar Elves gather the fruits of their forest, they leave\r\n"
                                     "one plant untouched.}\r\n"),
            std::string::npos);
}

TEST(CardImportProcess, MtgjsonPriceFileIntoThePriceList) {
  // AllPrices in its published shape: providers by format, retail and buylist
  // prices by finish and date; the list takes the newest retail price of a
  // normal card from tcgplayer (usd), cardmarket (eur) and cardhoarder (tix).
  Workspace ws;
  Outcome o = ws.Import({Fixture("lea_set.json"), Fixture("allprices.json")});
  ASSERT_EQ(o.status, 0) << o.out;
  EXPECT_NE(o.out.find("allprices.json (MTGJSON prices)"), std::string::npos) << o.out;
  // The set file holds four cards, and just one of them has a usd price, so price.lst has a single
  // line.
  EXPECT_NE(o.out.find("Cards without price: 3\n"), std::string::npos) << o.out;
  EXPECT_EQ(ws.File("price.lst"), "Black Lotus,25000,25000,25000,20250,0.75,1,1\r\n");
  std::map<std::string, CardRecord> db = ws.Build();
  EXPECT_EQ(db["Black Lotus"].Value.view(), "$25000");
  // This card has a eur price in the file but none in usd. The other currency does not step in.
  EXPECT_EQ(db["Lightning Bolt"].Value.view(), "$0.00");

  // The second run has its own folder, so nothing of the first run's lists can be mistaken for its
  // result.
  Workspace eur;
  ASSERT_EQ(eur.Import({"--price", "eur", Fixture("lea_set.json"), Fixture("allprices.json")}).status, 0);
  // With eur chosen, the first two figures of Black Lotus change from 25000 to 20250, while its
  // usd, eur and tix figures stay where they were. Lightning Bolt now gets a line, with the usd
  // and tix fields empty.
  EXPECT_EQ(eur.File("price.lst"),
            "Black Lotus,20250,20250,25000,20250,0.75,1,1\r\nLightning Bolt,410.0,410.0,,410.0,,1,1\r\n");
}

TEST(CardImportProcess, CompressedDownloadsAreReadAsTheyCome) {
  // The lists made from the unpacked files are the measure for the packed ones.
  Workspace plain;
  ASSERT_EQ(plain.Import({Fixture("lea_set.json"), Fixture("allprices.json")}).status, 0);
  // Told by their first bytes, whatever their names; each fixture is packed
  // in two parts, as parallel packers write them.
  Workspace ws;
  // A bzip2 file under a plain .json name: whoever went by the ending would try to read it as
  // text.
  std::string renamed = ws.root / "set.json";
  std::filesystem::copy_file(Fixture("lea_set.json.bz2"), renamed);
  // Both rounds write into the same folder, and the status is checked before the lists are
  // compared. Between them they cover xz, bzip2 and gzip.
  for (const std::vector<std::string>& files :
       {std::vector<std::string>{Fixture("lea_set.json.xz"), Fixture("allprices.json.gz")},
        std::vector<std::string>{renamed, Fixture("allprices.json.gz")}}) {
    Outcome o = ws.Import(files);
    ASSERT_EQ(o.status, 0) << o.out;
    EXPECT_EQ(ws.File("card.lst"), plain.File("card.lst")) << files[0];
    EXPECT_EQ(ws.File("price.lst"), plain.File("price.lst")) << files[0];
  }
  // A further run to look at the messages, which name the packing as well as the kind of content.
  Outcome o = ws.Import({"--force", Fixture("lea_set.json.xz"), Fixture("allprices.json.gz")});
  EXPECT_NE(o.out.find("lea_set.json.xz (xz, MTGJSON printings, 4 card objects)\n"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("allprices.json.gz (gzip, MTGJSON prices)\n"), std::string::npos) << o.out;

  // Cut short or damaged: named, and nothing written.
  struct Case {
    const char* fixture;
    size_t keep;       // bytes kept, or 0 for all
    size_t damagedAt;  // a byte turned, or 0 for none
    const char* message;
  } cases[] = {
      {"lea_set.json.xz", 700, 0, "xz: the packed data ends early; nothing written"},
      {"lea_set.json.bz2", 700, 0, "bzip2: the packed data ends early; nothing written"},
      {"allprices.json.gz", 300, 0, "gzip: the packed data ends early; nothing written"},
      {"lea_set.json.xz", 0, 300, "xz: broken xz data; nothing written"},
      {"lea_set.json.bz2", 0, 5, "bzip2: broken bzip2 data; nothing written"},
      {"allprices.json.gz", 0, 200, "gzip: broken gzip data"},
  };
  for (const Case& c : cases) {
    // A new folder for each case, so that a missing card.lst shows that this run wrote none.
    Workspace broken;
    std::string bytes = ReadFileText(Fixture(c.fixture));
    // Cutting the end off leaves the start intact, so the packing is still recognised and the
    // fault shows up while unpacking.
    if (c.keep > 0) bytes.resize(c.keep);
    // The exclusive or with 0x55 flips four bits, so the byte is sure to differ from what it was,
    // whatever its value.
    if (c.damagedAt > 0) bytes[c.damagedAt] = static_cast<char>(bytes[c.damagedAt] ^ 0x55);
    std::string file = broken.root / "damaged";
    testing::WriteFile(file, bytes);
    // A good card file follows the damaged one. Its cards must not be written either: one bad file
    // stops the whole import.
    o = broken.Import({file, Fixture("lea_set.json")});
    EXPECT_EQ(o.status, 1) << c.fixture << ": " << o.out;
    EXPECT_NE(o.out.find("cardimport: " + file + ": " + c.message), std::string::npos) << c.fixture << ": " << o.out;
    EXPECT_FALSE(broken.Has("card.lst")) << c.fixture;
  }
}

TEST(CardImportProcess, SavedScryfallAnswersReadLikeABulkFile) {
  // A search answer (a list of cards) and a single card, as the API gives them.
  const std::string list =
      "{\"object\": \"list\", \"total_cards\": 2, \"has_more\": false, \"data\": [\n"
      " {\"object\": \"card\", \"id\": \"a1\", \"name\": \"Sol Ring\", \"lang\": \"en\", \"layout\": \"normal\",\n"
      "  \"mana_cost\": \"{1}\", \"type_line\": \"Artifact\", \"oracle_text\": \"{T}: Add {C}{C}.\",\n"
      "  \"colors\": [], \"set\": \"leb\", \"collector_number\": \"270\", \"games\": [\"paper\"],\n"
      "  \"prices\": {\"usd\": \"1500.00\", \"usd_foil\": null, \"eur\": null, \"tix\": null}},\n"
      " {\"object\": \"card\", \"id\": \"a2\", \"name\": \"Sol Ring\", \"lang\": \"en\", \"layout\": \"normal\",\n"
      "  \"mana_cost\": \"{1}\", \"type_line\": \"Artifact\", \"oracle_text\": \"{T}: Add {C}{C}.\",\n"
      "  \"colors\": [], \"set\": \"c21\", \"collector_number\": \"263\", \"games\": [\"paper\"],\n"
      "  \"prices\": {\"usd\": \"1.50\"}}]}\n";
  const std::string card =
      "{\"object\": \"card\", \"id\": \"b1\", \"lang\": \"en\", \"name\": \"Tundra\", \"layout\": \"normal\",\n"
      " \"mana_cost\": \"\", \"type_line\": \"Land \\u2014 Plains Island\", \"oracle_text\": \"({T}: Add {W} or {U}.)\",\n"
      " \"colors\": [], \"set\": \"lea\", \"collector_number\": \"283\", \"games\": [\"paper\"],\n"
      " \"prices\": {\"usd\": \"3000.00\"}}\n";
  Workspace ws;
  std::string listFile = ws.root / "search.json";
  std::string cardFile = ws.root / "tundra.json";
  testing::WriteFile(listFile, list);
  testing::WriteFile(cardFile, card);
  Outcome o = ws.Import({listFile, cardFile});
  ASSERT_EQ(o.status, 0) << o.out;
  EXPECT_NE(o.out.find("search.json (Scryfall cards, 2 card objects)"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("tundra.json (Scryfall cards, 1 card objects)"), std::string::npos) << o.out;
  // The second Sol Ring belongs to a set outside the default choice, so it is read but not used.
  EXPECT_NE(o.out.find("Skipped: other sets 1\n"), std::string::npos) << o.out;
  EXPECT_EQ(ws.File("printings.lst"), "Sol Ring,LEB\r\nTundra,LEA\r\n");
  // The 1.50 of the skipped printing has no part in the figures: all three are 1500, and the
  // counts at the end are 1. An amount of four digits has no room for decimals.
  EXPECT_EQ(ws.File("price.lst"), "Sol Ring,1500,1500,1500,,,1,1\r\nTundra,3000,3000,3000,,,1,1\r\n");
  EXPECT_NE(ws.File("card.lst").find("Card: Tundra @6\r\nType: Land\r\n"), std::string::npos);

  std::string errorFile = ws.root / "error.json";
  // This is well-formed JSON with an "object" field, like a card, so its value has to be looked at
  // to tell the two apart.
  testing::WriteFile(errorFile, "{\"object\": \"error\", \"code\": \"not_found\", \"status\": 404}");
  // The folder still holds the lists of the first run; --force does not turn an answer without
  // cards into a success.
  o = ws.Import({"--force", errorFile});
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.out.find("error.json: a Scryfall error answer, not card data; nothing written"), std::string::npos)
      << o.out;
}

TEST(CardImportProcess, OverlappingFilesCountEachPrintingOnce) {
  // The lists from one copy of the file are the measure: the same file given twice must lead to
  // equal lists, and the total of 11 printings must not become 22.
  Workspace once;
  ASSERT_EQ(once.Import({Fixture("scryfall.json")}).status, 0);
  Workspace twice;
  // The same printings in two files, and in a file of the other layout.
  Outcome o = twice.Import({Fixture("scryfall.json"), Fixture("scryfall.json")});
  ASSERT_EQ(o.status, 0) << o.out;
  EXPECT_NE(o.out.find("Printings: 11 (their sets in printings.lst)\n"), std::string::npos) << o.out;
  EXPECT_EQ(twice.File("price.lst"), once.File("price.lst"));
  EXPECT_EQ(twice.File("printings.lst"), once.File("printings.lst"));

  Workspace layouts;
  ASSERT_EQ(layouts.Import({Fixture("lea_set.json"), Fixture("lea_set.json.xz"), Fixture("allprices.json")}).status, 0);
  // The plain and the packed copy hold the same printings. Were they counted twice, the line would
  // end in 2,2 and not in 1,1.
  EXPECT_EQ(layouts.File("price.lst"), "Black Lotus,25000,25000,25000,20250,0.75,1,1\r\n");
}

TEST(CardImportProcess, AnExistingListIsKeptAsBakUnlessForced) {
  Workspace ws;
  // Short contents that the importer would not write itself, so it is plain in which file the old
  // list ended up.
  testing::WriteFile(ws.dir + "/card.lst", "old list\r\n");
  testing::WriteFile(ws.dir + "/printings.lst", "Old,LEA\r\n");
  ASSERT_EQ(ws.Import({Fixture("scryfall.json")}).status, 0);
  EXPECT_EQ(ws.File("card.lst.bak"), "old list\r\n");
  EXPECT_EQ(ws.File("printings.lst.bak"), "Old,LEA\r\n");
  EXPECT_NE(ws.File("card.lst").find("Card: Sol Ring @7"), std::string::npos);
  EXPECT_NE(ws.File("printings.lst").find("Sol Ring,LEB\r\n"), std::string::npos);
  // The copies must go before the next run, otherwise those of the first run would still be there
  // and say nothing about --force.
  std::filesystem::remove(ws.dir + "/card.lst.bak");
  std::filesystem::remove(ws.dir + "/printings.lst.bak");
  ASSERT_EQ(ws.Import({"--force", Fixture("scryfall.json")}).status, 0);
  EXPECT_FALSE(ws.Has("card.lst.bak"));
  EXPECT_FALSE(ws.Has("printings.lst.bak"));
}

TEST(CardImportProcess, TheListsAreReplacedAllTogetherOrNotAtAll) {
  // 100000 bytes are more than the 65536 that the limit below allows, so copying this file fails,
  // while the two other old lists are far below it.
  const std::string bigPrintings(100000, 'x');
  struct Case {
    const char* what;
    const char* folder;  // a folder in the way of this name
    bool limitFileSize;  // files of at most 64 KiB: the copy of the large old printings.lst fails
    const char* file;  // the file the message names
  } cases[] = {
      {"a folder in the way of a copy", "price.lst.bak", false, " price.lst.bak: "},
      {"a folder in the way of a list", "printings.lst", false, " printings.lst: "},
      {"the last copy too large", nullptr, true, " printings.lst.bak: "},
  };
  for (const Case& c : cases) {
    Workspace ws;
    // What the folder holds before the run, by name; the same map tells at the end what it must
    // still hold.
    std::map<std::string, std::string> before = {{"card.lst", "old list\r\n"}, {"price.lst", "Old,1.00\r\n"}};
    if (c.folder != nullptr) {
      std::filesystem::create_directory(ws.dir + "/" + c.folder);
    }
    // One name cannot be a file and a folder at once, so the old printings.lst is left out where a
    // folder takes its place.
    if (c.folder == nullptr || std::string(c.folder) != "printings.lst") before["printings.lst"] = bigPrintings;
    for (const auto& [name, content] : before) testing::WriteFile(ws.dir + "/" + name, content);
    ProgramRun run;
    run.program = "cardimport";
    run.args = {Fixture("scryfall.json")};
    run.folder = ws.dir;
    // A local copy for the lambda, which then holds a plain bool and no reference to the table.
    bool limit = c.limitFileSize;
    run.prepare = [limit] {
      ::dup2(1, 2);
      // By default a write beyond the limit ends the process with SIGXFSZ. With the signal ignored
      // the write fails with an error, which the program can report. An ignored signal stays
      // ignored when a new program is started in the process.
      if (limit) {
        ::signal(SIGXFSZ, SIG_IGN);
        // 64 << 10 is 65536 bytes, set as the soft and the hard limit alike.
        rlimit size{64u << 10, 64u << 10};
        ::setrlimit(RLIMIT_FSIZE, &size);
      }
    };
    Outcome o = RunProgram(run);
    EXPECT_EQ(o.status, 1) << c.what << ": " << o.out;
    EXPECT_NE(o.out.find(std::string("cardimport: cannot write ")), std::string::npos) << c.what << ": " << o.out;
    // The names in the table have a space before and a colon after them, so " printings.lst: " is
    // not satisfied by a message about printings.lst.bak.
    EXPECT_NE(o.out.find(c.file), std::string::npos) << c.what << ": " << o.out;
    EXPECT_NE(o.out.find("; no list replaced\n"), std::string::npos) << c.what << ": " << o.out;
    // Every list as it was, no copy made, no temporary file left.
    std::set<std::string> names;
    // Folders are listed too, which is why the one in the way is added to the expected names.
    for (const auto& entry : std::filesystem::directory_iterator(ws.dir)) names.insert(entry.path().filename());
    std::set<std::string> expected;
    for (const auto& [name, content] : before) {
      expected.insert(name);
      EXPECT_EQ(ws.File(name), content) << c.what << ": " << name;
    }
    if (c.folder != nullptr) expected.insert(c.folder);
    // The comparison of whole sets fails on one extra name as well as on a missing one, so a
    // leftover is found whatever it is called.
    EXPECT_EQ(names, expected) << c.what;
  }
}

TEST(CardImportProcess, BadInputIsReportedAndNothingIsWritten) {
  struct Case {
    const char* what;
    std::string bytes;
    // Positions count from 0 and include line ends: in the second case byte 50 is the 1 of the
    // number 12. Control characters in a card name are shown as their code page 437 pictures, 1B
    // as a left arrow and 07 as a bullet, so the terminal does not act on them.
    const char* message;
  } cases[] = {
      {"truncated", "[{\"name\": \"Sol Ring\", \"set\": \"lea\", \"mana_cost\": \"{1}\"", "broken JSON"},
      {"number for a text", "[{\"name\": \"Sol Ring\", \"set\": \"lea\",\n \"type_line\": 12}]",
       "byte 50: field \"type_line\" is not a text (card \"Sol Ring\")"},
      {"a name that would retitle the terminal",
       "[{\"name\": \"Evil\\u001b]0;x\\u0007\", \"set\": \"lea\",\n \"type_line\": 12}]",
       "(card \"Evil\u2190]0;x\u2022\")"},
      {"empty array", "[ ]", "holds no card objects"},
      {"not JSON", "Card: Sol Ring @7\r\n", "byte 0: not a card data file"},
      {"empty file", "", "the file is empty"},
      {"other JSON", "{\"cats\": 3}", "not a card data file"},
      {"only prices", "{\"meta\": {}, \"data\": {\"u\": {\"paper\": {}}}}", "no card file"},
  };
  for (const Case& c : cases) {
    Workspace ws;
    testing::WriteFile(ws.dir + "/card.lst", "old list\r\n");
    std::string file = ws.root / "input.json";
    testing::WriteFile(file, c.bytes);
    Outcome o = ws.Import({file});
    EXPECT_EQ(o.status, 1) << c.what;
    EXPECT_NE(o.out.find(c.message), std::string::npos) << c.what << ": " << o.out;
    // When the files hold prices alone, the fault lies in the choice of files and not in one of
    // them, so no file name is asked for.
    if (std::string(c.what) != "only prices") {
      EXPECT_NE(o.out.find(file), std::string::npos) << c.what;
    }
    // The old list must be neither replaced nor moved aside: the input is judged before the lists
    // in the folder are touched.
    EXPECT_EQ(ws.File("card.lst"), "old list\r\n") << c.what;
    EXPECT_FALSE(ws.Has("price.lst")) << c.what;
    EXPECT_FALSE(ws.Has("printings.lst")) << c.what;
    EXPECT_FALSE(ws.Has("card.lst.bak")) << c.what;
  }
}

TEST(CardImportProcess, OptionsAsGiven) {
  // The default creature type given explicitly undoes an earlier choice.
  Workspace ws;
  // The option is given twice, and the later value counts: "Summon" would be the type if the first
  // one held.
  Outcome o = ws.Import({"--creature-type", "summon", "--creature-type", "subtype", Fixture("scryfall.json")});
  ASSERT_EQ(o.status, 0) << o.out;
  EXPECT_NE(ws.File("card.lst").find("Card: Llanowar Elves @10\r\nType: Elf\r\n"), std::string::npos);

  // An option without its value, or with one it does not know, is a usage
  // error, and nothing is written.
  struct Case {
    // In the first two cases the option comes last, so no argument is left to be its value. In the
    // other two the value is there but not among those known.
    std::vector<std::string> args;
    const char* why;
  } cases[] = {
      {{Fixture("scryfall.json"), "--dir"}, "cardimport: --dir needs a value\n"},
      {{Fixture("scryfall.json"), "--sets"}, "cardimport: --sets needs a value\n"},
      {{"--creature-type", "elves", Fixture("scryfall.json")}, "cardimport: unknown value \"elves\" of --creature-type\n"},
      {{"--price", "gbp", Fixture("scryfall.json")}, "cardimport: unknown value \"gbp\" of --price\n"},
  };
  for (const Case& c : cases) {
    Workspace bad;
    o = bad.Import(c.args);
    EXPECT_EQ(o.status, 2) << c.why << o.out;
    // The reason comes first and the usage text directly after it, with nothing in between.
    EXPECT_NE(o.out.find(std::string(c.why) + "Usage: cardimport"), std::string::npos) << c.why << o.out;
    EXPECT_FALSE(bad.Has("card.lst")) << c.why;
  }
}

TEST(CardImportProcess, AllSetsWriteTheWholePoolWithoutAWarning) {
  Workspace ws;
  std::string file = ws.root / "generated.json";
  // No game data is needed for a list of this size: the generator makes cards of a set of its own,
  // which --all lets in.
  testing::WriteFile(file, testing::GeneratedScryfallFile(4500));
  Outcome o = ws.Import({"--all", file});
  ASSERT_EQ(o.status, 0) << o.out;
  EXPECT_NE(o.out.find("Cards written: 4500\n"), std::string::npos) << o.out;
  // Without its first letter the word matches both "Warning" and "warning".
  EXPECT_EQ(o.out.find("arning"), std::string::npos) << o.out;
  std::string list = ws.File("card.lst");
  // Card 4494 is near the end of the file. 4494 % 4 is 2, so it is not a split card, and 4494 % 3
  // is 0, so it is given as green and has colour 10.
  EXPECT_NE(list.find("Card: Card 4494 @10\r\n"), std::string::npos);
  // A title without a name would mean that a card was written before its name was known, or after
  // it was lost.
  EXPECT_EQ(list.find("Card:  @"), std::string::npos);
}

TEST(CardImportProcess, ASelectionWithoutCardsWritesNothing) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* named;  // the set code the warning names, or none
    bool written;
  } cases[] = {
      {{"--sets", "XYZ"}, 1, "XYZ", false},
      {{"--sets", "lea,xyz,qqq"}, 0, "XYZ", true},
      {{"--sets", "lea"}, 0, nullptr, true},
      {{"--sets", "TLEA"}, 1, nullptr, false},  // in the file, but only a token
  };
  for (const Case& c : cases) {
    Workspace ws;
    testing::WriteFile(ws.dir + "/card.lst", "old list\r\n");
    // The table is constant, so the arguments are copied before the file is added to them.
    std::vector<std::string> args = c.args;
    args.push_back(Fixture("scryfall.json"));
    Outcome o = ws.Import(args);
    std::string what = c.args[1];
    EXPECT_EQ(o.status, c.status) << what << ": " << o.out;
    // Both sides are truth values: the warning has to appear where a set is named in the table,
    // and must be absent where none is.
    EXPECT_EQ(o.out.find("warning: no file holds the set ") != std::string::npos, c.named != nullptr) << what;
    if (c.named != nullptr) {
      // The codes are given in small letters in one case and named in capitals in the message.
      EXPECT_NE(o.out.find(std::string("no file holds the set ") + c.named + "\n"), std::string::npos) << o.out;
    }
    // Two of the three sets are unknown here, and the second gets its own warning too. The known
    // one is still enough for the lists to be written.
    if (what == "lea,xyz,qqq") {
      EXPECT_NE(o.out.find("no file holds the set QQQ\n"), std::string::npos) << o.out;
    }
    // Any change of the old list counts as written, so the same line covers the runs that write
    // and those that must not.
    EXPECT_EQ(ws.File("card.lst") != "old list\r\n", c.written) << what;
    EXPECT_EQ(ws.Has("price.lst"), c.written) << what;
    if (!c.written) {
      EXPECT_NE(o.out.find("no card of the chosen sets in the files; nothing written"), std::string::npos);
    }
  }
  // The default pool from a file of later sets only.
  Workspace later;
  std::string file = later.root / "later.json";
  // The three generated cards carry the set code xgen, which is not one of the classic sets.
  // Without --sets the message speaks of the classic sets and tells which options choose others.
  testing::WriteFile(file, testing::GeneratedScryfallFile(3));
  Outcome o = later.Import({file});
  EXPECT_EQ(o.status, 1) << o.out;
  EXPECT_NE(o.out.find("cardimport: no card of the classic sets in the files (--sets or --all choose others); "
                       "nothing written\n"),
            std::string::npos)
      << o.out;
  EXPECT_FALSE(later.Has("card.lst"));
}

TEST(CardImportProcess, EscapedTextsOfScryfallObjectsAreResolved) {
  // The choice fields are escaped too: "l\u0065a" is the set lea, "EN" English.
  const std::string taken =
      "[{\"name\": \"\\u00c6ther Storm\", \"lang\": \"EN\", \"set\": \"l\\u0065a\", \"type_line\": "
      "\"Enchantment\", \"mana_cost\": \"{3}{U}\", \"games\": [\"pap\\u0065r\"], \"oracle_text\": "
      "\"Line one.\\nSecond \\\"quoted\\\" \\\\ part \\/ \\ud83d\\ude00.\", \"prices\": {\"usd\": \"1.5\"}},\n"
      " {\"name\": \"Other\", \"set\": \"m19\", \"oracle_text\": \"\\q is not looked at\"}]";
  Workspace ws;
  std::string file = ws.root / "escaped.json";
  testing::WriteFile(file, taken);
  Outcome o = ws.Import({file});
  ASSERT_EQ(o.status, 0) << o.out;
  // The second object holds a broken escape, yet the import succeeds: its set is not chosen, so
  // its text is not resolved.
  EXPECT_NE(o.out.find("Skipped: other sets 1\n"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("Characters written as \"?\": 1\n"), std::string::npos) << o.out;
  // The object has no "colors" field, and the card gets the number 7 although its cost contains
  // {U}. The comment line is written even when it is empty, with the space after the colon.
  EXPECT_NE(ws.File("card.lst").find("Card: \x92ther Storm @7\r\nType: Enchant\r\nCost: 3U\r\nRarity: gC\r\n"
                                     "Comment: \r\nLine one.\r\nSecond \"quoted\" \\ part / ?.\r\n---\r\n"),
            std::string::npos)
      << ws.File("card.lst");

  Workspace broken;
  // The same path is written again, now with the broken escape in a card that is chosen, so that
  // this time it has to be resolved.
  testing::WriteFile(file, "[{\"name\": \"Sol Ring\", \"set\": \"lea\", \"oracle_text\": \"bad \\q escape\"}]");
  o = broken.Import({file});
  EXPECT_EQ(o.status, 1);
  // The position is that of the text, not of the escape: byte 51 is the opening quote and 52 the
  // first letter of "bad", four bytes before the backslash.
  EXPECT_NE(o.out.find("byte 52: broken escape in a text (card \"Sol Ring\"); nothing written"), std::string::npos)
      << o.out;
  EXPECT_FALSE(broken.Has("card.lst"));
}

TEST(CardImportProcess, AGigabyteOfGarbageFailsAtOnce) {
  Workspace ws;
  std::string file = ws.root / "garbage.json";
  {
    // The inner block closes the stream before the file is resized, so the few bytes are on disk
    // by then and not still in the buffer.
    std::ofstream out(file, std::ios::binary);
    out << "\x8f\x01garbage\xff";
  }
  std::filesystem::resize_file(file, 1ull << 30);  // sparse: no disk used
  ProgramRun run;
  run.program = "cardimport";
  run.args = {file};
  run.folder = ws.dir;
  // 256 << 20 bytes are a quarter of the file's size. Under AddressSanitizer the limit is left
  // out, as that tool reserves far more memory for itself.
  run.prepare = [] {
    ::dup2(1, 2);
#if !defined(__SANITIZE_ADDRESS__)
    // Far less memory than the file: the file must not be read into memory.
    rlimit limit{256u << 20, 256u << 20};
    ::setrlimit(RLIMIT_DATA, &limit);
#endif
  };
  Outcome o = RunProgram(run);
  EXPECT_EQ(o.status, 1) << o.out;
  // The first byte already decides the matter, so the rest of the gigabyte need not be read.
  EXPECT_NE(o.out.find("byte 0: not a card data file"), std::string::npos) << o.out;
  EXPECT_FALSE(ws.Has("card.lst"));
}

}  // namespace
}  // namespace cv
