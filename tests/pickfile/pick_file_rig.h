// A console with scripted keys, a pick file system and a program state, and a way to run one
// pick file step and see how it ended: completed, raised a disk error, or waiting for more keys.
#pragma once

#include <optional>
#include <string>

#include "console/console.h"
#include "exchange/file_system.h"
#include "state/program_state.h"
#include "support/memory_file_system.h"
#include "support/scripted_console.h"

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
        : scripted_(std::move(keys)), files_(files == nullptr ? memory : *files) {}

    template <typename Step>
    StepEnd run(Step step) {
        StepEnd end;
        try {
            step(scripted_.console, files_, state_);
            end.completed = true;
        } catch (const ProgramError& error) {
            end.error = error;
        } catch (const KeysExhausted&) {
            end.keysRanOut = true;
        }
        return end;
    }

    Console& console() { return scripted_.console; }
    PickFileSystem& files() { return files_; }
    ProgramState& state() { return state_; }

    std::string textAt(std::int16_t row, std::int16_t column, std::size_t length) const {
        return scripted_.textAt(row, column, length);
    }
    std::string row(std::int16_t row) const { return scripted_.row(row); }
    Colours coloursAt(std::int16_t row, std::int16_t column) const {
        return scripted_.coloursAt(row, column);
    }

    MemoryFileSystem memory;

  private:
    ScriptedConsole scripted_;
    PickFileSystem& files_;
    ProgramState state_;
};

}  // namespace quentaro::testing
