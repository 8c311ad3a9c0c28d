// Test pieces for the drawing record and its SVG form: the record drawn again onto an empty
// screen, and a strict little XML reader that checks the structure of a document and gives its
// elements in document order.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "console/graphics_screen.h"
#include "plot/drawing_record.h"

namespace quentaro::testing {

// Draws the element's shape with the screen's own operations, ignoring any cut.
inline void drawShape(GraphicsScreen& screen, const DrawnElement& element) {
    if (const auto* line = std::get_if<DrawnLine>(&element.shape)) {
        screen.drawLine(line->from, line->to, line->colour);
    } else if (const auto* ellipse = std::get_if<DrawnEllipse>(&element.shape)) {
        EXPECT_EQ(ellipse->verticalRadius, (ellipse->horizontalRadius * 107 + 128) / 256);
        screen.drawCircle(ellipse->centre, ellipse->horizontalRadius);
    } else {
        const auto& text = std::get<DrawnText>(element.shape);
        for (std::size_t at = 0; at < text.text.size(); ++at)
            screen.drawCharacter(text.row, static_cast<std::int16_t>(text.column + at),
                                 text.text[at]);
    }
}

// Draws every recorded element in order onto a blank screen. A part cut by a scroll is drawn on
// a scratch screen and only its lit pixels within its rows are copied; only lines and ellipses
// in colour 1 can reach across text rows, so that is enough.
inline GraphicsScreen replayed(const std::vector<DrawnElement>& elements) {
    GraphicsScreen screen;
    for (const DrawnElement& element : elements) {
        if (!element.visibleRows) {
            drawShape(screen, element);
            continue;
        }
        GraphicsScreen scratch;
        drawShape(scratch, element);
        for (int y = std::max(0, element.visibleRows->top);
             y < std::min(graphicsHeight, element.visibleRows->bottom); ++y)
            for (int x = 0; x < graphicsWidth; ++x)
                if (scratch.pixel(x, y) != 0) screen.setPixel(x, y, 1);
    }
    return screen;
}

// The first few pixels in which two screens differ, or "" when they are the same.
inline std::string pixelDifferences(const GraphicsScreen& expected, const GraphicsScreen& actual) {
    std::string differences;
    int count = 0;
    for (int y = 0; y < graphicsHeight; ++y)
        for (int x = 0; x < graphicsWidth; ++x)
            if (expected.pixel(x, y) != actual.pixel(x, y) && ++count <= 8)
                differences += "(" + std::to_string(x) + ", " + std::to_string(y) + ") ";
    return count == 0 ? "" : std::to_string(count) + " pixels differ: " + differences;
}

struct XmlElement {
    std::string name;
    std::map<std::string, std::string> attributes;
    std::string text;  // the character data directly inside it, entities decoded
    int depth = 0;     // 0 for the root
};

// Reads a document made of one optional XML declaration and one root element, with elements,
// attributes in double quotes, character data and the five named entities or character
// references, nothing else. Any other construct, a tag that does not match, a raw '<', '>' or
// '&' in text or in an attribute value, a repeated attribute or anything after the root is an
// error.
class XmlReader {
  public:
    explicit XmlReader(std::string document) : in_(std::move(document)) { read(); }

    const std::string& error() const { return error_; }
    const std::vector<XmlElement>& elements() const { return elements_; }

  private:
    void fail(const std::string& why) {
        if (error_.empty()) error_ = why + " at offset " + std::to_string(at_);
    }
    bool startsWith(const char* text) const {
        return in_.compare(at_, std::strlen(text), text) == 0;
    }
    void skipSpace() {
        while (at_ < in_.size() && std::isspace(static_cast<unsigned char>(in_[at_]))) ++at_;
    }
    static bool nameCharacter(char c, bool first) {
        return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == ':' ||
               (!first && (std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '.'));
    }
    std::string name() {
        const std::size_t start = at_;
        while (at_ < in_.size() && nameCharacter(in_[at_], at_ == start)) ++at_;
        if (at_ == start) fail("a name expected");
        return in_.substr(start, at_ - start);
    }
    static void appendUtf8(std::string& out, unsigned long code) {
        if (code < 0x80) {
            out.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (code >> 6)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xE0 | (code >> 12)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
    // Character data up to `end`, entities decoded.
    std::string characterData(char end) {
        std::string out;
        while (at_ < in_.size() && in_[at_] != end && error_.empty()) {
            const char c = in_[at_];
            if (c == '<' || c == '>') {
                fail("a raw '<' or '>'");
                return out;
            }
            if (c != '&') {
                out.push_back(c);
                ++at_;
                continue;
            }
            const std::size_t semicolon = in_.find(';', at_);
            if (semicolon == std::string::npos) {
                fail("an unended entity");
                return out;
            }
            const std::string entity = in_.substr(at_ + 1, semicolon - at_ - 1);
            static const std::map<std::string, char> named{
                {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
            if (const auto found = named.find(entity); found != named.end()) {
                out.push_back(found->second);
            } else if (entity.size() > 2 && entity.rfind("#x", 0) == 0 &&
                       entity.find_first_not_of("0123456789abcdefABCDEF", 2) == std::string::npos) {
                appendUtf8(out, std::stoul(entity.substr(2), nullptr, 16));
            } else {
                {
                    fail("an unknown entity &" + entity + ";");
                    return out;
                }
            }
            at_ = semicolon + 1;
        }
        return out;
    }
    void attributes(XmlElement& element) {
        for (;;) {
            const std::size_t before = at_;
            skipSpace();
            if (at_ >= in_.size() || in_[at_] == '/' || in_[at_] == '>') return;
            if (at_ == before) return fail("no space before an attribute");
            const std::string key = name();
            if (!error_.empty()) return;
            if (!startsWith("=\"")) return fail("an attribute without =\"");
            at_ += 2;
            std::string value = characterData('"');
            if (at_ >= in_.size()) return fail("an unended attribute value");
            ++at_;
            if (!element.attributes.emplace(key, std::move(value)).second)
                return fail("attribute " + key + " twice");
        }
    }
    // A closing tag after "</"; returns whether it closed the root.
    bool closingTag(std::vector<std::size_t>& open) {
        const std::string closed = name();
        if (open.empty() || elements_[open.back()].name != closed) {
            fail("</" + closed + "> closes nothing open");
            return false;
        }
        if (!startsWith(">")) fail("an unended closing tag");
        ++at_;
        open.pop_back();
        return open.empty();
    }
    // An element's start tag after "<"; returns whether it was the root and ended at once.
    bool startTag(std::vector<std::size_t>& open) {
        XmlElement element;
        element.depth = static_cast<int>(open.size());
        element.name = name();
        attributes(element);
        if (!error_.empty()) return false;
        elements_.push_back(std::move(element));
        if (startsWith("/>")) {
            at_ += 2;
            return open.empty();
        }
        if (!startsWith(">")) {
            fail("an unended tag");
            return false;
        }
        ++at_;
        open.push_back(elements_.size() - 1);
        return false;
    }
    void read() {
        if (startsWith("<?xml ")) {
            at_ = in_.find("?>");
            if (at_ == std::string::npos) return fail("an unended declaration");
            at_ += 2;
        }
        std::vector<std::size_t> open;
        bool rootDone = false;
        while (error_.empty()) {
            if (open.empty()) skipSpace();
            if (at_ >= in_.size()) break;
            if (rootDone) return fail("something after the root element");
            if (startsWith("</")) {
                at_ += 2;
                rootDone = closingTag(open);
            } else if (startsWith("<")) {
                ++at_;
                rootDone = startTag(open);
            } else if (open.empty()) {
                return fail("text outside the root element");
            } else {
                elements_[open.back()].text += characterData('<');
            }
        }
        if (error_.empty() && !open.empty())
            fail("<" + elements_[open.back()].name + "> not closed");
        if (error_.empty() && elements_.empty()) fail("no root element");
    }

    std::string in_;
    std::size_t at_ = 0;
    std::string error_;
    std::vector<XmlElement> elements_;
};

}  // namespace quentaro::testing
