// The README as tests: every command it shows for the examples folder, and every one that
// examples/README.md names, runs here as its text gives it, in a copy of the folder and in
// their order, each with its exit status and a digest of its standard output and its standard
// error checked against tests/golden/readme_commands.txt; and every picture the README shows is
// the one its command makes, so that a picture left stale fails. QUENTARO_UPDATE_GOLDEN=1
// writes the digests and the pictures anew.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/golden_file.h"
#include "support/shell_run.h"
#include "support/temporary_directory.h"

namespace quentaro {
namespace {

namespace fs = std::filesystem;

const fs::path sourceRoot = (fs::path(QUENTARO_TEST_DATA) / ".." / "..").lexically_normal();
constexpr std::string_view programWord = "../build/quentaro";

// What a build without optimization cannot run in the suite's time: the tomogram's Gauss-Newton
// steps take half a minute there. The optimized suite of make test runs them.
bool runsHere(const std::string& command) {
    return QUENTARO_OPTIMIZED || command.find(" tomo ") == std::string::npos;
}

// The pictures made from data the repository does not hold: the nine records of the rolling
// line, of which tests/data/records keeps the first.
const std::set<std::string> madeElsewhere{"line45-gather.png", "line45-section.png",
                                          "line45-times.png"};

// The pictures whose command writes them under another name.
const std::map<std::string, std::string> pictureMadeAs{
    {"first-session-display.png", "plot-001.png"}};

std::string fileText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string spacesJoined(const std::string& text) {
    return std::regex_replace(text, std::regex("\\s+"), " ");
}

// The commands of a markdown text for the examples folder: code lines "../build/quentaro ..."
// (after a "$ " prompt too, continued by a trailing backslash), and code spans that hold one
// (after "cd examples && "), in their order.
std::vector<std::string> commandsOf(const std::string& markdown) {
    std::vector<std::pair<std::size_t, std::string>> found;
    const std::regex codeLine(
        R"((?:^|\n) {4,}(?:\$ )?(\.\./build/quentaro (?:[^\n]*\\\n)*[^\n]*))");
    for (std::sregex_iterator at(markdown.begin(), markdown.end(), codeLine), end; at != end; ++at)
        found.emplace_back(at->position(1),
                           std::regex_replace(at->str(1), std::regex("\\\\\n\\s*"), ""));
    const std::regex span(R"(`(?:cd examples && )?(\.\./build/quentaro [^`]*)`)");
    for (std::sregex_iterator at(markdown.begin(), markdown.end(), span), end; at != end; ++at)
        found.emplace_back(at->position(1), spacesJoined(at->str(1)));
    std::sort(found.begin(), found.end());
    std::vector<std::string> commands;
    for (const auto& [position, command] : found) commands.push_back(command);
    return commands;
}

std::vector<std::string> picturesOf(const std::string& markdown) {
    std::vector<std::string> pictures;
    const std::regex image(R"(!\[[^\]]*\]\(examples/([^)]+)\))");
    for (std::sregex_iterator at(markdown.begin(), markdown.end(), image), end; at != end; ++at)
        pictures.push_back(at->str(1));
    return pictures;
}

std::string digest(const std::string& bytes) {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (const char byte : bytes) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= 1099511628211ull;
    }
    std::ostringstream text;
    text << std::hex << hash;
    return text.str();
}

// Where the outputs of the last run are kept, to read when a digest differs.
const fs::path keptOutputs = fs::path(QUENTARO_BINARY).parent_path() / "readme-outputs";

// The line of a command in the record: its status, the digests of its two outputs, its text.
std::string recordOf(const fs::path& folder, const std::string& command, std::size_t number) {
    std::string line =
        "'" + std::string(QUENTARO_BINARY) + "'" + command.substr(programWord.size());
    // The full-screen program without keys of its own: at once through the exit question.
    if (command.starts_with(std::string(programWord) + " -") &&
        command.find("--keys") == std::string::npos)
        line += " --keys '" + (folder / "leave.keys").string() + "'";
    const testing::ShellRun run = testing::runShellIn(folder, line);
    std::ofstream(keptOutputs / (std::to_string(number) + ".out"), std::ios::binary) << run.output;
    std::ofstream(keptOutputs / (std::to_string(number) + ".err"), std::ios::binary) << run.errors;
    return std::to_string(run.status) + " " + digest(run.output) + " " + digest(run.errors) + " " +
           command;
}

// The recorded line of each command, for those this build does not run.
std::map<std::string, std::string> recordedLines() {
    std::map<std::string, std::string> lines;
    std::istringstream text(fileText(sourceRoot / "tests/golden/readme_commands.txt"));
    for (std::string line; std::getline(text, line);) {
        const std::size_t command = line.find(programWord);
        if (command != std::string::npos) lines[line.substr(command)] = line;
    }
    return lines;
}

bool updating() {
    const char* update = std::getenv("QUENTARO_UPDATE_GOLDEN");
    return update != nullptr && std::string_view(update) == "1";
}

// Each picture the README shows is the one its command made in `folder` now.
void expectPicturesMade(const fs::path& folder, const std::vector<std::string>& pictures) {
    for (const std::string& picture : pictures) {
        if (madeElsewhere.contains(picture)) continue;
        const auto other = pictureMadeAs.find(picture);
        const fs::path made = folder / (other == pictureMadeAs.end() ? picture : other->second);
        if (!fs::exists(made)) {
            const bool unmadeHere = !QUENTARO_OPTIMIZED && picture.starts_with("tomogram");
            if (!unmadeHere) ADD_FAILURE() << "no command of the README makes " << picture;
            continue;
        }
        if (updating()) {
            fs::copy_file(made, sourceRoot / "examples" / picture,
                          fs::copy_options::overwrite_existing);
            continue;
        }
        EXPECT_TRUE(fileText(made) == fileText(sourceRoot / "examples" / picture))
            << "examples/" << picture << " is not the picture its command makes now "
            << "(QUENTARO_UPDATE_GOLDEN=1 makes it anew)";
    }
}

TEST(ReadmeCommands, RunAsShownWithTheirRecordedOutputsAndPictures) {
    const std::string text =
        fileText(sourceRoot / "README.md") + "\n" + fileText(sourceRoot / "examples/README.md");
    const std::vector<std::string> pictures = picturesOf(text);
    testing::TemporaryDirectory folder("quentaro-readme");
    for (const auto& entry : fs::directory_iterator(sourceRoot / "examples"))
        if (std::find(pictures.begin(), pictures.end(), entry.path().filename()) == pictures.end())
            fs::copy(entry.path(), folder.path() / entry.path().filename());
    std::ofstream(folder.path() / "leave.keys") << "nqy";

    const std::map<std::string, std::string> recorded = recordedLines();
    fs::remove_all(keptOutputs);
    fs::create_directories(keptOutputs);
    std::set<std::string> ran;
    std::vector<std::string> commands;
    std::string record;
    for (const std::string& command : commandsOf(text)) {
        if (!ran.insert(command).second) continue;  // named twice, run once
        commands.push_back(command);
        const auto kept = recorded.find(command);
        record += (runsHere(command)        ? recordOf(folder.path(), command, commands.size())
                   : kept != recorded.end() ? kept->second
                                            : "not run in this build " + command) +
                  "\n";
    }
    ASSERT_GE(commands.size(), 8u) << "the README's commands were not found";
    testing::expectMatchesGolden("readme_commands", record, [&](std::size_t line) {
        return line < commands.size()
                   ? commands[line] +
                         " (its outputs: " + (keptOutputs / std::to_string(line + 1)).string() +
                         ".out, .err)"
                   : "line " + std::to_string(line + 1);
    });

    expectPicturesMade(folder.path(), pictures);
}

}  // namespace
}  // namespace quentaro
