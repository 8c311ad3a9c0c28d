// A pick file system held in memory, for tests and fuzzing: drives are letters holding named
// files, and any operation can be made to fail with any code at its n-th call. It behaves like
// the host's: names match without regard to case, and a written file replaces the old one only
// when it is closed.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "exchange/file_system.h"

namespace quentaro::testing {

class MemoryFileSystem final : public PickFileSystem {
  public:
    // Drive A is there, empty.
    MemoryFileSystem() { addDrive('A'); }

    void addDrive(char letter);
    void removeDrive(char letter);
    // Puts a file on a drive, as "B:SITE7.PTF", replacing any file of that exact name.
    void putFile(std::string_view fileSpec, std::string bytes);
    // The bytes of the file that the drive and name point to (matched as a load matches it).
    std::optional<std::string> fileBytes(std::string_view fileSpec) const;
    // The names on a drive, in byte order.
    std::vector<std::string> fileNames(char letter) const;

    // The call of `operation` after `passFirst` further successful ones fails with `code`.
    void failAt(FileOperation operation, ErrorCode code, int passFirst = 0);
    // Characters handed out by readCharacter since the file system was made.
    std::size_t charactersRead() const { return charactersRead_; }
    // Files opened or created so far.
    int opens() const { return opens_; }

    void openForReading(std::string_view fileSpec) override;
    bool atEnd() override;
    char readCharacter() override;
    void createForWriting(std::string_view fileSpec) override;
    void write(std::string_view characters) override;
    void close() override;
    void closeAll() noexcept override;
    bool isOpen() const override { return mode_ != Mode::closed; }

  private:
    using Drive = std::map<std::string, std::string>;
    enum class Mode { closed, reading, writing };
    struct Failure {
        FileOperation operation;
        ErrorCode code;
        int passFirst;
    };

    void failIfAsked(FileOperation operation);
    Drive& driveOf(char letter, FileOperation operation);
    static const std::string* matching(const Drive& drive, const std::string& name);

    std::map<char, Drive> drives_;
    std::vector<Failure> failures_;
    Mode mode_ = Mode::closed;
    std::string reading_;
    std::size_t readAt_ = 0;
    std::string written_;
    char targetDrive_ = 'A';
    std::string targetName_;
    std::size_t charactersRead_ = 0;
    int opens_ = 0;
};

}  // namespace quentaro::testing
