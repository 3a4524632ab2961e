/*
 * Judges a deck against the rules of a format and words the result. JudgeDeck first gathers the
 * rows into one entry per card, then tests each card for bans, copies and legal printings, and
 * last tests the sizes of main deck and sideboard. Each breach becomes a RuleBreak with its deck
 * lines, which FormatRuleBreak turns into a message, while VerdictLine sums up the whole verdict.
 */
#include "tools/deckcheck/deck_rules.h"

#include <algorithm>
#include <array>
#include <map>
#include <string_view>

#include "common/name_fold.h"
#include "common/text.h"

namespace cv {
namespace {

std::string Copies(int n) { return std::to_string(n) + (n == 1 ? " copy" : " copies"); }
std::string Cards(int n) { return std::to_string(n) + (n == 1 ? " card" : " cards"); }

// The size rule of the main deck or the sideboard, when the count breaks it.
void CheckSize(const char* what, int count, const CountRange& range, std::vector<RuleBreak>& out) {
  // Both limits are inclusive, and a range without a max has no upper limit. The break carries no
  // lines, so FormatRuleBreak prints its text alone.
  if (count < range.min)
    out.push_back({{}, std::string(what) + ": " + Cards(count) + ", at least " + std::to_string(range.min)});
  else if (range.max && count > *range.max)
    out.push_back({{}, std::string(what) + ": " + Cards(count) + ", at most " + std::to_string(*range.max)});
}

}  // namespace

bool IsBasicLand(const std::string& card) {
  static constexpr std::array<std::string_view, 10> kBasics = {
      "PLAINS", "ISLAND", "SWAMP", "MOUNTAIN", "FOREST",
      "SNOW-COVERED PLAINS", "SNOW-COVERED ISLAND", "SNOW-COVERED SWAMP", "SNOW-COVERED MOUNTAIN", "SNOW-COVERED FOREST"};
  std::string upper = UpperAscii(card);
  return std::find(kBasics.begin(), kBasics.end(), upper) != kBasics.end();
}

DeckVerdict JudgeDeck(const std::vector<DeckEntry>& rows, const FormatRules& rules,
                      const std::function<bool(const std::string& card)>& printedLegal) {
  DeckVerdict verdict;
  // The cards in the order of their first row; the copy rules count the main
  // deck and the sideboard together.
  struct Card {
    std::string name;
    int copies = 0;
    std::vector<int> lines;
  };
  std::vector<Card> cards;
  std::map<std::string, size_t> index;
  for (const DeckEntry& row : rows) {
    (row.sideboard ? verdict.sideboardCards : verdict.mainCards) += row.count;
    // The row already counts towards the deck size, but without a card no other rule can be
    // tested.
    if (row.card.empty()) {
      verdict.breaks.push_back({{row.line}, "\"" + row.written + "\" matches no card"});
      continue;
    }
    auto [it, fresh] = index.emplace(UpperAscii(row.card), cards.size());
    if (fresh) cards.push_back({row.card, 0, {}});
    Card& card = cards[it->second];
    card.copies += row.count;
    card.lines.push_back(row.line);
  }

  for (const Card& card : cards) {
    const std::string folded = FoldName(card.name);
    // A banned card gets this one break and skips the tests below.
    if (IsBanned(rules, folded)) {
      verdict.breaks.push_back({card.lines, card.name + ": banned"});
      continue;
    }
    // No rule means any number of copies. With a rule of 4, the fifth copy breaks it.
    std::optional<CopyRule> rule = CopyRuleFor(rules, folded, IsBasicLand(card.name));
    if (rule && card.copies > rule->copies) {
      const char* how = rule->kind == CopyRule::Kind::Restricted ? ", restricted to "
                        : rule->kind == CopyRule::Kind::Limit    ? ", limited to "
                                                                 : ", at most ";
      verdict.breaks.push_back({card.lines, card.name + ": " + Copies(card.copies) + how + std::to_string(rule->copies)});
    }
    // Without a list of sets every printing passes, and printedLegal is asked only when the
    // cheaper tests leave the question open.
    if (!rules.sets.empty() && !IsLegalPromo(rules, folded) && !printedLegal(card.name))
      verdict.breaks.push_back({card.lines, card.name + ": not printed in a legal set"});
  }
  // Every break so far has at least one line, as front() requires. The size breaks have none, so
  // they must be added after the sort. Its stability keeps a card's copy break before its printing
  // break.
  std::stable_sort(verdict.breaks.begin(), verdict.breaks.end(),
                   [](const RuleBreak& a, const RuleBreak& b) { return a.lines.front() < b.lines.front(); });
  CheckSize("main deck", verdict.mainCards, rules.deck, verdict.breaks);
  CheckSize("sideboard", verdict.sideboardCards, rules.sideboard, verdict.breaks);
  return verdict;
}

std::string FormatRuleBreak(const RuleBreak& b) {
  if (b.lines.empty()) return b.text;
  std::string out = b.lines.size() == 1 ? "line " : "lines ";
  for (size_t i = 0; i < b.lines.size(); ++i) {
    if (i > 0) out += ", ";
    out += std::to_string(b.lines[i]);
  }
  return out + ": " + b.text;
}

std::string VerdictLine(const DeckVerdict& verdict, const std::string& formatName) {
  if (verdict.legal())
    return "Legal in " + formatName + ": " + Cards(verdict.mainCards) + ", sideboard " +
           std::to_string(verdict.sideboardCards) + ".";
  // Counts breaks, not different rules: two banned cards give 2.
  size_t n = verdict.breaks.size();
  return "Not legal in " + formatName + ": " + std::to_string(n) + (n == 1 ? " rule" : " rules") + " broken.";
}

}  // namespace cv
