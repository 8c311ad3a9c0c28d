// The depths' pictures in real viewers: the section with its landmarks, its distance axis and
// surface, the time-distance picture of every shot's picks, and the fit's picture.
#include <gtest/gtest.h>
#include <png.h>

#include <cmath>
#include <cstdlib>

#include "app/depths_command.h"
#include "depths/survey_building.h"
#include "exchange/sgt_reader.h"
#include "figures/figure_page.h"
#include "figures/fit_figure.h"
#include "figures/section_figure.h"
#include "figures/times_figure.h"
#include "fit/layer_fit.h"
#include "support/command_run.h"
#include "support/depth_lines.h"
#include "support/temporary_directory.h"

namespace quentaro {
namespace {

using namespace testing;
using testing::runCommand;

// The top velocity given to the section that the times test builds by hand.
constexpr double v1 = lineV1;

// The colour at a page point of a picture read back, as 0xRRGGBB.
struct Picture {
    // Zeroed because libpng's simplified read interface needs its opaque pointer null and its
    // other fields clear before the first call.
    png_image image{};
    std::vector<unsigned char> rgb;
    // Takes pixels, not page points: callers multiply by the picture's scale first. The
    // coordinates are rounded to the nearest pixel and looked up in tightly packed rows of three
    // bytes, so in a picture 960 wide (10.4, 2) reads from byte 3 * (2 * 960 + 10) = 5790. Nothing
    // checks the bounds, so the point must round to a pixel inside the picture.
    unsigned at(double x, double y) const {
        const auto column = static_cast<std::size_t>(std::lround(x));
        const auto row = static_cast<std::size_t>(std::lround(y));
        const std::size_t i = 3 * (row * image.width + column);
        return (unsigned(rgb[i]) << 16) | (unsigned(rgb[i + 1]) << 8) | rgb[i + 2];
    }
};

// A failed read is reported with EXPECT because the fatal ASSERT macros cannot be used in a
// function that returns a value; the test then goes on with whatever was read.
Picture readPicture(const std::string& path) {
    Picture picture;
    picture.image.version = PNG_IMAGE_VERSION;
    EXPECT_NE(png_image_begin_read_from_file(&picture.image, path.c_str()), 0) << path;
    // Set between the two calls: beginning the read fills in the file's own format, and changing
    // it here makes libpng convert to three bytes a pixel. PNG_IMAGE_SIZE depends on it too.
    picture.image.format = PNG_FORMAT_RGB;
    picture.rgb.resize(PNG_IMAGE_SIZE(picture.image));
    // A row stride of 0 means rows without padding, which the index in at() relies on.
    EXPECT_NE(png_image_finish_read(&picture.image, nullptr, picture.rgb.data(), 0, nullptr), 0);
    return picture;
}

// Compares red, green and blue separately, and each may differ by up to the tolerance, inclusive.
// The wide tolerances allow for lines blended with the paper at their edges: 0x808080 passes for
// black at 140, being 128 away, but not at 60.
bool near(unsigned colour, unsigned expected, int tolerance = 60) {
    for (int shift : {16, 8, 0})
        if (std::abs(int((colour >> shift) & 0xFF) - int((expected >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

// Refractor elevations, surface less depth, are 42, 42, none, 40 and 38; the tests below look for
// points at these places. The shots stand 5 beyond the end geophones, so the line is longer than
// the known surface.
DepthSection smallSection() {
    DepthSection s;
    s.geophoneX = {0, 10, 20, 30, 40};
    s.geophoneElevation = {50, 51, 52, 51, 50};
    s.shotX = {-5, 45};
    s.topVelocity = 0.5;
    SectionRefractor r;
    r.delays.layer = 2;
    r.delays.velocity = 2.0;
    r.delays.picks = {2, 2, 2, 2, 2};
    // One entry per geophone, in the order of geophoneX; the middle one has no depth, and its
    // error of 0.0 only keeps the lists the same length.
    r.depths.depth = {8.0, 9.0, std::nullopt, 11.0, 12.0};
    r.depths.depthError = {0.5, 0.5, 0.0, 0.5, 0.5};
    s.refractors.push_back(r);
    return s;
}

TEST(DepthsPictures, TheSectionOpensInRealViewersWithItsLandmarks) {
    testing::TemporaryDirectory folder;
    const DepthSection section = smallSection();
    const FigureFrame frame = sectionFrameOf(section);
    const auto svg = (folder.path() / "section.svg").string();
    const auto png = (folder.path() / "section.png").string();
    const auto pdf = (folder.path() / "section.pdf").string();
    for (const auto& path : {svg, png, pdf}) writeSectionFigure(section, "m", path);
    const auto rendered = (folder.path() / "svg.png").string();
    // At 72 dots an inch one page point becomes one pixel, which is why this picture is read with
    // scale 1.0 and the PNG written directly with 2.0.
    ASSERT_EQ(std::system(("rsvg-convert -d 72 -p 72 -o '" + rendered + "' '" + svg + "'").c_str()),
              0);
    const struct {
        std::string path;
        double scale;
    } pictures[] = {{rendered, 1.0}, {png, 2.0}};
    for (const auto& p : pictures) {
        const Picture picture = readPicture(p.path);
        EXPECT_EQ(picture.image.width, static_cast<unsigned>(480 * p.scale)) << p.path;
        const double middle = frame.top + frame.height / 2.0;
        // The left axis is black, the plot inside it white, a refractor point its colour.
        EXPECT_TRUE(near(picture.at(frame.left * p.scale, middle * p.scale), 0x000000, 140))
            << p.path;
        EXPECT_TRUE(
            near(picture.at((frame.left + 5.0) * p.scale, (frame.top + 5.0) * p.scale), 0xFFFFFF))
            << p.path;
        // The geophone at 30 has its surface at 51 and its depth at 11, so its point belongs at
        // elevation 40.
        const double x = frame.pageX(30.0);
        const double y = frame.pageY(51.0 - 11.0);
        EXPECT_TRUE(near(picture.at(x * p.scale, y * p.scale), refractorColour(0)))
            << p.path << std::hex << picture.at(x * p.scale, y * p.scale);
        // The geophone without a depth has no point: white between the error bar's ends.
        const double gap = frame.pageY(52.0 - 10.0);
        EXPECT_TRUE(near(picture.at(frame.pageX(20.0) * p.scale, gap * p.scale), 0xFFFFFF, 100))
            << p.path;
    }
    const auto info = (folder.path() / "info.txt").string();
    ASSERT_EQ(std::system(("pdfinfo '" + pdf + "' > '" + info + "'").c_str()), 0);
    const std::string said = testing::fileText(info);
    const auto pages = said.find("Pages:");
    ASSERT_NE(pages, std::string::npos) << said;
    // Skips the six characters of the label and the blanks after it; taking the line end along
    // with the digit keeps a count such as 10 from passing as 1.
    EXPECT_EQ(said.substr(said.find_first_not_of(' ', pages + 6), 2), "1\n") << said;
    EXPECT_NE(said.find("480 x 320 pts"), std::string::npos) << said;
}

TEST(DepthsPictures, TheDistanceAxisSpansTheLineAndTheSurfaceStopsAtItsGeophones) {
    testing::TemporaryDirectory folder;
    const DepthSection section = smallSection();  // geophones 0 to 40, shots at -5 and 45
    const FigureFrame frame = sectionFrameOf(section);
    EXPECT_LE(frame.xMin, -5.0);
    EXPECT_GE(frame.xMax, 45.0);
    // The shots are 50 apart, so the axis may be at most 55 long: room for a small margin, not for
    // a needlessly wide axis.
    EXPECT_LE(frame.xMax - frame.xMin, 1.1 * 50.0);
    const auto png = (folder.path() / "section.png").string();
    writeSectionFigure(section, "m", png);
    const Picture picture = readPicture(png);
    // Between the shot at -5 and the first geophone the surface is not known: no line there.
    const double y = frame.pageY(50.0) * pngScale;
    EXPECT_TRUE(near(picture.at(frame.pageX(-2.5) * pngScale, y), 0xFFFFFF, 60));
    EXPECT_TRUE(
        near(picture.at(frame.pageX(5.0) * pngScale, frame.pageY(50.5) * pngScale), 0x000000, 120));
}

TEST(DepthsPictures, ADepthOnOnePickIsDrawnHollowAndTheOthersFilled) {
    testing::TemporaryDirectory folder;
    DepthSection section = smallSection();
    // Only the geophone at 10 has a single pick and a depth; the one with no picks is also the one
    // without a depth.
    section.refractors[0].delays.picks = {2, 1, 0, 2, 2};
    const FigureFrame frame = sectionFrameOf(section);
    const auto png = (folder.path() / "section.png").string();
    writeSectionFigure(section, "m", png);
    const Picture picture = readPicture(png);
    // Samples the middle of a marker, where a filled one shows the refractor's colour and a hollow
    // one the paper.
    const auto centre = [&](double x, double elevation) {
        return picture.at(frame.pageX(x) * pngScale, frame.pageY(elevation) * pngScale);
    };
    EXPECT_TRUE(near(centre(0.0, 42.0), refractorColour(0), 60));
    EXPECT_TRUE(near(centre(10.0, 42.0), 0xFFFFFF, 30));
    EXPECT_TRUE(near(centre(30.0, 40.0), refractorColour(0), 60));
}

TEST(DepthsPictures, TheTimesPictureShowsEveryShotsPicksAndTheirResiduals) {
    testing::TemporaryDirectory folder;
    const auto sgt = folder.path() / "line.sgt";
    writeText(sgt, manyShotFile([](double) { return 0.0; }));
    const auto png = (folder.path() / "times.png").string();
    const std::string model = flatModelFile(folder.path());
    // Both pictures of one run cannot be one file.
    const auto same = runCommand(
        depthsCommand, {sgt.string(), "--model", model, "--plot", png, "--plot-times", png});
    EXPECT_EQ(same.status, 2) << same.errors;
    const auto run =
        runCommand(depthsCommand, {sgt.string(), "--model", model, "--plot-times", png});
    ASSERT_EQ(run.status, 0) << run.errors;
    const Picture picture = readPicture(png);
    // The picks of the section the command reported, found again: each shot's colour at its
    // picks' places, away from where another shot's pick could cover it.
    DepthSurvey survey = lineSurvey(readSgt(testing::fileText(sgt)).content);
    // No refractors are given: the frames are worked out from the positions and picks alone. The
    // values follow the member order of DepthSection.
    const TimesFrames frames = timesFramesOf(DepthSection{
        survey.geophoneX, survey.geophoneElevation, survey.shotX, v1, {}, {}, {}, survey.picks});
    std::size_t matched = 0;
    for (const SurveyPick& pick : survey.picks) {
        const double x = frames.times.pageX(survey.geophoneX[pick.geophone]) * pngScale;
        const double y = frames.times.pageY(pick.time) * pngScale;
        matched += near(picture.at(x, y), shotColour(pick.shot, survey.shotX.size()), 40) ? 1 : 0;
    }
    // Half is enough because markers can cover one another, and a covered pick shows another
    // shot's colour.
    EXPECT_GE(matched, survey.picks.size() / 2) << matched << " of " << survey.picks.size();
    const double zero = frames.residuals.pageY(0.0) * pngScale;
    EXPECT_TRUE(near(picture.at((frames.residuals.left + 2.0) * pngScale, zero), 0x808080, 40));
}

TEST(DepthsPictures, TheFitPictureShowsThePicksOfBothShotsAndTheirResiduals) {
    testing::TemporaryDirectory folder;
    PickRows rows;
    for (int g = 0; g < 12; ++g) {
        // Each time is the earlier of a direct wave at 0.5 and a head wave at 2.0 with intercept
        // 38.73, so they cross near x = 25.8: at 20 the direct 40 wins over 48.73, at 30 the head
        // wave's 53.73 over 60. The reverse shot mirrors this from 110.
        const float x = 10.0f * static_cast<float>(g);
        rows.push_back({x, std::min(x / 0.5f, 38.73f + x / 2.0f),
                        std::min((110.0f - x) / 0.5f, 38.73f + (110.0f - x) / 2.0f)});
    }
    rows.front().forwardTime = 0.0f;
    rows.back().reverseTime = 0.0f;
    // Moves the pick at x = 60 from 68.73 to 77.73.
    rows[6].forwardTime += 9.0f;  // an outlier
    ModelParameters spread;
    spread.geophoneSpacing = 10.0f;
    spread.geophoneCount = 12.0f;
    const FitOutcome outcome = fitLayers({rows, spread, Geometry::classic, 2});
    const auto png = (folder.path() / "fit.png").string();
    writeFitFigure(outcome, "m", png);
    const Picture picture = readPicture(png);
    const FitCandidate& fit = outcome.candidates[outcome.chosen];
    const FitFrames frames = fitFramesOf(fit);
    std::size_t outliers = 0;
    for (const PickResidual& r : fit.misfit.residuals) {
        if (!r.onSpread) continue;
        // Counted before the filter on the shot, so the single outlier expected below also means
        // that no reverse pick was flagged.
        outliers += isOutlier(fit, r) ? 1 : 0;
        if (r.shot != endA || isOutlier(fit, r)) continue;
        const double x = frames.times.pageX(static_cast<double>(r.distance)) * pngScale;
        const double y = frames.times.pageY(static_cast<double>(r.pickTime)) * pngScale;
        EXPECT_TRUE(near(picture.at(x, y), forwardColour)) << r.distance;
    }
    EXPECT_EQ(outliers, 1u);
    // The residual panel's zero line, grey, away from any pick.
    const double zero = frames.residuals.pageY(0.0) * pngScale;
    // x = 5 lies halfway between the first two geophones.
    EXPECT_TRUE(near(picture.at(frames.residuals.pageX(5.0) * pngScale, zero), 0x808080));
}

// The drawing libraries' caches live for the whole test run, as in the program.
class FigureLibraries : public ::testing::Environment {
  public:
    // Google Test calls this once all the tests have run, so no figure is still to be drawn when
    // the caches go.
    void TearDown() override { releaseFigureLibraries(); }
};
// The initialiser registers the environment before main starts, in time for the run. Google Test
// takes ownership of the object, so it must not be deleted here.
const auto* const figureLibraries = ::testing::AddGlobalTestEnvironment(new FigureLibraries);

}  // namespace
}  // namespace quentaro
