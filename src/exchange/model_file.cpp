// The model file through toml++: a table of keys, each read by its own row of a table, and the
// writing of the same keys with every number in its shortest exact form.
#include "exchange/model_file.h"

#include <toml++/toml.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <limits>

#include "text/number_text.h"
#include "text/shown_input.h"

namespace quentaro {
namespace {

constexpr std::size_t maxUnitsLength = 255;  // the longest line that can be typed

int lineOf(const toml::node& node) {
    return static_cast<int>(node.source().begin.line);
}

[[noreturn]] void fault(const toml::node& node, const std::string& message) {
    throw ModelFileError(lineOf(node), message);
}

// A number of the file as a float; beyond the float range is a fault, not the largest float.
float numberAt(const toml::node& node, std::string_view key) {
    double value = 0.0;
    if (const auto* integer = node.as_integer())
        value = static_cast<double>(integer->get());
    else if (const auto* floating = node.as_floating_point())
        value = floating->get();
    else
        fault(node, std::string(key) + " must be a number");
    if (std::isnan(value)) fault(node, std::string(key) + " is not a number");
    // A value is valid when it rounds to a finite float: the shortest text of the largest
    // float, 3.4028235e+38, lies above it and must read back. Halfway to the next power of two
    // (FLT_MAX + 2^103) rounds to infinity, as the last digit of FLT_MAX is odd.
    constexpr float largest = std::numeric_limits<float>::max();
    const double roundsToInfinity = static_cast<double>(largest) + std::ldexp(1.0, 103);
    if (!(std::fabs(value) < roundsToInfinity))
        fault(node, std::string(key) + " is beyond the range of single precision");
    if (std::fabs(value) > static_cast<double>(largest)) return value < 0 ? -largest : largest;
    return static_cast<float>(value);
}

void readUnits(const toml::node& node, ModelFile& file) {
    const auto* text = node.as_string();
    if (text == nullptr) fault(node, "units must be a text");
    const std::string& label = text->get();
    if (label.size() > maxUnitsLength) fault(node, "units is longer than 255 characters");
    for (const char character : label)
        if (character < ' ' || character > '~')
            fault(node, "units may hold only printable ASCII characters");
    file.parameters.unitsLabel = label;
}

// As the spacing editor stores it.
void readSpacing(const toml::node& node, ModelFile& file) {
    file.parameters.geophoneSpacing = storedSpacing(numberAt(node, "spacing"));
}

void readGeophones(const toml::node& node, ModelFile& file) {
    const float count = numberAt(node, "geophones");
    if (count != 12.0f && count != 24.0f)
        fault(node, "geophones must be 12 or 24, not " + plainNumberText(count));
    setGeophoneCount(file.parameters, count);
}

// A list of at most `room` numbers into entries 1, 2, ... of `values`, each stored as its
// magnitude as the velocity and thickness editors do; the entries after the list become 0.
void readList(const toml::node& node, std::string_view key, std::size_t room,
              const std::string& tooMany, auto&& store) {
    const auto* list = node.as_array();
    if (list == nullptr) fault(node, std::string(key) + " must be a list of numbers");
    if (list->size() > room) fault(node, tooMany);
    for (std::size_t entry = 1; entry <= room; ++entry)
        store(entry, entry <= list->size() ? std::fabs(numberAt((*list)[entry - 1], key)) : 0.0f);
}

void readVelocities(const toml::node& node, ModelFile& file) {
    readList(
        node, "velocities", maxLayers, "velocities: at most 4 layers",
        [&file](std::size_t layer, float value) { file.parameters.layerVelocity[layer] = value; });
}

template <End end>
void readThicknesses(const toml::node& node, ModelFile& file) {
    const std::string key = end == endA ? "thickness_a" : "thickness_b";
    readList(node, key, maxLayers - 1, key + ": at most 3 layers have a thickness",
             [&file](std::size_t layer, float value) {
                 file.parameters.layerThickness[layer][end] = value;
             });
}

void readGeometry(const toml::node& node, ModelFile& file) {
    const auto* text = node.as_string();
    const auto geometry = text == nullptr ? std::nullopt : geometryNamed(text->get());
    if (!geometry) fault(node, "geometry must be \"classic\" or \"exact\"");
    file.geometry = geometry;
}

struct KeyRow {
    std::string_view key;
    void (*read)(const toml::node&, ModelFile&);
};

constexpr std::array<KeyRow, 7> keyTable{{
    {"units", readUnits},
    {"spacing", readSpacing},
    {"geophones", readGeophones},
    {"velocities", readVelocities},
    {"thickness_a", readThicknesses<endA>},
    {"thickness_b", readThicknesses<endB>},
    {"geometry", readGeometry},
}};

// toml++ 3.3 asks whether a character is a blank through a table lookup that misses most
// characters beyond ASCII (undefined behaviour, found by fuzzing), so none reaches it. Outside
// comments no such character has a place in a model file (keys are ASCII, and so are the two
// texts it holds); in a comment it is blanked, which changes nothing the parser keeps.
class AsciiModelText {
  public:
    explicit AsciiModelText(std::string_view text) : text_(text) {}

    std::string operator()() {
        // A byte order mark, as some editors write one, is no part of the text.
        constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
        for (at_ = text_.starts_with(byteOrderMark) ? byteOrderMark.size() : 0; at_ < text_.size();
             ++at_) {
            const char character = text_[at_];
            if (character == '\n') ++line_;
            if (static_cast<unsigned char>(character) >= 0x80) {
                if (!inComment_)
                    throw ModelFileError(line_,
                                         "only ASCII characters may stand outside a comment");
                out_ += ' ';
                continue;
            }
            follow(character);
            out_ += character;
        }
        return out_;
    }

  private:
    // Where a '#' starts a comment: outside the four kinds of TOML string.
    void follow(char character) {
        if (inComment_) {
            inComment_ = character != '\n';
        } else if (!quote_.empty()) {
            if (character == '\\' && quote_[0] == '"') {
                escaped_ = !escaped_;
                return;
            }
            if (!escaped_ && text_.substr(at_).starts_with(quote_)) {
                out_.append(quote_, 0, quote_.size() - 1);
                at_ += quote_.size() - 1;
                quote_.clear();
            } else if (quote_.size() == 1 && character == '\n') {
                quote_.clear();  // an unclosed string: the parser says so
            }
        } else if (character == '#') {
            inComment_ = true;
        } else if (character == '"' || character == '\'') {
            const std::string three(3, character);
            quote_ = text_.substr(at_).starts_with(three) ? three : std::string(1, character);
            out_.append(quote_, 0, quote_.size() - 1);
            at_ += quote_.size() - 1;
        }
        escaped_ = false;
    }

    std::string_view text_;
    std::string out_;
    std::size_t at_ = 0;
    int line_ = 1;
    bool inComment_ = false;
    bool escaped_ = false;
    std::string quote_;  // the quotes that end the string the text is in, empty outside one
};

toml::table parsedTable(std::string_view text) {
    const std::string ascii = AsciiModelText(text)();
    try {
        return toml::parse(ascii);
    } catch (const toml::parse_error& error) {
        throw ModelFileError(static_cast<int>(error.source().begin.line),
                             shownInput(error.description()));
    }
}

// The list without its trailing zeros: "[0.5, 1.5, 3]".
template <typename Value>
std::string listText(std::size_t count, Value&& valueAt) {
    std::size_t used = count;
    while (used > 0 && valueAt(used) == 0.0f) --used;
    std::string text = "[";
    for (std::size_t entry = 1; entry <= used; ++entry)
        text += (entry > 1 ? ", " : "") + exactNumberText(valueAt(entry));
    return text + "]";
}

// A TOML string: the label holds printable ASCII only, so only quote and backslash need care.
std::string quoted(std::string_view text) {
    std::string result = "\"";
    for (const char character : text) {
        if (character == '"' || character == '\\') result += '\\';
        result += character;
    }
    return result + "\"";
}

}  // namespace

ModelFile parseModelFile(std::string_view text, const ModelParameters& start) {
    ModelFile file{start, std::nullopt};
    const toml::table table = parsedTable(text);
    for (const auto& [key, node] : table) {
        const KeyRow* row = nullptr;
        for (const KeyRow& candidate : keyTable)
            if (candidate.key == key.str()) row = &candidate;
        if (row == nullptr)
            throw ModelFileError(static_cast<int>(key.source().begin.line),
                                 "unknown key '" + shownInput(key.str()) + "'");
        row->read(node, file);
    }
    return file;
}

std::string modelFileText(const ModelParameters& parameters, std::optional<Geometry> geometry) {
    const auto& thickness = parameters.layerThickness;
    std::string text;
    text += "units = " + quoted(parameters.unitsLabel) + "\n";
    text += "spacing = " + exactNumberText(parameters.geophoneSpacing) + "\n";
    text += "geophones = " + exactNumberText(parameters.geophoneCount) + "\n";
    text += "velocities = " +
            listText(maxLayers,
                     [&parameters](std::size_t layer) { return parameters.layerVelocity[layer]; }) +
            "\n";
    text += "thickness_a = " +
            listText(maxLayers - 1,
                     [&thickness](std::size_t layer) { return thickness[layer][endA]; }) +
            "\n";
    text += "thickness_b = " +
            listText(maxLayers - 1,
                     [&thickness](std::size_t layer) { return thickness[layer][endB]; }) +
            "\n";
    if (geometry) text += "geometry = " + quoted(geometryName(*geometry)) + "\n";
    return text;
}

}  // namespace quentaro
