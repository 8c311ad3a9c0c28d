// Pick time files on the host: each drive letter names a directory, and the host's failures
// become the program's disk error codes. A save goes to a temporary file in the same directory
// that replaces the old file only once it is completely on the disk. Where the file system
// allows it the temporary file has no name until it is complete, so a save cut short at any
// moment leaves nothing behind; a named one is removed on a stop signal, and those of processes
// that no longer run are removed at the next save into that directory.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "exchange/file_system.h"
#include "host/atomic_file.h"

namespace quentaro {

class HostFileSystem final : public PickFileSystem {
  public:
    // `drives` maps upper-case letters to directories; a relative directory is taken from
    // `startDirectory`, which is drive A unless `drives` names A.
    HostFileSystem(const std::map<char, std::string>& drives,
                   const std::filesystem::path& startDirectory);
    ~HostFileSystem() override { closeAll(); }
    HostFileSystem(const HostFileSystem&) = delete;
    HostFileSystem& operator=(const HostFileSystem&) = delete;

    void openForReading(std::string_view fileSpec) override;
    bool atEnd() override;
    char readCharacter() override;
    void createForWriting(std::string_view fileSpec) override;
    void write(std::string_view characters) override;
    void close() override;
    void closeAll() noexcept override;
    bool isOpen() const override { return descriptor_ >= 0 || writing_; }

    // For tests: write through named temporary files even where unnamed ones are possible.
    void useNamedTemporaryFiles() { newFile_.useNamedTemporaryFile(); }
    // For tests: called once the new file is complete and named, just before it takes the old
    // one's place.
    void holdBeforeRename(std::function<void()> hold) {
        newFile_.holdBeforePlacing(std::move(hold));
    }

  private:
    std::filesystem::path directoryOf(char drive, FileOperation operation) const;

    std::map<char, std::filesystem::path> drives_;
    int descriptor_ = -1;  // the file being read
    bool writing_ = false;
    AtomicFile newFile_;
    std::filesystem::path targetPath_;
    std::array<char, 4096> buffer_{};
    std::size_t bufferLength_ = 0;
    std::size_t bufferAt_ = 0;
    bool endReached_ = false;
};

}  // namespace quentaro
