// The words of a whole file's faults, the same for a picture and for a text: each step named,
// the path escaped, the old file whole after a failed replacement.
#include "host/file_faults.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temporary_directory.h"

namespace quentaro {
namespace {

TEST(FileFaults, EachFailedReplacementIsNamedByItsPathAndStep) {
    testing::TemporaryDirectory folder;
    const std::string base = folder.path().string();
    std::filesystem::create_directory(folder.path() / "folder.svg");
    const struct {
        std::string path;
        std::string fault;
    } cases[] = {
        {base + "/missing/a.png",
         base + "/missing/a.png: cannot create: No such file or directory"},
        {base + "/folder.svg", base + "/folder.svg: not a regular file"},
        {base + "/missing/b\x1b.pdf",
         base + "/missing/b\\x1b.pdf: cannot create: No such file or directory"},
    };
    for (const auto& c : cases) EXPECT_EQ(replaceFileWhole(c.path, "bytes"), c.fault);
}

TEST(FileFaults, AReplacementIsWholeAndAReadSaysWhatFailed) {
    testing::TemporaryDirectory folder;
    const auto path = folder.path() / "picture.png";
    std::ofstream(path, std::ios::binary) << "old";
    EXPECT_EQ(replaceFileWhole(path, std::string("\x89PNG\0new", 8)), std::nullopt);
    std::string bytes;
    EXPECT_EQ(readWholeText(path, 100, bytes), std::nullopt);
    EXPECT_EQ(bytes, std::string("\x89PNG\0new", 8));
    EXPECT_EQ(readWholeText(path, 4, bytes), path.string() + ": cannot read: larger than 4 bytes");
    EXPECT_EQ(readWholeText(folder.path() / "none", 100, bytes),
              (folder.path() / "none").string() + ": cannot open: No such file or directory");
}

}  // namespace
}  // namespace quentaro
