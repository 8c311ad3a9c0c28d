// Finds quentaro-fit from the path of the running program, not from PATH, so that the fit that
// runs is always the one built or installed with this program.
#include "app/solver_handoff.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>

#include "text/shown_input.h"

namespace quentaro {
namespace {

// Beside the program in a build tree; in the libexec folder once installed. The second path is
// relative to the folder of the installed program and is set by the build.
std::array<std::filesystem::path, 2> fitProgramPlaces(const std::filesystem::path& folder) {
    return {folder / "quentaro-fit", folder / QUENTARO_FIT_PROGRAM_FROM_BINARY};
}

}  // namespace

int handToSolverProgram(std::string_view command, const std::vector<std::string>& arguments,
                        std::ostream& errors) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        errors << "quentaro: cannot find the fit program: " << error.message() << "\n";
        return 2;
    }
    // The first place that holds a file: one that is there but cannot be run is reported with
    // the reason, not as missing.
    std::filesystem::path chosen;
    for (const std::filesystem::path& place : fitProgramPlaces(self.parent_path()))
        if (::access(place.c_str(), F_OK) == 0) {
            chosen = place;
            break;
        }
    if (chosen.empty()) {
        errors << "quentaro: the fit program quentaro-fit is missing beside '"
               << shownInput(self.string()) << "' and in '"
               << shownInput(fitProgramPlaces(self.parent_path())[1].string()) << "'\n";
        return 2;
    }
    std::vector<std::string> words{"quentaro-fit", std::string(command)};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    ::execv(chosen.c_str(), argv.data());
    errors << "quentaro: cannot run '" << shownInput(chosen.string())
           << "': " << std::strerror(errno) << "\n";
    return 2;
}

}  // namespace quentaro
