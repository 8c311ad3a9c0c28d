// Cairo writes into memory through its stream functions, so that the file itself is replaced
// atomically as every other file the program writes.
#include "figures/figure_page.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>

#include "host/file_faults.h"
#include "state/program_error.h"
#include "text/shown_input.h"

namespace quentaro {
namespace {

// Renders one drawing function to SVG, PDF or PNG bytes in memory and hands the finished bytes
// over to replace the target file. writeFigure picks the format from the path, bytesOf runs the
// drawing and collects what cairo emits through appendBytes, and only a complete result goes on to
// the file. Cairo reports errors by a status kept in its objects, which bytesOf turns into
// FileError.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

std::string lowered(std::string text) {
    // Taking unsigned char matters: tolower is undefined for negative values other than EOF.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

void drawPage(cairo_t* cr, const std::function<void(cairo_t*)>& draw) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    draw(cr);
}

std::string bytesOf(FigureFormat format, const std::function<void(cairo_t*)>& draw) {
    // Declared before the surface's owner so that it is destroyed after it: cairo may still append
    // here while the surface is torn down, also when `draw` throws.
    std::string bytes;
    cairo_surface_t* surface = nullptr;
    if (format == FigureFormat::svg)
        surface =
            cairo_svg_surface_create_for_stream(appendBytes, &bytes, figureWidth, figureHeight);
    else if (format == FigureFormat::pdf)
        surface =
            cairo_pdf_surface_create_for_stream(appendBytes, &bytes, figureWidth, figureHeight);
    else
        surface =
            cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(figureWidth * pngScale),
                                       static_cast<int>(figureHeight * pngScale));
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> owned(surface,
                                                                             cairo_surface_destroy);
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface), cairo_destroy);
    // Lets the drawing work in points for every format: 480 x 320 points become 960 x 640 pixels.
    if (format == FigureFormat::png) cairo_scale(cr.get(), pngScale, pngScale);
    drawPage(cr.get(), draw);
    // Read before the context is released, since a drawing error is held there.
    cairo_status_t status = cairo_status(cr.get());
    cr.reset();
    if (format == FigureFormat::png && status == CAIRO_STATUS_SUCCESS)
        status = cairo_surface_write_to_png_stream(surface, appendBytes, &bytes);
    // SVG and PDF send their remaining bytes on finishing, so the surface's status is checked only
    // after this.
    cairo_surface_finish(surface);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
    if (status != CAIRO_STATUS_SUCCESS)
        throw FileError(std::string("cannot draw the figure: ") + cairo_status_to_string(status));
    return bytes;
}

}  // namespace

std::optional<FigureFormat> figureFormatOf(const std::string& path) {
    const std::string extension = lowered(std::filesystem::path(path).extension().string());
    if (extension == ".svg") return FigureFormat::svg;
    if (extension == ".png") return FigureFormat::png;
    if (extension == ".pdf") return FigureFormat::pdf;
    return std::nullopt;
}

std::optional<std::string> figurePathProblem(const std::string& path) {
    if (figureFormatOf(path)) return std::nullopt;
    return "--plot takes a file ending in .svg, .png or .pdf, not '" + path + "'";
}

void releaseFigureLibraries() {
    // Cairo goes first, as its font caches hold fontconfig objects; no cairo object may be in use
    // by then.
    cairo_debug_reset_static_data();
    FcFini();
}

void writeFigure(const std::string& path, const std::function<void(cairo_t*)>& draw) {
    const auto format = figureFormatOf(path);
    if (!format) throw FileError(*figurePathProblem(path));
    std::string bytes;
    try {
        bytes = bytesOf(*format, draw);
    } catch (const FileError& error) {
        // bytesOf does not know the path, so the name is put in front here.
        throw FileError(shownInput(path) + ": " + error.what());
    }
    if (const auto fault = replaceFileWhole(path, bytes)) throw FileError(*fault);
}

}  // namespace quentaro
