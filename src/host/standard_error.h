// Standard error a whole line at a time, and the two signals that would end a run in the
// middle of a write. Runs that share a log (parallel jobs, a make -j) see each line whole, never
// cut into by another run's; a closed pipe or a file-size limit becomes a write that fails with
// its reason, told on one line, instead of a silent end with the files unwritten.
#pragma once

#include <functional>
#include <iosfwd>
#include <streambuf>
#include <string>
#include <string_view>

namespace quentaro {

// A stream buffer that hands on complete lines only, each batch in one call to `write`; what
// is left of a line goes out when the buffer is flushed at its end.
class WholeLineBuffer : public std::streambuf {
  public:
    explicit WholeLineBuffer(std::function<void(std::string_view)> write)
        : write_(std::move(write)) {}
    ~WholeLineBuffer() override { flushAll(); }
    WholeLineBuffer(const WholeLineBuffer&) = delete;
    WholeLineBuffer& operator=(const WholeLineBuffer&) = delete;

    // Hands on what is held, a last line without its end too.
    void flushAll();

  protected:
    int_type overflow(int_type character) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

  private:
    std::function<void(std::string_view)> write_;
    std::string held_;
};

// For as long as it lives, std::cerr writes whole lines to standard error, and SIGPIPE and
// SIGXFSZ are ignored, so that writes fail with EPIPE and EFBIG instead. Ignored signals stay
// ignored in a program started in its place, such as quentaro-fit.
class CommandOutputGuard {
  public:
    CommandOutputGuard();
    ~CommandOutputGuard();
    CommandOutputGuard(const CommandOutputGuard&) = delete;
    CommandOutputGuard& operator=(const CommandOutputGuard&) = delete;

  private:
    WholeLineBuffer lines_;
    std::streambuf* previous_;
    void (*previousPipe_)(int);
    void (*previousFileSize_)(int);
};

}  // namespace quentaro
