#include "tools/cardimport/json_readers.h"

#include <simdjson.h>

#include <algorithm>
#include <cstring>

namespace cv {
namespace {

namespace od = simdjson::ondemand;

// A field of the wrong kind: the reader stops with the file, offset and card.
struct BadInput {
  std::string what;
  size_t offset;
};

struct Context {
  const char* base;
  size_t size;
  const Selection& selection;
  ImportState& state;
  const ReadProgress& progress;
  size_t nextReport = 0;
  std::string cardName;  // of the card being read, for messages

  size_t OffsetOf(od::value& v) { return static_cast<size_t>(v.raw_json_token().data() - base); }
  void Report(od::value& v) {
    if (!progress) return;
    size_t at = OffsetOf(v);
    if (at >= nextReport) {
      progress(at);
      nextReport = at + (1u << 22);
    }
  }
};

// The key of a field as it stands in the file (the keys read here have no escapes).
std::string_view KeyOf(od::field& field) {
  const char* p = field.key().raw();
  const char* end = static_cast<const char*>(std::memchr(p, '"', 256));
  return end == nullptr ? std::string_view() : std::string_view(p, static_cast<size_t>(end - p));
}

[[noreturn]] void Wrong(Context& ctx, od::value& v, std::string_view field, std::string_view wanted) {
  std::string what = "field \"" + std::string(field) + "\" is not " + std::string(wanted);
  if (!ctx.cardName.empty()) what += " (card \"" + ctx.cardName + "\")";
  throw BadInput{what, ctx.OffsetOf(v)};
}

std::string Text(Context& ctx, od::value v, std::string_view field) {
  od::json_type type = v.type();
  if (type == od::json_type::null) return {};
  if (type != od::json_type::string) Wrong(ctx, v, field, "a text");
  return std::string(std::string_view(v.get_string()));
}

bool Flag(Context& ctx, od::value v, std::string_view field) {
  od::json_type type = v.type();
  if (type == od::json_type::null) return false;
  if (type != od::json_type::boolean) Wrong(ctx, v, field, "true or false");
  return v.get_bool();
}

// A price given as text ("12.34") or as a number; null or empty is none.
double Price(Context& ctx, od::value v, std::string_view field) {
  od::json_type type = v.type();
  if (type == od::json_type::null) return -1.0;
  if (type == od::json_type::number) return v.get_double();
  if (type != od::json_type::string) Wrong(ctx, v, field, "a price");
  std::string s(std::string_view(v.get_string()));
  if (s.empty()) return -1.0;
  char* end = nullptr;
  double d = std::strtod(s.c_str(), &end);
  if (end == s.c_str() || *end != '\0' || d < 0) Wrong(ctx, v, field, "a price");
  return d;
}

od::array ArrayOf(Context& ctx, od::value& v, std::string_view field) {
  if (v.type() != od::json_type::array) Wrong(ctx, v, field, "a list");
  return v.get_array();
}

od::object ObjectOf(Context& ctx, od::value& v, std::string_view field) {
  if (v.type() != od::json_type::object) Wrong(ctx, v, field, "an object");
  return v.get_object();
}

std::vector<std::string> TextList(Context& ctx, od::value v, std::string_view field) {
  std::vector<std::string> out;
  if (v.type() == od::json_type::null) return out;
  for (od::value item : ArrayOf(ctx, v, field)) out.push_back(Text(ctx, item, field));
  return out;
}

uint8_t ColourBit(std::string_view c) {
  if (c == "W" || c == "white" || c == "White") return kColourW;
  if (c == "U" || c == "blue" || c == "Blue") return kColourU;
  if (c == "B" || c == "black" || c == "Black") return kColourB;
  if (c == "R" || c == "red" || c == "Red") return kColourR;
  if (c == "G" || c == "green" || c == "Green") return kColourG;
  return 0;
}

uint8_t Colours(Context& ctx, od::value v, std::string_view field) {
  uint8_t bits = 0;
  for (const std::string& c : TextList(ctx, v, field)) bits |= ColourBit(c);
  return bits;
}

std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// --- Scryfall ---

void ReadScryfallFace(Context& ctx, od::value v, CardFace& face) {
  for (od::field f : ObjectOf(ctx, v, "card_faces")) {
    std::string_view key = KeyOf(f);
    od::value value = f.value();
    if (key == "name") face.name = Text(ctx, value, key);
    else if (key == "mana_cost") face.manaCost = Text(ctx, value, key);
    else if (key == "type_line") face.typeLine = Text(ctx, value, key);
    else if (key == "oracle_text") face.text = Text(ctx, value, key);
    else if (key == "flavor_text") face.flavor = Text(ctx, value, key);
    else if (key == "colors") face.colors = Colours(ctx, value, key);
  }
}

void ReadScryfallPrices(Context& ctx, od::value v, CardObject& card) {
  if (v.type() == od::json_type::null) return;
  for (od::field f : ObjectOf(ctx, v, "prices")) {
    std::string_view key = KeyOf(f);
    od::value value = f.value();
    if (key == "usd") card.prices[static_cast<int>(Currency::Usd)] = Price(ctx, value, key);
    else if (key == "eur") card.prices[static_cast<int>(Currency::Eur)] = Price(ctx, value, key);
    else if (key == "tix") card.prices[static_cast<int>(Currency::Tix)] = Price(ctx, value, key);
  }
}

void ReadScryfallCard(Context& ctx, od::value v) {
  CardObject card;
  ctx.cardName.clear();
  ctx.Report(v);
  bool gamesGiven = false, paper = false;
  for (od::field f : ObjectOf(ctx, v, "card")) {
    std::string_view key = KeyOf(f);
    od::value value = f.value();
    if (key == "name") ctx.cardName = card.name = Text(ctx, value, key);
    else if (key == "mana_cost") card.manaCost = Text(ctx, value, key);
    else if (key == "type_line") card.typeLine = Text(ctx, value, key);
    else if (key == "oracle_text") card.text = Text(ctx, value, key);
    else if (key == "flavor_text") card.flavor = Text(ctx, value, key);
    else if (key == "rarity") card.rarity = Text(ctx, value, key);
    else if (key == "set") card.setCode = Upper(Text(ctx, value, key));
    else if (key == "set_type") card.setType = Text(ctx, value, key);
    else if (key == "layout") card.layout = Text(ctx, value, key);
    else if (key == "lang") card.lang = Lower(Text(ctx, value, key));
    else if (key == "digital") card.digital = Flag(ctx, value, key);
    else if (key == "oversized") card.oversized = Flag(ctx, value, key);
    else if (key == "keywords") card.keywords = TextList(ctx, value, key);
    else if (key == "prices") ReadScryfallPrices(ctx, value, card);
    else if (key == "colors") {
      card.colors = Colours(ctx, value, key);
      card.colorsGiven = true;
    } else if (key == "games") {
      gamesGiven = true;
      for (const std::string& g : TextList(ctx, value, key)) paper = paper || g == "paper";
    } else if (key == "card_faces") {
      if (value.type() == od::json_type::null) continue;
      for (od::value face : ArrayOf(ctx, value, key)) ReadScryfallFace(ctx, face, card.faces.emplace_back());
    }
  }
  card.paper = !gamesGiven || paper;
  TakeCardObject(ctx.state, std::move(card), ctx.selection);
}

// --- MTGJSON ---

// One card of a set; set code from the set when the card lacks it.
void ReadMtgjsonCard(Context& ctx, od::value v, const std::string& setCode, const std::string& setType) {
  CardObject card;
  card.setCode = setCode;
  card.setType = setType;
  ctx.cardName.clear();
  ctx.Report(v);
  std::string faceName;
  bool availabilityGiven = false, paper = false;
  for (od::field f : ObjectOf(ctx, v, "card")) {
    std::string_view key = KeyOf(f);
    od::value value = f.value();
    if (key == "name") ctx.cardName = card.name = Text(ctx, value, key);
    else if (key == "faceName") faceName = Text(ctx, value, key);
    else if (key == "manaCost" || key == "manacost") card.manaCost = Text(ctx, value, key);
    else if (key == "type") card.typeLine = Text(ctx, value, key);
    else if (key == "originalType") card.originalType = Text(ctx, value, key);
    else if (key == "text") card.text = Text(ctx, value, key);
    else if (key == "flavorText" || key == "flavor") card.flavor = Text(ctx, value, key);
    else if (key == "rarity") card.rarity = Lower(Text(ctx, value, key));
    else if (key == "setCode") card.setCode = Upper(Text(ctx, value, key));
    else if (key == "layout") card.layout = Text(ctx, value, key);
    else if (key == "language") card.lang = Lower(Text(ctx, value, key));
    else if (key == "uuid") card.uuid = Text(ctx, value, key);
    else if (key == "isOnlineOnly") card.digital = Flag(ctx, value, key);
    else if (key == "isOversized") card.oversized = Flag(ctx, value, key);
    else if (key == "keywords") card.keywords = TextList(ctx, value, key);
    else if (key == "colors") {
      card.colors = Colours(ctx, value, key);
      card.colorsGiven = true;
    } else if (key == "availability") {
      availabilityGiven = true;
      for (const std::string& a : TextList(ctx, value, key)) paper = paper || a == "paper";
    }
  }
  card.paper = !availabilityGiven || paper;
  // MTGJSON gives each face of a split or two-faced card as a card of its own,
  // with the full name; the faces are joined under that name.
  if (!faceName.empty() && faceName != card.name) {
    CardFace face{faceName, card.manaCost, card.typeLine, card.text, card.flavor, card.colors};
    auto found = ctx.state.byName.find(card.name);
    if (found != ctx.state.byName.end()) {
      ImportedCard& known = ctx.state.cards[found->second];
      bool sameSet = !known.printings.empty() && known.printings.back().setRank == SetRank(card.setCode);
      if (sameSet && known.card.faces.size() < 8 &&
          std::none_of(known.card.faces.begin(), known.card.faces.end(),
                       [&](const CardFace& k) { return k.name == faceName; })) {
        known.card.faces.push_back(std::move(face));
        known.card.colors |= card.colors;
        ++ctx.state.objectsRead;
        return;
      }
    }
    card.faces.push_back(std::move(face));
  }
  TakeCardObject(ctx.state, std::move(card), ctx.selection);
}

struct SetReading {
  std::string code, type;
};

// One field of a set object: its code and type, its cards; tokens are counted.
void ReadSetField(Context& ctx, std::string_view key, od::value value, SetReading& set) {
  if (key == "code") {
    set.code = Upper(Text(ctx, value, key));
  } else if (key == "type") {
    set.type = Text(ctx, value, key);
  } else if (key == "tokens" && value.type() != od::json_type::null) {
    long n = 0;
    for (od::value token : ArrayOf(ctx, value, key)) {
      (void)token;
      ++n;
    }
    ctx.state.skipped.Add("tokens", n);
    ctx.state.objectsRead += n;
  } else if (key == "cards" && value.type() != od::json_type::null) {
    for (od::value card : ArrayOf(ctx, value, key)) ReadMtgjsonCard(ctx, card, set.code, set.type);
  }
}

bool IsSetObjectField(std::string_view key) {
  return key == "cards" || key == "tokens" || key == "booster" || key == "translations" ||
         key == "sealedProduct" || key == "decks";
}

// The newest price of a list of prices by date ("YYYY-MM-DD" keys).
double NewestPrice(Context& ctx, od::value v) {
  std::string newest;
  double price = -1.0;
  for (od::field f : ObjectOf(ctx, v, "prices")) {
    std::string date(KeyOf(f));
    od::value value = f.value();
    double p = Price(ctx, value, "price");
    if (date >= newest) {
      newest = date;
      price = p;
    }
  }
  return price;
}

// A provider's price list: the retail price of a normal (non-foil) card.
double RetailPrice(Context& ctx, od::value v) {
  double price = -1.0;
  for (od::field f : ObjectOf(ctx, v, "provider")) {
    if (KeyOf(f) != "retail") continue;
    od::value retail = f.value();
    for (od::field r : ObjectOf(ctx, retail, "retail")) {
      if (KeyOf(r) == "normal") price = NewestPrice(ctx, r.value());
    }
  }
  return price;
}

// "paper" or "mtgo" of a card's prices: the providers of the currencies.
void ReadPriceFormat(Context& ctx, std::string_view which, od::value value, PriceSet& prices) {
  for (od::field provider : ObjectOf(ctx, value, which)) {
    std::string_view name = KeyOf(provider);
    od::value list = provider.value();
    if (which == "paper" && name == "tcgplayer")
      prices[static_cast<int>(Currency::Usd)] = RetailPrice(ctx, list);
    else if (which == "paper" && name == "cardmarket")
      prices[static_cast<int>(Currency::Eur)] = RetailPrice(ctx, list);
    else if (which == "mtgo" && name == "cardhoarder")
      prices[static_cast<int>(Currency::Tix)] = RetailPrice(ctx, list);
  }
}

// "data" of an MTGJSON file: one set (a set file), a map of sets by code
// (AllPrintings) or a map of prices by card uuid (AllPrices, AllPricesToday).
void ReadMtgjsonData(Context& ctx, od::value data, CardFileKind& kind) {
  SetReading single;
  bool isSingleSet = false;
  for (od::field f : ObjectOf(ctx, data, "data")) {
    std::string key(KeyOf(f));
    od::value value = f.value();
    if (isSingleSet || value.type() != od::json_type::object || IsSetObjectField(key)) {
      isSingleSet = true;
      kind = CardFileKind::MtgjsonPrintings;
      ReadSetField(ctx, key, value, single);
      continue;
    }
    ctx.Report(value);
    SetReading set{Upper(key), {}};
    PriceSet prices = kNoPrices;
    bool isPrice = false;
    for (od::field g : value.get_object()) {
      std::string_view inner = KeyOf(g);
      od::value v = g.value();
      if (inner == "paper" || inner == "mtgo") {
        isPrice = true;
        ReadPriceFormat(ctx, inner, v, prices);
      } else {
        ReadSetField(ctx, inner, v, set);
      }
    }
    if (isPrice) {
      kind = CardFileKind::MtgjsonPrices;
      if (prices != kNoPrices) ctx.state.pricesByUuid[key] = prices;
    } else {
      kind = CardFileKind::MtgjsonPrintings;
    }
  }
}

bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

std::string OffsetText(size_t offset) { return "byte " + std::to_string(offset); }

}  // namespace

std::string_view CardFileKindName(CardFileKind kind) {
  switch (kind) {
    case CardFileKind::Scryfall: return "Scryfall cards";
    case CardFileKind::MtgjsonPrintings: return "MTGJSON printings";
    case CardFileKind::MtgjsonOldSet: return "MTGJSON set (older layout)";
    case CardFileKind::MtgjsonPrices: return "MTGJSON prices";
    case CardFileKind::Unknown: break;
  }
  return "unknown";
}

bool ReadCardFile(const CardFileInput& input, const Selection& selection, ImportState& state,
                  CardFileKind& kind, std::string& error, const ReadProgress& progress) {
  kind = CardFileKind::Unknown;
  Context ctx{input.data, input.size, selection, state, progress, 0, {}};
  size_t start = 0;
  while (start < input.size && IsSpace(input.data[start])) ++start;
  // A file that does not start like JSON is refused before any parsing, so a
  // huge file of garbage costs nothing.
  if (start == input.size) {
    error = input.name + ": the file is empty";
    return false;
  }
  if (input.data[start] != '[' && input.data[start] != '{') {
    error = input.name + ": " + OffsetText(start) + ": not a card data file (JSON array or object expected)";
    return false;
  }
  od::parser parser;
  try {
    simdjson::padded_string_view view(input.data, input.size, input.capacity);
    od::document doc = parser.iterate(view);
    if (input.data[start] == '[') {
      kind = CardFileKind::Scryfall;
      long before = state.objectsRead;
      for (od::value card : doc.get_array()) ReadScryfallCard(ctx, card);
      if (state.objectsRead == before) {
        error = input.name + ": the list holds no card objects";
        return false;
      }
    } else {
      // MTGJSON: {"meta": ..., "data": ...}, or the older bare set object.
      bool sawData = false, sawCards = false;
      SetReading set;
      for (od::field f : doc.get_object()) {
        std::string_view key = KeyOf(f);
        od::value value = f.value();
        if (key == "data") {
          sawData = true;
          ReadMtgjsonData(ctx, value, kind);
        } else if (!sawData) {
          if (key == "cards") {
            sawCards = true;
            kind = CardFileKind::MtgjsonOldSet;
          }
          ReadSetField(ctx, key, value, set);
        }
      }
      if (!sawData && !sawCards) {
        error = input.name + ": not a card data file (no \"data\" and no \"cards\")";
        return false;
      }
    }
  } catch (const BadInput& bad) {
    error = input.name + ": " + OffsetText(bad.offset) + ": " + bad.what;
    return false;
  } catch (const simdjson::simdjson_error& e) {
    std::string where;
    if (!ctx.cardName.empty()) where = " (in or after card \"" + ctx.cardName + "\")";
    error = input.name + ": broken JSON: " + e.what() + where;
    return false;
  }
  return true;
}

}  // namespace cv
