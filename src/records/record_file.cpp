// The one place where a record's faults become messages, so that SEG-2 and SEG-Y read alike
// for the user.
#include "records/record_file.h"

#include "host/file_faults.h"
#include "records/seg2_file.h"
#include "records/seg2_record.h"
#include "records/segy_record.h"
#include "state/program_error.h"
#include "text/shown_input.h"

namespace quentaro {
namespace {

// No seismograph writes a record near it; a device named as a record must not fill the memory.
constexpr std::size_t maxRecordBytes = 256u << 20;
// The text and binary headers that every SEG-Y file starts with.
constexpr std::size_t segyHeaderBytes = 3600;

std::string faultText(const std::filesystem::path& path, const RecordFault& fault) {
    return shownInput(path.string()) + ": byte " + std::to_string(fault.offset()) + ": " +
           shownInput(fault.what());
}

}  // namespace

ShotRecord shotRecordOfSeg2Bytes(std::string_view bytes, const std::filesystem::path& path,
                                 const RecordReadingOptions& options) {
    try {
        return shotRecordOfSeg2(readSeg2File(bytes), path.string(), options.firstSampleTime);
    } catch (const RecordFault& fault) {
        throw FileError(faultText(path, fault));
    }
}

ShotRecord readShotRecord(const std::filesystem::path& path, const RecordReadingOptions& options) {
    std::string bytes;
    if (auto fault = readWholeText(path, maxRecordBytes, bytes)) throw FileError(*fault);
    if (looksLikeSeg2(bytes)) return shotRecordOfSeg2Bytes(bytes, path, options);
    if (bytes.size() < segyHeaderBytes)
        throw FileError(shownInput(path.string()) +
                        ": byte 0: neither a SEG-2 file (its first bytes are not 55 3A) nor SEG-Y "
                        "(shorter than its 3600 bytes of headers)");
    try {
        return readSegyRecord(path, options.firstSampleTime);
    } catch (const RecordFault& fault) {
        throw FileError(faultText(path, fault));
    }
}

}  // namespace quentaro
