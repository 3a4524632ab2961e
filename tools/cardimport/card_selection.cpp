#include "tools/cardimport/card_selection.h"

#include <algorithm>
#include <array>

namespace cv {
namespace {

struct ClassicSet {
  std::string_view code;
  char letter;
};

// Release order; the first editions (alpha to fourth) share the letter g.
// The promos are the early ones: the convention and book promos of 1994 and 1995.
constexpr std::array<ClassicSet, 16> kClassicSets = {{
    {"LEA", 'g'}, {"LEB", 'g'}, {"2ED", 'g'}, {"ARN", 'n'}, {"ATQ", 'q'}, {"3ED", 'g'},
    {"LEG", 'l'}, {"DRK", 'd'}, {"FEM", 'f'}, {"4ED", 'g'}, {"ICE", 'i'}, {"CHR", 'c'},
    {"HML", 'h'}, {"PDRC", 'p'}, {"PHPR", 'p'}, {"PLGM", 'p'},
}};

constexpr int kOtherSetRank = 1000;

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

bool HasWord(std::string_view text, std::string_view word) {
  return text.find(word) != std::string_view::npos;
}

}  // namespace

char PrintingLetter(std::string_view setCode) {
  std::string code = Upper(setCode);
  for (const ClassicSet& s : kClassicSets)
    if (s.code == code) return s.letter;
  return 0;
}

int SetRank(std::string_view setCode) {
  std::string code = Upper(setCode);
  for (size_t i = 0; i < kClassicSets.size(); ++i)
    if (kClassicSets[i].code == code) return static_cast<int>(i);
  return kOtherSetRank;
}

std::vector<std::string> ClassicSets() {
  std::vector<std::string> out;
  for (const ClassicSet& s : kClassicSets) out.emplace_back(s.code);
  return out;
}

std::string SkipReason(const CardObject& card, const Selection& selection) {
  const std::string& layout = card.layout;
  if (layout == "token" || layout == "double_faced_token" || layout == "emblem" ||
      card.setType == "token" || HasWord(card.typeLine, "Token"))
    return "tokens";
  if (layout == "art_series" || card.setType == "memorabilia") return "art cards";
  if (card.digital || !card.paper) return "digital only";
  if (card.oversized || layout == "planar" || layout == "scheme" || layout == "vanguard")
    return "oversized";
  if (card.lang != "en" && card.lang != "english") return "not English";
  if (!selection.allSets) {
    const std::vector<std::string>& sets = selection.sets;
    bool chosen = sets.empty() ? PrintingLetter(card.setCode) != 0
                               : std::find(sets.begin(), sets.end(), card.setCode) != sets.end();
    if (!chosen) return "other sets";
  }
  if (card.name.empty()) return "without a name";
  return {};
}

char RarityCode(const CardObject& card) {
  if (HasWord(card.typeLine, "Basic") || (card.rarity.empty() && HasWord(card.typeLine, "Land")))
    return 'X';
  const std::string& r = card.rarity;
  if (r == "uncommon") return 'U';
  if (r == "rare" || r == "mythic" || r == "bonus") return 'R';
  if (r == "special") return 'P';
  if (PrintingLetter(card.setCode) == 'p') return 'P';
  return 'C';
}

void TakeCardObject(ImportState& state, CardObject&& card, const Selection& selection) {
  ++state.objectsRead;
  std::string reason = SkipReason(card, selection);
  if (!reason.empty()) {
    state.skipped.Add(reason);
    return;
  }
  Printing printing;
  printing.setRank = SetRank(card.setCode);
  printing.letter = PrintingLetter(card.setCode);
  printing.rarity = RarityCode(card);
  printing.uuid = card.uuid;
  printing.prices = card.prices;
  auto [it, added] = state.byName.try_emplace(card.name, state.cards.size());
  if (added) {
    state.cards.push_back(ImportedCard{std::move(card), printing.setRank, {}});
  } else if (printing.setRank < state.cards[it->second].textRank) {
    // The earliest printing gives the text: its old type line and its flavour.
    state.cards[it->second].card = std::move(card);
    state.cards[it->second].textRank = printing.setRank;
  }
  state.cards[it->second].printings.push_back(std::move(printing));
}

void ApplyPriceFiles(ImportState& state) {
  if (state.pricesByUuid.empty()) return;
  for (ImportedCard& card : state.cards)
    for (Printing& p : card.printings) {
      auto found = state.pricesByUuid.find(p.uuid);
      if (found == state.pricesByUuid.end()) continue;
      for (int c = 0; c < kCurrencies; ++c)
        if (p.prices[c] < 0) p.prices[c] = found->second[c];
    }
}

}  // namespace cv
