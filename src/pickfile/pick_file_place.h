// The parts of a pick file name with its drive ("B:SITE7.PTF"): the drive letter and a plain file
// name. Names are checked here, before any path is built, so that nothing typed can name a place
// outside the drive's directory.
#pragma once

#include <string>
#include <string_view>

#include "exchange/file_system.h"

namespace quentaro {

// The extension every pick time file has; the name dialogue adds it to the name typed.
constexpr std::string_view pickFileExtension = ".PTF";

struct PickFilePlace {
    char drive;            // upper-case letter
    std::string fileName;  // as typed, with its extension: "site7.PTF"
};

// Letters, digits and !#$%&'()-@^_{}~ ; no dot, separator, blank or control character.
bool isPlainNameCharacter(char character);

// Splits the drive and name; one whose drive is not a letter, or whose name is empty or holds
// any other character, is refused with code 52, raised as a failure of `operation`.
PickFilePlace placeOfPickFile(std::string_view fileSpec, FileOperation operation);

// File names as the disks of the format compare them: letters without regard to case.
bool sameFileName(std::string_view left, std::string_view right);

}  // namespace quentaro
