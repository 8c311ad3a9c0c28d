// A report figure's page: its size, its format by the file's extension (SVG, PNG or PDF), one
// cairo drawing for all three, and the file written whole or not at all.
#pragma once

#include <cairo.h>

#include <functional>
#include <optional>
#include <string>

namespace quentaro {

enum class FigureFormat { svg, png, pdf };

// By the extension, in any case; nothing for another.
std::optional<FigureFormat> figureFormatOf(const std::string& path);

// The page in points: about the width of a report page's text.
constexpr double figureWidth = 480.0;
constexpr double figureHeight = 320.0;
// PNG pixels per point: 144 dots per inch.
constexpr double pngScale = 2.0;

// Draws on a page of figureWidth x figureHeight points and writes it to `path`; a fault throws
// FileError "PATH: WHAT".
void writeFigure(const std::string& path, const std::function<void(cairo_t*)>& draw);

// Frees what cairo and fontconfig keep for the whole run (font lists, caches), for a program
// that draws no more: otherwise a leak check counts them.
void releaseFigureLibraries();

// The check of a --plot value before any work: its extension.
std::optional<std::string> figurePathProblem(const std::string& path);

}  // namespace quentaro
