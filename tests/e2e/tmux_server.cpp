// tmux driven through its command line, each command a child of the shell.
#include "e2e/tmux_server.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace quentaro::testing {

namespace {

// The process number keeps test programs running side by side apart, and the counter does the same
// for servers within one process: process 4711 gets quentaro-e2e-4711-1, then quentaro-e2e-4711-2.
std::string uniqueSocketName() {
    static std::atomic<int> counter{0};
    return "quentaro-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
}

// No user configuration; no status line (it would take a row of the 25); panes stay readable
// after their command ends; commands run by /bin/sh whatever the user's shell is.
constexpr const char* configuration =
    "set -g status off\n"
    "set -g default-terminal tmux-256color\n"
    "set -g remain-on-exit on\n"
    "set -g default-shell /bin/sh\n"
    "set -g history-limit 0\n";

}  // namespace

std::string shellQuoted(const std::string& text) {
    std::string quoted = "'";
    // A single quote cannot stand inside single quotes, so each one closes the quoting, adds an
    // escaped quote and opens it again: it's becomes 'it'\''s'. Empty text still gives one
    // argument, ''.
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

bool TmuxServer::available() {
    return runShell("command -v tmux >/dev/null 2>&1").status == 0;
}

TmuxServer::TmuxServer() : socket_(uniqueSocketName()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "quentaro-e2e-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so it needs the string's own writable
    // buffer.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    scratch_ = pattern;
    std::ofstream(scratchPath("tmux.conf")) << configuration;
}

TmuxServer::~TmuxServer() {
    // Asked before the kill, as only a running server can tell its path; without one the answer is
    // empty.
    const std::string socketPath = paneFormat("#{socket_path}");
    run("kill-server");
    // Removal errors go into this code, since an exception leaving a destructor would end the test
    // program.
    std::error_code ignored;
    // The server leaves its socket behind.
    if (!socketPath.empty()) std::filesystem::remove(socketPath, ignored);
    std::filesystem::remove_all(scratch_, ignored);
}

// Error output and exit status are dropped, so a failed command looks like one that printed
// nothing.
std::string TmuxServer::run(const std::string& arguments) {
    return runShell("env -u TMUX tmux -u -L " + socket_ + " -f " +
                    shellQuoted(scratchPath("tmux.conf")) + " " + arguments + " 2>/dev/null")
        .output;
}

void TmuxServer::start(const std::string& shellCommand, int width, int height) {
    run("new-session -d -s e2e -x " + std::to_string(width) + " -y " + std::to_string(height) +
        " " + shellQuoted(shellCommand));
}

void TmuxServer::typeText(const std::string& text) {
    // With -l the text is typed letter by letter: "Right" is five characters here, but the arrow
    // key in pressKey.
    run("send-keys -t e2e -l " + shellQuoted(text));
}

void TmuxServer::pressKey(const std::string& keyName) {
    run("send-keys -t e2e " + keyName);
}

void TmuxServer::resize(int width, int height) {
    run("resize-window -t e2e -x " + std::to_string(width) + " -y " + std::to_string(height));
}

std::vector<std::string> TmuxServer::paneLines() {
    std::istringstream text(run("capture-pane -p -t e2e"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
}

std::string TmuxServer::paneWithStyles() {
    return run("capture-pane -p -e -t e2e");
}

std::string TmuxServer::paneFormat(const std::string& format) {
    // The line end that tmux prints is stripped below, so that the value can serve as a path, as
    // in paneTerminalModes.
    std::string value = run("display-message -p -t e2e " + shellQuoted(format));
    while (!value.empty() && value.back() == '\n') value.pop_back();
    return value;
}

std::string TmuxServer::paneTerminalModes() {
    return runShell("stty -a -F " + shellQuoted(paneFormat("#{pane_tty}")) + " 2>&1").output;
}

std::string TmuxServer::scratchPath(const std::string& name) const {
    return scratch_ + "/" + name;
}

bool TmuxServer::waitUntil(const std::function<bool()>& condition,
                           std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Tested before the deadline, so the condition is tried at least once, even with a zero
        // timeout, and once more after the last sleep.
        if (condition()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

}  // namespace quentaro::testing
