/*
 * Builds the deck as comma-separated text under a caption line and writes it to a file beside the
 * deck's name. WriteExchangeFile settles the write mode with the user first, then builds the whole
 * section in memory, and only then opens the file.
 */
#include "files/exchange_file.h"

#include "common/text.h"
#include "files/output_name.h"
#include "files/file_notice.h"

namespace cv {

std::string ExchangeSection(const CardTable& t, const Settings& s, std::string_view caption) {
  std::string out;
  // Room for the caption, its line end and about 80 characters a row; a longer row only makes the
  // string grow.
  out.reserve(caption.size() + 2 + static_cast<size_t>(t.DeckCount) * 80);
  out.append(caption).append("\r\n");
  for (int slot = 1; slot <= t.DeckCount; ++slot) {
    const DeckRow& row = t.Rows[slot];
    // An untagged row starts with the comma itself, so the name is the second field either way.
    if (row.Tagged) out.push_back(static_cast<char>(s.TickChar));
    out.push_back(',');
    out.append(t.NameOfSlot(slot).view().substr(0, kExchangeNameWidth)).push_back(',');
    out.append(row.Comment.view()).push_back(',');
    out.append(row.Count.view()).push_back(',');
    out.append(row.CardType.view()).push_back(',');
    out.append(row.Cost.view()).push_back(',');
    out.append(row.Rarity.view()).push_back(',');
    out.append(row.Value.view()).append("\r\n");
  }
  return out;
}

void WriteExchangeSection(const std::string& path, WriteMode mode, std::string_view section) {
  OutputFile out(path, mode);
  out.Write(section);
  // Closed inside the attempted call, so that an error raised here also reaches the notice in
  // WriteExchangeFile.
  out.Close();
}

bool WriteExchangeFile(Console& c, const StatusSetup& status, const CardTable& t, const Settings& s,
                       const DeckValues& deck) {
  const std::string path = DeckSideFileName(deck, kExchangeExtension);
  std::optional<WriteMode> mode = AskWriteMode(c, status, path, kExchangeExistsQuestion);
  // No mode means no write: the file is not touched.
  if (!mode) return false;
  const std::string section = ExchangeSection(t, s, DeckSideListName(deck, kExchangeExtension));
  // A file that cannot be written leaves the old one as it was.
  if (auto failed = AttemptFileOperation([&] { WriteExchangeSection(path, *mode, section); })) {
    ShowCannot(c, status, "write", path, failed->fault);
    return false;
  }
  return true;
}

}  // namespace cv
