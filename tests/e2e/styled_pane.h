// A pane captured with its attributes (tmux capture-pane -e) read back into cells, so a test
// can ask which colours and attributes the terminal gave a character. Rows and columns from 1.
#pragma once

#include <string>
#include <vector>

namespace quentaro::testing {

struct PaneCell {
    std::string text;     // one character, UTF-8
    int foreground = -1;  // the terminal's colour number, -1 for the default
    int background = -1;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
};

class StyledPane {
  public:
    explicit StyledPane(const std::string& capture);
    // A cell beyond what the capture holds is a default blank.
    PaneCell cell(int row, int column) const;

  private:
    std::vector<std::vector<PaneCell>> rows_;
};

}  // namespace quentaro::testing
