// The one writer of whole files: a reader sees the old file or the complete new one, never a
// part, and no temporary file outlives the write. The new file is made in the directory of the
// file it replaces, without a name (O_TMPFILE) where the file system allows it, and named only
// once complete; otherwise under a temporary name that a stop signal removes, and that the next
// write into the directory removes when the process that made it no longer runs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "host/descriptor.h"
#include "host/temporary_file_guard.h"

namespace quentaro {

enum class WriteStage : std::int8_t {
    creating,  // finding the target and making the new file
    writing,   // the bytes
    placing,   // flushing, closing and putting the new file in place
};

// What went wrong, at which stage; `error` is the errno, 0 for a target that is not a regular
// file (a device, a FIFO, a directory, a dangling symbolic link).
struct WriteFailure {
    WriteStage stage;
    int error;
};

// "not a regular file", or the system's reason.
std::string reasonOf(const WriteFailure& failure);

enum class Placing : std::int8_t {
    replace,     // the new file takes the place of any file of that name
    createOnly,  // an existing file of that name stays, and committing fails with EEXIST
};

// The file a write to `path` writes: `path` itself, or the file a symbolic link names, so the
// link stays a link. Nothing when that is not a regular file or missing behind a link.
std::optional<std::filesystem::path> writtenFileOf(const std::filesystem::path& path);

class AtomicFile {
  public:
    AtomicFile() = default;
    ~AtomicFile() { abandon(); }
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Starts the new file of `path`. A replaced file's permission bits are kept, without
    // set-user-ID, set-group-ID and sticky; a new file gets 0666 less the umask.
    std::optional<WriteFailure> open(const std::filesystem::path& path,
                                     Placing placing = Placing::replace);
    // On a failure the new file is abandoned.
    std::optional<WriteFailure> write(std::string_view bytes);
    // Puts the complete file in place; on a failure the old file is as it was.
    std::optional<WriteFailure> commit();
    // Drops the new file, if any; never fails.
    void abandon() noexcept;
    bool isOpen() const { return file_.isOpen(); }

    // For tests: write through named temporary files even where unnamed ones are possible.
    void useNamedTemporaryFile() { unnamedAllowed_ = false; }
    // For tests: called once the new file is complete and named, just before it takes its
    // place.
    void holdBeforePlacing(std::function<void()> hold) { beforePlacing_ = std::move(hold); }

  private:
    bool createUnnamed(const std::filesystem::path& directory);
    std::optional<WriteFailure> createNamed(const std::filesystem::path& directory);
    std::optional<WriteFailure> nameUnnamed();
    std::optional<WriteFailure> place();
    std::filesystem::path nextTemporaryPath(const std::filesystem::path& directory);
    std::optional<WriteFailure> fail(WriteStage stage, int error);

    Descriptor file_;
    Placing placing_ = Placing::replace;
    bool unnamedAllowed_ = true;
    bool temporaryNamed_ = false;  // temporaryPath_ exists on the disk
    std::filesystem::path temporaryPath_;
    std::filesystem::path targetPath_;
    std::optional<TemporaryFileGuard> guard_;
    std::function<void()> beforePlacing_;
    unsigned temporaryCount_ = 0;  // a name taken already is passed over
};

// The whole of `bytes` as the file `path`, replacing it.
std::optional<WriteFailure> writeFileAtomically(const std::filesystem::path& path,
                                                std::string_view bytes);

}  // namespace quentaro
