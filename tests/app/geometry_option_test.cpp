// The --geometry option: its values, its refusals, and a run whose display it changes.
#include "app/geometry_option.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/options.h"
#include "app/program_run.h"
#include "render/screen_text.h"
#include "support/scripted_console.h"

namespace quentaro {
namespace {

// Checks --geometry at two levels: parseOptions must accept or refuse its values, and a whole run
// must show the choice. The first test feeds argument lists to the parser and resolves the result
// with chosenGeometry. The second drives the program with scripted keys through legendOfARun and
// compares the legend at the top of the screen, whose wording differs between the two geometries.
TEST(GeometryOption, NamesTheGeometryOrIsRefused) {
    const struct {
        std::vector<std::string> arguments;
        Geometry geometry;
        std::string error;  // a part of the error; empty when the command line is understood
    } cases[] = {
        {{}, Geometry::classic, ""},
        {{"--geometry", "exact"}, Geometry::exact, ""},
        {{"--geometry=exact"}, Geometry::exact, ""},
        {{"--geometry", "exact", "--geometry", "classic"}, Geometry::classic, ""},
        {{"--geometry", "Exact"},
         Geometry::classic,
         "--geometry takes classic or exact, not 'Exact'"},
        {{"--geometry="}, Geometry::classic, "--geometry takes classic or exact, not ''"},
        {{"--geometry"}, Geometry::classic, "--geometry"},
    };
    for (const auto& each : cases) {
        const ParsedOptions parsed = parseOptions(each.arguments);
        const std::string what = each.arguments.empty() ? "(none)" : each.arguments.back();
        if (each.error.empty()) {
            EXPECT_EQ(parsed.error, "") << what;
            EXPECT_EQ(chosenGeometry(parsed.options.geometry, std::nullopt), each.geometry) << what;
            // The parser leaves the option unset when it is not given, so an explicit classic can
            // be told from the default, although both resolve to classic.
            EXPECT_EQ(parsed.options.geometry.has_value(), !each.arguments.empty()) << what;
        } else {
            EXPECT_NE(parsed.error.find(each.error), std::string::npos)
                << what << ": " << parsed.error;
        }
    }
    EXPECT_NE(usageText().find("--geometry NAME"), std::string::npos);
}

std::string legendOfARun(Geometry geometry) {
    testing::ScriptedConsole c("nv1\r2\r\r\rt10\r10\r\r\r\r\rd");
    Options options;
    options.geometry = geometry;
    // Confirms that the run ended because the script was used up, so the screen read next is the
    // one that the last key left.
    EXPECT_TRUE(runWithOptions(c.console, options).keysRanOut);
    const std::string screen = screenAsText(c.console);
    // Only the first screen line is kept, since that is where the legend stands.
    return screen.substr(0, screen.find('\n'));
}

TEST(GeometryOption, ReachesTheDisplay) {
    EXPECT_EQ(legendOfARun(Geometry::exact),
              "Vel.(exact ray): V1= 1.0 V2a= 2.0 V2b= 2.0 V3a= 0.0 V3b= 0.0 V4a= 0.0 V4b= 0.0");
    EXPECT_EQ(legendOfARun(Geometry::classic),
              "Vel.(unit/msec): V1= 1.0 V2a= 2.0 V2b= 2.0 V3a= 0.0 V3b= 0.0 V4a= 0.0 V4b= 0.0");
}

}  // namespace
}  // namespace quentaro
