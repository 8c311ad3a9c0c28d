// The survey of an .sgt file's shots and geophones. A pair is suggested for the geophones
// between its shots when they are at most 24, and otherwise for the 24 nearest either shot, so
// that every suggestion can be taken as it is written.
#include "exchange/sgt_survey.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>
#include <set>
#include <utility>

#include "exchange/position_text.h"
#include "exchange/reversed_profile.h"
#include "state/program_state.h"

namespace quentaro {
namespace {

// Turns a file's picks into a printed survey: a table of pick counts, then ready-made command
// options for reversed pairs. A Survey orders the distinct shots and geophones by position when it
// is built, and from then on works with rows and places in those orders instead of sensor indexes;
// the output goes back to metres. The pair search compares nearby shots, forms windows of at most
// rangeSize geophones and ranks them by how many both shots share. The two functions at the end
// each build a Survey for a single call.
constexpr auto rangeSize = static_cast<std::size_t>(maxPickRows);
// The pairs suggested, best first; and how far apart in the order of the shots a pair may be,
// so that a file of thousands of shots is surveyed in moments.
constexpr std::size_t pairsShown = 10;
// Keeps the search from growing with the square of the shots: 3000 shots give at most 3000 * 32 =
// 96000 pairs instead of about 4.5 million.
constexpr std::size_t shotsApart = 32;
// A table beyond these would not be read; what is left out is counted.
constexpr std::size_t shotsShown = 500;
constexpr std::size_t rangesShown = 12;

std::string rightAligned(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// Two shots and a window of geophones. The four indexes count in the sorted orders of Survey, so
// they lead to a position only through shots_ and geophones_, not directly through sensorX.
struct Suggestion {
    std::size_t both = 0;     // geophones picked from both shots
    std::size_t forward = 0;  // rows in the shots' order
    std::size_t reverse = 0;
    std::size_t first = 0;  // places in the geophones' order
    std::size_t last = 0;
};

// Keeps a reference to the content, not a copy, so the SgtContent must outlive it. The constructor
// sets all three lists, and the const methods rely on their sorted order.
class Survey {
  public:
    explicit Survey(const SgtContent& content) : content_(content) {
        // Sensors without a pick enter neither set, so the counts are of shots and geophones in
        // use.
        std::set<std::size_t> shots;
        std::set<std::size_t> geophones;
        for (const SgtPick& pick : content.picks) {
            shots.insert(pick.shot);
            geophones.insert(pick.geophone);
        }
        shots_ = byPosition(shots);
        geophones_ = byPosition(geophones);
        // The inverse of shots_, from sensor index to row: with shots_ = {7, 2}, rowOfShot[7] is 0
        // and rowOfShot[2] is 1. Other entries stay 0 and are not looked up. Every pick's indexes
        // must lie below sensorX.size().
        std::vector<std::size_t> rowOfShot(content.sensorX.size(), 0);
        for (std::size_t at = 0; at < shots_.size(); ++at) rowOfShot[shots_[at]] = at;
        std::vector<std::size_t> placeOfGeophone(content.sensorX.size(), 0);
        for (std::size_t at = 0; at < geophones_.size(); ++at) placeOfGeophone[geophones_[at]] = at;
        picked_.resize(shots_.size());
        for (const SgtPick& pick : content.picks)
            picked_[rowOfShot[pick.shot]].push_back(placeOfGeophone[pick.geophone]);
        // The binary search in bothPicked and the set_union in takenBetween need ascending places,
        // while the picks come in the file's order.
        for (auto& places : picked_) std::sort(places.begin(), places.end());
    }

    std::size_t shotCount() const { return shots_.size(); }
    std::size_t geophoneCount() const { return geophones_.size(); }

    std::vector<std::string> lines() const {
        std::vector<std::string> lines;
        // front() and back() below need a geophone. Each pick adds to both lists, so checking the
        // shots is enough.
        if (shots_.empty()) return lines;
        lines.push_back("the file holds " + std::to_string(shots_.size()) + " shots and " +
                        std::to_string(geophones_.size()) +
                        " geophones, from x = " + positionText(x(geophones_.front())) + " m to " +
                        positionText(x(geophones_.back())) + " m");
        lines.push_back("picks of each shot (x in m) in each range of 24 geophones:");
        addTable(lines);
        const std::vector<Suggestion> pairs = suggestions();
        if (pairs.empty()) {
            lines.push_back("no two shots have picks at two geophones in common");
            return lines;
        }
        lines.push_back("reversed pairs that can be taken, with the geophones picked from both:");
        const std::size_t shown = std::min(pairs.size(), pairsShown);
        std::vector<std::string> options;
        std::size_t width = 0;
        for (std::size_t at = 0; at < shown; ++at) {
            options.push_back(optionsText(pairs[at]));
            width = std::max(width, options.back().size());
        }
        for (std::size_t at = 0; at < shown; ++at)
            lines.push_back("  " + options[at] + std::string(width - options[at].size() + 2, ' ') +
                            std::to_string(pairs[at].both) + " geophones");
        if (pairs.size() > pairsShown)
            lines.push_back("  and " + std::to_string(pairs.size() - pairsShown) +
                            " more with fewer geophones");
        return lines;
    }

  private:
    double x(std::size_t sensor) const { return content_.sensorX[sensor]; }

    std::vector<std::size_t> byPosition(const std::set<std::size_t>& sensors) const {
        std::vector<std::size_t> sorted(sensors.begin(), sensors.end());
        // The sensor index breaks ties, which gives sensors at the same x a fixed order that
        // std::sort alone does not promise.
        std::sort(sorted.begin(), sorted.end(), [this](std::size_t a, std::size_t b) {
            return std::pair{x(a), a} < std::pair{x(b), b};
        });
        return sorted;
    }

    void addTable(std::vector<std::string>& lines) const {
        // Rounded up, so that a last range that is not full gets its column: 60 geophones in
        // ranges of 24 give (60 + 23) / 24 = 3, the last with places 48 to 59.
        const std::size_t ranges = (geophones_.size() + rangeSize - 1) / rangeSize;
        const std::size_t columns = std::min(ranges, rangesShown);
        std::vector<std::vector<std::string>> rows(1, {"shot"});
        for (std::size_t range = 0; range < columns; ++range) {
            const std::size_t first = range * rangeSize;
            const std::size_t last = std::min(first + rangeSize, geophones_.size()) - 1;
            rows[0].push_back(positionText(x(geophones_[first])) + ":" +
                              positionText(x(geophones_[last])));
        }
        for (std::size_t row = 0; row < std::min(shots_.size(), shotsShown); ++row) {
            std::vector<std::size_t> counts(columns, 0);
            // Place 50 belongs to range 50 / 24 = 2. Places beyond the columns shown have no cell
            // in counts and must be skipped.
            for (std::size_t place : picked_[row])
                if (place / rangeSize < columns) ++counts[place / rangeSize];
            std::vector<std::string> cells{positionText(x(shots_[row]))};
            for (std::size_t count : counts) cells.push_back(std::to_string(count));
            rows.push_back(std::move(cells));
        }
        std::vector<std::size_t> widths(rows[0].size(), 0);
        for (const auto& row : rows)
            for (std::size_t column = 0; column < row.size(); ++column)
                widths[column] = std::max(widths[column], row[column].size());
        for (const auto& row : rows) {
            std::string line = " ";
            for (std::size_t column = 0; column < row.size(); ++column)
                line += " " + rightAligned(row[column], widths[column]);
            lines.push_back(line);
        }
        if (ranges > columns)
            lines.push_back("  and " + std::to_string(ranges - columns) + " more ranges");
        if (shots_.size() > shotsShown)
            lines.push_back("  and " + std::to_string(shots_.size() - shotsShown) + " more shots");
    }

    // The geophones from place `first` to `last` picked from both shots (rows of picked_).
    std::size_t bothPicked(std::size_t forward, std::size_t reverse, std::size_t first,
                           std::size_t last) const {
        const auto& a = picked_[forward];
        const auto& b = picked_[reverse];
        std::size_t both = 0;
        // Walks both ascending lists side by side and advances the one that is behind. With a =
        // {0, 1, 3, 5}, b = {1, 2, 3, 7} and places 1 to 5, the walk meets at 1 and at 3 and stops
        // when b reaches 7, so the result is 2.
        auto i = std::lower_bound(a.begin(), a.end(), first);
        auto j = std::lower_bound(b.begin(), b.end(), first);
        while (i != a.end() && j != b.end() && *i <= last && *j <= last) {
            if (*i == *j) {
                ++both;
                ++i;
                ++j;
            } else if (*i < *j) {
                ++i;
            } else {
                ++j;
            }
        }
        return both;
    }

    // The geophones a choice of the pair takes: those between the shots picked from either,
    // as places in the geophones' order.
    std::vector<std::size_t> takenBetween(std::size_t forward, std::size_t reverse) const {
        std::vector<std::size_t> taken;
        // The union comes out ascending and the erase below keeps that order; addWindow needs it
        // to read a window's first and last place from its ends.
        std::set_union(picked_[forward].begin(), picked_[forward].end(), picked_[reverse].begin(),
                       picked_[reverse].end(), std::back_inserter(taken));
        // The tolerance widens the stretch at both ends, so that a geophone standing at a shot
        // still counts as between the shots.
        const double from = x(shots_[forward]) - samePositionTolerance;
        const double to = x(shots_[reverse]) + samePositionTolerance;
        std::erase_if(taken, [&](std::size_t place) {
            return x(geophones_[place]) < from || x(geophones_[place]) > to;
        });
        return taken;
    }

    // Offers up to rangeSize geophones from index `from` of `taken`, which must lie within it. The
    // window counts taken geophones, not places: those that neither shot picked use no room, so
    // first to last may span more than rangeSize places.
    void addWindow(std::vector<Suggestion>& pairs, std::size_t forward, std::size_t reverse,
                   const std::vector<std::size_t>& taken, std::size_t from) const {
        const std::size_t first = taken[from];
        const std::size_t last = taken[std::min(from + rangeSize, taken.size()) - 1];
        const std::size_t both = bothPicked(forward, reverse, first, last);
        if (both >= 2) pairs.push_back({both, forward, reverse, first, last});
    }

    // Rows of the shots, forward before reverse.
    std::vector<Suggestion> suggestions() const {
        std::vector<Suggestion> pairs;
        for (std::size_t f = 0; f < shots_.size(); ++f)
            for (std::size_t r = f + 1; r < std::min(shots_.size(), f + shotsApart + 1); ++r) {
                // The rows ascend in x, so the difference is never negative; shots at practically
                // one position have no stretch between them.
                if (x(shots_[r]) - x(shots_[f]) <= samePositionTolerance) continue;
                const std::vector<std::size_t> taken = takenBetween(f, r);
                if (taken.empty()) continue;
                // One window holds everything up to rangeSize. Beyond that, one window at each end
                // is offered: 40 taken geophones give the indexes 0 to 23 and 16 to 39, which may
                // overlap like this.
                addWindow(pairs, f, r, taken, 0);
                if (taken.size() > rangeSize)
                    addWindow(pairs, f, r, taken, taken.size() - rangeSize);
            }
        // The most geophones first; among equals the shots nearest each other, as shots at the
        // ends of the geophones make the best profile; then from the start of the line.
        const auto span = [this](const Suggestion& pair) {
            return x(shots_[pair.reverse]) - x(shots_[pair.forward]);
        };
        // Stability supplies the last criterion: the loops add pairs by rising forward row, and
        // equal ones keep that order.
        std::stable_sort(pairs.begin(), pairs.end(),
                         [&span](const Suggestion& a, const Suggestion& b) {
                             if (a.both != b.both) return a.both > b.both;
                             return span(a) < span(b);
                         });
        return pairs;
    }

    std::string optionsText(const Suggestion& pair) const {
        return "--forward-shot " + positionText(x(shots_[pair.forward])) + " --reverse-shot " +
               positionText(x(shots_[pair.reverse])) + " --geophones " +
               positionText(x(geophones_[pair.first])) + ":" +
               positionText(x(geophones_[pair.last]));
    }

    const SgtContent& content_;
    std::vector<std::size_t> shots_;
    std::vector<std::size_t> geophones_;
    std::vector<std::vector<std::size_t>> picked_;  // for each shot, its geophones' places
};

}  // namespace

// Exactly two shots with rangeSize geophones still give false.
bool holdsMoreThanOneProfile(const SgtContent& content) {
    const Survey survey(content);
    return survey.shotCount() > 2 || survey.geophoneCount() > rangeSize;
}

std::vector<std::string> surveyLines(const SgtContent& content) {
    return Survey(content).lines();
}

}  // namespace quentaro
