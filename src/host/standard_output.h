// The one writer of the program's standard output: all of a command's output goes out at once,
// and output that could not be written is never a success.
#pragma once

#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace quentaro {

// Writes `text` whole to standard output and returns `status`; when it cannot, writes one line
// "quentaro: cannot write WHAT: REASON" on standard error and returns 2.
int writeStandardOutput(std::string_view text, std::string_view what, int status = 0);

// Standard output held as a stream and written whole at each flush and at the end. A command
// that writes files after its report flushes the report first, so that the report stands
// before what it says on standard error of those files, and no fault of theirs keeps it back.
class HeldStandardOutput {
  public:
    std::ostream& stream() { return stream_; }

    // Writes what is still held and returns `status`, or, when any of the output could not be
    // written, 2 with one line "quentaro: cannot write WHAT: REASON" on standard error.
    int finish(std::string_view what, int status);

  private:
    class Buffer : public std::stringbuf {
      public:
        const std::optional<std::string>& failure() const { return failure_; }

      protected:
        int sync() override;

      private:
        std::optional<std::string> failure_;  // the first write's reason; nothing more is sent
    };

    Buffer buffer_;
    std::ostream stream_{&buffer_};
};

}  // namespace quentaro
