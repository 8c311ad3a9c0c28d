// The grid table read back: the cells' size, place and surface from their centres in any
// order, and each fault of a table refused with its line.
#include "exchange/grid_table.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace quentaro {
namespace {

// Two columns of cells 0.5 m wide: the left from z = -0.25 down, the right from z = 0.25.
constexpr const char* steppedTable =
    "x,z,depth,velocity,coverage\n"
    "0.75,0.25,0.25,800,1\n"
    "0.25,-0.25,0.25,500,1\n"
    "0.75,-0.25,0.75,900,0\n"
    "0.25,-0.75,0.75,1500,1\n"
    "0.75,-0.75,1.25,1600,0\n";

// The rows come out of order, so the cells must be placed by their centres alone. The outer edges
// lie half a cell beyond the outermost centres: left = 0.25 - 0.25 = 0 and top = 0.25 + 0.25 =
// 0.5.
TEST(GridTable, TakesTheCellsFromTheirCentresInAnyOrder) {
    const auto read = readGridTable(steppedTable);
    ASSERT_TRUE(std::holds_alternative<GridTable>(read)) << std::get<InputProblem>(read).message;
    const GridTable& table = std::get<GridTable>(read);
    EXPECT_EQ(table.grid.cell, 0.5);
    EXPECT_EQ(table.grid.columns, 2);
    EXPECT_EQ(table.grid.rows, 3);
    EXPECT_EQ(table.grid.left, 0.0);
    EXPECT_EQ(table.grid.top, 0.5);
    // Rows count down from the grid's top. The left column begins at z = -0.25, one row below the
    // right one at z = 0.25, hence 1 and 0.
    EXPECT_EQ(table.grid.firstRow, (std::vector<int>{1, 0}));
    // cellAt takes the row before the column: (2, 0) is the cell centred at x = 0.25, z = -0.75.
    EXPECT_EQ(table.slowness[table.grid.cellAt(2, 0)], 1.0 / 1500.0);
    EXPECT_EQ(table.slowness[table.grid.cellAt(0, 1)], 1.0 / 800.0);
}

TEST(GridTable, RefusesEachFaultWithItsLine) {
    const std::string header = "x,z,velocity\n";
    const struct {
        std::string text;
        int line;
        std::string message;
    } cases[] = {
        {"", 0, "the table holds no cells"},
        {"x,depth,velocity\n0,0,1\n", 1, "the first line names no column \"z\""},
        {header + "0,0,abc\n", 2, "expected a number for velocity"},
        {header + "0,0,-5\n", 2,
         "the cell at x = 0, z = 0 has the velocity -5, which is not positive"},
        {header + "0,0,1\n0.5,0,1\n0,-0.3,1\n", 3,
         "the cell at x = 0.5, z = 0 is not on the grid of cells 0.3 m apart"},
        {header + "0,0,1\n0.5,0,1\n0.75,0,1\n", 0, "a column of the grid holds no cell"},
        {header + "0,0,1\n0,-1,1\n0,0,2\n", 4, "the cell at x = 0, z = 0 is given twice"},
        {header + "0,0,1\n0,-1,1\n0,-2,1\n1,0,1\n1,-2,1\n", 5,
         "the column of the cell at x = 1, z = 0 does not reach the grid's bottom whole"},
    };
    for (const auto& c : cases) {
        const auto read = readGridTable(c.text);
        ASSERT_TRUE(std::holds_alternative<InputProblem>(read)) << c.message;
        EXPECT_EQ(std::get<InputProblem>(read).line, c.line) << c.message;
        EXPECT_EQ(std::get<InputProblem>(read).message, c.message);
    }
}

}  // namespace
}  // namespace quentaro
