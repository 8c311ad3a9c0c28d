// Reads the terminal's replies byte by byte: an escape sequence is held until it is complete,
// then either taken as a reply or handed on as keys, so a key typed during the probe (an arrow
// key is an escape sequence too) reaches the program unchanged.
#include "term/image/terminal_probe.h"

#include <charconv>
#include <optional>
#include <vector>

namespace quentaro {

namespace {

constexpr char escape = '\x1b';
constexpr char bell = '\a';
// Longer sequences are no reply of ours; holding them would only delay the keys.
constexpr std::size_t longestControlSequence = 64;
constexpr std::size_t longestString = 512;
constexpr std::string_view kittyIntroducer = "\x1b_G";
constexpr std::string_view versionIntroducer = "\x1bP>|";

bool isParameterOrIntermediate(char byte) {
    return byte >= 0x20 && byte <= 0x3F;
}
bool isFinal(char byte) {
    return byte >= 0x40 && byte <= 0x7E;
}

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t at = text.find(separator);
        fields.push_back(text.substr(0, at));
        if (at == std::string_view::npos) return fields;
        text.remove_prefix(at + 1);
    }
}

std::optional<int> decimal(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

bool isCellPixels(int pixels) {
    return pixels >= 1 && pixels <= largestCellPixels;
}

}  // namespace

std::string_view probeQuery(bool insideTmux) {
    constexpr std::string_view query =
        "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\"
        "\x1b[>q"
        "\x1b[16t"
        "\x1b[c";
    constexpr std::size_t kittyQueryLength = query.find("\x1b[>q");
    return insideTmux ? query.substr(kittyQueryLength) : query;
}

void ProbeReplyParser::feed(std::string_view bytes) {
    for (const char byte : bytes) take(byte);
}

ProbeReplies ProbeReplyParser::finish() {
    if (state_ == State::stringEnd) pending_ += escape;
    passOnAsKeys();
    return replies_;
}

void ProbeReplyParser::take(char byte) {
    switch (state_) {
        case State::ground:
            if (byte == escape) {
                pending_.assign(1, escape);
                state_ = State::escape;
            } else {
                replies_.leftoverKeys += byte;
            }
            return;
        case State::escape:
            takeInEscape(byte);
            return;
        case State::controlSequence:
            takeInControlSequence(byte);
            return;
        case State::stringStart:
            takeInStringStart(byte);
            return;
        case State::stringBody:
            takeInStringBody(byte);
            return;
        case State::stringEnd:
            takeInStringEnd(byte);
            return;
    }
}

void ProbeReplyParser::takeInEscape(char byte) {
    if (byte == '[') {
        state_ = State::controlSequence;
    } else if (byte == '_' || byte == 'P') {
        state_ = State::stringStart;
    } else {
        passOnAsKeysThen(byte);
        return;
    }
    pending_ += byte;
}

void ProbeReplyParser::takeInControlSequence(char byte) {
    if (isFinal(byte)) {
        pending_ += byte;
        if (readControlSequence()) {
            pending_.clear();
            state_ = State::ground;
        } else {
            passOnAsKeys();
        }
    } else if (isParameterOrIntermediate(byte) && pending_.size() < longestControlSequence) {
        pending_ += byte;
    } else {
        passOnAsKeysThen(byte);
    }
}

void ProbeReplyParser::takeInStringStart(char byte) {
    const std::string_view introducer = pending_[1] == '_' ? kittyIntroducer : versionIntroducer;
    if (introducer.substr(pending_.size(), 1) != std::string_view(&byte, 1)) {
        passOnAsKeysThen(byte);
        return;
    }
    pending_ += byte;
    if (pending_.size() == introducer.size()) state_ = State::stringBody;
}

void ProbeReplyParser::takeInStringBody(char byte) {
    if (byte == escape) {
        state_ = State::stringEnd;
    } else if (byte == bell) {
        takeInStringEnd('\\');
    } else if (pending_.size() < longestString) {
        pending_ += byte;
    } else {
        passOnAsKeysThen(byte);
    }
}

void ProbeReplyParser::takeInStringEnd(char byte) {
    if (byte != '\\') {
        // The string was cut short: what came so far is handed on and the escape starts anew.
        passOnAsKeys();
        take(escape);
        take(byte);
        return;
    }
    readString();
    pending_.clear();
    state_ = State::ground;
}

void ProbeReplyParser::passOnAsKeysThen(char byte) {
    passOnAsKeys();
    take(byte);
}

void ProbeReplyParser::passOnAsKeys() {
    replies_.leftoverKeys += pending_;
    pending_.clear();
    state_ = State::ground;
}

// `pending_` is a whole string (its terminator left off) that starts with one of the introducers.
void ProbeReplyParser::readString() {
    const std::string_view sequence = pending_;
    if (!sequence.starts_with(kittyIntroducer)) {
        replies_.terminalVersion = sequence.substr(versionIntroducer.size());
        return;
    }
    const std::string_view body = sequence.substr(kittyIntroducer.size());
    const std::size_t messageAt = body.find(';');
    if (messageAt == std::string_view::npos || body.substr(messageAt + 1) != "OK") return;
    for (const std::string_view key : split(body.substr(0, messageAt), ',')) {
        if (key.starts_with("i=") && decimal(key.substr(2)) == probeImageId) {
            replies_.kittyGraphics = true;
        }
    }
}

// `pending_` is ESC [ parameters final; true when it is one of the replies asked for.
bool ProbeReplyParser::readControlSequence() {
    const std::string_view sequence = std::string_view(pending_).substr(2);
    const char final = sequence.back();
    const std::string_view parameters = sequence.substr(0, sequence.size() - 1);
    const bool privateMarker = parameters.starts_with('?');
    const std::vector<std::string_view> fields =
        split(privateMarker ? parameters.substr(1) : parameters, ';');
    std::vector<int> values;
    for (const std::string_view field : fields) {
        // An empty parameter is 0; kitty ends its device attributes with one.
        const std::optional<int> value = field.empty() ? 0 : decimal(field);
        if (!value) return false;
        values.push_back(*value);
    }
    if (final == 'c' && privateMarker) {
        replies_.deviceAttributesSeen = true;
        // The first value is the terminal's class; the features follow it.
        for (std::size_t index = 1; index < values.size(); ++index) {
            if (values[index] == 4) replies_.sixelListed = true;
        }
        return true;
    }
    if (final == 't' && !privateMarker && values.size() == 3 && values[0] == 6) {
        if (isCellPixels(values[1]) && isCellPixels(values[2])) {
            replies_.cellHeight = values[1];
            replies_.cellWidth = values[2];
        }
        return true;
    }
    return false;
}

}  // namespace quentaro
