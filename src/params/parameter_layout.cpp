// The fields' texts from the layout, and the report's lines laid out from them.
#include "params/parameter_layout.h"

#include "text/number_text.h"

namespace quentaro {
namespace {

// The words before a number's field, then the field filled.
std::string withValue(std::string_view words, float value) {
    // The field starts after the last character that is neither "#" nor a point. The dots of the
    // leader do not count, since a blank or colon follows them: in "1B . . :###.#" the colon at
    // index 7 is the last other character, so the field starts at 8.
    const std::size_t fieldStart = words.find_last_not_of("#.") + 1;
    return std::string(words.substr(0, fieldStart)) +
           numericFieldText(words.substr(fieldStart), value);
}

}  // namespace

std::vector<FieldText> parameterFieldTexts(const ModelParameters& parameters) {
    std::vector<FieldText> texts;
    texts.push_back({unitsField, std::string(unitsField.words), parameters.unitsLabel});
    texts.push_back({spacingField, withValue(spacingField.words, parameters.geophoneSpacing), ""});
    texts.push_back({countField,
                     std::string(countField.words) + freeFormText(parameters.geophoneCount) + " ",
                     ""});
    // Layers count from 1 in the parameters but from 0 in the field table.
    for (std::size_t layer = 1; layer <= velocityFields.size(); ++layer) {
        const MenuField& field = velocityFields[layer - 1];
        texts.push_back({field, withValue(field.words, parameters.layerVelocity[layer]), ""});
    }
    for (std::size_t entry = 0; entry < thicknessFields.size(); ++entry) {
        const MenuField& field = thicknessFields[entry];
        // Two entries per layer, end A at index 0 and end B at 1: entry 3 gives layer 2, index 1,
        // the field "2B".
        const float thickness = parameters.layerThickness[entry / 2 + 1][entry % 2];
        texts.push_back({field, withValue(field.words, thickness), ""});
    }
    texts.push_back({displayItem, std::string(displayItem.words), ""});
    texts.push_back({quitItem, std::string(quitItem.words), ""});
    return texts;
}

std::string parameterFieldLines(const ModelParameters& parameters) {
    constexpr std::int16_t firstRow = 8;
    constexpr std::int16_t lastRow = 20;
    std::vector<std::string> rows(lastRow - firstRow + 1);
    for (const FieldText& text : parameterFieldTexts(parameters)) {
        // Drops the two items on rows 22 and 23, which would index past the 13 rows held here.
        if (text.field.row < firstRow || text.field.row > lastRow) continue;
        std::string& line = rows[static_cast<std::size_t>(text.field.row - firstRow)];
        const auto column = static_cast<std::size_t>(text.field.column - 1);
        if (line.size() < column) line.resize(column, ' ');
        // Cutting at the column lets a later field replace whatever already reaches into its
        // place, so the order of the texts matters. End A of a thickness normally ends at column
        // 46 and is padded to 49 before end B is added at 50.
        line = line.substr(0, column) + text.words + text.value;
    }
    std::string lines;
    for (std::string& line : rows) {
        // On a row without text the search finds nothing, and npos + 1 wraps to 0, so the whole
        // line is erased. Rows 9, 12 and 17 come out as empty lines this way.
        line.erase(line.find_last_not_of(' ') + 1);
        lines += line + "\n";
    }
    return lines;
}

}  // namespace quentaro
