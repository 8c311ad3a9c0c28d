// The pick file format over bytes in memory: the reader and the line writer of the load and save
// steps, fed through a read-only channel, so the format has one reader and one writer.
#include "exchange/pick_file_bytes.h"

#include <algorithm>

#include "exchange/file_system.h"
#include "exchange/pick_time_format.h"

namespace quentaro {
namespace {

// A channel with one file already open for reading: the given bytes.
class BytesChannel final : public PickFileSystem {
  public:
    explicit BytesChannel(std::string_view bytes) : bytes_(bytes) {}

    void openForReading(std::string_view) override {}
    bool atEnd() override { return at_ >= bytes_.size(); }
    char readCharacter() override { return bytes_[at_++]; }
    void createForWriting(std::string_view) override {
        raiseFileError(ErrorCode::writeProtected, FileOperation::createForWriting);
    }
    void write(std::string_view) override {
        raiseFileError(ErrorCode::writeProtected, FileOperation::write);
    }
    void close() override {}
    void closeAll() noexcept override {}
    bool isOpen() const override { return true; }

  private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

}  // namespace

std::string pickFileBytes(const PickTable& picks) {
    std::string bytes;
    const std::int16_t rows = std::min(picks.pickCount, maxPickRows);
    for (std::int16_t row = 1; row <= rows; ++row) bytes += pickLineText(picks, row);
    return bytes + endOfFileByte;
}

void readPickRowsOfBytes(std::string_view bytes, PickTable& picks) {
    BytesChannel channel(bytes);
    readPickRows(channel, picks);
}

}  // namespace quentaro
