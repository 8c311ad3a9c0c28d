// A console with scripted keys, a pick file system and a program state, and a way to run one
// pick file step and see how it ended: completed, raised a disk error, or waiting for more keys.
#pragma once

#include <optional>
#include <string>

#include "console/console.h"
#include "pickfile/file_system.h"
#include "state/program_state.h"
#include "support/memory_file_system.h"

namespace quentaro::testing {

struct StepEnd {
    bool completed = false;
    bool keysRanOut = false;
    std::optional<ProgramError> error;
};

class PickFileRig {
  public:
    // Uses its own in-memory file system unless one is given.
    explicit PickFileRig(std::string keys, PickFileSystem* files = nullptr)
        : keys_(std::move(keys)),
          console_(keys_, display_),
          files_(files == nullptr ? memory : *files) {}

    template <typename Step>
    StepEnd run(Step step) {
        StepEnd end;
        try {
            step(console_, files_, state_);
            end.completed = true;
        } catch (const ProgramError& error) {
            end.error = error;
        } catch (const KeysExhausted&) {
            end.keysRanOut = true;
        }
        return end;
    }

    Console& console() { return console_; }
    PickFileSystem& files() { return files_; }
    ProgramState& state() { return state_; }

    std::string textAt(std::int16_t row, std::int16_t column, std::size_t length) const {
        std::string text;
        for (std::size_t at = 0; at < length && column + static_cast<int>(at) <= screenColumns;
             ++at)
            text.push_back(
                console_.text().cell(row, static_cast<std::int16_t>(column + at)).character);
        return text;
    }
    std::string row(std::int16_t row) const { return textAt(row, 1, screenColumns); }
    Colours coloursAt(std::int16_t row, std::int16_t column) const {
        return console_.text().cell(row, column).colours;
    }

    MemoryFileSystem memory;

  private:
    ScriptedKeys keys_;
    NoDisplay display_;
    Console console_;
    PickFileSystem& files_;
    ProgramState state_;
};

}  // namespace quentaro::testing
