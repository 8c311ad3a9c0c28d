// The start-up question to the terminal about images, and the reading of its answers out of the
// bytes that come back, keeping apart every byte that is a key typed in the meantime.
#pragma once

#include <string>
#include <string_view>

namespace quentaro {

// The kitty graphics query, XTVERSION, the cell size in pixels, and the primary device
// attributes last: every terminal answers those, and in order, so their reply ends the probe.
// Inside tmux the kitty query is left out: tmux shows no kitty image and would take the query
// for the pane's new title; its device attributes list sixel where it can show them.
std::string_view probeQuery(bool insideTmux = false);

// The id the kitty graphics query uses; its reply carries it back.
constexpr int probeImageId = 31;

// Cell sizes beyond this many pixels are taken for garbage and left unknown.
constexpr int largestCellPixels = 256;

// What the terminal said; a value not answered keeps its default.
struct ProbeReplies {
    bool kittyGraphics = false;   // the kitty graphics query was answered "OK"
    std::string terminalVersion;  // the XTVERSION text, such as "WezTerm 20240203"
    bool deviceAttributesSeen = false;
    bool sixelListed = false;  // the device attributes list feature 4
    int cellWidth = 0;         // pixels, 0 when not reported
    int cellHeight = 0;
    std::string leftoverKeys;  // every byte that was not part of a reply, in order
};

// Fed the bytes read from the terminal as they arrive, in pieces of any size.
class ProbeReplyParser {
  public:
    void feed(std::string_view bytes);
    // The device attributes reply has arrived: the terminal has answered all it will.
    bool answered() const { return replies_.deviceAttributesSeen; }
    // Ends the reading; the bytes of a sequence still open become keys, so none is lost.
    ProbeReplies finish();

  private:
    enum class State { ground, escape, controlSequence, stringStart, stringBody, stringEnd };

    void take(char byte);
    void takeInEscape(char byte);
    void takeInControlSequence(char byte);
    void takeInStringStart(char byte);
    void takeInStringBody(char byte);
    void takeInStringEnd(char byte);
    // The pending bytes were no reply: they go to the keys and `byte` is read afresh.
    void passOnAsKeysThen(char byte);
    void passOnAsKeys();
    bool readControlSequence();
    void readString();

    State state_ = State::ground;
    std::string pending_;
    ProbeReplies replies_;
};

}  // namespace quentaro
