// The choice of a reversed profile among the shots of an .sgt file. Shots and geophones are
// sensors; a shot is a sensor that some pick names as its shot, a geophone one that a pick of
// the two chosen shots names as its geophone.
#include "exchange/reversed_profile.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "exchange/exchange_numbers.h"
#include "exchange/position_text.h"
#include "exchange/sgt_survey.h"
#include "text/number_text.h"

namespace quentaro {
namespace {

// Takes one reversed profile out of the picks of many shots. reversedProfileOf builds a
// ProfileChooser, whose constructor indexes the times by shot and geophone, and calls choose. That
// settles the two shots first, then their geophones, then the table rows, warnings and report; the
// order matters, since the later steps read forward_, reverse_ and geophones_ as the earlier ones
// left them. A step that cannot go on calls refuse, and reversedProfileOf turns the exception into
// the error of an otherwise emptied reading.
struct ProfileFailure {
    std::string message;
};

[[noreturn]] void refuse(std::string message) {
    throw ProfileFailure{std::move(message)};
}

// Every digit of a position down to millimetres: a line in UTM coordinates keeps its own.
std::string metresText(double x) {
    return positionText(x) + " m";
}

// Keeps references to the content and the choice, so both must outlive it. The rows and report
// lines are appended to the profile given to choose, which therefore has to be a fresh one.
class ProfileChooser {
  public:
    ProfileChooser(const SgtContent& content, const ShotChoice& choice)
        : content_(content), choice_(choice) {
        // emplace keeps the entry already there, so of two picks with the same shot and geophone
        // the earlier one gives the time.
        for (const SgtPick& pick : content.picks)
            timeOf_.emplace(std::pair{pick.shot, pick.geophone}, pick.timeMs);
    }

    void choose(PickReading& profile) {
        // The shots are not held to --geophones: a shot usually stands outside the geophones it is
        // to be paired with.
        shots_ = byPosition([](const SgtPick& pick) { return pick.shot; },
                            [](const SgtPick&) { return true; }, false);
        if (shots_.empty()) refuse("the file holds no valid picks");
        // Geophones picked from any shot, needed only for their two ends. The default shots depend
        // on where the spread begins and ends, while the final geophones depend on the shots,
        // hence a first pass here and a second below. With shots at 0 and 60 and picks at
        // geophones from 5 to 55, the ends 5 and 55 lead to the shots at 0 and 60.
        const auto picked = byPosition([](const SgtPick& pick) { return pick.geophone; },
                                       [](const SgtPick&) { return true; }, true);
        if (picked.empty()) refuse("no geophone with picks stands in the range of --geophones");
        forward_ = choice_.forwardShot ? shotAt(*choice_.forwardShot, "--forward-shot")
                                       : forwardShotBefore(picked.front());
        reverse_ = choice_.reverseShot ? shotAt(*choice_.reverseShot, "--reverse-shot")
                                       : reverseShotAfter(picked.back());
        // Holds for shots the user named as well as for default ones, so --forward-shot 60 with
        // --reverse-shot 0 is refused. Equal positions are refused too, which keeps the shot
        // distance above zero.
        if (x(reverse_) <= x(forward_))
            refuse("the reverse shot (x = " + metresText(x(reverse_)) +
                   ") must stand after the forward shot (x = " + metresText(x(forward_)) + ")");
        if (!fitsFloat(x(reverse_) - x(forward_)))
            refuse("the shots stand too far apart for a pick file");
        geophones_ = byPosition(
            [](const SgtPick& pick) { return pick.geophone; },
            [this](const SgtPick& pick) { return pick.shot == forward_ || pick.shot == reverse_; },
            true);
        // Must come before the rows are filled: it keeps the row index within the table and makes
        // sure that geophones_ has a front and a back, which the warnings and the report read
        // without asking.
        checkGeophoneCount();
        fillRows(profile);
        report(profile.report);
        reportRelief(profile.report);
        profile.shotDistance = static_cast<float>(x(reverse_) - x(forward_));
        profile.relief = reliefOfGeophones();
        profile.shotPositions = {x(forward_), x(reverse_)};
    }

    // The lowest and the highest height of the geophones that have one.
    std::optional<std::pair<double, double>> elevationRange() const {
        // Stays unset until a first height is met, which then serves as both ends. Heights 2.0,
        // none and 3.5 give the range 2.0 to 3.5, so a missing height does not count as 0.
        std::optional<std::pair<double, double>> range;
        for (std::size_t geophone : geophones_) {
            if (geophone >= content_.sensorElevation.size()) continue;
            const std::optional<double> z = content_.sensorElevation[geophone];
            if (!z) continue;
            range = range ? std::pair(std::min(range->first, *z), std::max(range->second, *z))
                          : std::pair(*z, *z);
        }
        return range;
    }

    // The highest less the lowest height of the geophones that have one.
    std::optional<double> reliefOfGeophones() const {
        // A single known height gives a relief of 0; no value at all means that no geophone has a
        // height.
        const auto range = elevationRange();
        if (!range) return std::nullopt;
        return range->second - range->first;
    }

  private:
    // The index counts from 0 and is not checked here; every shot and geophone of a pick must be
    // below the size of sensorX.
    double x(std::size_t sensor) const { return content_.sensorX[sensor]; }

    // Without --geophones every sensor passes. The tolerance widens both ends, so 10:20 still
    // takes a geophone at 20.0005.
    bool inRange(std::size_t sensor) const {
        return !choice_.geophones ||
               (x(sensor) >= choice_.geophones->from - samePositionTolerance &&
                x(sensor) <= choice_.geophones->to + samePositionTolerance);
    }

    // The distinct sensors that `role` takes from the picks `counts` accepts, by position
    // (sensor order among equal positions); `ranged` keeps those within --geophones.
    template <typename Role, typename Counts>
    std::vector<std::size_t> byPosition(Role role, Counts counts, bool ranged) const {
        std::vector<std::size_t> sensors;
        for (const SgtPick& pick : content_.picks)
            if (counts(pick) && (!ranged || inRange(role(pick)))) sensors.push_back(role(pick));
        // The sensor number breaks ties so that repeats of one sensor end up side by side, as
        // std::unique needs. Sorting by position alone could leave two sensors of equal position
        // interleaved and a repeat would survive. Different sensors at one position both stay.
        std::sort(sensors.begin(), sensors.end(), [this](std::size_t a, std::size_t b) {
            return std::pair{x(a), a} < std::pair{x(b), b};
        });
        sensors.erase(std::unique(sensors.begin(), sensors.end()), sensors.end());
        return sensors;
    }

    std::string shotList() const {
        std::string text;
        // Every one: the shot the user meant is the one a shortened list would leave out.
        for (std::size_t at = 0; at < shots_.size(); ++at)
            text += (at == 0 ? "" : ", ") + positionText(x(shots_[at]));
        return text;
    }

    // Needs shots_ to be filled, which choose has checked, because the nearest shot is
    // dereferenced at once. The nearest is taken only within the tolerance: with shots at 12 and
    // 15, a wish for 12.3 is refused with the list of shots rather than moved to 12.
    std::size_t shotAt(double position, std::string_view option) const {
        const auto nearest = std::min_element(
            shots_.begin(), shots_.end(), [this, position](std::size_t a, std::size_t b) {
                return std::fabs(x(a) - position) < std::fabs(x(b) - position);
            });
        if (std::fabs(x(*nearest) - position) > samePositionTolerance)
            refuse(std::string(option) + ": no shot stands at x = " + metresText(position) +
                   "; the shots stand at " + shotList());
        return *nearest;
    }

    // With shots at 0, 10 and 30 and the first geophone at 12 this finds 10. A shot at the
    // geophone itself counts. The strict comparison keeps the lowest sensor number among shots at
    // exactly the same position.
    std::size_t forwardShotBefore(std::size_t firstGeophone) const {
        std::optional<std::size_t> found;
        for (std::size_t shot : shots_)
            if (x(shot) <= x(firstGeophone) + samePositionTolerance &&
                (!found || x(shot) > x(*found)))
                found = shot;
        if (!found)
            refuse("no shot stands at or before the first geophone (x = " +
                   metresText(x(firstGeophone)) +
                   "); choose one with --forward-shot X (the shots stand at " + shotList() + ")");
        return *found;
    }

    // shots_ is in order of position, so the first shot that qualifies is also the nearest.
    std::size_t reverseShotAfter(std::size_t lastGeophone) const {
        for (std::size_t shot : shots_)
            if (x(shot) >= x(lastGeophone) - samePositionTolerance) return shot;
        refuse("no shot stands at or after the last geophone (x = " + metresText(x(lastGeophone)) +
               "); choose one with --reverse-shot X (the shots stand at " + shotList() + ")");
    }

    std::string shotsText() const {
        return "the shots at x = " + metresText(x(forward_)) + " and " + metresText(x(reverse_));
    }

    void checkGeophoneCount() const {
        if (geophones_.empty())
            refuse(shotsText() + " have no picks at geophones in the range of --geophones");
        if (geophones_.size() > static_cast<std::size_t>(maxPickRows))
            refuse(std::to_string(geophones_.size()) + " geophones, from x = " +
                   metresText(x(geophones_.front())) + " to " + metresText(x(geophones_.back())) +
                   ", have picks from " + shotsText() + "; a pick file holds at most " +
                   std::to_string(maxPickRows) + ": choose them with --geophones FROM:TO");
    }

    // `named` is false for a shot with no pick at any of the geophones: it was named once.
    float timeOf(std::size_t shot, std::size_t geophone, std::string_view which, bool named,
                 std::vector<InputProblem>& warnings) const {
        // A missing pick is no failure: the row is kept with time 0. Messages add 1 to the sensor
        // because the file counts sensors from 1 and the indices here from 0.
        const auto found = timeOf_.find({shot, geophone});
        if (found != timeOf_.end()) return static_cast<float>(found->second);
        if (named)
            warnings.push_back({0, "geophone at x = " + metresText(x(geophone)) + " (sensor " +
                                       std::to_string(geophone + 1) + ") has no pick from the " +
                                       std::string(which) + " shot; its " + std::string(which) +
                                       " time is 0"});
        return 0.0f;
    }

    // Whether the shot has a pick at one of the geophones; when not, one warning says so.
    bool pickedAtAll(std::size_t shot, std::string_view which,
                     std::vector<InputProblem>& warnings) const {
        // The result is handed to timeOf as `named`, so a shot without picks gives this one
        // warning instead of one for each geophone.
        for (std::size_t geophone : geophones_)
            if (timeOf_.contains({shot, geophone})) return true;
        warnings.push_back({0, "the " + std::string(which) + " shot at x = " + metresText(x(shot)) +
                                   " has no pick at any of the " +
                                   std::to_string(geophones_.size()) +
                                   " geophones from x = " + metresText(x(geophones_.front())) +
                                   " to " + metresText(x(geophones_.back())) + "; its " +
                                   std::string(which) + " times are 0"});
        return false;
    }

    void fillRows(PickReading& profile) const {
        PickTable& picks = profile.picks;
        const bool forwardPicked = pickedAtAll(forward_, "forward", profile.warnings);
        const bool reversePicked = pickedAtAll(reverse_, "reverse", profile.warnings);
        for (std::size_t geophone : geophones_) {
            // Subtracted in double precision and only then made a float. At 5500030.75 a float
            // moves in steps of 0.5, while the distance 30.25 from a shot at 5500000.5 fits it
            // exactly.
            const double distance = x(geophone) - x(forward_);
            if (!fitsFloat(distance)) refuse("the geophones stand too far from the forward shot");
            // The count is raised before it is used: from a count of 0 the first geophone goes to
            // row 1, and row 0 is left alone.
            const auto row = static_cast<std::size_t>(++picks.pickCount);
            profile.rowPositions.push_back(x(geophone));
            // A height that is not given is written as 0 so that rowElevations keeps one entry for
            // each row. The relief is worked out from the optional heights and is not misled by
            // these zeros.
            profile.rowElevations.push_back(geophone < content_.sensorElevation.size()
                                                ? content_.sensorElevation[geophone].value_or(0.0)
                                                : 0.0);
            picks.rows[row].distance = static_cast<float>(distance);
            picks.rows[row].forwardTime =
                timeOf(forward_, geophone, "forward", forwardPicked, profile.warnings);
            picks.rows[row].reverseTime =
                timeOf(reverse_, geophone, "reverse", reversePicked, profile.warnings);
            // Such a row is kept with its negative distance. The tolerance spares a geophone that
            // stands at the shot from the warning.
            if (distance < -samePositionTolerance)
                profile.warnings.push_back({0, "geophone at x = " + metresText(x(geophone)) +
                                                   " stands before the forward shot; its "
                                                   "distance is negative"});
        }
    }

    void report(std::vector<std::string>& lines) const {
        const auto sensorText = [this](std::size_t sensor) {
            return "x = " + metresText(x(sensor)) + " (sensor " + std::to_string(sensor + 1) + ")";
        };
        const float between = static_cast<float>(x(reverse_) - x(forward_));
        lines.push_back("forward shot: " + sensorText(forward_));
        lines.push_back("reverse shot: " + sensorText(reverse_));
        lines.push_back("geophones: " + std::to_string(geophones_.size()) +
                        ", from x = " + metresText(x(geophones_.front())) + " to " +
                        metresText(x(geophones_.back())));
        lines.push_back("distance between the shots: " + exchangeNumberText(between) + " m");
        // With a geophone at each shot, 12 geophones leave 11 gaps and 24 leave 23: 253 m between
        // the shots gives 23 m and 11 m.
        lines.push_back("spacing from shot to shot: " + exchangeNumberText(between / 11.0f) +
                        " m with 12 geophones, " + exchangeNumberText(between / 23.0f) +
                        " m with 24");
    }

    // The model's surface is flat: a spread on sloping ground is said so.
    void reportRelief(std::vector<std::string>& lines) const {
        const auto range = elevationRange();
        if (range && range->second > range->first)
            lines.push_back("elevations from " +
                            exchangeNumberText(static_cast<float>(range->first)) + " to " +
                            metresText(range->second) + "; this model has a flat surface");
    }

    const SgtContent& content_;
    const ShotChoice& choice_;
    // Time in milliseconds by shot and geophone, both as sensor indices from 0.
    std::map<std::pair<std::size_t, std::size_t>, double> timeOf_;
    std::vector<std::size_t> shots_;
    std::vector<std::size_t> geophones_;
    // Sensor indices that mean something only once choose has set them, since 0 is also the index
    // of a real sensor.
    std::size_t forward_ = 0;
    std::size_t reverse_ = 0;
};

}  // namespace

// A spread of 100 m allows 2 m: a relief of 1.5 gives nothing, 2.5 gives the warning. The negated
// comparison also makes a relief or spread that is not a number give nothing.
std::optional<std::string> reliefWarning(std::optional<double> relief, double spreadLength) {
    constexpr double largestRelief = 0.02;
    if (!relief || !(*relief > largestRelief * spreadLength)) return std::nullopt;
    return "relief of " + plainNumberText(static_cast<float>(*relief)) +
           " m along the spread is not in this flat-surface model";
}

PickReading reversedProfileOf(const SgtContent& content, const ShotChoice& choice) {
    PickReading profile;
    try {
        ProfileChooser(content, choice).choose(profile);
    } catch (const ProfileFailure& failure) {
        // A refusal can come after rows and warnings were added, for instance from fillRows, so
        // everything gathered is dropped before the error is set.
        profile = PickReading{};
        profile.error = InputProblem{0, failure.message};
    }
    const bool allChosen = choice.forwardShot && choice.reverseShot && choice.geophones;
    // Comes after the reset above, which would otherwise wipe the survey. A successful choice with
    // all three parts given gets none, as the user evidently knows what the file holds.
    if ((profile.error || !allChosen) && holdsMoreThanOneProfile(content))
        profile.survey = surveyLines(content);
    return profile;
}

}  // namespace quentaro
