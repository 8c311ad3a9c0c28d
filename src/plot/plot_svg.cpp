// SVG text built from whole pixels in integer tenths of a unit (the 2.4 of the rows is exact
// in tenths), so every coordinate is written exactly. The text is built before a file is
// claimed, so a file is only ever opened for a finished drawing.
#include "plot/plot_svg.h"

#include <cstdlib>

namespace quentaro {
namespace {

// A character cell is 8 units wide and 8 x 2.4 = 19.2 units high, so 80 columns by 25 rows fill
// the 640 x 480 drawing.
constexpr int cellWidth = 8;
constexpr int cellHeight = 8;
constexpr long rowTenths = 24;  // a pixel row is 2.4 units high

// A length in tenths of a unit, as "-12.5".
std::string units(long tenths) {
    // The sign is written apart from the digits because integer division drops it for small
    // values: -5 / 10 is 0, yet the text must be "-0.5".
    const long size = std::labs(tenths);
    return (tenths < 0 ? "-" : "") + std::to_string(size / 10) + "." + std::to_string(size % 10);
}

std::string pixelCentreX(int x) {
    return units(10L * x + 5);
}
// Half a row is 12 tenths, so row 1 has its centre at 24 + 12 = 36 tenths, "3.6".
std::string pixelCentreY(int y) {
    return units(rowTenths * y + rowTenths / 2);
}

std::string pixelRect(PixelPoint at, int width, const char* fill) {
    return "<rect x=\"" + units(10L * at.x) + "\" y=\"" + units(rowTenths * at.y) + "\" width=\"" +
           std::to_string(width) + "\" height=\"" + units(rowTenths) + "\" fill=\"" + fill +
           "\" stroke=\"none\"/>\n";
}

// The screen font draws a small box for a character it has no glyph for; so does this.
std::string escaped(const std::string& text) {
    std::string out;
    for (char character : text) {
        switch (character) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                // Control characters and bytes beyond ASCII fail this range whether char is signed
                // or not. Each such byte gives exactly one box, which keeps the text in step with
                // the x list, where every byte has its own entry.
                if (character >= ' ' && character <= '~')
                    out.push_back(character);
                else
                    out += "&#x25A1;";
        }
    }
    return out;
}

struct ShapeSvg {
    std::string operator()(const DrawnLine& line) const {
        const char* colour = line.colour != 0 ? "white" : "black";
        // A line of no length would show only its square cap, 1 unit high, where the pixel is 2.4
        // units high.
        if (line.from == line.to) return pixelRect(line.from, 1, colour);
        return "<line x1=\"" + pixelCentreX(line.from.x) + "\" y1=\"" + pixelCentreY(line.from.y) +
               "\" x2=\"" + pixelCentreX(line.to.x) + "\" y2=\"" + pixelCentreY(line.to.y) +
               "\" stroke=\"" + colour + "\"/>\n";
    }
    std::string operator()(const DrawnEllipse& ellipse) const {
        // SVG does not render an ellipse with a zero radius. The row spans both ends and the
        // centre: radius 3 around column 10 covers columns 7 to 13, a width of 7.
        if (ellipse.verticalRadius == 0) {
            const int left = ellipse.centre.x - ellipse.horizontalRadius;
            return pixelRect({left, ellipse.centre.y}, 2 * ellipse.horizontalRadius + 1, "white");
        }
        return "<ellipse cx=\"" + pixelCentreX(ellipse.centre.x) + "\" cy=\"" +
               pixelCentreY(ellipse.centre.y) + "\" rx=\"" +
               std::to_string(ellipse.horizontalRadius) + "\" ry=\"" +
               units(rowTenths * ellipse.verticalRadius) + "\"/>\n";
    }
    std::string operator()(const DrawnText& text) const {
        // Text columns and rows count from 1: column 3, row 2 starts at x 16.0 and y 19.2.
        const long left = 10L * cellWidth * (text.column - 1);
        const long top = rowTenths * cellHeight * (text.row - 1);
        std::string xs;
        for (std::size_t at = 0; at < text.text.size(); ++at)
            xs += (at == 0 ? "" : " ") + units(left + 10L * cellWidth * static_cast<long>(at));
        const auto width = static_cast<long>(text.text.size()) * cellWidth;
        // The box comes first because later elements paint over earlier ones. Spaces must be
        // preserved, since collapsed ones would shift the following characters to the wrong x
        // entries.
        return "<rect x=\"" + units(left) + "\" y=\"" + units(top) + "\" width=\"" +
               std::to_string(width) + "\" height=\"" + units(rowTenths * cellHeight) +
               "\" fill=\"black\" stroke=\"none\"/>\n<text x=\"" + xs + "\" y=\"" +
               units(top + rowTenths * (cellHeight - 1)) +
               "\" fill=\"white\" stroke=\"none\" xml:space=\"preserve\" "
               "style=\"white-space:pre\">" +
               escaped(text.text) + "</text>\n";
    }
};

// The count in cuts runs on through the whole document, so no two clip paths share an id; uncut
// shapes leave it unchanged.
std::string elementSvg(const DrawnElement& element, int& cuts) {
    const std::string shape = std::visit(ShapeSvg{}, element.shape);
    if (!element.visibleRows) return shape;
    const std::string id = "cut-" + std::to_string(++cuts);
    const PixelRows& rows = *element.visibleRows;
    // The bottom row is exclusive: top 8 and bottom 16 show rows 8 to 15, a height of 19.2 units.
    return "<clipPath id=\"" + id + "\"><rect x=\"0\" y=\"" + units(rowTenths * rows.top) +
           "\" width=\"640\" height=\"" + units(rowTenths * (rows.bottom - rows.top)) +
           "\"/></clipPath>\n<g clip-path=\"url(#" + id + ")\">\n" + shape + "</g>\n";
}

}  // namespace

std::string plotSvgText(const DrawingRecord& record) {
    // Monospace fonts advance 0.6 em, so this size fills the 8-unit cells.
    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"640\" height=\"480\" "
        "viewBox=\"0 0 640 480\">\n"
        "<rect x=\"0\" y=\"0\" width=\"640\" height=\"480\" fill=\"black\"/>\n"
        "<g fill=\"none\" stroke=\"white\" stroke-width=\"1\" stroke-linecap=\"square\" "
        "font-family=\"monospace\" font-size=\"13.33\">\n";
    int cuts = 0;
    for (const DrawnElement& element : record.elements()) svg += elementSvg(element, cuts);
    svg += "</g>\n</svg>\n";
    return svg;
}

bool SvgPlotFiles::save(const DrawingRecord& record) {
    const std::string svg = plotSvgText(record);
    // Capturing the text by reference is enough because the writer is called before save returns.
    return files_.save([&svg](std::FILE* file) { return writeWholeFile(file, svg); });
}

}  // namespace quentaro
