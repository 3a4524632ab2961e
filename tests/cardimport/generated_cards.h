#pragma once
// A Scryfall bulk file of some thousands of generated cards, for the tests
// that need more cards than a hand-written fixture holds. The fields vary from
// card to card (a field one card has, the next may lack), so that a field
// carried over from one card to the next shows.
#include <string>

namespace cv::testing {

// Card i (from 0): a split card when i % 4 == 1, flavour text when
// i % 10 == 0, green when i % 3 == 0 (else no colours given), a usd price
// when i % 7 == 0.
inline std::string GeneratedScryfallFile(int cards) {
  std::string out = "[\n";
  for (int i = 0; i < cards; ++i) {
    std::string n = std::to_string(i);
    out += i == 0 ? " {" : ",{";
    out += "\"object\": \"card\", \"name\": \"";
    if (i % 4 == 1) {
      out += "Up " + n + " // Down " + n + "\", \"layout\": \"split\", \"type_line\": \"Instant // Sorcery\", "
             "\"card_faces\": [{\"name\": \"Up " + n + "\", \"mana_cost\": \"{1}{R}\", \"type_line\": \"Instant\", "
             "\"oracle_text\": \"Up text " + n + ".\"}, {\"name\": \"Down " + n + "\", \"mana_cost\": \"{U}\", "
             "\"type_line\": \"Sorcery\", \"oracle_text\": \"Down text " + n + ".\"}]";
    } else {
      out += "Card " + n + "\", \"layout\": \"normal\", \"mana_cost\": \"{" + std::to_string(i % 5) +
             "}{G}\", \"type_line\": \"Creature \\u2014 Elf\", \"oracle_text\": \"Text of card " + n + ".\"";
    }
    if (i % 10 == 0) out += ", \"flavor_text\": \"Flavour of card " + n + ".\"";
    if (i % 3 == 0) out += ", \"colors\": [\"G\"]";
    if (i % 7 == 0) out += ", \"prices\": {\"usd\": \"1.25\", \"eur\": null}";
    out += ", \"set\": \"xgen\", \"games\": [\"paper\"], \"lang\": \"en\"}\n";
  }
  out += "]\n";
  return out;
}

}  // namespace cv::testing
