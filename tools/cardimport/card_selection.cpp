/*
 * Card objects from the readers are filtered, reduced to one printing each and gathered by card
 * name in the shared ImportState. TakeCardObject is the path in: it folds a reversible card, asks
 * SkipReason, then merges the printing into a known one, adds it to a known card or starts a new
 * card. SetRank decides which printing supplies the card's text. ApplyPriceFiles fills price gaps
 * by uuid, so it has to run after the card and price files are read.
 */
#include "tools/cardimport/card_selection.h"

#include <algorithm>
#include <array>

#include "common/text.h"

namespace cv {
namespace {

// The sets of the printing letters in release order; the first editions
// (alpha to fourth) share the letter g, and the promos are the early ones.
constexpr std::array<std::string_view, 16> kReleaseOrder = {
    "LEA", "LEB", "2ED", "ARN", "ATQ", "3ED", "LEG", "DRK", "FEM", "4ED", "ICE", "CHR", "HML", "PDRC", "PHPR", "PLGM",
};

// The order names exactly the sets of the printing letters (taken by
// reference: GCC 12 cannot copy them in a constant expression).
constexpr bool ReleaseOrderMatchesTheLetters() {
  size_t letterSets = 0;
  for (const PrintingLetter& p : kPrintingLetters)
    for (const std::string_view& set : p.sets) letterSets += set.empty() ? 0 : 1;
  for (const std::string_view& code : kReleaseOrder)
    if (PrintingLetterOfSet(code) == 0) return false;
  // The loop above rejects a code without a letter; the equal count catches a set that has a
  // letter but no place in the order.
  return letterSets == kReleaseOrder.size();
}
static_assert(ReleaseOrderMatchesTheLetters());

// Larger than any index of kReleaseOrder (0 to 15), so a classic printing wins the text over one
// from another set.
constexpr int kOtherSetRank = 1000;

bool HasWord(std::string_view text, std::string_view word) {
  return text.find(word) != std::string_view::npos;
}

// The name of a card whose faces all carry it ("Okaun, Eye of Chaos // Okaun,
// Eye of Chaos"), or empty.
std::string OneNameTwice(std::string_view name) {
  constexpr std::string_view kJoin = " // ";
  size_t at = name.find(kJoin);
  if (at == std::string_view::npos) return {};
  std::string_view first = name.substr(0, at);
  // For "Propaganda // Propaganda", at is 10 and rest starts at 14; the last part has no further
  // join and ends the loop. "Fire // Ice" fails the first comparison and gives an empty string.
  for (std::string_view rest = name.substr(at + kJoin.size());; ) {
    size_t next = rest.find(kJoin);
    if (rest.substr(0, next) != first) return {};
    if (next == std::string_view::npos) break;
    rest.remove_prefix(next + kJoin.size());
  }
  return std::string(first);
}

bool SamePrinting(const Printing& a, const Printing& b) {
  if (a.setCode != b.setCode) return false;
  // The uuid decides only when a number is missing on either side; with neither to compare, the
  // two stay separate printings.
  if (!a.number.empty() && !b.number.empty()) return a.number == b.number;
  return !a.uuid.empty() && a.uuid == b.uuid;
}

}  // namespace

int SetRank(std::string_view setCode) {
  std::string code = UpperAscii(setCode);
  for (size_t i = 0; i < kReleaseOrder.size(); ++i)
    if (kReleaseOrder[i] == code) return static_cast<int>(i);
  return kOtherSetRank;
}

// The first matching test names the reason counted. The Scryfall reader also calls this with a
// probe holding only the fields set by ResolveChoiceFields, so a new test on another field needs
// that field filled there too.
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
    bool chosen = sets.empty() ? PrintingLetterOfSet(card.setCode) != 0
                               : std::find(sets.begin(), sets.end(), card.setCode) != sets.end();
    if (!chosen) return "other sets";
  }
  if (card.name.empty()) return "without a name";
  return {};
}

char RarityCode(const CardObject& card) {
  // Tested before the rarity word, so a basic land marked "common" still gives X.
  if (HasWord(card.typeLine, "Basic") || (card.rarity.empty() && HasWord(card.typeLine, "Land")))
    return 'X';
  const std::string& r = card.rarity;
  if (r == "uncommon") return 'U';
  if (r == "rare" || r == "mythic" || r == "bonus") return 'R';
  if (r == "special") return 'P';
  // Reached only when no earlier word matched: an uncommon of a promo set stays U.
  if (PrintingLetterOfSet(card.setCode) == 'p') return 'P';
  return 'C';
}

void NoteSetSeen(ImportState& state, const std::string& setCode, const Selection& selection) {
  const std::vector<std::string>& sets = selection.sets;
  if (!selection.allSets && !sets.empty() && std::find(sets.begin(), sets.end(), setCode) != sets.end())
    state.setsSeen.insert(setCode);
}

std::vector<std::string> UnknownSets(const ImportState& state, const Selection& selection) {
  std::vector<std::string> out;
  if (selection.allSets) return out;
  // With no sets chosen by code the loop does nothing; a code given twice is reported once.
  for (const std::string& code : selection.sets)
    if (state.setsSeen.count(code) == 0 && std::find(out.begin(), out.end(), code) == out.end())
      out.push_back(code);
  return out;
}

bool FoldReversible(CardObject& card) {
  std::string single = OneNameTwice(card.name);
  if (single.empty()) return false;
  card.name = single;
  // Without faces, or with a face of another name, only the card's name changes, yet the result is
  // still true.
  if (card.faces.empty() ||
      std::any_of(card.faces.begin(), card.faces.end(), [&](const CardFace& f) { return f.name != single; }))
    return true;
  const CardFace& front = card.faces.front();
  auto fill = [](std::string& field, const std::string& from) {
    if (field.empty()) field = from;
  };
  fill(card.manaCost, front.manaCost);
  fill(card.typeLine, front.typeLine);
  fill(card.text, front.text);
  fill(card.flavor, front.flavor);
  if (!card.colorsGiven || card.colors == 0) card.colors |= front.colors;
  card.colorsGiven = true;
  // Has to come last, since front refers into this vector.
  card.faces.clear();
  return true;
}

void TakeCardObject(ImportState& state, CardObject&& card, const Selection& selection) {
  ++state.objectsRead;
  // Noted before the skip test, so a chosen set whose objects are all skipped does not count as
  // unknown.
  NoteSetSeen(state, card.setCode, selection);
  FoldReversible(card);
  std::string reason = SkipReason(card, selection);
  if (!reason.empty()) {
    state.skipped.Add(reason);
    return;
  }
  Printing printing;
  printing.setRank = SetRank(card.setCode);
  printing.letter = PrintingLetterOfSet(card.setCode);
  printing.rarity = RarityCode(card);
  printing.uuid = card.uuid;
  printing.prices = card.prices;
  printing.setCode = card.setCode;
  printing.number = card.number;
  // The index stored for a new name is the slot the push_back below fills, so nothing may be added
  // to cards in between.
  auto [it, added] = state.byName.try_emplace(card.name, state.cards.size());
  if (!added) {
    for (Printing& known : state.cards[it->second].printings) {
      if (!SamePrinting(known, printing)) continue;
      // A repeat only fills prices that are missing (negative); those already known stay.
      for (int c = 0; c < kCurrencies; ++c)
        if (known.prices[c] < 0) known.prices[c] = printing.prices[c];
      if (known.uuid.empty()) known.uuid = printing.uuid;
      state.skipped.Add("printings given twice");
      return;
    }
  }
  if (added) {
    // The printing's fields were copied above because the card is moved away here.
    state.cards.push_back(ImportedCard{std::move(card), printing.setRank, {}});
  } else if (printing.setRank < state.cards[it->second].textRank) {
    // The earliest printing gives the text: its old type line and its flavour.
    state.cards[it->second].card = std::move(card);
    // Keeps the lowest rank so far: after 4ED (9), LEA (0) replaces the text, and a later ICE (10)
    // only adds its printing.
    state.cards[it->second].textRank = printing.setRank;
  }
  // Appended at the end because the MTGJSON reader looks at the last printing to tell whether
  // another face belongs to the same set.
  state.cards[it->second].printings.push_back(std::move(printing));
}

void ApplyPriceFiles(ImportState& state) {
  if (state.pricesByUuid.empty()) return;
  for (ImportedCard& card : state.cards)
    for (Printing& p : card.printings) {
      auto found = state.pricesByUuid.find(p.uuid);
      if (found == state.pricesByUuid.end()) continue;
      // Filled currency by currency: a printing with a dollar price but no euro price takes only
      // the euro price from the file.
      for (int c = 0; c < kCurrencies; ++c)
        if (p.prices[c] < 0) p.prices[c] = found->second[c];
    }
}

}  // namespace cv
