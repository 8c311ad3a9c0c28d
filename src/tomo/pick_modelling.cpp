// Shots handed out to the threads one by one through a shared counter; each shot's time field
// lives only while its own picks are read from it.
#include "tomo/pick_modelling.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <thread>

#include "tomo/eikonal.h"

namespace quentaro {
namespace {

// The picks of each shot, in the order of the shots' numbers.
std::vector<std::vector<std::size_t>> picksByShot(const std::vector<TomoPick>& picks) {
    std::map<std::size_t, std::vector<std::size_t>> byShot;
    for (std::size_t at = 0; at < picks.size(); ++at) byShot[picks[at].shot].push_back(at);
    std::vector<std::vector<std::size_t>> groups;
    for (auto& [shot, members] : byShot) groups.push_back(std::move(members));
    return groups;
}

}  // namespace

ModelledPicks modelPicks(const TomoGrid& grid, const std::vector<double>& slowness,
                         const std::vector<TomoPick>& picks, bool withRays, int threads) {
    ModelledPicks modelled;
    modelled.timesS.assign(picks.size(), 0.0);
    if (withRays) modelled.rays.resize(picks.size());
    const auto groups = picksByShot(picks);
    std::atomic<std::size_t> nextGroup{0};
    const auto work = [&] {
        for (std::size_t group = nextGroup++; group < groups.size(); group = nextGroup++) {
            const GridPoint shot = picks[groups[group].front()].shotAt;
            const auto times = firstArrivalTimes(grid, slowness, shot);
            for (const std::size_t pick : groups[group]) {
                modelled.timesS[pick] = timeAtPoint(grid, times, picks[pick].geophoneAt);
                if (withRays)
                    modelled.rays[pick] = traceRay(grid, times, shot, picks[pick].geophoneAt);
            }
        }
    };
    const std::size_t workers =
        std::min(groups.size(), static_cast<std::size_t>(std::max(threads, 1)));
    {
        std::vector<std::jthread> pool;
        for (std::size_t helper = 1; helper < workers; ++helper) pool.emplace_back(work);
        work();
    }  // every helper joined before the result leaves
    return modelled;
}

}  // namespace quentaro
