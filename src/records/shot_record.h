// One shot record as a seismograph wrote it, whatever its format (SEG-2, SEG-Y): the traces of
// one shot gather with their samples, where the source and every receiver stood, and what the
// headers said that a user should see. Times in seconds, positions in metres along the line.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quentaro {

// A place on the line: x along it, and where the file or a geometry file gives them, the
// second horizontal coordinate and the elevation.
struct LinePosition {
    double x = 0.0;
    std::optional<double> y;
    std::optional<double> elevation;
};

struct Trace {
    int channel = 0;                     // the channel number, from 1
    std::optional<int> receiverStation;  // the header's station number, where it gives one
    LinePosition receiver;
    bool receiverGiven = false;  // whether the file (or a geometry file) gave the receiver's place
    std::vector<float> samples;  // amplitudes, descaled where the file gives a factor
};

struct ShotRecord {
    std::string file;             // the path it was read from, for messages
    std::string format;           // how it was read ("SEG-2, little-endian"), for the user
    double sampleInterval = 0.0;  // seconds between samples
    // The time after the shot of every trace's first sample; negative for a pre-trigger.
    double firstSampleTime = 0.0;
    std::optional<int> sourceStation;
    LinePosition source;
    bool sourceGiven = false;   // whether the file (or a geometry file) gave the source's place
    std::vector<Trace> traces;  // in the order of the file
    // What the headers say for the user (NOTE lines, the acquisition date and time, the stack).
    std::vector<std::string> notes;
    // What was odd and how it was read (an unknown keyword, traces of another sample interval).
    std::vector<std::string> oddities;
};

// The time after the shot of a trace's sample `index`.
inline double sampleTime(const ShotRecord& record, std::size_t index) {
    return record.firstSampleTime + record.sampleInterval * static_cast<double>(index);
}

}  // namespace quentaro
