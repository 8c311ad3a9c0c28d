// Ten thousand runs of the whole program under random keys, each ending when its keys run out:
// none may crash, loop without asking for a key, or leave the screen other than 25 x 80; the
// heap must not grow from run to run. A failure names the seed that reproduces it.
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <random>
#include <string>

#include "support/scenario.h"

namespace quentaro::testing {
namespace {

// Keys weighted towards what moves the program: answers, menu letters, numbers, ENTER.
std::string randomKeys(std::mt19937& random) {
    static const std::string common = "yYnNqQdDvVtTgGuUfF0123456789.-E\r\r\r\r\r\b\x1b ,\"&H";
    std::uniform_int_distribution<int> length(1, 300), pick(0, 99), anyByte(0, 255);
    std::uniform_int_distribution<std::size_t> fromCommon(0, common.size() - 1);
    // Most runs start on a way into one of the screens, so the random keys act there.
    static const char* const openings[] = {
        "",
        "n",
        "nv1\r2\r3\r4\rt10\r20\r5\r5\r3\r8\r",
        "nv1\r2\r\r\rt10\r3\r\r\r\r\rd",
        "yn",
        "yn1\r2\r3\r4\r5\r6\rf\r",
        "yy",
        "yn\rf\rn",
    };
    std::uniform_int_distribution<std::size_t> opening(0, std::size(openings) - 1);
    std::string keys = openings[opening(random)];
    for (int count = length(random); count > 0; --count)
        keys.push_back(pick(random) < 90 ? common[fromCommon(random)]
                                         : static_cast<char>(anyByte(random)));
    return keys;
}

void runOnce(std::uint32_t seed) {
    std::mt19937 random(seed);
    auto scenario = std::make_unique<Scenario>(randomKeys(random));
    // Above the most one display writes: up to 16,384 time labels of up to 15 characters each.
    scenario->console().setOutputLimit(1000000);
    try {
        scenario->run();
    } catch (const OutputRunaway&) {
        FAIL() << "output without a key wait, seed " << seed;
    }
    const std::string screen = scenario->screen();
    ASSERT_EQ(std::count(screen.begin(), screen.end(), '\n'), 25) << "seed " << seed;
}

bool underSanitizer() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#endif
#endif
    return false;
}

// Ten thousand runs in four quarters, which ctest runs side by side. Each quarter warms up on
// its first 200 runs; its heap may then grow by 64 KiB over 9,800 runs, in proportion, so that a
// leak of a few bytes a run still fails as it would in one long run.
constexpr std::uint32_t totalRuns = 10000;
constexpr std::uint32_t quarters = 4;
constexpr std::uint32_t warmUpRuns = 200;

class Soak : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(Soak, TenThousandRandomKeyRuns) {
    constexpr std::uint32_t runs = totalRuns / quarters;
    const std::uint32_t first = GetParam() * runs + 1;
    std::size_t heapAfterWarmUp = 0;
    for (std::uint32_t seed = first; seed < first + runs; ++seed) {
        runOnce(seed);
        if (HasFatalFailure()) return;
        if (seed == first + warmUpRuns - 1) heapAfterWarmUp = mallinfo2().uordblks;
    }
    if (!underSanitizer()) {
        const std::size_t heapAtEnd = mallinfo2().uordblks;
        const std::size_t allowed =
            64 * 1024 * std::size_t{runs - warmUpRuns} / (totalRuns - warmUpRuns);
        EXPECT_LT(heapAtEnd, heapAfterWarmUp + allowed)
            << "the heap grew over the runs by " << heapAtEnd - heapAfterWarmUp << " bytes";
    }
}

INSTANTIATE_TEST_SUITE_P(Quarters, Soak, ::testing::Range(std::uint32_t{0}, quarters));

}  // namespace
}  // namespace quentaro::testing
