#pragma once
// A workspace folder for one run of the deck manager on the headless console:
// the configuration, the four colour lists and a small card database, with
// the current directory and PATH pointed at it for the length of the test.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/command_loop.h"
#include "app/startup.h"
#include "common/card_database.h"
#include "platform/headless.h"
#include "tests/support/temp_folder.h"

namespace cv::testing {

// The 57 value lines of a plain configuration: no effects, glyphs and mouse
// on, bar colour 1, sort by colour, type and name.
inline std::array<std::string, 57> PlainConfig() {
  return {"n", "y", "n", "y", "y", "n", "n", "y", "1", "3", "6", "n", "y", "1", "*", "1",
          "y", "y", "y", "y", "y", "y", "y", "y", "y", "n", "y", "y", "y",
          "11", "13", "3", "5", "14", "7", "8", "6",
          "9", "12", "8", "10", "15", "7", "6", "14",
          "2", "10", "14", "7", "10", "7", "3", "11", "14", "6", "15", "10"};
}

inline CardRecord Card(std::string_view name, uint8_t colour, std::string_view type,
                       std::string_view cost, std::string_view comment = "",
                       std::string_view rarity = "lU", std::string_view value = "$0.50") {
  CardRecord r;
  r.Name = name;
  r.NameColour = colour;
  r.CardType = type;
  r.Cost = cost;
  r.Comment = comment;
  r.Rarity = rarity;
  r.Value = value;
  r.TextLines[0] = "Some rules text.";
  return r;
}

inline std::vector<CardRecord> SampleCards() {
  return {Card("Llanowar Elves", 10, "Summon", "G", "M"),
          Card("Lightning Bolt", 12, "Instant", "R", "D"),
          Card("Dark Ritual", 8, "Interrupt", "B", "M"),
          Card("Serra Angel", 15, "Summon", "3WW", "FV"),
          Card("Counterspell", 9, "Interrupt", "UU", "C"),
          Card("Sol Ring", 7, "Artifact", "1", "M", "lU", "$15.00"),
          Card("Forest", 6, "Land", "", "", "lC", "$0.10"),
          Card("Zombie Master", 8, "Summon", "1BB", "R")};
}

// Names for the exact and the accent-blind match: Belkar comes before Kar Bel
// (shorter names first), and the accented names are in code page 437.
inline std::vector<CardRecord> NameMatchCards() {
  return {Card("Belkar", 12, "Summon", "R"), Card("Kar Bel", 10, "Summon", "G"),
          Card("Kar Belkar", 8, "Summon", "B"), Card("\x92ther Adept", 9, "Summon", "1UU"),
          Card("Jun\xa3n Efreet", 8, "Summon", "1BB"), Card("Ifh-B\xa1" "ff Efreet", 10, "Summon", "2GG")};
}

class AppFolder : public TempFolder {
 public:
  AppFolder() : TempFolder(Enter::Yes, "cv-app") {
    const char* p = std::getenv("PATH");
    oldPath_ = p != nullptr ? p : "";
    ::setenv("PATH", Path("nothing-here").c_str(), 1);
  }
  ~AppFolder() { ::setenv("PATH", oldPath_.c_str(), 1); }

  void WriteConfig(const std::array<std::string, 57>& lines) const {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i)
      text += lines[i] + "   // line " + std::to_string(i + 1) + "\r\n";
    Write("cardvlt.cfg", text);
  }
  void WriteColourLists() const {
    Write("textcolr.lst", "{@3\r\nflying@11\r\n");
    Write("cmntcolr.lst", "M@10\r\nD@12\r\n");
    Write("rarecolr.lst", "U@11\r\nC@7\r\nR@12\r\nl@8\r\n");
    Write("typecolr.lst", "ins@11\r\nsor@13\r\nint@3\r\nenc@5\r\nsum@14\r\nart@7\r\nlan@6\r\n");
  }
  void WriteDatabase(const std::vector<CardRecord>& cards) const {
    CardDatabase db;
    CreateCardDatabase(db, Path("cardvlt.cvx"), WriteMode::Create);
    for (const CardRecord& r : cards) AppendCardRecord(db, r);
    CloseCardDatabase(db);
  }
  // A complete workspace with the sample cards and this configuration.
  void WriteAll(const std::array<std::string, 57>& config = PlainConfig()) const {
    WriteConfig(config);
    WriteColourLists();
    WriteDatabase(SampleCards());
  }

 private:
  std::string oldPath_;
};

// The deck manager on a headless console.
struct HeadlessRun {
  HeadlessDevice dev;
  Console console{dev};
  std::unique_ptr<Workspace> w = std::make_unique<Workspace>(console);
};

// The command loop reads these keys through the device until they run out;
// what the run left on the screen and in the workspace stays for the test.
inline void RunKeys(HeadlessRun& run, const std::vector<KeyCode>& keys) {
  for (KeyCode key : keys) run.dev.Key(key);
  try {
    CommandLoop(*run.w);
  } catch (const ScriptExhausted&) {
  }
}

}  // namespace cv::testing
