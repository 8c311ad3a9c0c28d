// Temporary file names made and read back by one rule; a name is taken for a temporary file
// only if every part of it is as that rule writes it.
#include "host/temporary_file_name.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace quentaro {
namespace {

constexpr std::string_view prefix = ".";
constexpr std::string_view suffix = ".tmp";
// Every kind of file the program writes: pick files, .sgt, model files, plots and report pictures.
constexpr std::array<std::string_view, 6> ownExtensions{".PTF", ".SGT", ".TOML",
                                                        ".PNG", ".SVG", ".PDF"};
constexpr std::size_t maxProcessIdDigits = 9;

bool allDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char character) {
        return std::isdigit(static_cast<unsigned char>(character)) != 0;
    });
}

bool endsWithExtension(std::string_view target, std::string_view extension) {
    if (target.size() <= extension.size()) return false;
    const std::string_view end = target.substr(target.size() - extension.size());
    return std::equal(end.begin(), end.end(), extension.begin(), [](char a, char b) {
        return std::toupper(static_cast<unsigned char>(a)) == b;
    });
}

bool endsWithOwnExtension(std::string_view target) {
    return std::any_of(
        ownExtensions.begin(), ownExtensions.end(),
        [target](std::string_view extension) { return endsWithExtension(target, extension); });
}

// The target as far as it fits in `room` bytes: the start of its stem and its extension.
std::string shortened(std::string_view target, std::size_t room) {
    if (target.size() <= room) return std::string(target);
    const std::size_t dot = target.rfind('.');
    std::string_view extension =
        dot == std::string_view::npos || dot == 0 ? std::string_view() : target.substr(dot);
    if (extension.size() >= room) extension = {};
    std::string name(target.substr(0, room - extension.size()));
    name += extension;
    return name;
}

}  // namespace

std::string temporaryFileName(std::string_view target, long processId, unsigned count) {
    const std::string tail = "." + std::to_string(processId) + "-" + std::to_string(count);
    const std::size_t fixed = prefix.size() + tail.size() + suffix.size();
    std::string name(prefix);
    name += shortened(target, longestFileName > fixed + 1 ? longestFileName - fixed : 1);
    name += tail;
    name += suffix;
    return name;
}

std::optional<long> temporaryFileOwner(std::string_view name) {
    if (!name.starts_with(prefix) || !name.ends_with(suffix)) return std::nullopt;
    std::string_view body = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    const std::size_t dash = body.rfind('-');
    if (dash == std::string_view::npos || !allDigits(body.substr(dash + 1))) return std::nullopt;
    body = body.substr(0, dash);
    const std::size_t dot = body.rfind('.');
    if (dot == std::string_view::npos) return std::nullopt;
    const std::string_view processId = body.substr(dot + 1);
    if (!allDigits(processId) || processId.size() > maxProcessIdDigits) return std::nullopt;
    if (!endsWithOwnExtension(body.substr(0, dot))) return std::nullopt;
    return std::stol(std::string(processId));
}

}  // namespace quentaro
