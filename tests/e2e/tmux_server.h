// A private tmux server for end-to-end tests: one detached session of a given size on its own
// socket, keys sent to its pane, the pane read back as text (and with its colours), and a
// scratch directory for files the pane's commands write. The server is killed at the end.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "support/shell_run.h"
#include "support/temporary_directory.h"

namespace quentaro::testing {

// A text quoted for the POSIX shell.
std::string shellQuoted(const std::string& text);

class TmuxServer {
  public:
    static bool available();

    TmuxServer();
    ~TmuxServer();
    TmuxServer(const TmuxServer&) = delete;
    TmuxServer& operator=(const TmuxServer&) = delete;

    // Starts the session running `shellCommand` (through /bin/sh) in a pane of width x height.
    void start(const std::string& shellCommand, int width = 80, int height = 25);

    void typeText(const std::string& text);     // literally, key by key
    void pressKey(const std::string& keyName);  // a tmux key name: "Enter", "C-z"
    void resize(int width, int height);

    std::vector<std::string> paneLines();
    // The pane with its attributes as escape sequences (capture-pane -e).
    std::string paneWithStyles();
    // A tmux format evaluated for the pane, such as "#{cursor_x}".
    std::string paneFormat(const std::string& format);
    // The pane's terminal modes as `stty -a` reports them, read from outside the pane.
    std::string paneTerminalModes();

    // A path in the scratch directory.
    std::string scratchPath(const std::string& name) const;

    // Polls every 50 ms until `condition` holds or `timeout` has passed: a bound on a hang, far
    // beyond any pane that is well on a loaded machine, never a measure of speed.
    static bool waitUntil(const std::function<bool()>& condition,
                          std::chrono::milliseconds timeout = std::chrono::seconds(30));

  private:
    std::string run(const std::string& arguments);

    std::string socket_;
    std::string scratch_;
};

}  // namespace quentaro::testing
