#pragma once
// Card names compared the way a player reads them: letter case and accents do
// not count, so "junun" finds Junún Efreet and "Aether" finds Æther Adept.
// Text is CP437 bytes.
#include <string>
#include <string_view>

namespace cv {

// The text upper-cased (ASCII letters) with every accented CP437 letter
// replaced by its plain capital and the ligatures written out: "á" "à" "â"
// "ä" "å" become "A", "æ" and "Æ" become "AE", "ñ" becomes "N". Every other
// byte is unchanged.
std::string FoldName(std::string_view text);

}  // namespace cv
