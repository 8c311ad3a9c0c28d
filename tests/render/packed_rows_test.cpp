// The packed rows of a screen picture: the same bits, bit 7 the leftmost pixel, as packing the
// scaled picture pixel by pixel, for widths that fill their last byte and widths that do not,
// and no row joined to a run whose row differs from it in a single pixel.
#include "render/packed_rows.h"

#include <gtest/gtest.h>

#include "render/row_runs_support.h"
#include "term/image/image_test_support.h"

namespace quentaro {
namespace {

// The stream's rows made one pixel at a time from the picture.
std::vector<std::uint8_t> rowsPixelByPixel(const ScreenPicture& picture) {
    const std::size_t stride = packedRowBytes(picture.width) + 1;
    std::vector<std::uint8_t> rows(stride * static_cast<std::size_t>(picture.height), 0);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (picture.at(x, y) == 0) continue;
            rows[static_cast<std::size_t>(y) * stride + 1 + static_cast<std::size_t>(x / 8)] |=
                static_cast<std::uint8_t>(0x80u >> (x % 8));
        }
    }
    return rows;
}

// Rows 100 and 101 alike but for the last pixel of 101; rows 150 and 151 but for the first.
GraphicsScreen screenOfNearlyEqualRows() {
    GraphicsScreen screen;
    for (const int y : {100, 101, 150, 151}) screen.drawLine({0, y}, {639, y}, 1);
    screen.setPixel(639, 101, 0);
    screen.setPixel(0, 151, 0);
    return screen;
}

void expectRunsOfDifferentRows(const RowRuns& runs, int height, const char* what) {
    std::uint32_t rows = 0;
    for (std::size_t run = 0; run < runs.lengths.size(); ++run) {
        rows += runs.lengths[run];
        if (run == 0) continue;
        const auto row = runs.rows.begin() + static_cast<std::ptrdiff_t>(run * runs.stride);
        EXPECT_FALSE(std::equal(row, row + static_cast<std::ptrdiff_t>(runs.stride),
                                row - static_cast<std::ptrdiff_t>(runs.stride)))
            << what << ": run " << run << " repeats the row above";
    }
    EXPECT_EQ(rows, static_cast<std::uint32_t>(height)) << what;
}

TEST(PackedRows, AreThePicturesPixelsEightToAByte) {
    constexpr PictureSize sizes[] = {{640, 480}, {640, 200}, {800, 500}, {803, 425},
                                     {5, 3},     {2072, 30}, {560, 350}, {641, 7}};
    const GraphicsScreen screens[] = {testing::image::sampleScreen(false),
                                      testing::image::sampleScreen(true),
                                      screenOfNearlyEqualRows()};
    for (const GraphicsScreen& screen : screens) {
        for (const PictureSize size : sizes) {
            const ScreenPicture picture = scaleScreen(screen, size);
            const std::vector<std::uint8_t> expected = rowsPixelByPixel(picture);
            const RowRuns fromScreen = packedScreenRows(screen, size);
            const RowRuns fromPicture = packedPictureRows(picture);
            const std::string what =
                std::to_string(size.width) + " x " + std::to_string(size.height);
            EXPECT_EQ(testing::expandedRows(fromScreen), expected) << what << ", from the screen";
            EXPECT_EQ(testing::expandedRows(fromPicture), expected) << what << ", from the picture";
            expectRunsOfDifferentRows(fromScreen, size.height, what.c_str());
            expectRunsOfDifferentRows(fromPicture, size.height, what.c_str());
        }
    }
}

TEST(PackedRows, ABlankScreenIsOneRun) {
    const RowRuns runs = packedScreenRows(GraphicsScreen{}, displayPictureSize);
    ASSERT_EQ(runs.lengths, std::vector<std::uint32_t>{480});
    EXPECT_EQ(runs.rows, std::vector<std::uint8_t>(81, 0));
    EXPECT_TRUE(packedScreenRows(GraphicsScreen{}, {640, 0}).lengths.empty());
}

}  // namespace
}  // namespace quentaro
