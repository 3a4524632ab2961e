#include "tools/cardimport/json_readers.h"

#include <simdjson.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "common/text.h"
#include "tools/cardimport/json_text.h"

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
  bool olderLayout = false;      // an MTGJSON set file of the older layout
  std::string cardName;          // of the card being read, for messages
  std::string_view cardNameRaw;  // the same as the file has it (Scryfall)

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
  // Keys are short: a plain loop finds the closing quote sooner than memchr.
  const char* p = field.key().raw();
  for (size_t n = 0; n < 256; ++n)
    if (p[n] == '"') return {p, n};
  return {};
}

// The name of the card being read, for messages; empty before its name.
std::string CardName(const Context& ctx) {
  if (!ctx.cardName.empty()) return ctx.cardName;
  std::string name;
  if (!UnescapeJson(ctx.cardNameRaw, name)) name = ctx.cardNameRaw;
  return name;
}

std::string CardNote(const Context& ctx) {
  std::string name = CardName(ctx);
  return name.empty() ? std::string() : " (card \"" + name + "\")";
}

[[noreturn]] void Wrong(Context& ctx, od::value& v, std::string_view field, std::string_view wanted) {
  throw BadInput{"field \"" + std::string(field) + "\" is not " + std::string(wanted) + CardNote(ctx), ctx.OffsetOf(v)};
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
  std::string_view body = StringTokenBody(v.raw_json_token());
  // Prices are short and plain: they are read from a copy on the stack.
  char buffer[64];
  std::string resolved;
  const char* text = buffer;
  if (body.size() < sizeof buffer && body.find('\\') == std::string_view::npos) {
    if (!body.empty()) std::memcpy(buffer, body.data(), body.size());
    buffer[body.size()] = '\0';
  } else {
    if (!UnescapeJson(body, resolved)) Wrong(ctx, v, field, "a price");
    text = resolved.c_str();
  }
  if (*text == '\0') return -1.0;
  char* end = nullptr;
  double d = std::strtod(text, &end);
  if (end == text || *end != '\0' || d < 0) Wrong(ctx, v, field, "a price");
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

// In place: the probe's strings keep their room from object to object.
void MakeUpper(std::string& s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
}

void MakeLower(std::string& s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
}


// --- Scryfall ---

// A text field of a card object as it stands in the file: checked to be a
// text (or null) while the object is walked, turned into UTF-8 only when the
// object is taken.
struct RawText {
  std::string_view body;  // between the quotes, escapes unresolved
  bool given = false;     // the field was there (null counts as empty)
};

struct RawFace {
  RawText name, manaCost, typeLine, text, flavor;
  uint8_t colors = 0;
};

// What one card object gives, kept without copying; reused from object to
// object so that walking an object allocates nothing.
struct RawCard {
  RawText name, manaCost, typeLine, text, flavor, rarity, setCode, setType, layout, lang, number, id;
  std::vector<std::string_view> keywords;
  std::vector<RawFace> faces;
  size_t faceCount = 0;
  uint8_t colors = 0;
  bool colorsGiven = false, digital = false, oversized = false, gamesGiven = false, paper = false;
  PriceSet prices = kNoPrices;

  void Clear() {
    name = manaCost = typeLine = text = flavor = rarity = setCode = setType = layout = lang = number = id = RawText{};
    keywords.clear();
    faceCount = 0;
    colors = 0;
    colorsGiven = digital = oversized = gamesGiven = paper = false;
    prices = kNoPrices;
  }
};

// The body of a text value, or an empty one for null.
RawText RawTextOf(Context& ctx, od::value& v, std::string_view field) {
  std::string_view token = v.raw_json_token();
  if (!token.empty() && token[0] == '"') return {StringTokenBody(token), true};
  if (v.type() == od::json_type::null) return {{}, true};
  Wrong(ctx, v, field, "a text");
}

// The UTF-8 text of a raw field; a broken escape stops the reader.
void Resolve(Context& ctx, const RawText& raw, std::string& out) {
  if (UnescapeJson(raw.body, out)) return;
  throw BadInput{"broken escape in a text" + CardNote(ctx), static_cast<size_t>(raw.body.data() - ctx.base)};
}

std::string Resolved(Context& ctx, const RawText& raw) {
  std::string out;
  Resolve(ctx, raw, out);
  return out;
}

// Each text of a list, checked, into out (kept raw).
void RawTextList(Context& ctx, od::value v, std::string_view field, std::vector<std::string_view>& out) {
  out.clear();
  if (v.type() == od::json_type::null) return;
  for (od::value item : ArrayOf(ctx, v, field)) out.push_back(RawTextOf(ctx, item, field).body);
}

// The colour bits of a list of colour words, read without copying.
uint8_t RawColours(Context& ctx, od::value v, std::string_view field) {
  uint8_t bits = 0;
  if (v.type() == od::json_type::null) return bits;
  for (od::value item : ArrayOf(ctx, v, field)) {
    RawText c = RawTextOf(ctx, item, field);
    if (c.body.find('\\') == std::string_view::npos) bits |= ColourBit(c.body);
    else bits |= ColourBit(Resolved(ctx, c));
  }
  return bits;
}

void ReadScryfallFace(Context& ctx, od::value v, RawFace& face) {
  face = RawFace{};
  for (od::field f : ObjectOf(ctx, v, "card_faces")) {
    std::string_view key = KeyOf(f);
    od::value value = f.value();
    if (key == "name") face.name = RawTextOf(ctx, value, key);
    else if (key == "mana_cost") face.manaCost = RawTextOf(ctx, value, key);
    else if (key == "type_line") face.typeLine = RawTextOf(ctx, value, key);
    else if (key == "oracle_text") face.text = RawTextOf(ctx, value, key);
    else if (key == "flavor_text") face.flavor = RawTextOf(ctx, value, key);
    else if (key == "colors") face.colors = RawColours(ctx, value, key);
  }
}

void ReadScryfallPrices(Context& ctx, od::value v, PriceSet& prices) {
  if (v.type() == od::json_type::null) return;
  for (od::field f : ObjectOf(ctx, v, "prices")) {
    std::string_view key = KeyOf(f);
    od::value value = f.value();
    if (key == "usd") prices[static_cast<int>(Currency::Usd)] = Price(ctx, value, key);
    else if (key == "eur") prices[static_cast<int>(Currency::Eur)] = Price(ctx, value, key);
    else if (key == "tix") prices[static_cast<int>(Currency::Tix)] = Price(ctx, value, key);
  }
}

// The fields of a Scryfall card object that are read; the rest are passed over.
enum class CardKey { Other, Name, ManaCost, TypeLine, OracleText, FlavorText, Rarity, Set, SetType, Layout,
                     Lang, Digital, Oversized, Keywords, Prices, Colors, Games, CardFaces, CollectorNumber, Id };

// A card object has some sixty fields: the key is told by its length first,
// so most keys cost one comparison or none.
CardKey CardKeyOf(std::string_view key) {
  switch (key.size()) {
    case 2: return key == "id" ? CardKey::Id : CardKey::Other;
    case 3: return key == "set" ? CardKey::Set : CardKey::Other;
    case 4: return key == "name" ? CardKey::Name : key == "lang" ? CardKey::Lang : CardKey::Other;
    case 5: return key == "games" ? CardKey::Games : CardKey::Other;
    case 6:
      if (key == "rarity") return CardKey::Rarity;
      if (key == "layout") return CardKey::Layout;
      if (key == "prices") return CardKey::Prices;
      if (key == "colors") return CardKey::Colors;
      return CardKey::Other;
    case 7: return key == "digital" ? CardKey::Digital : CardKey::Other;
    case 8: return key == "set_type" ? CardKey::SetType : key == "keywords" ? CardKey::Keywords : CardKey::Other;
    case 9:
      if (key == "mana_cost") return CardKey::ManaCost;
      if (key == "type_line") return CardKey::TypeLine;
      if (key == "oversized") return CardKey::Oversized;
      return CardKey::Other;
    case 10: return key == "card_faces" ? CardKey::CardFaces : CardKey::Other;
    case 11:
      if (key == "oracle_text") return CardKey::OracleText;
      if (key == "flavor_text") return CardKey::FlavorText;
      return CardKey::Other;
    case 16: return key == "collector_number" ? CardKey::CollectorNumber : CardKey::Other;
    default: return CardKey::Other;
  }
}

// Walks one card object into raw: every field read here is checked, none copied.
void WalkScryfallCard(Context& ctx, od::value v, RawCard& raw) {
  raw.Clear();
  for (od::field f : ObjectOf(ctx, v, "card")) {
    std::string_view key = KeyOf(f);
    CardKey which = CardKeyOf(key);
    if (which == CardKey::Other) continue;
    od::value value = f.value();
    switch (which) {
      case CardKey::Name:
        raw.name = RawTextOf(ctx, value, key);
        ctx.cardNameRaw = raw.name.body;
        break;
      case CardKey::ManaCost: raw.manaCost = RawTextOf(ctx, value, key); break;
      case CardKey::TypeLine: raw.typeLine = RawTextOf(ctx, value, key); break;
      case CardKey::OracleText: raw.text = RawTextOf(ctx, value, key); break;
      case CardKey::FlavorText: raw.flavor = RawTextOf(ctx, value, key); break;
      case CardKey::Rarity: raw.rarity = RawTextOf(ctx, value, key); break;
      case CardKey::Set: raw.setCode = RawTextOf(ctx, value, key); break;
      case CardKey::SetType: raw.setType = RawTextOf(ctx, value, key); break;
      case CardKey::Layout: raw.layout = RawTextOf(ctx, value, key); break;
      case CardKey::Lang: raw.lang = RawTextOf(ctx, value, key); break;
      case CardKey::CollectorNumber: raw.number = RawTextOf(ctx, value, key); break;
      case CardKey::Id: raw.id = RawTextOf(ctx, value, key); break;
      case CardKey::Digital: raw.digital = Flag(ctx, value, key); break;
      case CardKey::Oversized: raw.oversized = Flag(ctx, value, key); break;
      case CardKey::Keywords: RawTextList(ctx, value, key, raw.keywords); break;
      case CardKey::Prices: ReadScryfallPrices(ctx, value, raw.prices); break;
      case CardKey::Colors:
        raw.colors = RawColours(ctx, value, key);
        raw.colorsGiven = true;
        break;
      case CardKey::Games:
        raw.gamesGiven = true;
        if (value.type() == od::json_type::null) break;
        for (od::value g : ArrayOf(ctx, value, key)) {
          RawText game = RawTextOf(ctx, g, key);
          bool plain = game.body.find('\\') == std::string_view::npos;
          raw.paper = raw.paper || (plain ? game.body == "paper" : Resolved(ctx, game) == "paper");
        }
        break;
      case CardKey::CardFaces:
        if (value.type() == od::json_type::null) break;
        for (od::value face : ArrayOf(ctx, value, key)) {
          if (raw.faceCount == raw.faces.size()) raw.faces.emplace_back();
          ReadScryfallFace(ctx, face, raw.faces[raw.faceCount++]);
        }
        break;
      case CardKey::Other: break;
    }
  }
}

// The fields the choice of printings looks at, into probe (whose strings
// keep their room from object to object).
void ResolveChoiceFields(Context& ctx, const RawCard& raw, CardObject& probe) {
  Resolve(ctx, raw.name, probe.name);
  Resolve(ctx, raw.typeLine, probe.typeLine);
  Resolve(ctx, raw.setCode, probe.setCode);
  MakeUpper(probe.setCode);
  Resolve(ctx, raw.setType, probe.setType);
  Resolve(ctx, raw.layout, probe.layout);
  if (raw.lang.given) {
    Resolve(ctx, raw.lang, probe.lang);
    MakeLower(probe.lang);
  } else {
    probe.lang = "en";
  }
  probe.digital = raw.digital;
  probe.oversized = raw.oversized;
  probe.paper = !raw.gamesGiven || raw.paper;
}

void ReadScryfallCard(Context& ctx, od::value v, RawCard& raw, CardObject& probe) {
  ctx.cardName.clear();
  ctx.cardNameRaw = {};
  ctx.Report(v);
  WalkScryfallCard(ctx, v, raw);
  ResolveChoiceFields(ctx, raw, probe);
  std::string reason = SkipReason(probe, ctx.selection);
  if (!reason.empty()) {
    ++ctx.state.objectsRead;
    NoteSetSeen(ctx.state, probe.setCode, ctx.selection);
    ctx.state.skipped.Add(reason);
    return;
  }
  CardObject card;
  card.name = probe.name;
  card.typeLine = probe.typeLine;
  card.setCode = probe.setCode;
  card.setType = probe.setType;
  card.layout = probe.layout;
  card.lang = probe.lang;
  card.digital = probe.digital;
  card.oversized = probe.oversized;
  card.paper = probe.paper;
  Resolve(ctx, raw.manaCost, card.manaCost);
  Resolve(ctx, raw.text, card.text);
  Resolve(ctx, raw.flavor, card.flavor);
  Resolve(ctx, raw.rarity, card.rarity);
  Resolve(ctx, raw.number, card.number);
  Resolve(ctx, raw.id, card.uuid);  // tells a printing given twice
  card.keywords.reserve(raw.keywords.size());
  for (std::string_view k : raw.keywords) card.keywords.push_back(Resolved(ctx, {k, true}));
  card.faces.reserve(raw.faceCount);
  for (size_t i = 0; i < raw.faceCount; ++i) {
    const RawFace& f = raw.faces[i];
    card.faces.push_back(CardFace{Resolved(ctx, f.name), Resolved(ctx, f.manaCost), Resolved(ctx, f.typeLine),
                                  Resolved(ctx, f.text), Resolved(ctx, f.flavor), f.colors});
  }
  card.colors = raw.colors;
  card.colorsGiven = raw.colorsGiven;
  card.prices = raw.prices;
  TakeCardObject(ctx.state, std::move(card), ctx.selection);
}

// --- MTGJSON ---

// The book promos of 1994 and 1995, which the older layout keeps among the
// media inserts (PMEI) and the newer one in a set of their own (PHPR), whose
// printing letter they have.
bool IsBookPromo(std::string_view name) {
  constexpr std::array<std::string_view, 5> kBookPromos = {"Arena", "Sewers of Estark", "Windseeker Centaur",
                                                           "Giant Badger", "Mana Crypt"};
  return std::find(kBookPromos.begin(), kBookPromos.end(), name) != kBookPromos.end();
}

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
    else if (key == "rarity") card.rarity = LowerAscii(Text(ctx, value, key));
    else if (key == "setCode") card.setCode = UpperAscii(Text(ctx, value, key));
    else if (key == "layout") card.layout = Text(ctx, value, key);
    else if (key == "language") card.lang = LowerAscii(Text(ctx, value, key));
    else if (key == "uuid") card.uuid = Text(ctx, value, key);
    else if (key == "number") card.number = Text(ctx, value, key);
    else if (key == "_id" && card.uuid.empty()) card.uuid = Text(ctx, value, key);  // the older layout's key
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
  if (ctx.olderLayout && card.setCode == "PMEI" && IsBookPromo(card.name)) card.setCode = "PHPR";
  // A reversible card is one card; its back, the same printing again, is
  // counted once (by its set and number).
  if (FoldReversible(card)) faceName.clear();
  // MTGJSON gives each face of a split or two-faced card as a card of its own,
  // with the full name; the faces are joined under that name.
  if (!faceName.empty() && faceName != card.name) {
    CardFace face{faceName, card.manaCost, card.typeLine, card.text, card.flavor, card.colors};
    auto found = ctx.state.byName.find(card.name);
    if (found != ctx.state.byName.end()) {
      ImportedCard& known = ctx.state.cards[found->second];
      bool sameSet = !known.printings.empty() && known.printings.back().setCode == card.setCode;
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
    set.code = UpperAscii(Text(ctx, value, key));
    NoteSetSeen(ctx.state, set.code, ctx.selection);
  } else if (key == "type") {
    set.type = Text(ctx, value, key);
  } else if (key == "tokens" && value.type() != od::json_type::null) {
    long n = 0;
    for (od::value token : ArrayOf(ctx, value, key)) {
      (void)token;
      ++n;
    }
    if (n > 0) ctx.state.skipped.Add("tokens", n);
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
    SetReading set{UpperAscii(key), {}};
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
  Context ctx{input.data, input.size, selection, state, progress, 0, false, {}, {}};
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
      RawCard raw;
      CardObject probe;
      for (od::value card : doc.get_array()) ReadScryfallCard(ctx, card, raw, probe);
      if (state.objectsRead == before) {
        error = input.name + ": the list holds no card objects";
        return false;
      }
    } else {
      // MTGJSON: {"meta": ..., "data": ...}, or the older bare set object; or
      // a saved Scryfall API answer: a list {"object": "list", "data": [...]}
      // or a single card {"object": "card", ...}.
      bool sawData = false, sawCards = false, oneCard = false;
      std::string answer;
      SetReading set;
      for (od::field f : doc.get_object()) {
        std::string_view key = KeyOf(f);
        od::value value = f.value();
        if (key == "object") {
          answer = Text(ctx, value, key);
          if (answer == "card") {
            oneCard = true;
            break;
          }
        } else if (key == "data" && value.type() == od::json_type::array) {
          sawData = true;
          kind = CardFileKind::Scryfall;
          RawCard raw;
          CardObject probe;
          for (od::value card : value.get_array()) ReadScryfallCard(ctx, card, raw, probe);
        } else if (key == "data") {
          sawData = true;
          ReadMtgjsonData(ctx, value, kind);
        } else if (!sawData) {
          if (key == "cards") {
            sawCards = true;
            kind = CardFileKind::MtgjsonOldSet;
            ctx.olderLayout = true;
          }
          ReadSetField(ctx, key, value, set);
        }
      }
      if (oneCard) {
        // The whole object is the card: read again from its start.
        doc.rewind();
        kind = CardFileKind::Scryfall;
        RawCard raw;
        CardObject probe;
        ReadScryfallCard(ctx, doc.get_value(), raw, probe);
      } else if (answer == "error") {
        error = input.name + ": a Scryfall error answer, not card data";
        return false;
      } else if (!sawData && !sawCards) {
        error = input.name + ": not a card data file (no \"data\" and no \"cards\")";
        return false;
      }
    }
  } catch (const BadInput& bad) {
    error = input.name + ": " + OffsetText(bad.offset) + ": " + bad.what;
    return false;
  } catch (const simdjson::simdjson_error& e) {
    std::string where;
    std::string name = CardName(ctx);
    if (!name.empty()) where = " (in or after card \"" + name + "\")";
    error = input.name + ": broken JSON: " + e.what() + where;
    return false;
  }
  return true;
}

}  // namespace cv
