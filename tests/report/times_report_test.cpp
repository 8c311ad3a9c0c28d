// The times report: the numbers the display draws, the first arrivals, the residuals of picks,
// and the times command's answers to good and bad input.
#include "report/times_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "app/times_command.h"
#include "exchange/model_file.h"
#include "plot/plot_test_support.h"
#include "support/command_run.h"
#include "support/scenario.h"
#include "support/temporary_directory.h"
#include "text/number_text.h"

namespace quentaro {
namespace {

using testing::cellText;

// Models of three, four and two layers shared by the tests below, which pick them by index, so
// their order matters. The first leaves out geophones and spacing and gets 12 geophones at 10, a
// spread of 110. The parentheses mark the second entry's two literals as one string.
constexpr const char* dippingModels[] = {
    "velocities = [1, 2, 4]\nthickness_a = [20, 20]\nthickness_b = [10, 20]\n",
    ("geophones = 24\nspacing = 5\nvelocities = [0.4, 1.3, 2.2, 5.1]\n"
     "thickness_a = [3, 12, 9]\nthickness_b = [6, 4, 20]\n"),
    "spacing = 2.5\nvelocities = [0.8, 3.5]\nthickness_a = [4]\nthickness_b = [1.5]\n",
};

// The same parameters go through the report and through a full run of the display, and the text
// read back from the screen must equal the report's numbers put through the same field formats. A
// difference in either calculation shows up here, down to the one decimal the fields hold.
TEST(TimesReport, TheNumbersAreThoseOfTheDisplaysLegend) {
    for (const char* text : dippingModels) {
        const ModelParameters parameters = parseModelFile(text).parameters;
        const TimesReport report = timesReportOf(parameters, Geometry::classic, std::nullopt);
        testing::Scenario run("nd");
        // The parameters have to be in the state before run() is called, since the screen is read
        // only after it returns.
        run.state().parameters = parameters;
        run.run();
        const GraphicsScreen& screen = run.console().graphics();
        std::string legend =
            "Vel.(unit/msec): V1=" + numericFieldText("##.#", parameters.layerVelocity[1]);
        // The names follow the order of the loops below, layer first and then end, with one
        // counter stepping through all six. The loops go up to layer 4 even for the model of two
        // layers, so the report's apparentVelocity must have an entry for layers the model lacks.
        const char* names[] = {" V2a=", " V2b=", " V3a=", " V3b=", " V4a=", " V4b="};
        for (std::size_t layer = 2, at = 0; layer <= 4; ++layer)
            for (End end : bothEnds)
                legend += names[at++] +
                          numericFieldText("##.#", report.model.apparentVelocity[layer][end]);
        EXPECT_EQ(cellText(screen, 1, 1, 78), legend) << text;
        // The second place on the screen holds the far-end time of the deepest layer for the shot
        // at A, so the index comes from the model's own layer count: 3, 4 and 2 for the three
        // models.
        const auto deepest = static_cast<std::size_t>(report.model.layerCount);
        EXPECT_EQ(cellText(screen, 3, 75, 5),
                  numericFieldText("###.#", report.model.farEndTime[deepest][endA]))
            << text;
    }
}

// Splits at every comma and knows nothing of quotes, so a quoted field with a comma inside would
// come apart. Use it only on tables of plain values.
std::vector<std::string> fieldsOf(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream stream(line);
    for (std::string field; std::getline(stream, field, ',');) fields.push_back(field);
    // getline yields nothing after a final comma, so the empty last field is added by hand: "3,4,"
    // gives "3", "4" and "". An empty line gives no fields at all.
    if (!line.empty() && line.back() == ',') fields.emplace_back();
    return fields;
}

// Row 0 is the header, so in the layers table the row index is also the layer number.
std::vector<std::vector<std::string>> csvRows(const std::string& csv) {
    std::istringstream lines(csv);
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(lines, line);) rows.push_back(fieldsOf(line));
    return rows;
}

// Velocities 1, 2 and 4, thicknesses 20 and 20 at A, 10 and 20 at B: the known values to two
// decimals, a table at a time, each with its header row.
TEST(TimesReport, CsvGivesTheLayersAndTheFirstArrivals) {
    const ModelParameters parameters = parseModelFile(dippingModels[0]).parameters;
    const TimesReport report = timesReportOf(parameters, Geometry::classic, {});
    const std::string layersCsv = timesReportText(report, ReportFormat::csv, CsvTable::layers);
    const std::string arrivalsCsv = timesReportText(report, ReportFormat::csv, CsvTable::arrivals);
    EXPECT_EQ(timesReportText(report, ReportFormat::csv), layersCsv) << "layers by default";
    const auto layers = csvRows(layersCsv);
    const auto arrivals = csvRows(arrivalsCsv);
    ASSERT_EQ(layers.size(), 4u) << layersCsv;
    // Twelve geophones and the header make 13 rows, which also makes the index 12 used below
    // valid.
    ASSERT_EQ(arrivals.size(), 13u) << arrivalsCsv;
    EXPECT_EQ(layers[0].size(), 8u);
    EXPECT_EQ(layers[0][0], "layer");
    EXPECT_EQ(arrivals[0][0], "distance");
    // Each entry refers to one of the two tables above without copying it, then gives row, field
    // and value. The dip 5.19 follows from the first base rising 10 over the spread of 110:
    // atan(10/110) is 5.19 degrees.
    const struct {
        const std::vector<std::vector<std::string>>& rows;
        std::size_t row;
        std::size_t field;
        double value;
    } known[] = {
        {layers, 1, 2, 5.19},   {layers, 3, 3, 56.03},    {layers, 3, 4, 36.67},
        {layers, 3, 5, 78.06},  {layers, 3, 6, 4.99},     {layers, 3, 7, 2.66},
        {arrivals, 1, 0, 0.0},  {arrivals, 1, 1, 0.0},    {arrivals, 1, 3, 78.06},
        {arrivals, 12, 0, 110}, {arrivals, 12, 1, 78.06}, {arrivals, 12, 3, 0.0},
    };
    // The tolerance is half of the second decimal, the precision of the known values.
    for (const auto& k : known)
        EXPECT_NEAR(std::stod(k.rows[k.row][k.field]), k.value, 0.005) << k.row << "," << k.field;
    // A missing value is an empty field, not a zero, which would read as a level base.
    EXPECT_EQ(layers[3][2], "") << "the lowest layer has no base to dip";
    EXPECT_EQ(arrivals[1][2], "1");
    EXPECT_EQ(arrivals[1][4], "3") << "the reverse shot's arrival at A is the deepest layer's";
    for (const std::string& csv : {layersCsv, arrivalsCsv}) {
        EXPECT_EQ(csv.find("\n\n"), std::string::npos) << "one table, no blank line";
        EXPECT_EQ(csv.find(",."), std::string::npos) << "no number starts with its point";
        EXPECT_EQ(csv.find(",-."), std::string::npos);
    }
}

// The summary line names one layer as one, and JSON counts are integers, not 24.0.
TEST(TimesReport, OneLayerIsSingularAndJsonCountsAreIntegers) {
    // A single velocity makes a model with no refractor, the smallest one the report has to
    // describe.
    const ModelParameters one =
        parseModelFile("geophones = 24\nvelocities = [0.5]\nthickness_a = [5]\n").parameters;
    const TimesReport report = timesReportOf(one, Geometry::classic, std::nullopt);
    EXPECT_TRUE(timesReportText(report, ReportFormat::text).starts_with("Model: 1 layer; 24 "))
        << timesReportText(report, ReportFormat::text);
    const std::string json = timesReportText(report, ReportFormat::json);
    // The comma after the number is part of the search: it would not match "24.0,".
    EXPECT_NE(json.find("\"geophones\": 24,"), std::string::npos) << json;
    EXPECT_NE(json.find("\"layer_count\": 1,"), std::string::npos) << json;
    const TimesReport two =
        timesReportOf(parseModelFile(dippingModels[0]).parameters, Geometry::classic, {});
    EXPECT_TRUE(timesReportText(two, ReportFormat::text).starts_with("Model: 3 layers; "));
}

// Checks the minimum from both sides: no layer's line may be earlier than the arrival, and the
// arrival must equal the line of the layer it names. The second check is an exact comparison of
// floats, so the report has to take its time from the same lineTime calculation.
TEST(TimesReport, FirstArrivalsAreTheEarliestLines) {
    const ModelParameters parameters = parseModelFile(dippingModels[1]).parameters;
    const TimesReport report = timesReportOf(parameters, Geometry::classic, std::nullopt);
    ASSERT_EQ(report.geophones.size(), 24u);
    std::set<std::int16_t> layersSeen;
    for (const GeophoneArrivals& g : report.geophones)
        for (End shot : bothEnds) {
            const Arrival& arrival = shot == endA ? g.forward : g.reverse;
            for (std::int16_t layer = 1; layer <= report.model.layerCount; ++layer)
                EXPECT_LE(arrival.time, lineTime(report.model, layer, shot, g.distance));
            EXPECT_EQ(arrival.time, lineTime(report.model, arrival.layer, shot, g.distance));
            layersSeen.insert(arrival.layer);
        }
    // All four layers must come first somewhere, otherwise the loop above could pass without the
    // deeper lines ever winning.
    EXPECT_EQ(layersSeen.size(), 4u);
    EXPECT_EQ(report.geophones.back().distance, report.model.spreadLength);
}

TEST(TimesReport, PicksGetTheirResidualsAndThoseOffTheSpreadAreNotCounted) {
    const ModelParameters parameters = parseModelFile(dippingModels[0]).parameters;
    // A first report without picks supplies the model, from which the picks are then built with
    // known residuals. The second report uses the same parameters, so a pick placed on the line
    // gives a residual of exactly 0.
    const LayerModel model = timesReportOf(parameters, Geometry::classic, std::nullopt).model;
    const float at30 = firstArrival(model, endA, 30.0f).time;
    // Each row is distance, forward time and reverse time, and may yield two picks. The first two
    // rows yield one each, the third yields two beyond the spread of 110, and the last yields
    // none, which makes the four residuals expected below.
    const PickRows picks{{30.0f, at30, 0.0f},
                         {30.0f, 0.0f, firstArrival(model, endB, 30.0f).time + 2.0f},
                         {120.0f, 50.0f, 50.0f},
                         {-1.0f, 0.0f, -3.0f}};
    // The misfit is copied out because the report is a temporary that ends with this statement.
    // Dereferencing the optional relies on picks having been passed.
    const Misfit misfit = *timesReportOf(parameters, Geometry::classic, picks).misfit;
    ASSERT_EQ(misfit.residuals.size(), 4u) << "times of 0 or less are no picks";
    EXPECT_EQ(misfit.residuals[0].residual, 0.0f);
    EXPECT_NEAR(misfit.residuals[1].residual, 2.0f, 1e-5f);
    // A pick off the spread keeps its entry in the list but stays out of the count and the sums.
    EXPECT_FALSE(misfit.residuals[2].onSpread);
    EXPECT_EQ(misfit.counted, 2u);
    // Residuals of 0 and 2 over two picks give sqrt((0 + 4) / 2) = sqrt(2). Counting the two picks
    // at 120 would change both this and the largest residual.
    EXPECT_NEAR(misfit.rms, std::sqrt(2.0), 1e-5);
    EXPECT_NEAR(misfit.largest, 2.0, 1e-5);
}

// A misfit of 10 ms or more is written out in the sentence, not cut to a field of one digit.
TEST(TimesReport, ALargeMisfitIsWrittenInFull) {
    const ModelParameters parameters = parseModelFile(dippingModels[0]).parameters;
    const LayerModel model = timesReportOf(parameters, Geometry::classic, std::nullopt).model;
    // The single pick lies 31.25 ms late, so the RMS and the largest residual are the same number.
    const PickRows picks{{30.0f, firstArrival(model, endA, 30.0f).time + 31.25f, 0.0f}};
    const std::string text =
        timesReportText(timesReportOf(parameters, Geometry::classic, picks), ReportFormat::text);
    EXPECT_NE(text.find("RMS misfit 31.250 ms, largest residual 31.250 ms, over 1 pick"),
              std::string::npos)
        << text;
}

TEST(TimesReport, JsonHoldsTheSameNumbers) {
    const ModelParameters parameters = parseModelFile(dippingModels[2]).parameters;
    // One row with both times above 0 gives two entries in the JSON's picks, the forward shot's
    // first.
    const TimesReport report =
        timesReportOf(parameters, Geometry::classic, PickRows{{5.0f, 6.0f, 7.0f}});
    const auto json = nlohmann::json::parse(timesReportText(report, ReportFormat::json));
    EXPECT_EQ(json["layer_count"], 2);
    EXPECT_EQ(json["layers"][1]["velocity"], 3.5);
    // JSON gives null for the dip of the lowest layer, where CSV leaves the field empty.
    EXPECT_EQ(json["layers"][1]["dip_degrees"], nullptr);
    EXPECT_EQ(json["first_arrivals"].size(), 12u);
    EXPECT_EQ(json["first_arrivals"][0]["forward"]["layer"], 1);
    EXPECT_EQ(json["picks"].size(), 2u);
    // The expected residual goes through its printed form and back, so the comparison is with the
    // number as written and not with the raw float.
    EXPECT_EQ(static_cast<float>(json["picks"][0]["residual"].get<double>()),
              readTypedNumber(plainNumberText(report.misfit->residuals[0].residual)));
}

// Case 2 of the reference values of the exact geometry, computed outside the program: three
// layers over 115 m, velocities in m/s over 1000.
constexpr const char* referenceModel =
    "geometry = \"exact\"\ngeophones = 24\nspacing = 5\nvelocities = [0.4, 1.5, 4.0]\n"
    "thickness_a = [3, 8]\nthickness_b = [6, 14]\n";

TEST(TimesReport, TheExactGeometryGivesTheReferenceNumbers) {
    const ModelFile file = parseModelFile(referenceModel);
    ASSERT_EQ(file.geometry, Geometry::exact);
    // The geometry is a separate argument: the parameters alone do not carry what the file asked
    // for.
    const TimesReport report = timesReportOf(file.parameters, Geometry::exact, {});
    const std::string csv = timesReportText(report, ReportFormat::csv);
    const auto rows = csvRows(csv);
    ASSERT_GE(rows.size(), 4u) << csv;
    // intercept A, intercept B, reciprocal, apparent A, apparent B, to the printed digits
    const double reference[2][5] = {{14.452, 28.904, 98.318, 1.3712, 1.6567},
                                    {24.772, 47.079, 64.617, 2.8862, 6.5572}};
    // Half a unit in the last digit of the references: three decimals for times, four for
    // velocities.
    const double tolerance[5] = {0.0005, 0.0005, 0.0005, 0.00005, 0.00005};
    // Fields 3 to 7 of rows 2 and 3 line up with the reference table after subtracting the first
    // index of each. Row 3, field 5 is therefore reference[1][2], the reciprocal time 64.617.
    for (std::size_t layer = 2; layer <= 3; ++layer)
        for (std::size_t field = 3; field <= 7; ++field)
            EXPECT_NEAR(std::stod(rows[layer][field]), reference[layer - 2][field - 3],
                        tolerance[field - 3])
                << "layer " << layer << ", field " << field << "\n"
                << csv;
    EXPECT_EQ(timesReportText(report, ReportFormat::csv, CsvTable::impossible), "layer,reason\n")
        << "every wave of the case exists";
    // The bases are the planes through depths 3 and 6, then 11 and 20, over 115 m.
    EXPECT_NEAR(std::stod(rows[1][2]), -1.4943, 0.0005);
    // A base that deepens towards B has a negative dip: -atan((20 - 11) / 115) is -4.4749 degrees.
    // The depths are sums of the thicknesses, 3 + 8 at A and 6 + 14 at B.
    EXPECT_NEAR(std::stod(rows[2][2]), -4.4749, 0.0005);
}

// Layer 2 no faster than layer 1 has no head wave in the exact geometry: every form names it
// with its reason, and it is never a first arrival.
TEST(TimesReport, AnImpossibleWaveIsNamedWithItsReason) {
    const ModelParameters parameters =
        parseModelFile("velocities = [1, 1, 2]\nthickness_a = [10, 10]\nthickness_b = [10, 10]\n")
            .parameters;
    const TimesReport report = timesReportOf(parameters, Geometry::exact, std::nullopt);
    // One string serves the text, CSV and JSON checks, so the three forms must agree word for
    // word.
    const std::string reason =
        "layer 2 is not faster than layer 1, so its critical angle is 90 degrees or more";
    EXPECT_NE(timesReportText(report, ReportFormat::text)
                  .find("No head wave along layer 2: " + reason + "\n"),
              std::string::npos)
        << timesReportText(report, ReportFormat::text);
    // The reason contains a comma, so the CSV field has to be quoted to remain one field.
    EXPECT_EQ(timesReportText(report, ReportFormat::csv, CsvTable::impossible),
              "layer,reason\n2,\"" + reason + "\"\n");
    const auto json = nlohmann::json::parse(timesReportText(report, ReportFormat::json));
    ASSERT_EQ(json["impossible_waves"].size(), 1u) << json.dump(2);
    EXPECT_EQ(json["impossible_waves"][0]["layer"], 2);
    EXPECT_EQ(json["impossible_waves"][0]["reason"], reason);
    // The impossible wave's layer keeps its place in the layers array, with an intercept of 0.
    // That zero is not a time, and a reader has to consult impossible_waves to tell.
    EXPECT_EQ(json["layers"][1]["intercept_a"], 0.0);
    std::set<std::int16_t> layersSeen;
    for (const GeophoneArrivals& g : report.geophones)
        layersSeen.insert({g.forward.layer, g.reverse.layer});
    // Layer 3 still arrives first somewhere, so one impossible wave does not hide the layers below
    // it.
    EXPECT_EQ(layersSeen, (std::set<std::int16_t>{1, 3}));
    const TimesReport classic =
        timesReportOf(parseModelFile(dippingModels[0]).parameters, Geometry::classic, std::nullopt);
    EXPECT_TRUE(classic.impossibleWaves.empty());
    // In the classic geometry the key is absent altogether, not present with an empty array.
    EXPECT_FALSE(nlohmann::json::parse(timesReportText(classic, ReportFormat::json))
                     .contains("impossible_waves"));
}

testing::CommandRun runTimes(const std::vector<std::string>& arguments) {
    return testing::runCommand(timesCommand, arguments);
}

// Runs the command once per case and checks status, standard error and standard output together.
// Status 2 answers arguments or files that cannot be used, and status 1 a model that was read but
// cannot be computed, such as a velocity inversion or an empty file.
TEST(TimesCommand, AnswersGoodAndBadInputWithItsStatus) {
    testing::TemporaryDirectory directory;
    // Writes the file and returns its path, so cases can create their input in place. Binary mode
    // keeps the \r\n and the closing \x1a byte exactly as given on every platform.
    auto file = [&directory](const std::string& name, const std::string& text) {
        const std::string path = (directory.path() / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    };
    const std::string good = file("good.toml", dippingModels[0]);
    const std::string picks = file("p.PTF", "10,10,70\r\n20,20,60\r\n\x1a");
    // The files are written while this table is initialised, so they all exist before the first
    // run. The last case passes control bytes as a format name and expects them back in escaped
    // form.
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string errors;  // the start of standard error
    } cases[] = {
        {{good}, 0, ""},
        {{good, "--format", "json", "--picks", picks}, 0, ""},
        {{"--format=csv", good}, 0, ""},
        {{"--help"}, 0, ""},
        {{}, 2, "quentaro times: times needs one model file"},
        {{good, good}, 2, "quentaro times: times needs one model file"},
        {{good, "--format", "xml"},
         2,
         "quentaro times: --format takes text, csv or json, not 'xml'"},
        {{good, "--geometry", "bent"}, 2, "quentaro times: --geometry takes classic or exact"},
        {{good, "--frobnicate"}, 2, "quentaro times: unrecognized option '--frobnicate'"},
        {{good, "--picks"}, 2, "quentaro times: option '--picks' requires an argument"},
        {{good, "--picks", file("p.sgt", "x")},
         2,
         "quentaro: " + (directory.path() / "p.sgt").string() +
             " line 1: expected the number of sensors"},
        {{good, "--picks", file("short.PTF", "10,5\r\n")},
         2,
         "quentaro: " + (directory.path() / "short.PTF").string() +
             " line 1: expected 3 numbers (distance, forward time, reverse time), found fewer"},
        {{file("bad.toml", "velocities = [1]\nspacing = [2]\n")},
         2,
         "quentaro: " + (directory.path() / "bad.toml").string() +
             " line 2: spacing must be a number"},
        {{(directory.path() / "none.toml").string()},
         2,
         "quentaro: " + (directory.path() / "none.toml").string() + ": cannot open"},
        {{file("inv.toml", "velocities = [1, 3, 2]\nthickness_a = [5, 5]\n")},
         1,
         "quentaro times: " + (directory.path() / "inv.toml").string() +
             ": VELOCITY INVERSION NOT ALLOWED: layer 3 is slower than layer 2"},
        {{file("equal.toml", "velocities = [1, 1, 2]\nthickness_a = [5]\n")},
         1,
         "quentaro times: " + (directory.path() / "equal.toml").string() +
             ": error 11 (division by zero) in the ray geometry"},
        {{file("empty.toml", "")},
         1,
         "quentaro times: " + (directory.path() / "empty.toml").string() + ": nothing to model"},
        {{good, "--geometry", "exact"}, 0, ""},
        {{good, "--format", "csv", "--table", "arrivals"}, 0, ""},
        {{good, "--format", "csv", "--table", "impossible"}, 0, ""},
        {{good, "--table", "layers"}, 2, "quentaro times: --table chooses a table of --format csv"},
        {{good, "--format", "csv", "--table", "residuals"},
         2,
         "quentaro times: --table residuals and --table misfit need --picks"},
        {{good, "--format", "csv", "--table", "rows"},
         2,
         "quentaro times: --table takes layers, arrivals, residuals, misfit or impossible"},
        {{good, "--format", "\x1b]0;PWNED\x07"},
         2,
         "quentaro times: --format takes text, csv or json, not '\\x1b]0;PWNED\\x07'"},
    };
    for (const auto& c : cases) {
        const testing::CommandRun run = runTimes(c.arguments);
        std::string words;
        for (const auto& word : c.arguments) words += word + " ";
        EXPECT_EQ(run.status, c.status) << words << run.errors;
        // Only the start is compared, so a message may say more than the case lists. With an empty
        // expectation this check passes whatever was printed; the line count below is what catches
        // unwanted output.
        EXPECT_EQ(run.errors.substr(0, c.errors.size()), c.errors) << words;
        // Standard output is filled exactly when the status is 0, so a failed run leaves no
        // partial report.
        EXPECT_EQ(run.out.empty(), c.status != 0) << words;
        const auto errorLines = std::count(run.errors.begin(), run.errors.end(), '\n');
        EXPECT_EQ(errorLines, c.errors.empty() ? 0 : 1) << words;
    }
}

// Picks from an .sgt file through the shot options: the report on standard output stays data,
// the shots taken and the warnings go to standard error.
TEST(TimesCommand, PicksMayComeFromAnSgtFileWithTheShotOptions) {
    testing::TemporaryDirectory directory;
    const std::string model = (directory.path() / "m.toml").string();
    std::ofstream(model) << "spacing = 10\ngeophones = 12\nvelocities = [0.5]\n"
                            "thickness_a = [1]\n";
    const std::string data = std::string(QUENTARO_TEST_DATA) + "/sgt/";
    const std::string picks = data + "missing_reverse.sgt";
    const testing::CommandRun csv =
        runTimes({model, "--picks", picks, "--format", "csv", "--table", "residuals"});
    ASSERT_EQ(csv.status, 0) << csv.errors;
    EXPECT_TRUE(csv.out.starts_with("row,distance,shot,pick,model,residual,layer\n")) << csv.out;
    // Twelve line ends are the header and 11 picks. The misfit table below must report the same
    // 11.
    EXPECT_EQ(std::count(csv.out.begin(), csv.out.end(), '\n'), 12) << "6 forward, 5 reverse";
    const testing::CommandRun misfit =
        runTimes({model, "--picks", picks, "--format=csv", "--table=misfit"});
    ASSERT_EQ(misfit.status, 0) << misfit.errors;
    EXPECT_TRUE(misfit.out.starts_with("rms_ms,largest_residual_ms,picks\n")) << misfit.out;
    EXPECT_TRUE(misfit.out.ends_with(",11\n")) << misfit.out;
    EXPECT_EQ(csv.out.find("quentaro"), std::string::npos) << csv.out;
    // A geophone lacking one shot's pick is a warning only: the status above is still 0.
    EXPECT_NE(csv.errors.find("has no pick from the reverse shot"), std::string::npos);
    EXPECT_NE(csv.errors.find("forward shot: x = -5 m (sensor 7)"), std::string::npos);
    const testing::CommandRun chosen =
        runTimes({model, "--picks", data + "off_end_shots.sgt", "--reverse-shot=25"});
    ASSERT_EQ(chosen.status, 0) << chosen.errors;
    EXPECT_NE(chosen.errors.find("reverse shot: x = 25 m (sensor 9)"), std::string::npos)
        << chosen.errors;
    // Both ends of the range belong to it: 0 to 50 m gives 11 geophones. The same file without a
    // range is refused below, with a message naming the option to use.
    const testing::CommandRun range =
        runTimes({model, "--picks", data + "wide_spread.sgt", "--geophones", "0:50"});
    ASSERT_EQ(range.status, 0) << range.errors;
    EXPECT_NE(range.errors.find("geophones: 11, from x = 0 m to 50 m"), std::string::npos)
        << range.errors;
    const testing::CommandRun tooMany = runTimes({model, "--picks", data + "wide_spread.sgt"});
    EXPECT_EQ(tooMany.status, 2);
    EXPECT_NE(tooMany.errors.find("choose them with --geophones FROM:TO"), std::string::npos);
}

TEST(TimesCommand, TheGeometryOptionShowsTheExactNumbers) {
    testing::TemporaryDirectory directory;
    const std::string path = (directory.path() / "case2.toml").string();
    std::string text = referenceModel;
    // Dropping everything up to the first line end removes the geometry key, which must therefore
    // stay the first line of referenceModel. The option is then the only source of the exact
    // geometry.
    std::ofstream(path) << text.substr(text.find('\n') + 1);  // without its geometry key
    const testing::CommandRun exact = runTimes({path, "--geometry", "exact"});
    ASSERT_EQ(exact.status, 0) << exact.errors;
    EXPECT_NE(exact.out.find("geometry exact"), std::string::npos) << exact.out;
    for (const char* number : {"14.452", "28.904", "98.318", "1.3712", "1.6567", "24.772", "47.079",
                               "64.617", "2.8862", "6.5572"})
        EXPECT_NE(exact.out.find(number), std::string::npos) << number << "\n" << exact.out;
    // With neither key nor option the classic geometry applies. Its text must lack 64.617, the
    // exact reciprocal time of layer 3, which shows that the option really changed the
    // calculation.
    const testing::CommandRun classic = runTimes({path});
    ASSERT_EQ(classic.status, 0) << classic.errors;
    EXPECT_EQ(classic.out.find("64.617"), std::string::npos) << classic.out;
    EXPECT_NE(classic.out.find("62.848"), std::string::npos) << classic.out;
}

}  // namespace
}  // namespace quentaro
