// A problem found in an input file, with the line it stands on, as the commands report it:
// "IN line 33: expected 3 values (s g t), found 2". Line 0 stands for the file as a whole; the
// file name is shown escaped, as the readers show the input they quote.
#pragma once

#include <string>
#include <string_view>

#include "text/shown_input.h"

namespace quentaro {

struct InputProblem {
    int line = 0;
    std::string message;
};

inline std::string problemText(std::string_view fileName, const InputProblem& problem) {
    std::string text = shownInput(fileName);
    if (problem.line > 0) text += " line " + std::to_string(problem.line);
    return text + ": " + problem.message;
}

}  // namespace quentaro
