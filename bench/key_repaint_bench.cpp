// One key of the parameter menu that changes one field ("N" toggles 12 and 24 geophones), with
// the repaint of the screen into ncurses and ncurses' output, which goes to /dev/null.
#include <curses.h>

#include <cstdio>
#include <cstdlib>

#include "bench_support.h"
#include "params/parameter_menu.h"
#include "term/terminal_screen.h"

namespace quentaro::bench {
namespace {

// Each key the menu asks for is one iteration; the end of the run ends the menu.
class TimedKeys : public KeySource {
  public:
    explicit TimedKeys(benchmark::State& state) : state_(state) {}
    Key nextKey() override {
        if (!state_.KeepRunning()) throw KeysExhausted{};
        return {Key::Kind::character, 'n'};
    }

  private:
    benchmark::State& state_;
};

void KeyRepaint(benchmark::State& state) {
    std::FILE* output = std::fopen("/dev/null", "w");
    std::FILE* input = std::fopen("/dev/null", "r");
    // /dev/null has no size: the terminal is the 80 x 25 the program needs.
    setenv("LINES", "25", 1);
    setenv("COLUMNS", "80", 1);
    SCREEN* screen = newterm("xterm-256color", output, input);
    if (screen == nullptr) {
        state.SkipWithError("no terminfo entry for xterm-256color");
    } else {
        start_color();
        TerminalScreen terminal({COLORS, COLOR_PAIRS, true}, ProbeResult{});
        TimedKeys keys(state);
        Console console(keys, terminal);
        ProgramState program = threeLayerState();
        try {
            showParameterMenu(console, program);
        } catch (const KeysExhausted&) {
        }
        endwin();
        delscreen(screen);
    }
    std::fclose(output);
    std::fclose(input);
}
BENCHMARK(KeyRepaint);

}  // namespace
}  // namespace quentaro::bench
