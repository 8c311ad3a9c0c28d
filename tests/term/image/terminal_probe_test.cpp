// The start-up probe: each terminal's answers lead to its way of showing pictures, and every
// byte that is not an answer comes back as a key, however the bytes are split into reads.
#include "term/image/terminal_probe.h"

#include <gtest/gtest.h>

#include <string>

#include "term/image/graphics_choice.h"
#include "term/image/image_test_support.h"

namespace quentaro {
namespace {

// Byte strings such as terminals send are fed to a ProbeReplyParser, and what finish() returns
// goes to chooseGraphics, so parser and choice are tested together without a terminal. One table
// holds the cases outside tmux, run in one read, in two reads split at every place, and byte by
// byte; the other holds those inside tmux. The remaining tests check when reading may stop and
// what the query asks. This helper makes control bytes readable in failure messages.
std::string printable(std::string_view bytes) {
    std::string text;
    for (const char byte : bytes) {
        if (byte == '\x1b') {
            text += "ESC ";
        } else if (static_cast<unsigned char>(byte) < 0x20) {
            // Caret notation: CR, 0x0D, becomes 0x4D, so it prints as ^M.
            text += "^" + std::string(1, static_cast<char>(byte + 0x40));
        } else {
            text += byte;
        }
    }
    return text;
}

struct ProbeCase {
    const char* terminal;
    std::string received;
    GraphicsWay way;
    int cellWidth, cellHeight;
    // The bytes that belong to no answer, in the order they came.
    std::string leftoverKeys;
    // Whether the device attributes arrived complete; the other replies alone do not count, and
    // neither does half a reply.
    bool answered;
};

// The parser must match the 31: the same OK for image 32 does not count as kitty.
const std::string kittyOk = "\x1b_Gi=31;OK\x1b\\";
// No parameter here is 4, the one that stands for sixel, so these attributes alone lead to cells.
// Both strings must stay above the tables, which are built from them at start-up in the order of
// definition.
const std::string deviceAttributes = "\x1b[?62;22c";

// The size reply gives height before width: 6;20;10 means cells 10 wide and 20 high. Sixel counts
// only as a whole parameter 4, not as part of 14 or 64, and needs a cell size above zero. A
// WezTerm or iTerm2 name comes before listed sixel, and iTerm2 needs no cell size. Sequences that
// merely begin like an answer, such as Alt+P followed by x, must come back as keys.
const ProbeCase probeCases[] = {
    {"kitty", kittyOk + "\x1bP>|kitty(0.31.0)\x1b\\\x1b[6;20;10t\x1b[?62;c", GraphicsWay::kitty, 10,
     20, "", true},
    {"kitty refusing the query", "\x1b_Gi=31;ENOTSUPPORTED:no\x1b\\" + deviceAttributes,
     GraphicsWay::cells, 0, 0, "", true},
    {"a kitty reply for another image", "\x1b_Gi=32;OK\x1b\\" + deviceAttributes,
     GraphicsWay::cells, 0, 0, "", true},
    {"WezTerm, which lists sixel too",
     "\x1bP>|WezTerm 20240203-110809-5046fc22\x1b\\\x1b[6;17;8t\x1b[?65;4;6;18;22c",
     GraphicsWay::iterm, 8, 17, "", true},
    {"iTerm2", "\x1bP>|iTerm2 3.5.0\x1b\\\x1b[?62;4c", GraphicsWay::iterm, 0, 0, "", true},
    {"xterm with sixel", "\x1bP>|XTerm(388)\x1b\\\x1b[6;16;8t\x1b[?63;1;2;4;6;9;15;22c",
     GraphicsWay::sixel, 8, 16, "", true},
    {"sixel listed, no cell size", "\x1b[?62;4;22c", GraphicsWay::cells, 0, 0, "", true},
    {"sixel listed, cell size of nothing", "\x1b[6;0;0t\x1b[?62;4;22c", GraphicsWay::cells, 0, 0,
     "", true},
    {"DA1 without 4", "\x1b[6;16;8t" + deviceAttributes, GraphicsWay::cells, 8, 16, "", true},
    {"DA1 with 14 and 64 but no 4", "\x1b[6;16;8t\x1b[?64;14;44c", GraphicsWay::cells, 8, 16, "",
     true},
    {"nothing in time", "", GraphicsWay::cells, 0, 0, "", false},
    {"half a reply in time", "\x1b[?62;4", GraphicsWay::cells, 0, 0, "\x1b[?62;4", false},
    {"keys around the replies", "a" + kittyOk + "\x1b[Ab\x1b[6;20;10t\r" + deviceAttributes + "q",
     GraphicsWay::kitty, 10, 20, "a\x1b[Ab\rq", true},
    {"Alt+P and Alt+_ typed", "\x1bPx\x1b_y" + deviceAttributes, GraphicsWay::cells, 0, 0,
     "\x1bPx\x1b_y", true},
    {"a function key and escape alone", "\x1b[1;5C\x1b" + deviceAttributes + "\x1b",
     GraphicsWay::cells, 0, 0, "\x1b[1;5C\x1b\x1b", true},
    {"the second device attributes are no answer", "\x1b[>1;10;0c", GraphicsWay::cells, 0, 0,
     "\x1b[>1;10;0c", false},
    {"a version cut short by another sequence", "\x1bP>|WezT\x1b[?62;4c", GraphicsWay::cells, 0, 0,
     "\x1bP>|WezT", true},
};

void expectChoice(const ProbeCase& probe, ProbeReplyParser& parser, const std::string& reads) {
    // Taken before finish(), so it tells what the bytes fed so far have led to.
    const bool answered = parser.answered();
    const ProbeResult result = chooseGraphics(GraphicsRequest::automatic, false, parser.finish());
    const std::string context =
        std::string(probe.terminal) + ": " + printable(probe.received) + " read as " + reads;
    // One side is made a std::string so that the names are compared by content; two const char*
    // would be compared by address.
    EXPECT_EQ(testing::image::wayName(result.way), std::string(testing::image::wayName(probe.way)))
        << context;
    EXPECT_EQ(result.cellWidth, probe.cellWidth) << context;
    EXPECT_EQ(result.cellHeight, probe.cellHeight) << context;
    EXPECT_EQ(printable(result.leftoverKeys), printable(probe.leftoverKeys)) << context;
    EXPECT_EQ(answered, probe.answered) << context;
}

TEST(TerminalProbe, EachTerminalsRepliesLeadToItsWay) {
    for (const ProbeCase& probe : probeCases) {
        ProbeReplyParser parser;
        parser.feed(probe.received);
        expectChoice(probe, parser, "one read");
    }
}

TEST(TerminalProbe, RepliesSplitAcrossReadsGiveTheSameChoice) {
    for (const ProbeCase& probe : probeCases) {
        // The bound is inclusive, so the first or the second read may also be empty. Splits inside
        // a sequence make the parser hold an unfinished reply from one feed to the next.
        for (std::size_t split = 0; split <= probe.received.size(); ++split) {
            ProbeReplyParser parser;
            parser.feed(std::string_view(probe.received).substr(0, split));
            parser.feed(std::string_view(probe.received).substr(split));
            expectChoice(probe, parser, "two reads split at " + std::to_string(split));
        }
        ProbeReplyParser parser;
        // The view points at the loop variable, which lasts for one pass only, so the parser must
        // keep its own copy of any bytes it holds back.
        for (const char byte : probe.received) parser.feed(std::string_view(&byte, 1));
        expectChoice(probe, parser, "one read per byte");
    }
}

TEST(TerminalProbe, ReadingCanStopOnTheLastByteOfTheDeviceAttributes) {
    const std::string received = kittyOk + "\x1b[6;20;10t" + deviceAttributes;
    ProbeReplyParser parser;
    for (std::size_t index = 0; index < received.size(); ++index) {
        // Complete kitty and cell size replies go by before the attributes do, and neither may end
        // the wait; only the final c does.
        EXPECT_FALSE(parser.answered()) << "before byte " << index;
        parser.feed(std::string_view(received).substr(index, 1));
    }
    EXPECT_TRUE(parser.answered());
}

// Terminals answer requests in order, and nearly all know this one. Asked last, its answer means
// that no other reply is still to come.
TEST(TerminalProbe, TheQueryAsksForTheDeviceAttributesLast) {
    const std::string_view query = probeQuery();
    EXPECT_TRUE(query.ends_with("\x1b[c")) << printable(query);
}

// tmux answers for the terminal outside it: a kitty or iTerm2 answer cannot be true of tmux, and
// a sixel picture is taken only where tmux lists sixel and says how large its cells are.
const ProbeCase tmuxProbeCases[] = {
    {"tmux 3.3a", "\x1bP>|tmux 3.3a\x1b\\\x1b[?1;2c", GraphicsWay::cells, 0, 0, "", true},
    {"tmux 3.4 with sixel", "\x1bP>|tmux 3.4\x1b\\\x1b[6;32;16t\x1b[?1;2;4c", GraphicsWay::sixel,
     16, 32, "", true},
    {"tmux 3.4 built without sixel", "\x1bP>|tmux 3.4\x1b\\\x1b[6;32;16t\x1b[?1;2c",
     GraphicsWay::cells, 16, 32, "", true},
    {"sixel listed, no cell size", "\x1b[?1;2;4c", GraphicsWay::cells, 0, 0, "", true},
    {"a kitty answer passed through", kittyOk + "\x1b[6;20;10t\x1b[?1;2c", GraphicsWay::cells, 10,
     20, "", true},
    {"a kitty answer and sixel", kittyOk + "\x1b[6;20;10t\x1b[?1;2;4c", GraphicsWay::sixel, 10, 20,
     "", true},
    {"an iTerm2 name", "\x1bP>|iTerm2 3.5.0\x1b\\\x1b[?1;2c", GraphicsWay::cells, 0, 0, "", true},
    {"a key typed meanwhile", "y\x1b[6;32;16t\x1b[?1;2;4c", GraphicsWay::sixel, 16, 32, "y", true},
};

TEST(TerminalProbe, InsideTmuxOnlySixelListedByTmuxGivesAPicture) {
    for (const ProbeCase& probe : tmuxProbeCases) {
        ProbeReplyParser parser;
        parser.feed(probe.received);
        const ProbeResult result =
            chooseGraphics(GraphicsRequest::automatic, true, parser.finish());
        const std::string context = std::string(probe.terminal) + ": " + printable(probe.received);
        EXPECT_EQ(testing::image::wayName(result.way),
                  std::string(testing::image::wayName(probe.way)))
            << context;
        EXPECT_EQ(result.cellWidth, probe.cellWidth) << context;
        EXPECT_EQ(result.cellHeight, probe.cellHeight) << context;
        EXPECT_EQ(printable(result.leftoverKeys), printable(probe.leftoverKeys)) << context;
    }
}

// tmux takes an APC string for the pane's title, so the kitty query stays outside tmux.
TEST(TerminalProbe, InsideTmuxTheQueryLeavesTheKittyQueryOut) {
    const std::string_view outside = probeQuery(false);
    const std::string_view inside = probeQuery(true);
    // The three requests ask for the terminal's name and version, its cell size and its device
    // attributes.
    EXPECT_EQ(inside, "\x1b[>q\x1b[16t\x1b[c") << printable(inside);
    EXPECT_NE(outside.find("\x1b_G"), std::string_view::npos) << printable(outside);
    // Outside tmux the same requests follow unchanged, with the kitty query in front of them.
    EXPECT_TRUE(outside.ends_with(inside)) << printable(outside);
}

}  // namespace
}  // namespace quentaro
