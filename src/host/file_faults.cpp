// The faults of whole reads and of the atomic writer, said once for every file a command reads
// or writes.
#include "host/file_faults.h"

#include <array>

#include "host/atomic_file.h"
#include "text/shown_input.h"

namespace quentaro {

std::string readFaultText(const std::filesystem::path& path, const FileProblem& problem) {
    return shownInput(path.string()) + ": " + problem.step + ": " + problem.reason;
}

// An empty result means success, with the contents in `bytes`; a returned string is the complete
// fault line, ready to be shown.
std::optional<std::string> readWholeText(const std::filesystem::path& path, std::size_t maxBytes,
                                         std::string& bytes) {
    if (const auto problem = readWholeFile(path, maxBytes, bytes))
        return readFaultText(path, *problem);
    return std::nullopt;
}

std::optional<std::string> replaceFileWhole(const std::filesystem::path& path,
                                            std::string_view bytes) {
    // Indexed by WriteStage, so the order must follow that enum: creating is 0, writing 1, placing
    // 2. A failure while placing therefore reads "cannot replace".
    constexpr std::array<const char*, 3> steps{"cannot create", "cannot write", "cannot replace"};
    const auto failure = writeFileAtomically(path, bytes);
    if (!failure) return std::nullopt;
    const std::string shown = shownInput(path.string()) + ": ";
    // Error 0 is a target that is not a regular file. No system call failed, so the line names no
    // step.
    if (failure->error == 0) return shown + reasonOf(*failure);
    return shown + steps[static_cast<std::size_t>(failure->stage)] + ": " + reasonOf(*failure);
}

}  // namespace quentaro
