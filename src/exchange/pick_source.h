// Pick rows from a file named by its path: an .sgt file of today's refraction tools, through the
// choice of its reversed profile, or a pick time file (.PTF) as the load step reads it. The one
// way the commands take picks from a file.
#pragma once

#include <filesystem>

#include "exchange/reversed_profile.h"

namespace quentaro {

enum class PickFormat { sgt, pickFile, unknown };

// By the extension, in any case: ".sgt" or ".PTF".
PickFormat pickFormatOf(const std::filesystem::path& path);

// The rows (at most 24) with the report and the warnings; or the error, with its line where it
// has one. `choice` chooses the shots of an .sgt file; a pick file takes no choice.
PickReading readPickSource(const std::filesystem::path& path, const ShotChoice& choice);

// Every shot of an .sgt file: its content with the warnings, or the error (a file that cannot be
// read among them), in the words of readPickSource.
SgtReading readSgtFile(const std::filesystem::path& path);

}  // namespace quentaro
