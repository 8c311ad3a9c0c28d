// Saving displays as PNG files: the numbering that never overwrites (shared with the SVG files),
// the 640 x 480 picture read back with libpng and compared with the graphics screen row by row,
// and the start-up check of the directory.
#include "plot/plot_files.h"

#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "plot/drawing_record.h"
#include "plot/plot_png.h"
#include "plot/plot_svg.h"
#include "support/scenario.h"
#include "support/temporary_directory.h"

namespace quentaro {
namespace {

namespace fs = std::filesystem;
using testing::fileText;
using testing::TemporaryDirectory;

// grey holds one byte per pixel, top row first, so pixel (c, r) is at r * width + c. When the file
// cannot be opened as a PNG all three keep their empty values.
struct Picture {
    unsigned width = 0;
    unsigned height = 0;
    std::vector<std::uint8_t> grey;
};

// Uses libpng's simplified interface in its two steps: begin reads the header and gives the size,
// finish decodes into a buffer the caller provides. A failure is recorded without stopping the
// test, so callers must check the size before they index grey.
Picture readPng(const std::string& path) {
    png_image image;
    // The interface requires the structure to be zeroed and its version set before the first call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    Picture picture;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        ADD_FAILURE() << "cannot read " << path << ": " << image.message;
        return picture;
    }
    // The format has to be chosen between the two calls: PNG_IMAGE_SIZE works from it, and finish
    // converts to it. Grey without alpha takes one byte a pixel, 640 x 480 = 307200 bytes for a
    // plot.
    image.format = PNG_FORMAT_GRAY;
    picture.width = image.width;
    picture.height = image.height;
    picture.grey.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows packed without padding, which the r * 640 + c index below
    // relies on. This call also releases what begin allocated, so no png_image_free is needed.
    if (png_image_finish_read(&image, nullptr, picture.grey.data(), 0, nullptr) == 0)
        ADD_FAILURE() << "cannot decode " << path << ": " << image.message;
    return picture;
}

// Row r of the picture shows graphics row floor(r x 200 / 480), column c column c; lit pixels
// are white, the rest black.
void expectPictureShowsScreen(const std::string& path, const GraphicsScreen& screen) {
    // The two ASSERTs guard the indexing further down. They leave this helper only, so the calling
    // test goes on after a failure.
    const Picture picture = readPng(path);
    ASSERT_EQ(picture.width, 640u) << path;
    ASSERT_EQ(picture.height, 480u) << path;
    int wrong = 0;
    for (int r = 0; r < 480; ++r)
        for (int c = 0; c < 640; ++c) {
            // Integer division rounds down: r = 3 gives 600 / 480 = 1, and r = 479 gives 95800 /
            // 480 = 199, the last screen row. Any non-zero pixel counts as lit.
            const int expected = screen.pixel(c, r * 200 / 480) != 0 ? 255 : 0;
            const int actual = picture.grey[static_cast<std::size_t>(r * 640 + c)];
            // The counter goes up only for a differing pixel, because && stops at the first false
            // operand. Five pixels are reported one by one; the check after the loop gives the
            // total.
            if (actual != expected && ++wrong <= 5)
                ADD_FAILURE() << path << " pixel (" << c << ", " << r << ") is " << actual;
        }
    EXPECT_EQ(wrong, 0) << path;
}

// 480 / 200 = 2.4 picture rows fall to each screen row, so the repeats alternate between three and
// two: rows 0 to 2 show screen row 0, rows 3 and 4 show row 1, and row 5 starts row 2 (1000 /
// 480). Row 479 checks that the last one stays inside the screen.
TEST(PlotPng, PictureRowsRepeatGraphicsRowsTwoOrThreeTimes) {
    EXPECT_EQ(screenRowOfImageRow(0), 0);
    EXPECT_EQ(screenRowOfImageRow(2), 0);
    EXPECT_EQ(screenRowOfImageRow(3), 1);
    EXPECT_EQ(screenRowOfImageRow(5), 2);
    EXPECT_EQ(screenRowOfImageRow(479), 199);
}

TEST(PlotFiles, AScriptedRunThatDisplaysTwiceLeavesTwoMatchingPictures) {
    TemporaryDirectory directory;
    PlotFiles plots(directory.path());
    std::vector<GraphicsScreen> shown;
    std::vector<bool> saved;
    // Each d draws a display and the key after it leaves it again. The second v entry passes over
    // the first velocity with a bare return and sets the next one to 3, so the two displays
    // differ.
    testing::Scenario run(
        "n"
        "v1\r2\r\r\r"
        "t10\r10\r\r\r\r\r"
        "d"
        "x"
        "v\r3\r\r\r"
        "d"
        "\r");
    // The screen is copied at the moment it is saved, since the console goes on being used and the
    // comparison is made after the run.
    run.session().displayDrawn = [&](const Console& console) {
        shown.push_back(console.graphics());
        saved.push_back(plots.save(console.graphics()));
    };
    run.run();
    // Has to be fatal: shown[0] and shown[1] are read below.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(saved, (std::vector<bool>{true, true}));
    EXPECT_TRUE(fs::exists(directory.file("plot-001.png")));
    EXPECT_TRUE(fs::exists(directory.file("plot-002.png")));
    EXPECT_FALSE(fs::exists(directory.file("plot-003.png")));
    EXPECT_EQ(plots.lastSaved(), directory.file("plot-002.png"));
    expectPictureShowsScreen(directory.file("plot-001.png"), shown[0]);
    expectPictureShowsScreen(directory.file("plot-002.png"), shown[1]);
    // Rules out that both files hold the same display.
    EXPECT_NE(fileText(directory.file("plot-001.png")), fileText(directory.file("plot-002.png")))
        << "the second display has another layer 2 velocity";
}

// The PNG and the SVG plot files share their numbering: one typed test runs both.
struct PngPlots {
    using Files = PlotFiles;
    static constexpr const char* extension = "png";
    GraphicsScreen screen;
    // A diagonal over the whole screen, so that an all-black picture cannot pass the comparison.
    PngPlots() { screen.drawLine({0, 0}, {639, 199}, 1); }
    bool save(Files& files) const { return files.save(screen); }
    void expectSaved(const std::string& path) const { expectPictureShowsScreen(path, screen); }
};

// The record is bound to the screen, so screen must be declared first. The constructor body draws
// after both exist, which is how the line gets into the record.
struct SvgPlots {
    using Files = SvgPlotFiles;
    static constexpr const char* extension = "svg";
    GraphicsScreen screen;
    DrawingRecord record{screen};
    SvgPlots() { screen.drawLine({0, 0}, {639, 199}, 1); }
    bool save(Files& files) const { return files.save(record); }
    void expectSaved(const std::string& path) const {
        // The file must equal, byte for byte, the text made again from the unchanged record.
        EXPECT_EQ(fileText(path), plotSvgText(record));
    }
};

// What differs between the two kinds (Files, extension, save, expectSaved) comes from Plots; the
// tests hold only the shared numbering rules. Members need this-> in the tests because the base
// class depends on the type parameter.
template <typename Plots>
class NumberedPlots : public ::testing::Test {
  protected:
    static std::string name(int number) {
        char text[32];
        // At least three digits with leading zeros: 2 gives plot-002.png or plot-002.svg.
        std::snprintf(text, sizeof text, "plot-%03d.%s", number, Plots::extension);
        return text;
    }
    Plots plots;
};

using PlotKinds = ::testing::Types<PngPlots, SvgPlots>;
TYPED_TEST_SUITE(NumberedPlots, PlotKinds);

// With 1 and 3 taken, the first save fills the gap at 2 and the second steps over 3 to 4. Both old
// files must still have their text afterwards.
TYPED_TEST(NumberedPlots, ExistingFilesAreSkippedAndNeverOverwritten) {
    TemporaryDirectory directory;
    for (int number : {1, 3}) std::ofstream(directory.file(this->name(number))) << "keep me";
    typename TypeParam::Files files(directory.path());
    EXPECT_TRUE(this->plots.save(files));
    EXPECT_EQ(files.lastSaved(), directory.file(this->name(2)));
    EXPECT_TRUE(this->plots.save(files));
    EXPECT_EQ(files.lastSaved(), directory.file(this->name(4)));
    EXPECT_EQ(fileText(directory.file(this->name(1))), "keep me");
    EXPECT_EQ(fileText(directory.file(this->name(3))), "keep me");
    this->plots.expectSaved(directory.file(this->name(4)));
    // Another run in the same directory goes on after the last number.
    typename TypeParam::Files later(directory.path());
    // A new object has no memory of the earlier saves; it finds 1 to 4 in the directory and takes
    // 5.
    EXPECT_TRUE(this->plots.save(later));
    EXPECT_EQ(later.lastSaved(), directory.file(this->name(5)));
}

TYPED_TEST(NumberedPlots, AFailedSaveReturnsFalseAndLeavesNoFile) {
    TemporaryDirectory directory;
    const std::string gone = directory.file("gone");
    fs::create_directory(gone);
    typename TypeParam::Files files(gone);
    // The directory goes after the object is made, so it is the save itself that meets the missing
    // directory.
    fs::remove(gone);
    EXPECT_FALSE(this->plots.save(files));
    EXPECT_TRUE(files.lastSaved().empty());
    // The report at the end of a run names the file and gives the system's reason.
    EXPECT_EQ(files.failure().path, gone + "/" + this->name(1));
    EXPECT_EQ(files.failure().reason, "No such file or directory");
}

// Every write to /dev/full fails with "no space left", but stdio may hold data in its buffer until
// a flush. The result is checked before fclose, so the writer must find the error itself.
TEST(PlotPng, AWriteToAFullDeviceFails) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    GraphicsScreen screen;
    std::FILE* full = std::fopen("/dev/full", "wb");
    ASSERT_NE(full, nullptr);
    EXPECT_FALSE(writePlotPng(screen, full));
    std::fclose(full);
}

// The directory is read once, at the first save: only a plot's own name takes its number, and a
// file made after that read is still never overwritten.
TEST(PlotFiles, OnlyAPlotsOwnNameTakesItsNumberAndLaterFilesAreStillSkipped) {
    TemporaryDirectory directory;
    // Only plot-003.png has the exact form. The others have too few digits, a superfluous zero,
    // another extension, a suffix, letters or no digits, and so leave 1 and 2 free.
    for (const char* name : {"plot-1.png", "plot-0002.png", "plot-002.svg", "plot-002.png.old",
                             "plot-abc.png", "plot-003.png", "plot-.png"})
        std::ofstream(directory.file(name)) << "keep me";
    GraphicsScreen screen;
    PlotFiles plots(directory.path());
    // The first save takes 1 although plot-1.png exists. Then plot-002.png appears, so the second
    // save passes 2 and 3 and takes 4; the third takes 5.
    const struct {
        const char* madeBefore;  // by another program, after the first save
        const char* saved;
    } saves[] = {
        {nullptr, "plot-001.png"}, {"plot-002.png", "plot-004.png"}, {nullptr, "plot-005.png"}};
    for (const auto& save : saves) {
        if (save.madeBefore != nullptr) std::ofstream(directory.file(save.madeBefore)) << "keep me";
        EXPECT_TRUE(plots.save(screen));
        EXPECT_EQ(plots.lastSaved(), directory.file(save.saved));
    }
    for (const char* kept : {"plot-1.png", "plot-0002.png", "plot-002.png", "plot-003.png"})
        EXPECT_EQ(fileText(directory.file(kept)), "keep me") << kept;
}

// A write that fails is reported with the error the writer met, or as an I/O error.
TEST(PlotFiles, AFailedWriteKeepsTheFileAndTheReason) {
    TemporaryDirectory directory;
    // With errno at 0 there is no system reason to quote, and the report falls back to the text of
    // EIO.
    const struct {
        int error;  // errno left by the writer, 0 for none
        std::string reason;
    } cases[] = {{ENOSPC, "No space left on device"}, {0, "Input/output error"}};
    for (const auto& c : cases) {
        NumberedPlotFiles files(directory.path(), "svg");
        EXPECT_FALSE(files.save([&c](std::FILE* file) {
            std::fputs("<svg", file);
            // Set after fputs, which may change errno itself, so this is the value the writer
            // leaves behind.
            errno = c.error;
            return false;
        }));
        EXPECT_EQ(files.failure().path, directory.file("plot-001.svg"));
        EXPECT_EQ(files.failure().reason, c.reason);
        EXPECT_TRUE(fs::is_empty(directory.path()));
    }
}

// A file that cannot be written to the end is removed again, and its number used next time.
TEST(PlotFiles, APartlyWrittenFileIsRemovedAndItsNumberUsedNext) {
    TemporaryDirectory directory;
    NumberedPlotFiles files(directory.path(), "svg");
    // The writer puts four bytes in the file before it gives up, so there is a real remnant to
    // remove.
    EXPECT_FALSE(files.save([](std::FILE* file) {
        std::fputs("<svg", file);
        return false;
    }));
    EXPECT_TRUE(fs::is_empty(directory.path()));
    EXPECT_TRUE(files.save([](std::FILE* file) { return std::fputs("<svg/>", file) >= 0; }));
    EXPECT_EQ(files.lastSaved(), directory.file("plot-001.svg"));
}

// nullopt means the directory can take plots; otherwise the result is a message, and each kind of
// problem has its own wording.
TEST(PlotFiles, TheStartUpCheckReportsADirectoryThatCannotTakePlots) {
    TemporaryDirectory directory;
    EXPECT_EQ(checkPlotDirectory(directory.path()), std::nullopt);
    EXPECT_TRUE(fs::is_empty(directory.path())) << "the probe file is removed again";

    const auto missing = checkPlotDirectory(directory.file("missing"));
    ASSERT_TRUE(missing.has_value());
    EXPECT_NE(missing->find("does not exist"), std::string::npos) << *missing;

    std::ofstream(directory.file("plain")) << "x";
    const auto plain = checkPlotDirectory(directory.file("plain"));
    ASSERT_TRUE(plain.has_value());
    EXPECT_NE(plain->find("not a directory"), std::string::npos) << *plain;

    // Not even root can create a file in /proc.
    const auto proc = checkPlotDirectory("/proc");
    ASSERT_TRUE(proc.has_value());
    EXPECT_NE(proc->find("cannot be written"), std::string::npos) << *proc;

    // Root is not held back by permission bits, so this case would fail for it.
    if (geteuid() != 0) {
        const std::string locked = directory.file("locked");
        fs::create_directory(locked);
        fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
        const auto lockedProblem = checkPlotDirectory(locked);
        ASSERT_TRUE(lockedProblem.has_value());
        EXPECT_NE(lockedProblem->find("cannot be written"), std::string::npos);
        fs::permissions(locked, fs::perms::owner_all);
    }
}

// The program itself with --keys and --plots, as a user would run it from a script.
TEST(PlotFiles, TheProgramSavesEveryDisplayGivenPlotsOnTheCommandLine) {
    TemporaryDirectory directory;
    const std::string keys = directory.file("keys");
    // The same entries as the scripted run above, with two displays each left by x, but here the
    // program reads them from a file.
    std::ofstream(keys, std::ios::binary) << "nv1\r2\r\r\rt10\r10\r\r\r\r\rdxdxqy";
    const std::string plotsDirectory = directory.file("plots");
    fs::create_directory(plotsDirectory);
    const std::string command = std::string(QUENTARO_BINARY) + " --keys '" + keys + "' --plots '" +
                                plotsDirectory + "' > /dev/null 2>&1";
    // system returns a wait status, which is 0 only if the shell ran and the program exited with
    // 0.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    for (const char* name : {"plot-001.png", "plot-002.png"}) {
        const Picture picture = readPng((fs::path(plotsDirectory) / name).string());
        EXPECT_EQ(picture.width, 640u) << name;
        EXPECT_EQ(picture.height, 480u) << name;
    }
    EXPECT_FALSE(fs::exists(fs::path(plotsDirectory) / "plot-003.png"));

    // A missing directory is made with the folders above it, and the run says so at its end.
    const std::string errors = directory.file("errors");
    const fs::path made = fs::path(directory.file("missing")) / "deeper";
    const std::string making = std::string(QUENTARO_BINARY) + " --keys '" + keys + "' --plots '" +
                               made.string() + "' > /dev/null 2> '" + errors + "'";
    EXPECT_EQ(std::system(making.c_str()), 0) << making;
    // The whole of the error output is compared, so any further message fails the test.
    EXPECT_EQ(fileText(errors), "quentaro: made the plot directory '" + made.string() + "'\n");
    EXPECT_TRUE(fs::exists(made / "plot-002.png"));
    // umask can be read only by setting it, so the old value is put back at once. The program
    // inherits it from this process.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    for (const fs::path& folder : {made.parent_path(), made}) {
        struct stat status {};
        ASSERT_EQ(::stat(folder.c_str(), &status), 0);
        // The mask 07777 takes in the set-id and sticky bits, which must be clear too. With a
        // umask of 022 both folders must be 0755.
        EXPECT_EQ(status.st_mode & 07777, 0777 & ~mask) << folder;
    }

    // A path through a file cannot be made: nothing runs.
    std::ofstream(directory.file("file")) << "x";
    const std::string refused = std::string(QUENTARO_BINARY) + " --keys '" + keys + "' --plots '" +
                                directory.file("file") + "/plots' > /dev/null 2> '" + errors + "'";
    // The status is kept this time because an exit code of 2 is expected, and WEXITSTATUS has a
    // meaning only after WIFEXITED.
    const int status = std::system(refused.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << refused;
    EXPECT_EQ(WEXITSTATUS(status), 2);
    const std::string message = fileText(errors);
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    EXPECT_NE(message.find("Not a directory"), std::string::npos) << message;
}

}  // namespace
}  // namespace quentaro
