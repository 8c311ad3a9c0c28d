// Splitting and checking of pick file names with their drives, shared by every file system.
#include "pickfile/pick_file_place.h"

#include <algorithm>

namespace quentaro {
namespace {

constexpr std::string_view extension = pickFileExtension;
constexpr std::string_view plainPunctuation = "!#$%&'()-@^_{}~";

// Plain range tests do not depend on the locale, and a negative char is simply no letter.
bool isAsciiLetter(char character) {
    return (character >= 'A' && character <= 'Z') || (character >= 'a' && character <= 'z');
}

char upperCase(char character) {
    return character >= 'a' && character <= 'z' ? static_cast<char>(character - 'a' + 'A')
                                                : character;
}

}  // namespace

bool isPlainNameCharacter(char character) {
    return isAsciiLetter(character) || (character >= '0' && character <= '9') ||
           plainPunctuation.find(character) != std::string_view::npos;
}

PickFilePlace placeOfPickFile(std::string_view fileSpec, FileOperation operation) {
    // The length test comes first, so both index reads stay inside the text. It is strict because
    // "B:.PTF", 6 characters, has no name. The extension must match in case: "B:SITE7.ptf" is
    // refused.
    const bool wellFormed = fileSpec.size() > 2 + extension.size() && isAsciiLetter(fileSpec[0]) &&
                            fileSpec[1] == ':' && fileSpec.ends_with(extension);
    if (!wellFormed) raiseFileError(ErrorCode::badFileNumber, operation);
    // "B:SITE7.PTF" has 11 characters; 11 - 2 - 4 leaves the 5 of "SITE7".
    const std::string_view name = fileSpec.substr(2, fileSpec.size() - 2 - extension.size());
    if (!std::all_of(name.begin(), name.end(), isPlainNameCharacter))
        raiseFileError(ErrorCode::badFileNumber, operation);
    return {upperCase(fileSpec[0]), std::string(fileSpec.substr(2))};
}

bool sameFileName(std::string_view left, std::string_view right) {
    // Equal sizes must be known first, because std::equal reads as many characters from `right` as
    // `left` has.
    return left.size() == right.size() &&
           std::equal(left.begin(), left.end(), right.begin(),
                      [](char l, char r) { return upperCase(l) == upperCase(r); });
}

}  // namespace quentaro
