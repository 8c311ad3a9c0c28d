// The whole program driven by arbitrary keys, with pick files in memory: it never crashes,
// never writes on and on without asking for a key, and its screen stays 25 x 80.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "support/memory_file_system.h"
#include "support/scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4000) return 0;
    quentaro::testing::MemoryFileSystem files;
    files.addDrive('B');
    files.putFile("A:SITE.PTF", "0,5,30.25\r\n10,12.5,22\r\n20,0,14\r\n\x1a");
    files.putFile("A:SHORT.PTF", "1,2\r\n");
    quentaro::testing::Scenario scenario(std::string(reinterpret_cast<const char*>(data), size),
                                         &files);
    // Above the most one display writes: up to 16,384 time labels of up to 15 characters each.
    scenario.console().setOutputLimit(1000000);
    try {
        scenario.run();
    } catch (const quentaro::OutputRunaway&) {
        std::abort();
    }
    const std::string screen = scenario.screen();
    if (std::count(screen.begin(), screen.end(), '\n') != 25) std::abort();
    return 0;
}
