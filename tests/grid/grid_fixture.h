#pragma once
// A deck on the headless console without a database: the card names and rows
// are set up directly, with settings whose colours tell the columns apart.
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "deck/card_table.h"
#include "deck/grid_view.h"
#include "deck/settings.h"
#include "deck/view_state.h"
#include "platform/headless.h"
#include "screen/status_line.h"
#include "screen/stored_screens.h"

namespace cv::testing {


struct Card {
  std::string name{};
  uint8_t colour = 15;
  std::string comment{};
  std::string count = "1";
  std::string type = "Summon";
  uint8_t typeColour = 6;
  std::string cost{};
  std::string rarity = "C";
  std::string value = "$0.10";
};

struct GridFixture {
  HeadlessDevice dev;
  Console c{dev};
  Settings s;
  CardTable t;
  ViewState v;
  RedrawFlags flags;
  StatusSetup status;
  CardDatabase db;  // not opened: the text box is not drawn here

  GridFixture() {
    SetProgramMode(c);
    DrawCrunched(c, MainScreen, 1);
    s.TickChar = 251;
    s.TickColour = 12;
    s.CountColour = 11;
    s.ValueSymbolColour = 2;
    s.ValueDigitColour = 10;
    s.CommentColour = 13;
    s.NewCardColour = 14;
    s.TypeColourSummon = 6;
    s.HelpPanel = true;
    FillColourMap(s.CommentMap, 3);
    FillColourMap(s.RarityMap, 7);
    s.RarityMap['R'] = 12;
    s.RarityMap['U'] = 9;
    v.BarColour = 1;
    t.Names.Entries.push_back(std::make_unique<ShortString<28>>(kNewCardName));
    t.Rows.Slots.push_back(std::make_unique<DeckRow>());
    t.NewCardRow().Count = "0";
    t.NewCardRow().NameColour = s.NewCardColour;
  }

  // Adds a card to the database and a row for it to the end of the deck.
  int Add(const Card& card) {
    const int k = ++t.CardCount;
    t.DatabaseSize = t.CardCount;
    t.Names.Entries.resize(static_cast<size_t>(k) + 1);
    t.Rows.Slots.resize(static_cast<size_t>(k) + 1);
    t.Names.Entries[static_cast<size_t>(k)] = std::make_unique<ShortString<28>>(card.name);
    t.Rows.Slots[static_cast<size_t>(k)] = std::make_unique<DeckRow>();
    DeckRow& r = t.Rows[k];
    r.CardIndex = k;
    r.NameColour = card.colour;
    r.Comment = card.comment;
    r.Count = card.count;
    r.CardType = card.type;
    r.TypeColour = card.typeColour;
    r.Cost = card.cost;
    r.Rarity = card.rarity;
    r.Value = card.value;
    t.DeckCount = t.CardCount;
    return k;
  }

  // n cards named "Card 01", "Card 02", ...
  void AddNumbered(int n) {
    for (int i = 1; i <= n; ++i) {
      std::string name = "Card " + std::string(i < 10 ? "0" : "") + std::to_string(i);
      Add({.name = name});
    }
  }

  void Redraw() { RedrawView(c, status, s, t, db, v, flags); }
  void DrawAll() {
    flags.Grid = true;
    Redraw();
  }

  std::string NameOnRow(int row) const { return CellText(c.video, 3, row, 28); }
  uint8_t Attr(int col, int row) const { return AttrAt(c.video, col, row); }
};

// The grid rows 7-34 with column 80: characters, then attributes in hex.
inline std::string GridSnapshot(const VideoState& video) {
  std::ostringstream out;
  out << "characters\n";
  for (int row = 7; row <= 34; ++row) out << RowText(video, row) << "\n";
  out << "attributes\n";
  static const char* kHex = "0123456789abcdef";
  for (int row = 7; row <= 34; ++row) {
    for (int col = 1; col <= 80; ++col) {
      uint8_t a = AttrAt(video, col, row);
      out << kHex[a >> 4] << kHex[a & 15];
    }
    out << "\n";
  }
  return out.str();
}

}  // namespace cv::testing
