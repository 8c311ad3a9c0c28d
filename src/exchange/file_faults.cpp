// The host's file problems turned into the commands' FileError.
#include "exchange/file_faults.h"

#include <array>

#include "text/shown_input.h"

namespace quentaro {
namespace {

// Wraps the host's whole-file read, atomic write and same-file check, and words their failures for
// the user. Read and write problems leave through one function that puts the escaped path in
// front, while a refused output comes back as text for the caller to act on.
[[noreturn]] void fail(const std::filesystem::path& path, const std::string& what) {
    throw FileError(shownInput(path.string()) + ": " + what);
}

}  // namespace

std::string readTextFile(const std::filesystem::path& path, std::size_t maxBytes) {
    std::string bytes;
    if (const auto problem = readWholeFile(path, maxBytes, bytes))
        fail(path, problem->step + ": " + problem->reason);
    return bytes;
}

void writeTextFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    constexpr std::array<const char*, 3> steps{"cannot create", "cannot write", "cannot replace"};
    const auto failure = writeFileAtomically(path, bytes);
    if (!failure) return;
    // An error of 0 is reported by its reason alone; otherwise the stage's value picks the step,
    // so the steps must stay in the order of the stages.
    if (failure->error == 0) fail(path, reasonOf(*failure));
    fail(path,
         std::string(steps[static_cast<std::size_t>(failure->stage)]) + ": " + reasonOf(*failure));
}

std::optional<std::string> overwriteRefusal(const std::string& output,
                                            const std::vector<std::string>& inputs) {
    const auto input = inputWrittenOver(output, inputs);
    if (!input) return std::nullopt;
    return "will not write over the input '" + shownInput(*input) + "'";
}

}  // namespace quentaro
