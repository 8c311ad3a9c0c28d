// The gather's picture, read back with libpng: the picks stand in the pick colour where picks
// are, a dead trace in grey, nothing red where there are no picks; each format by extension.
#include "figures/gather_figure.h"

#include <gtest/gtest.h>
#include <png.h>

#include <fstream>

#include "support/synthetic_gather.h"
#include "support/temporary_directory.h"

namespace quentaro {
namespace {

struct Colours {
    std::size_t red = 0, grey = 0, width = 0, height = 0;
};

Colours coloursOf(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return {};
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) return {};
    Colours colours{0, 0, image.width, image.height};
    for (std::size_t i = 0; i + 2 < pixels.size(); i += 3) {
        const int r = pixels[i], g = pixels[i + 1], b = pixels[i + 2];
        if (r > 150 && g < 90 && b < 90) ++colours.red;
        if (r == 0xA0 && g == 0xA0 && b == 0xA0) ++colours.grey;
    }
    return colours;
}

TEST(GatherFigure, PicksInTheirColourAndDeadTracesInGrey) {
    testing::TemporaryDirectory directory("records");
    testing::GatherModel model;
    const ShotRecord record = testing::syntheticGather(model);
    GatherPicks picks(record.traces.size());
    for (std::size_t i = 0; i < picks.size(); ++i)
        picks[i] = {PickState::picked,
                    testing::firstArrival(model, record.traces[i].receiver.x + 2.5), 0.0005, ""};
    const std::string picked = directory.file("picked.png");
    writeGatherFigure(record, picks, picked);
    const Colours withPicks = coloursOf(picked);
    EXPECT_EQ(withPicks.width, 960u);
    EXPECT_EQ(withPicks.height, 640u);
    EXPECT_GT(withPicks.red, 24u * 20u);  // a bar of some 20 pixels on every trace at the least

    GatherPicks none(record.traces.size());
    none[3] = {PickState::dead, std::nullopt, 0.0, "no signal"};
    const std::string bare = directory.file("bare.png");
    writeGatherFigure(record, none, bare);
    const Colours withoutPicks = coloursOf(bare);
    EXPECT_EQ(withoutPicks.red, 0u);
    // The dead trace's fill, beside the few pixels of that grey in the edges of black lines.
    EXPECT_GT(withoutPicks.grey, withPicks.grey + 100u);
}

TEST(GatherFigure, EveryFormatByItsExtension) {
    testing::TemporaryDirectory directory("records");
    testing::GatherModel model;
    model.traces = 3;
    const ShotRecord record = testing::syntheticGather(model);
    const GatherPicks picks(3);
    for (const char* name : {"g.svg", "g.pdf", "g.png"}) {
        writeGatherFigure(record, picks, directory.file(name));
        const std::string bytes = testing::fileText(directory.file(name));
        const std::string start = std::string(name).ends_with("svg")   ? "<?xml"
                                  : std::string(name).ends_with("pdf") ? "%PDF"
                                                                       : "\x89PNG";
        EXPECT_EQ(bytes.substr(0, start.size()), start) << name;
    }
}

}  // namespace
}  // namespace quentaro
