// Arbitrary arguments (the input cut at its zero bytes) through the program's options and the
// shot options it shares with the commands (--forward-shot, --reverse-shot, --geophones FROM:TO):
// no crash, the same answer every time, and what is taken keeps its rules (a drive is an upper-
// case letter naming a directory, FROM is at most TO, every position fits a float). Options
// taken are written out again in one form per option and must read back as the same options.
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/options.h"
#include "app/shot_options.h"
#include "exchange/exchange_numbers.h"
#include "model/model_geometry.h"
#include "render/graphics_way.h"

namespace {

using quentaro::Options;
using quentaro::ShotChoice;

void check(bool holds) {
    if (!holds) std::abort();
}

std::string numberText(double value) {
    char text[64];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

bool sameChoice(const ShotChoice& a, const ShotChoice& b) {
    const auto sameRange = [](const auto& x, const auto& y) {
        return x.has_value() == y.has_value() && (!x || (x->from == y->from && x->to == y->to));
    };
    return a.forwardShot == b.forwardShot && a.reverseShot == b.reverseShot &&
           sameRange(a.geophones, b.geophones);
}

// Checks the rules of the positions taken and appends them as options.
void writeChoice(const ShotChoice& choice, std::vector<std::string>& arguments) {
    if (choice.forwardShot) {
        check(quentaro::fitsFloat(*choice.forwardShot));
        arguments.push_back("--forward-shot=" + numberText(*choice.forwardShot));
    }
    if (choice.reverseShot) {
        check(quentaro::fitsFloat(*choice.reverseShot));
        arguments.push_back("--reverse-shot=" + numberText(*choice.reverseShot));
    }
    if (choice.geophones) {
        const auto [from, to] = *choice.geophones;
        check(quentaro::fitsFloat(from) && quentaro::fitsFloat(to) && from <= to);
        arguments.push_back("--geophones=" + numberText(from) + ":" + numberText(to));
    }
}

bool sameOptions(const Options& a, const Options& b) {
    return a.keysFile == b.keysFile && a.plotsDirectory == b.plotsDirectory &&
           a.svgDirectory == b.svgDirectory && a.modelFile == b.modelFile &&
           a.saveModelFile == b.saveModelFile && a.picksFile == b.picksFile &&
           sameChoice(a.choice, b.choice) && a.drives == b.drives && a.graphics == b.graphics &&
           a.geometry == b.geometry && a.help == b.help && a.version == b.version;
}

std::vector<std::string> writtenOut(const Options& options) {
    std::vector<std::string> arguments;
    const auto add = [&](const char* name, const std::optional<std::string>& value) {
        if (value) arguments.push_back(std::string("--") + name + "=" + *value);
    };
    add("keys", options.keysFile);
    add("plots", options.plotsDirectory);
    add("svg", options.svgDirectory);
    add("model", options.modelFile);
    add("save-model", options.saveModelFile);
    add("picks", options.picksFile);
    writeChoice(options.choice, arguments);
    for (const auto& [letter, directory] : options.drives)
        arguments.push_back("--drive=" + std::string(1, letter) + "=" + directory);
    arguments.push_back("--graphics=" + options.graphics);
    if (options.geometry)
        arguments.push_back("--geometry=" + std::string(quentaro::geometryName(*options.geometry)));
    if (options.help) arguments.push_back("--help");
    if (options.version) arguments.push_back("--version");
    return arguments;
}

void checkProgramOptions(const std::vector<std::string>& arguments) {
    const quentaro::ParsedOptions parsed = quentaro::parseOptions(arguments);
    const quentaro::ParsedOptions again = quentaro::parseOptions(arguments);
    check(parsed.error == again.error && sameOptions(parsed.options, again.options));
    if (!parsed.error.empty()) return;
    for (const auto& [letter, directory] : parsed.options.drives)
        check(letter >= 'A' && letter <= 'Z' && !directory.empty());
    check(quentaro::graphicsRequestNamed(parsed.options.graphics).has_value());
    const quentaro::ParsedOptions back = quentaro::parseOptions(writtenOut(parsed.options));
    check(back.error.empty() && sameOptions(back.options, parsed.options));
}

// The table of a command: its own rows are left out, the shared ones taken alone.
struct ShotSettings {
    ShotChoice choice;
    bool help = false;
};

const auto shotTable = quentaro::joinedRows(
    quentaro::shotOptionRows<ShotSettings>(),
    std::array<quentaro::OptionRow<ShotSettings>, 1>{quentaro::helpRow<ShotSettings>()});

void checkShotOptions(const std::vector<std::string>& arguments) {
    ShotSettings settings;
    if (!quentaro::readOptionTable(shotTable, arguments, settings).error.empty()) return;
    std::vector<std::string> written;
    writeChoice(settings.choice, written);
    ShotSettings back;
    check(quentaro::readOptionTable(shotTable, written, back).error.empty());
    check(sameChoice(back.choice, settings.choice));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> arguments(1);
    for (std::size_t at = 0; at < size && arguments.size() <= 64; ++at) {
        if (data[at] == 0)
            arguments.emplace_back();
        else
            arguments.back() += static_cast<char>(data[at]);
    }
    checkProgramOptions(arguments);
    checkShotOptions(arguments);
    return 0;
}
