// webtab run as a process in a fresh folder: the HTML it writes, byte for
// byte, and what it prints.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "tests/support/golden.h"

namespace {

namespace fs = std::filesystem;
using cv::testing::BinaryDir;
using cv::testing::ReadFileText;
using cv::testing::SourceDir;

// Seven headings for rows of eight fields: the first field of an exchange row is a tag that never
// reaches the page.
const std::string kHeaderCells =
    "<th> Name </th> <th> Comment </th> <th> # </th> <th> Type </th> <th> Casting Cost </th> "
    "<th> Type/Rarity </th> <th> Value </th>\r\n";

// Opens a table. The caption goes in as given, so a test with markup or high bytes in it must pass
// the escaped form.
std::string Head(const std::string& caption) {
  return "<table border=1 cellspacing=4 cellpadding=5>\r\n<caption> " + caption +
         " </caption>\r\n" + kHeaderCells;
}

// The table end, the legend and the acknowledgement, as every page ends.
const std::string kEndings =
    "</table>\r\n"
    "<dl><dt> Type Key:\r\n"
    "         <dd> n = arabian nights, q = antiquities, l = legends, d = dark, f = fallen "
    "empires, i = ice age, c = chronicles, h = homelands, p = promo, g = gathering+(4th ed, "
    "revised, unlimited/BETA/ALPHA)\r\n"
    "         <dt> Rarity Key:\r\n"
    "         <dd> X = ultra-common, C = Common, U = Uncommon, R = Rare, P = Promo, - = not in "
    "printing, 1, 2, 3, 4, 5, etc. # per sheet\r\n"
    "\t\t\t\t <dt> Comment Key:\r\n"
    "\t\t\t\t <dd> F = Flying, B = Banding, R+# = Rampage+#, P+letter = Protection+Color, "
    "T = Trample, Discard, S = first Strike, W+letter = land Walk+Color, G = reGenerate, "
    "M+letter = Mana+Color, !+# = direct damage+#, C = Cumulative upkeep </dl>\r\n"
    "The cards, the card backs and the logo of Magic: The Gathering and its mana symbols "
    "<img src=\"b.gif\">, <img src=\"u.gif\">, <img src=\"g.gif\">, <img src=\"w.gif\">, "
    "& <img src=\"r.gif\"> are the property of the game's publisher, Wizards of the Coast, "
    "since 1993.";

// Every failure prints this whole text on standard output, with only the message changing.
std::string Usage(const std::string& message) {
  return "CardVault, \".dat\" to \".html\" Conversion Utility\n"
         "\n" +
         message +
         "\n"
         "\n"
         "Please specify name of \".dat\" file to convert.\n"
         "For example, to convert \"coolred.dck\", type:\n"
         "             \"webtab coolred.dat\"             \n"
         "\n"
         "This utility will then write out \"coolred.html\".\n"
         "Original \".dat\" file is unchanged.\n"
         "\n";
}

const std::string kRed = "<img src=\"r.gif\">";

struct Outcome {
  int status = -1;  // the exit status, -1 when the program did not exit
  std::string out;  // what it printed on standard output
};

// Gives each test an empty folder of its own and runs webtab inside it, so that relative names,
// the files written and the names printed can all be checked.
class WebtabTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "webtab-XXXXXX").string();
    // mkdtemp writes the final name over the X characters in the string itself, so the string must
    // be writable and is used only afterwards. A failed assertion here keeps the test body from
    // running.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    // The error code overload keeps a failed clean-up from throwing.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  void Write(const std::string& name, const std::string& bytes) {
    // Binary mode keeps CR, LF and 0x1A as given. The stream is a temporary and closes at the end
    // of the statement, so the bytes are in the file before webtab starts.
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  std::string Read(const std::string& name) { return ReadFileText((dir_ / name).string()); }

  // The names in the folder, folders below it included.
  std::set<std::string> Files() {
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(dir_)) {
      names.insert(fs::relative(entry.path(), dir_).string());
    }
    return names;
  }

  // Runs webtab in the folder with these arguments.
  Outcome Webtab(const std::vector<std::string>& args) {
    const std::string program = BinaryDir() + "/tools/webtab/webtab";
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
      // Only standard output goes into the pipe, so an error text written to standard error would
      // not show up in Outcome.
      dup2(pipeFds[1], 1);
      close(pipeFds[0]);
      close(pipeFds[1]);
      // Statuses 126 and 127 mean that webtab never ran; no test expects either of them.
      if (chdir(dir_.c_str()) != 0) _exit(126);
      std::vector<char*> argv{const_cast<char*>("webtab")};
      for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(program.c_str(), argv.data());
      _exit(127);
    }
    // The parent has to close its copy of the write end, or the read loop would never see the end
    // of the output.
    close(pipeFds[1]);
    Outcome run;
    char buf[4096];
    // All output is read before the wait. The other way round, a child that filled the pipe would
    // block while the parent waited for it.
    for (ssize_t n; (n = read(pipeFds[0], buf, sizeof buf)) > 0;) run.out.append(buf, n);
    close(pipeFds[0]);
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    if (WIFEXITED(wstatus)) run.status = WEXITSTATUS(wstatus);
    return run;
  }

  // Converts one exchange file and gives the HTML.
  std::string Convert(const std::string& exchange) {
    Write("deck.dat", exchange);
    Outcome run = Webtab({"deck.dat"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "Wrote: deck.html\n");
    return Read("deck.html");
  }

  fs::path dir_;
};

TEST_F(WebtabTest, ExampleRowGivesTheWholePage) {
  Write("coolred.dat", "coolred.dat\r\n,Hurloon Minotaur,,2,Summon,1RR,A-C,$0.00\r\n");
  Outcome run = Webtab({"coolred.dat"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "Wrote: coolred.html\n");
  // The name, comment, count, type, rarity and value cells have a space on both sides, while the
  // cost cell has none. In the cost 1RR the digit stays text and each R becomes an image.
  EXPECT_EQ(Read("coolred.html"),
            Head("coolred.dat") +
                "<tr><td> Hurloon Minotaur </td><td>  </td><td> 2 </td><td> Summon </td><td>1" +
                kRed + kRed + "</td><td> A-C </td><td> $0.00 </td></tr>\r\n" + kEndings);
  // The input must be left exactly as it was.
  EXPECT_EQ(Read("coolred.dat"), "coolred.dat\r\n,Hurloon Minotaur,,2,Summon,1RR,A-C,$0.00\r\n");
}

// Each exchange file and the page it gives before the endings.
struct Case {
  const char* what;
  std::string exchange;
  std::string page;
};

// The first line is the caption. After it, a line with commas is a row and a line without any
// starts a new section with its own table. A row has a tag, name, comment, count, type, cost,
// rarity and value, and the tag is dropped whether it is empty or a star.
TEST_F(WebtabTest, ConvertsExchangeFiles) {
  const std::string rowA =
      "<tr><td> Ali </td><td> F </td><td> 1 </td><td> Summon </td><td>2<img "
      "src=\"g.gif\"></td><td> L-C </td><td> $0.10 </td></tr>\r\n";
  const std::string exA = ",Ali,F,1,Summon,2G,L-C,$0.10";
  // Missing fields still give their cells, so a row always has seven.
  const std::string emptyRow =
      "<tr><td>  </td><td>  </td><td>  </td><td>  </td><td></td><td>  </td><td>  </td></tr>\r\n";
  const std::string nbsp = "\xff";  // the no-break space of code page 437
  // The cells after the name of a row that ends after its comment "Comm".
  const std::string bobShort =
      "<td> Comm </td><td>  </td><td>  </td><td></td><td>  </td><td>  </td></tr>\r\n";
  // A comment may hold commas because the five fields after it are counted from the end of the
  // line. The row with "Big, fat,old" splits into ten fields where eight are normal, so the two
  // extra ones go back into the comment with their commas. A value is kept when the file ends
  // without a line end, and 0x1A ends the input even when more rows follow.
  const std::vector<Case> cases = {
      {"tagged row, every mana letter", "d.dat\r\n*,Ali,F,1,Summon,2WUBRG,L-C,$0.10\r\n",
       Head("d.dat") +
           "<tr><td> Ali </td><td> F </td><td> 1 </td><td> Summon </td><td>2<img "
           "src=\"w.gif\"><img src=\"u.gif\"><img src=\"b.gif\">" +
           kRed + "<img src=\"g.gif\"></td><td> L-C </td><td> $0.10 </td></tr>\r\n"},
      {"only the caption", "mydeck.dat\r\n", Head("mydeck.dat")},
      {"caption without a line end", "mydeck.dat", Head("mydeck.dat")},
      {"empty file", "", Head("")},
      {"empty cells", "d.dat\r\n,,,,,,,\r\n", Head("d.dat") + emptyRow},
      {"line ends of LF alone", "d.dat\n" + exA + "\n" + exA + "\n", Head("d.dat") + rowA + rowA},
      {"ends inside a row", "d.dat\r\n" + exA + "\r\n,Bob,Comm",
       Head("d.dat") + rowA + "<tr><td> Bob </td>" + bobShort},
      {"ends after a comma inside a row", "d.dat\r\n,Bob,Comm,",
       Head("d.dat") + "<tr><td> Bob </td>" + bobShort},
      {"short line, then a good row", "d.dat\r\n,Bob,Comm\r\n" + exA + "\r\n",
       Head("d.dat") + "<tr><td> Bob </td>" + bobShort + rowA},
      {"line of the tag alone, then a good row", "d.dat\r\n*,\r\n" + exA + "\r\n",
       Head("d.dat") + emptyRow + rowA},
      {"last line without a line end keeps its value", "d.dat\r\n" + exA, Head("d.dat") + rowA},
      {"last line without a line end and with an empty value", "d.dat\r\n,Ali,F,1,Summon,2G,L-C,",
       Head("d.dat") +
           "<tr><td> Ali </td><td> F </td><td> 1 </td><td> Summon </td><td>2<img "
           "src=\"g.gif\"></td><td> L-C </td><td>  </td></tr>\r\n"},
      {"DOS end-of-file mark ends the input", "d.dat\r\n" + exA + "\r\n\x1a" + exA + "\r\n",
       Head("d.dat") + rowA},
      {"no-break space in a comment, then a good row",
       "d.dat\r\n,Bob,F" + nbsp + "B,2,Instant,U,L-U,$0.20\r\n" + exA + "\r\n",
       Head("d.dat") +
           "<tr><td> Bob </td><td> F&#160;B </td><td> 2 </td><td> Instant </td><td><img "
           "src=\"u.gif\"></td><td> L-U </td><td> $0.20 </td></tr>\r\n" +
           rowA},
      {"control bytes in a comment become their screen characters",
       "d.dat\r\n,Bob,\x1b" "[31m\x07" "x\x7f,2,Instant,U,L-U,$0.20\r\n",
       Head("d.dat") +
           "<tr><td> Bob </td><td> &#8592;[31m&#8226;x&#8962; </td><td> 2 </td><td> Instant </td><td><img "
           "src=\"u.gif\"></td><td> L-U </td><td> $0.20 </td></tr>\r\n"},
      {"a lone CR is a character of the cell, and the next one stays",
       "d.dat\r\n,Ali,big\rred,1,Summon,2G,L-C,$0.10\r\n",
       Head("d.dat") +
           "<tr><td> Ali </td><td> big&#9834;red </td><td> 1 </td><td> Summon </td><td>2<img "
           "src=\"g.gif\"></td><td> L-C </td><td> $0.10 </td></tr>\r\n"},
      {"no-break space in the caption", "d.d" + nbsp + "at\r\n" + exA + "\r\n",
       Head("d.d&#160;at") + rowA},
      {"comment with two commas, then good rows",
       "d.dat\r\n,Ali,Big, fat,old,1,Summon,2G,L-C,$0.10\r\n" + exA + "\r\n" + exA + "\r\n",
       Head("d.dat") +
           "<tr><td> Ali </td><td> Big, fat,old </td><td> 1 </td><td> Summon </td><td>2<img "
           "src=\"g.gif\"></td><td> L-C </td><td> $0.10 </td></tr>\r\n" +
           rowA + rowA},
      {"markup characters are escaped",
       "<b>&\"x\".dat\r\n,Fire & Ice <i>,\"hot\">,1,Instant,X1R,I-U,$1\r\n",
       Head("&lt;b&gt;&amp;&quot;x&quot;.dat") +
           "<tr><td> Fire &amp; Ice &lt;i&gt; </td><td> &quot;hot&quot;&gt; </td><td> 1 "
           "</td><td> Instant </td><td>X1" +
           kRed + "</td><td> I-U </td><td> $1 </td></tr>\r\n"},
      {"every cost character closes its cell", "d.dat\r\n,A,,1,T,x<&2U,L,$1\r\n",
       Head("d.dat") + "<tr><td> A </td><td>  </td><td> 1 </td><td> T </td><td>x&lt;&amp;2<img "
                       "src=\"u.gif\"></td><td> L </td><td> $1 </td></tr>\r\n"},
      {"code page 437 letters", "\x84sop.dat\r\n,Lim-D\x96l's Vault,\xe3,1,T,,L-\x9c,$1\r\n",
       Head("&#228;sop.dat") +
           "<tr><td> Lim-D&#251;l's Vault </td><td> &#960; </td><td> 1 </td><td> T "
           "</td><td></td><td> L-&#163; </td><td> $1 </td></tr>\r\n"},
      {"two sections", "d.dat\r\n" + exA + "\r\nd.dat\r\n*,Bob,,2,Instant,U,L-U,$0.20\r\n",
       Head("d.dat") + rowA + "</table>\r\n" + Head("d.dat") +
           "<tr><td> Bob </td><td>  </td><td> 2 </td><td> Instant </td><td><img "
           "src=\"u.gif\"></td><td> L-U </td><td> $0.20 </td></tr>\r\n"},
      {"second section without rows", "d.dat\r\n" + exA + "\r\ne.dat\r\n",
       Head("d.dat") + rowA + "</table>\r\n" + Head("e.dat")},
      {"empty lines are passed over", "d.dat\r\n\r\n" + exA + "\r\n\r\n\n" + exA + "\r\n\r\n",
       Head("d.dat") + rowA + rowA},
  };
  // The endings come once per page, after the last table, however many sections there are.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Convert(c.exchange), c.page + kEndings);
  }
}

TEST_F(WebtabTest, OverlongTextIsCut) {
  const std::string long60(60, 'n');
  const std::string long70(70, 'c');
  // Twenty fields of four letters with 19 commas make 99 characters, about twice what a cell
  // holds.
  std::string manyFields = "abcd";
  for (int i = 1; i < 20; ++i) manyFields += ",abcd";
  // Ten fields and nine commas are exactly 49 characters, so the cut falls right behind the tenth
  // field.
  const std::string cutFields = manyFields.substr(0, 49);  // ten of them
  // A caption keeps 50 characters and a field 49. The comment's limit applies to the joined text,
  // commas included, and the fields behind it must still land in their own cells.
  const std::vector<Case> cases = {
      {"caption cut to 50", long70 + "\r\n", Head(std::string(50, 'c'))},
      {"field cut to 49", "d.dat\r\n," + long60 + ",,1,T,1,L," + long60 + "\r\n",
       Head("d.dat") + "<tr><td> " + std::string(49, 'n') +
           " </td><td>  </td><td> 1 </td><td> "
           "T </td><td>1</td><td> L </td><td> " +
           std::string(49, 'n') + " </td></tr>\r\n"},
      {"comment of many fields cut to 49", "d.dat\r\n,A," + manyFields + ",1,T,1,L,$1\r\n",
       Head("d.dat") + "<tr><td> A </td><td> " + cutFields +
           " </td><td> 1 </td><td> T </td><td>1</td><td> L </td><td> $1 </td></tr>\r\n"},
      {"caption of a section cut to 50", "d.dat\r\n" + long70 + "\r\n",
       Head("d.dat") + "</table>\r\n" + Head(std::string(50, 'c'))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Convert(c.exchange), c.page + kEndings);
  }
}

// Puts the bytes 128 to 254 into name cells. The expected numbers come from the program's own
// table, so this checks how the references are written; single letters with fixed numbers are
// checked among the exchange files above, as is byte 255.
TEST_F(WebtabTest, EveryHighByteBecomesTheReferenceOfItsCharacter) {
  std::string exchange = "d.dat\r\n";
  std::string page = Head("d.dat");
  // Forty bytes to a name stay below the 49 that a field keeps. The rows start at 128, 168, 208
  // and 248, and the last has only seven bytes. The references are much longer than 49 characters,
  // so the limit must count input bytes and not the escaped text.
  for (int first = 128; first < 255; first += 40) {
    std::string name;
    std::string cell;
    for (int code = first; code < first + 40 && code < 255; ++code) {
      name.push_back(static_cast<char>(code));
      cell += "&#" + std::to_string(static_cast<uint32_t>(cv::Cp437ToUnicode(code))) + ";";
    }
    exchange += "," + name + ",,1,T,,L,$1\r\n";
    page += "<tr><td> " + cell +
            " </td><td>  </td><td> 1 </td><td> T </td><td></td><td> L "
            "</td><td> $1 </td></tr>\r\n";
  }
  EXPECT_EQ(Convert(exchange), page + kEndings);
}

TEST_F(WebtabTest, OutputIsWrittenBesideTheInput) {
  // Sixty characters with dots among them: neither the length limit nor the search for the
  // extension may touch the folder part of a name.
  const std::string longFolder = "old.decks." + std::string(50, 'f');
  for (const char* folder : {"sub", "sub.old"}) fs::create_directory(dir_ / folder);
  fs::create_directory(dir_ / longFolder);
  struct Name {
    std::string in;
    std::string out;
  };
  // The last dot of the file name itself marks the extension, so "deck.old.dat" keeps its middle
  // part and "sub.old/green" is not cut inside the folder. The name is shortened to 44 characters,
  // which with ".html" makes 49.
  const std::vector<Name> names = {
      {"deck.old.dat", "deck.old.html"},
      {"DECK.DAT", "DECK.html"},
      {"deck.", "deck.html"},
      {"sub/deck.dat", "sub/deck.html"},
      {"./red.dat", "./red.html"},
      {"./blue.dat", "./blue.html"},
      {"sub.old/red.dat", "sub.old/red.html"},
      {"sub.old/green", "sub.old/green.html"},
      {std::string(60, 'a') + ".dat", std::string(44, 'a') + ".html"},  // 49 characters
      {longFolder + "/" + std::string(60, 'b') + ".dat",
       longFolder + "/" + std::string(44, 'b') + ".html"},
  };
  // Each input has its own caption, so a page that another call overwrote shows.
  for (std::size_t i = 0; i < names.size(); ++i) {
    const Name& n = names[i];
    SCOPED_TRACE(n.in);
    const std::string caption = "deck" + std::to_string(i) + ".dat";
    Write(n.in, caption + "\r\n");
    Outcome run = Webtab({n.in});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "Wrote: " + n.out + "\n");
    // The page must carry the caption from inside this input, whatever the file is called.
    EXPECT_EQ(Read(n.out), Head(caption) + kEndings);
  }
  // Cutting "./red.dat" at its first dot would leave no name at all and write this file.
  EXPECT_FALSE(fs::exists(dir_ / ".html"));
}

// The name printed is the user's, but a control byte in it acts on no terminal.
TEST_F(WebtabTest, ControlBytesInTheNameArePrintedAsQuestionMarks) {
  // An escape sequence that would set a terminal's title, ended by a bell.
  const std::string name = "odd\x1b]0;x\x07";
  Write(name + ".dat", "odd.dat\r\n");
  Outcome run = Webtab({name + ".dat"});
  EXPECT_EQ(run.status, 0);
  // Only the printed name is changed. The file itself must have the real bytes in its name, as the
  // next check shows.
  EXPECT_EQ(run.out, "Wrote: odd?]0;x?.html\n");
  EXPECT_TRUE(fs::exists(dir_ / (name + ".html")));
}

TEST_F(WebtabTest, ErrorsPrintTheUsageAndWriteNothing) {
  struct Error {
    const char* what;
    std::vector<std::string> args;
    std::string message;
    int status;  // 2 a wrong command line, 1 a file that cannot be used
  };
  // Lays out one obstacle for each failure: a folder where the input should be, a folder where the
  // output should go, and an input that already ends in ".html".
  Write("deck", "d\r\n");
  Write("deck.dat", "deck.dat\r\n");
  Write("in.html", "in.html\r\n");
  fs::create_directory(dir_ / "folder.dat");
  fs::create_directory(dir_ / "taken.html");
  Write("taken.dat", "taken.dat\r\n");
  // /dev/full can be opened, but every write to it fails as on a full disk, so the error can only
  // be noticed while writing or closing.
  fs::create_symlink("/dev/full", dir_ / "full.html");
  Write("full.dat", "full.dat\r\n" + std::string(10000, 'x') + "\r\n");
  // Taken after the set-up. Each failed run must leave the same set of names, the link "full.html"
  // included.
  const std::set<std::string> before = Files();
  const std::vector<Error> errors = {
      {"no argument", {}, "Wrong number of arguments!!", 2},
      {"two arguments", {"deck.dat", "deck.dat"}, "Wrong number of arguments!!", 2},
      {"no dot", {"deck"}, "You must use \".dat\" extention!!", 2},
      {"missing file", {"missing.dat"}, "File not found!!", 1},
      {"folder", {"folder.dat"}, "File not found!!", 1},
      {"output cannot be created", {"taken.dat"}, "Cannot create \"taken.html\"!!", 1},
      {"output is the input", {"in.html"}, "Output \"in.html\" is the input file!!", 1},
      {"output cannot be written", {"full.dat"}, "Cannot write \"full.html\"!!", 1},
  };
  for (const Error& e : errors) {
    SCOPED_TRACE(e.what);
    Outcome run = Webtab(e.args);
    EXPECT_EQ(run.status, e.status);
    EXPECT_EQ(run.out, Usage(e.message));
    EXPECT_EQ(Files(), before);
  }
  // The set of names would not show a file that was emptied, so the content is checked too: the
  // clash must be found before the output is opened.
  EXPECT_EQ(Read("in.html"), "in.html\r\n");
}

// A small GIF reader for the shipped mana images: the image size, the
// transparent colour and the decoded pixels.
struct Gif {
  int width = 0;
  int height = 0;
  // Stays -1 when the file names no transparent colour.
  int transparent = -1;
  // Red, green and blue for each palette index; pixels holds such indices row by row.
  std::vector<std::array<uint8_t, 3>> palette;
  std::vector<uint8_t> pixels;
};

// Reads one image that uses the global palette and returns false for anything else or for damaged
// data. It walks the blocks in file order, joins the image data and then unpacks the LZW codes.
// The fields of gif may be partly filled when it fails.
bool DecodeGif(const std::string& file, Gif& gif) {
  const auto* b = reinterpret_cast<const uint8_t*>(file.data());
  const size_t n = file.size();
  if (n < 13 || file.compare(0, 6, "GIF89a") != 0) return false;
  // Sizes are stored with the low byte first.
  gif.width = b[6] | b[7] << 8;
  gif.height = b[8] | b[9] << 8;
  // Six bytes of signature and seven of screen description come before the palette.
  size_t p = 13;
  if (b[10] & 0x80) {
    // The low three bits give the palette size as a power of two: 0 means 2 colours and 7 means
    // 256.
    const size_t colours = size_t{2} << (b[10] & 7);
    if (p + 3 * colours > n) return false;
    for (size_t i = 0; i < colours; ++i, p += 3) gif.palette.push_back({b[p], b[p + 1], b[p + 2]});
  }
  while (p + 1 < n && b[p] == 0x21) {
    // In a graphic control block the flags stand three bytes after its start and the transparent
    // index six; bit 0 of the flags tells whether that index counts.
    if (b[p + 1] == 0xF9 && p + 6 < n && (b[p + 3] & 1)) gif.transparent = b[p + 6];
    // Passes over the marker and the label, then over length-prefixed blocks up to the empty one
    // that ends the extension. This works for any kind of extension.
    p += 2;
    while (p < n && b[p] != 0) p += b[p] + 1;
    ++p;
  }
  // The image description takes ten bytes and the LZW code size follows. Bit 7 of its flags would
  // announce a palette of the image's own, which this reader refuses.
  if (p + 11 > n || b[p] != 0x2C || (b[p + 9] & 0x80)) return false;
  const int minSize = b[p + 10];
  p += 11;
  // The blocks are joined first because a code may begin in one block and end in the next.
  std::vector<uint8_t> data;
  while (p < n && b[p] != 0) {
    if (p + 1 + b[p] > n) return false;
    data.insert(data.end(), b + p + 1, b + p + 1 + b[p]);
    p += b[p] + 1;
  }
  if (p + 2 != n || b[p + 1] != 0x3B) return false;  // the block end, then the trailer

  // With a code size of 2 the clear code is 4, the end code is 5, the first free entry is 6 and
  // codes start out 3 bits wide.
  const int clear = 1 << minSize;
  int size = minSize + 1;
  size_t bit = 0;
  std::vector<std::vector<uint8_t>> table;
  std::vector<uint8_t> prev;
  for (;;) {
    if (bit + size > data.size() * 8) return false;
    int code = 0;
    // Codes are packed from the lowest bit up, across byte borders.
    for (int i = 0; i < size; ++i, ++bit) code |= ((data[bit / 8] >> (bit % 8)) & 1) << i;
    if (code == clear) {
      table.clear();
      // The two entries past the colours stand for the clear and end codes. They are never looked
      // up but keep the numbering right, so the next entry added gets number clear + 2.
      for (int i = 0; i < clear + 2; ++i) table.push_back({static_cast<uint8_t>(i)});
      size = minSize + 1;
      // The first code after a clear has no predecessor and so adds no entry.
      prev.clear();
      continue;
    }
    if (code == clear + 1) break;
    // Data must open with a clear code, since the table is empty until then.
    if (table.empty()) return false;
    std::vector<uint8_t> entry;
    if (code < static_cast<int>(table.size())) {
      entry = table[code];
    } else if (code == static_cast<int>(table.size()) && !prev.empty()) {
      entry = prev;
      entry.push_back(prev[0]);
    } else {
      return false;
    }
    if (!prev.empty()) {
      std::vector<uint8_t> added = prev;
      added.push_back(entry[0]);
      table.push_back(added);
      // Codes get one bit wider as soon as the table fills the present width, for example from 3
      // to 4 bits at 8 entries, and stop growing at 12 bits.
      if (static_cast<int>(table.size()) == (1 << size) && size < 12) ++size;
    }
    gif.pixels.insert(gif.pixels.end(), entry.begin(), entry.end());
    prev = entry;
  }
  // A stream that ends properly but gives too few or too many pixels is refused as well.
  return static_cast<int>(gif.pixels.size()) == gif.width * gif.height;
}

TEST(WebtabImages, ManaSymbolsAreTransparentDiscsOfTheirColours) {
  struct Symbol {
    const char* file;
    int strongest;  // the dominant channel of the disc: 0 red, 1 green, 2 blue, -1 none
  };
  // The order matters: the brightness checks at the end take entry 0 as black and entry 3 as
  // white.
  const std::vector<Symbol> symbols = {
      {"b.gif", -1}, {"u.gif", 2}, {"g.gif", 1}, {"w.gif", -1}, {"r.gif", 0}};
  std::vector<int> brightness;
  for (const Symbol& s : symbols) {
    SCOPED_TRACE(s.file);
    Gif gif;
    ASSERT_TRUE(DecodeGif(ReadFileText(SourceDir() + "/data/" + s.file), gif));
    // A width of 12 or more puts the sample point below at least two pixels in from the left edge.
    ASSERT_GE(gif.width, 12);
    ASSERT_EQ(gif.width, gif.height);
    ASSERT_GE(gif.transparent, 0);
    const int w = gif.width;
    // The first and last pixels are opposite corners, which lie outside a disc.
    EXPECT_EQ(gif.pixels[0], gif.transparent);
    EXPECT_EQ(gif.pixels[w * w - 1], gif.transparent);
    // Inside the rim, left of the letter, on the middle line.
    const uint8_t disc = gif.pixels[(w / 2) * w + w / 6];
    ASSERT_NE(disc, gif.transparent);
    // Guards the palette lookup, since a pixel may hold an index that the palette does not have.
    ASSERT_LT(disc, gif.palette.size());
    const auto& rgb = gif.palette[disc];
    if (s.strongest >= 0) {
      for (int c = 0; c < 3; ++c) {
        if (c != s.strongest) {
          // A margin of 40 out of 255, so that a nearly grey disc does not pass as coloured.
          EXPECT_GT(rgb[s.strongest], rgb[c] + 40);
        }
      }
    }
    brightness.push_back(rgb[0] + rgb[1] + rgb[2]);
  }
  // Black is the darkest disc and white the brightest.
  for (int b : brightness) {
    EXPECT_LE(brightness[0], b);
    EXPECT_GE(brightness[3], b);
  }
}

}  // namespace
