// The temporary file names of a save, and which names are taken as those of a process.
#include "host/temporary_file_name.h"

#include <gtest/gtest.h>

namespace quentaro {
namespace {

TEST(TemporaryFileName, NamesCarryTheTargetTheProcessAndACount) {
    EXPECT_EQ(temporaryFileName("SITE.PTF", 4242, 1), ".SITE.PTF.4242-1.tmp");
    EXPECT_EQ(temporaryFileName("site.ptf", 7, 12), ".site.ptf.7-12.tmp");
}

TEST(TemporaryFileName, OnlyNamesMadeByTheRuleHaveAnOwner) {
    const struct {
        const char* name;
        std::optional<long> owner;
    } cases[] = {
        {".SITE.PTF.4242-1.tmp", 4242},
        {".site.ptf.7-12.tmp", 7},
        {".A.b.PtF.99-3.tmp", 99},
        {".SITE.PTF.123456789-1.tmp", 123456789},
        {".SITE.PTF.1234567890-1.tmp", std::nullopt},
        {"SITE.PTF.4242-1.tmp", std::nullopt},
        {".SITE.PTF.4242-1.TMP", std::nullopt},
        {".SITE.PTF.4242-.tmp", std::nullopt},
        {".SITE.PTF.-1.tmp", std::nullopt},
        {".SITE.PTF.42x2-1.tmp", std::nullopt},
        {".SITE.PTF.4242-1x.tmp", std::nullopt},
        {".SITE.TXT.4242-1.tmp", std::nullopt},
        {"..PTF.4242-1.tmp", std::nullopt},
        {".PTF.4242-1.tmp", std::nullopt},
        {".tmp", std::nullopt},
        {".SITE.PTF", std::nullopt},
        {"notes.tmp", std::nullopt},
        {".m.toml.31-2.tmp", 31},
        {".line.SGT.31-2.tmp", 31},
        {".plot-001.png.31-2.tmp", 31},
        {".plot-001.svg.31-2.tmp", 31},
        {".section.pdf.31-2.tmp", 31},
        {".notes.md.31-2.tmp", std::nullopt},
        {".toml.31-2.tmp", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(temporaryFileOwner(c.name), c.owner) << c.name;
}

TEST(TemporaryFileName, ALongTargetKeepsItsStartAndItsExtensionWithinTheLongestName) {
    const std::string stem(250, 's');
    const std::string name = temporaryFileName(stem + ".toml", 4242, 7);
    EXPECT_EQ(name.size(), longestFileName);
    EXPECT_EQ(name, "." + stem.substr(0, longestFileName - 1 - 5 - 11) + ".toml.4242-7.tmp");
    EXPECT_EQ(temporaryFileOwner(name), 4242);
    EXPECT_EQ(temporaryFileName(std::string(300, 'n'), 1, 1).size(), longestFileName);
}

}  // namespace
}  // namespace quentaro
