// Temporary file names made and read back by one rule; a name is taken for a temporary file
// only if every part of it is as that rule writes it.
#include "pickfile/temporary_file_name.h"

#include <algorithm>
#include <cctype>

namespace quentaro {
namespace {

constexpr std::string_view prefix = ".";
constexpr std::string_view suffix = ".tmp";
constexpr std::string_view pickExtension = ".PTF";
// Nine digits fit even a 32-bit long, so std::stol below cannot go out of range.
constexpr std::size_t maxProcessIdDigits = 9;

bool allDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char character) {
        // The cast is needed because std::isdigit is undefined for a negative char other than EOF.
        return std::isdigit(static_cast<unsigned char>(character)) != 0;
    });
}

bool endsWithPickExtension(std::string_view target) {
    // A bare ".PTF" is refused too: a name must stand before the extension.
    if (target.size() <= pickExtension.size()) return false;
    const std::string_view end = target.substr(target.size() - pickExtension.size());
    return std::equal(end.begin(), end.end(), pickExtension.begin(), [](char a, char b) {
        return std::toupper(static_cast<unsigned char>(a)) == b;
    });
}

}  // namespace

std::string temporaryFileName(std::string_view target, long processId, unsigned count) {
    std::string name(prefix);
    name += target;
    name += '.';
    name += std::to_string(processId);
    name += '-';
    name += std::to_string(count);
    name += suffix;
    return name;
}

// Takes the name apart from its end: ".SITE.PTF.1234-2.tmp" loses prefix and suffix, then the
// count "2" and the process id "1234", and "SITE.PTF" must remain.
std::optional<long> temporaryFileOwner(std::string_view name) {
    if (!name.starts_with(prefix) || !name.ends_with(suffix)) return std::nullopt;
    // For ".tmp" prefix and suffix share the dot and the length wraps to the largest value; substr
    // then gives "tmp", which has no dash and is refused.
    std::string_view body = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    // The last dash is the one before the count, since the target may hold dashes itself, as in
    // "A-1.PTF".
    const std::size_t dash = body.rfind('-');
    if (dash == std::string_view::npos || !allDigits(body.substr(dash + 1))) return std::nullopt;
    body = body.substr(0, dash);
    const std::size_t dot = body.rfind('.');
    if (dot == std::string_view::npos) return std::nullopt;
    const std::string_view processId = body.substr(dot + 1);
    if (!allDigits(processId) || processId.size() > maxProcessIdDigits) return std::nullopt;
    if (!endsWithPickExtension(body.substr(0, dot))) return std::nullopt;
    return std::stol(std::string(processId));
}

}  // namespace quentaro
