// Whole lines on standard error through the whole write, and the signals of failed writes
// ignored.
#include "host/standard_error.h"

#include <unistd.h>

#include <csignal>
#include <iostream>

#include "host/whole_write.h"

namespace quentaro {

void WholeLineBuffer::flushAll() {
    if (held_.empty()) return;
    write_(held_);
    held_.clear();
}

WholeLineBuffer::int_type WholeLineBuffer::overflow(int_type character) {
    if (traits_type::eq_int_type(character, traits_type::eof()))
        return traits_type::not_eof(character);
    held_ += traits_type::to_char_type(character);
    return character;
}

std::streamsize WholeLineBuffer::xsputn(const char* text, std::streamsize count) {
    held_.append(text, static_cast<std::size_t>(count));
    return count;
}

// std::cerr flushes after every insertion: only the lines complete by then go out.
int WholeLineBuffer::sync() {
    const std::size_t end = held_.rfind('\n');
    if (end == std::string::npos) return 0;
    write_(std::string_view(held_).substr(0, end + 1));
    held_.erase(0, end + 1);
    return 0;
}

CommandOutputGuard::CommandOutputGuard()
    : lines_([](std::string_view text) { static_cast<void>(writeAll(STDERR_FILENO, text)); }),
      previous_(std::cerr.rdbuf(&lines_)),
      previousPipe_(std::signal(SIGPIPE, SIG_IGN)),
      previousFileSize_(std::signal(SIGXFSZ, SIG_IGN)) {}

CommandOutputGuard::~CommandOutputGuard() {
    lines_.flushAll();
    std::cerr.rdbuf(previous_);
    std::signal(SIGPIPE, previousPipe_);
    std::signal(SIGXFSZ, previousFileSize_);
}

}  // namespace quentaro
