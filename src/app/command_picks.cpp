// A pick file read whole from the host and handed to the pick file reader through a channel
// that serves its bytes, so that the commands read exactly what the load step reads.
#include "app/command_picks.h"

#include <algorithm>
#include <cctype>

#include "exchange/text_files.h"
#include "pickfile/pick_time_format.h"

namespace quentaro {
namespace {

// The reader looks at no more than its allowance; a larger file is surely not a pick file.
constexpr std::size_t maxPickFileBytes = 1 << 20;

// A read-only channel over bytes in memory; nothing here can fail but reading past the end.
class BytesChannel final : public PickFileSystem {
  public:
    explicit BytesChannel(std::string bytes) : bytes_(std::move(bytes)) {}
    void openForReading(std::string_view) override { at_ = 0; }
    bool atEnd() override { return at_ >= bytes_.size(); }
    char readCharacter() override {
        if (atEnd()) raiseFileError(ErrorCode::inputPastEnd, FileOperation::readCharacter);
        return bytes_[at_++];
    }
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
    std::string bytes_;
    std::size_t at_ = 0;
};

bool endsWithNoCase(const std::string& text, std::string_view ending) {
    if (text.size() < ending.size()) return false;
    return std::equal(ending.begin(), ending.end(), text.end() - static_cast<long>(ending.size()),
                      [](char a, char b) {
                          return std::tolower(static_cast<unsigned char>(a)) ==
                                 std::tolower(static_cast<unsigned char>(b));
                      });
}

}  // namespace

PickRows readCommandPicks(const std::string& path) {
    if (endsWithNoCase(path, ".sgt"))
        throw FileError(path + ": .sgt pick files are not read by this build");
    BytesChannel channel(readTextFile(path, maxPickFileBytes));
    PickTable table;
    try {
        readPickRows(channel, table);
    } catch (const ProgramError&) {
        throw FileError(path + ": the last row holds fewer than three numbers");
    }
    PickRows rows;
    for (std::size_t row = 1; row <= static_cast<std::size_t>(table.pickCount); ++row)
        rows.push_back(
            {table.pickDistance[row], table.pickForwardTime[row], table.pickReverseTime[row]});
    return rows;
}

}  // namespace quentaro
