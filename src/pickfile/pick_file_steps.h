// The load and save steps of the main line and the closing of the pick file channel. Each
// takes the console it talks on, the pick file system and the program state it fills or saves.
#pragma once

#include "console/console.h"
#include "exchange/file_system.h"
#include "state/program_state.h"

namespace quentaro {

// How a load or save step ended: its file read or written, or the dialogue left by ESC before
// any file was opened.
enum class PickFileStepEnd { done, goBack };

// Asks for the file and reads up to 24 rows into the pick table; the table is not cleared.
PickFileStepEnd loadPickFile(Console& console, PickFileSystem& files, ProgramState& state);
// Asks for the file and writes rows 1 to `pickCount`; an earlier file of that name is replaced
// only once the new one is complete.
PickFileStepEnd savePickFile(Console& console, PickFileSystem& files, ProgramState& state);
// Closes the pick file if one is open, abandoning a file being written; never fails.
void closeAllFiles(PickFileSystem& files);

}  // namespace quentaro
