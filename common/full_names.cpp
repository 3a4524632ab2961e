/*
 * Maps shortened database names back to full ones, using a text list beside the database.
 * ReadFullNames picks the list and its reader, and both readers hand each name to Add, which keeps
 * only those that StoredCardName changes. FullName answers a name without an entry with the name
 * itself, so lookups also work on an empty map.
 */
#include "common/full_names.h"

#include <algorithm>

#include "common/card_record.h"
#include "common/text.h"
#include "platform/file_io.h"
#include "platform/path_search.h"

namespace cv {
namespace {

void Add(FullNames& names, std::string_view full) {
  const std::string name = TrimSpaces(full);
  std::string stored = StoredCardName(name);
  if (!name.empty() && stored != name) names.byStored.emplace(std::move(stored), name);  // the first stays
}

}  // namespace

bool IsSetCodeField(std::string_view s) {
  const std::string field = TrimSpaces(s);
  return field.size() <= 8 && std::all_of(field.begin(), field.end(), [](char ch) {
    return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z');
  });
}

void ReadCardListNames(TextReader& in, FullNames& names) {
  std::string raw;
  bool header = true;  // the next line with content starts an entry
  while (in.ReadLine(raw)) {
    const std::string line = TrimSpaces(StripComment(raw));
    if (line.empty()) continue;
    if (line == "---") {
      header = true;
    } else if (header) {
      header = false;
      const size_t colon = line.find(':');
      const size_t start = colon == std::string::npos ? 0 : colon + 1;
      const size_t at = line.find('@', start);
      Add(names, std::string_view(line).substr(start, at == std::string::npos ? std::string::npos : at - start));
    }
  }
}

void ReadPrintingsNames(TextReader& in, FullNames& names) {
  std::string line;
  while (in.ReadLine(line)) {
    // The set codes are the fields at the end that look like them; a name keeps its own commas.
    size_t end = line.size();
    // With "Niv-Mizzet, Parun,GRN,RNA" the loop drops RNA and GRN and stops at " Parun" for its
    // lower-case letters. The test for comma > 0 matters because comma - 1 would wrap to npos and
    // search the whole line again.
    for (size_t comma = line.rfind(','); comma != std::string::npos && comma > 0; comma = line.rfind(',', comma - 1)) {
      if (!IsSetCodeField(std::string_view(line).substr(comma + 1, end - comma - 1))) break;
      end = comma;
    }
    Add(names, std::string_view(line).substr(0, end));
  }
}

bool ReadFullNames(const std::string& databasePath, FullNames& names) {
  const std::string dir = FolderOfPath(databasePath);
  // The first list found is the only one read, even if it yields no names.
  for (const char* list : {"card.lst", "printings.lst"}) {
    const std::string path = CaseMatchedPath(dir, list);
    if (!FileExists(path)) continue;
    TextReader in(path);
    if (std::string_view(list) == "card.lst") ReadCardListNames(in, names);
    else ReadPrintingsNames(in, names);
    return true;
  }
  return false;
}

// The reference is to the map's entry or to the argument itself, so stored must outlive the
// result; a temporary would dangle.
const std::string& FullName(const FullNames& names, const std::string& stored) {
  auto it = names.byStored.find(stored);
  return it == names.byStored.end() ? stored : it->second;
}

bool LooksShortened(std::string_view stored) {
  if (stored.find(' ') != std::string_view::npos) return false;
  for (size_t i = 1; i < stored.size(); ++i)
    if (stored[i - 1] >= 'a' && stored[i - 1] <= 'z' && stored[i] >= 'A' && stored[i] <= 'Z') return true;
  return false;
}

}  // namespace cv
