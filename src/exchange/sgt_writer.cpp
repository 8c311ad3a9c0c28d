// Writing a pick table as .sgt. Rows at one distance share one sensor, since each position
// stands in the sensor list once; two different times of one shot there cannot both be kept.
#include "exchange/sgt_writer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "exchange/exchange_numbers.h"
#include "exchange/sgt_reader.h"
#include "text/number_text.h"

namespace quentaro {
namespace {

// Lays a pick table out as .sgt text and checks the result by reading it back. sgtOfPicks settles
// the place of the reverse shot; SgtLayout then gathers and sorts all positions first, because a
// sensor's number is its place in the finished list, and after that collects the picks, groups
// them by shot and writes the text. A value that cannot be kept is thrown as a WriteFailure, which
// carries its row and message out of the nested calls to sgtOfPicks, where it becomes the returned
// error.
struct WriteFailure {
    InputProblem problem;
};

// The row is not written to the file; it lets checkReadBack name the line of the table whose value
// was lost.
struct Pick {
    std::size_t shot = 0;  // sensor numbers, from 1
    std::size_t geophone = 0;
    float timeMs = 0.0f;
    int row = 0;
};

class SgtLayout {
  public:
    SgtLayout(const PickTable& picks, float reverseShot)
        : picks_(picks), reverseShot_(reverseShot) {
        // Both shots need a sensor even where no geophone stands at their place.
        positions_.push_back(0.0f);
        positions_.push_back(reverseShot);
        for (int row = 1; row <= rowCount(); ++row) {
            if (std::fabs(picks.rows[at(row)].distance) == std::numeric_limits<float>::max())
                throw WriteFailure{{row, "the distance lies beyond the range of single precision"}};
            positions_.push_back(picks.rows[at(row)].distance);
        }
        std::sort(positions_.begin(), positions_.end());
        // unique removes only neighbours, so it needs the sort before it. Distances 10, 5, 10 with
        // the reverse shot at 10 leave 0, 5, 10.
        positions_.erase(std::unique(positions_.begin(), positions_.end()), positions_.end());
    }

    void lay(SgtWriting& writing) {
        for (int row = 1; row <= rowCount(); ++row) {
            add(sensorAt(0.0f), row, picks_.rows[at(row)].forwardTime, "forward");
            add(sensorAt(reverseShot_), row, picks_.rows[at(row)].reverseTime, "reverse");
            if (picks_.rows[at(row)].forwardTime == 0.0f &&
                picks_.rows[at(row)].reverseTime == 0.0f)
                writing.warnings.push_back(
                    {row, "distance " + exchangeNumberText(picks_.rows[at(row)].distance) +
                              " holds no pick; only its position is written"});
        }
        // The picks were added row by row, forward and reverse in turn. As the reverse shot lies
        // at x > 0, its sensor number is the higher one, so the forward picks come first;
        // stability keeps the rows in order within each shot. This must precede text() and
        // checkReadBack, which both follow the order of written_.
        std::stable_sort(written_.begin(), written_.end(),
                         [](const Pick& a, const Pick& b) { return a.shot < b.shot; });
        writing.text = text();
        checkReadBack(writing.text);
        writing.report.push_back(
            "sensors: " + std::to_string(positions_.size()) +
            ", forward shot at x = 0, reverse shot at x = " + exchangeNumberText(reverseShot_));
        writing.report.push_back("picks: " + std::to_string(written_.size()));
    }

  private:
    int rowCount() const { return std::min(picks_.pickCount, maxPickRows); }
    static std::size_t at(int row) { return static_cast<std::size_t>(row); }

    // The position must be one of positions_, since lower_bound would otherwise give the number of
    // the next larger one. In 0, 5, 10 the position 10 has index 2 and so number 3.
    std::size_t sensorAt(float position) const {
        return static_cast<std::size_t>(
                   std::lower_bound(positions_.begin(), positions_.end(), position) -
                   positions_.begin()) +
               1;
    }

    void add(std::size_t shot, int row, float timeMs, std::string_view which) {
        if (timeMs == 0.0f) return;
        // The pick file reader takes a number beyond the float range as the largest float; it
        // is no time of a pick, and an .sgt file would hold it as a real one.
        if (std::fabs(timeMs) == std::numeric_limits<float>::max())
            throw WriteFailure{{row, "the " + std::string(which) +
                                         " time lies beyond the range of single precision"}};
        const std::size_t geophone = sensorAt(picks_.rows[at(row)].distance);
        const auto [first, isNew] = rowOfPick_.try_emplace({shot, geophone}, row);
        if (!isNew) {
            const int earlier = first->second;
            const float earlierTime = shot == sensorAt(0.0f) ? picks_.rows[at(earlier)].forwardTime
                                                             : picks_.rows[at(earlier)].reverseTime;
            if (earlierTime == timeMs) return;  // the same pick twice
            throw WriteFailure{{row, "the distance of line " + std::to_string(earlier) +
                                         " again, with another " + std::string(which) +
                                         " time; one position holds one pick of each shot"}};
        }
        written_.push_back({shot, geophone, timeMs, row});
    }

    // What the .sgt reader takes from the text: each position and each time as the 7 digits of
    // the pick file give it, or the row whose value does not come back.
    void checkReadBack(const std::string& text) const {
        const SgtReading back = readSgt(text);
        // The reader leaves out picks it finds invalid with only a warning, so the counts are
        // compared too. Equal counts also let the loop below pair picks by index.
        if (back.error || back.content.picks.size() != written_.size() ||
            back.content.sensorX.size() != positions_.size())
            throw WriteFailure{{0, "the .sgt text would not read back"}};
        const auto sevenDigits = [](float value) {
            return readTypedNumber(plainNumberText(value));
        };
        for (std::size_t at = 0; at < written_.size(); ++at) {
            const Pick& pick = written_[at];
            const double readTime = back.content.picks[at].timeMs;
            const double readX = back.content.sensorX[pick.geophone - 1];
            // fitsFloat comes before each cast, because converting a double beyond the float range
            // is undefined.
            if (!fitsFloat(readTime) || static_cast<float>(readTime) != sevenDigits(pick.timeMs) ||
                !fitsFloat(readX) ||
                static_cast<float>(readX) != sevenDigits(positions_[pick.geophone - 1]))
                throw WriteFailure{{pick.row,
                                    "its values would not read back from the .sgt file "
                                    "as they are"}};
        }
    }

    std::string text() const {
        std::string text = std::to_string(positions_.size()) + " # shot/geophone points\n#x y\n";
        for (float position : positions_) text += exchangeNumberText(position) + " 0\n";
        text += std::to_string(written_.size()) + " # measurements\n#s g t\n";
        for (const Pick& pick : written_)
            text += std::to_string(pick.shot) + " " + std::to_string(pick.geophone) + " " +
                    secondsText(pick.timeMs) + "\n";
        return text;
    }

    const PickTable& picks_;
    float reverseShot_;
    std::vector<float> positions_;  // ascending, each once
    std::vector<Pick> written_;
    std::map<std::pair<std::size_t, std::size_t>, int> rowOfPick_;
};

}  // namespace

SgtWriting sgtOfPicks(const PickTable& picks, std::optional<float> reverseShot) {
    SgtWriting writing;
    // Starting from 0 means that a table without any positive distance ends in the error below,
    // unless a place is given. Distances 5, 10 and 15 put the reverse shot at 15.
    float largest = 0.0f;
    for (int row = 1; row <= std::min(picks.pickCount, maxPickRows); ++row)
        largest = std::max(largest, picks.rows[static_cast<std::size_t>(row)].distance);
    const float reverse = reverseShot.value_or(largest);
    if (reverse <= 0.0f) {
        writing.error = InputProblem{
            0, reverseShot ? "the reverse shot must stand after the forward shot, at x > 0"
                           : "no row lies after the forward shot (x = 0); give the reverse "
                             "shot's place with --reverse-shot X"};
        return writing;
    }
    try {
        SgtLayout(picks, reverse).lay(writing);
    } catch (const WriteFailure& failure) {
        // lay may already have added warnings or text when it throws; the fresh value leaves the
        // error alone in the result.
        writing = SgtWriting{};
        writing.error = failure.problem;
    }
    return writing;
}

}  // namespace quentaro
