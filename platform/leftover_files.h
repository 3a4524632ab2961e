#pragma once
// The temporary files of a replacement (platform/output_file.h): hidden
// files beside the target named "." + the target's name + ".cvsave-" + six
// letters or digits, a shape no other program uses. The program writing one
// holds a lock on it for as long as it writes, so a file of that shape that
// nobody holds is the leftover of a program that was killed, and the
// clean-up removes only those.
#include <string>
#include <string_view>

namespace cv {

// The mkostemp pattern of a temporary file for base in dir ("" or ending in
// "/"): dir + "." + base + ".cvsave-XXXXXX". A base too long for a name of
// 255 bytes is cut (its start kept) so that the pattern still fits.
std::string TemporaryPattern(const std::string& dir, std::string_view base);

// The target name in a temporary file's name (".deck.tek.cvsave-Ab12Cd" gives
// "deck.tek"); empty when name has not the shape.
std::string_view TemporaryTarget(std::string_view name);

// Takes the writer's lock on a temporary file just made. False when a
// clean-up removed the file before the lock was taken (then make another).
bool LockTemporaryFile(int fd);

// Removes the leftover temporary files in dir whose targets end in ext
// (".tek", any letter case). Files some program holds are left, and so is
// everything of another shape.
void RemoveLeftoverReplacements(const std::string& dir, std::string_view ext);

// The same for the leftovers of one target, base, in dir.
void RemoveLeftoversOf(const std::string& dir, std::string_view base);

}  // namespace cv
