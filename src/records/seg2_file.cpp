// The reading follows the file: the descriptor, the pointers, the file's strings, then each
// trace's descriptor and data block where its pointer says.
#include "records/seg2_file.h"

#include <algorithm>

#include "records/seg2_samples.h"

namespace quentaro {
namespace {

// Compared after reading in the file's byte order, so one constant serves both orders.
constexpr std::uint16_t traceMark = 0x4422;
// The fixed part of the file descriptor and of each trace descriptor alike; the pointer block
// follows the first, a trace's strings the second.
constexpr std::uint64_t descriptorBytes = 32;

// Traces count from 1 in messages, from 0 in the code.
std::string traceName(std::size_t index) {
    return "trace " + std::to_string(index + 1);
}

// A size byte followed by that many terminator characters. The size is checked before any
// character is read, so the result is never empty.
std::string terminatorAt(const RecordBytes& bytes, std::uint64_t offset, std::string_view what) {
    const unsigned size = bytes.u8(offset, what);
    if (size < 1 || size > 2)
        throw RecordFault(offset, "the " + std::string(what) + " size is " + std::to_string(size) +
                                      "; the standard allows 1 or 2");
    std::string terminator;
    for (unsigned index = 0; index < size; ++index)
        terminator.push_back(static_cast<char>(bytes.u8(offset + 1 + index, what)));
    return terminator;
}

// Returns the pointers in the order of the file, which need not be ascending. Each one is checked
// here, so that the callers can rely on it lying behind the pointer block with room for a whole
// 32-byte descriptor.
std::vector<std::uint64_t> tracePointers(const RecordBytes& bytes, Seg2File& file) {
    const std::uint16_t pointerBytes = bytes.u16(4, "the size of the trace pointers");
    const std::uint16_t traceCount = bytes.u16(6, "the number of traces");
    if (traceCount == 0) throw RecordFault(6, "the file holds no traces");
    // The division rounds down, so a block of 10 bytes holds 2 pointers and a claim of 3 traces is
    // refused.
    if (traceCount > pointerBytes / 4)
        throw RecordFault(6, std::to_string(traceCount) +
                                 " traces claimed, but the pointer block of " +
                                 std::to_string(pointerBytes) + " bytes holds " +
                                 std::to_string(pointerBytes / 4));
    // This one check covers the unchecked u32At reads below, since the traces need no more than
    // the block's bytes.
    bytes.require(descriptorBytes, pointerBytes, "the trace pointer block");
    std::vector<std::uint64_t> pointers;
    for (std::uint64_t index = 0; index < traceCount; ++index) {
        const std::uint64_t at = descriptorBytes + 4 * index;
        const std::uint32_t pointer = bytes.u32At(static_cast<std::size_t>(at));
        // With a block of 96 bytes the lowest pointer accepted is 32 + 96 = 128.
        if (pointer < descriptorBytes + pointerBytes || !bytes.holds(pointer, descriptorBytes))
            throw RecordFault(at, traceName(index) + "'s pointer (byte " + std::to_string(pointer) +
                                      ") lies outside the traces of the file (" +
                                      std::to_string(bytes.size()) + " bytes)");
        pointers.push_back(pointer);
    }
    // The bytes left over hold no pointer and do no harm to the reading, so this is noted rather
    // than raised.
    if (pointerBytes % 4 != 0)
        file.oddities.push_back("the pointer block's size, " + std::to_string(pointerBytes) +
                                ", is no multiple of 4");
    return pointers;
}

// A missing entry, or one without a number in it, means a factor of 1; of several numbers the
// first counts.
double descaleOf(const Seg2StringList& strings) {
    const Seg2String* entry = findSeg2String(strings, "DESCALING_FACTOR");
    if (entry == nullptr) return 1.0;
    const std::vector<double> numbers = seg2Numbers(entry->value);
    return numbers.empty() ? 1.0 : numbers.front();
}

// `claimed` counts the bytes of the traces so far: traces that share their bytes could make a
// small file decode to any size, so together they may claim no more than the file holds.
Seg2Trace traceAt(const RecordBytes& bytes, std::uint64_t offset, std::size_t index,
                  const Seg2Terminators& terminators, std::uint64_t& claimed) {
    // The fixed fields are read before the block's claimed size is known to fit; tracePointers has
    // already ensured their 32 bytes.
    if (bytes.u16(offset, "a trace descriptor") != traceMark)
        throw RecordFault(offset, traceName(index) + "'s descriptor has not the mark of one");
    const std::uint16_t blockBytes = bytes.u16(offset + 2, "a trace descriptor");
    const std::uint32_t count = bytes.u32(offset + 8, "a trace descriptor");
    Seg2Trace trace;
    trace.offset = offset;
    trace.format = bytes.u8(offset + 12, "a trace descriptor");
    if (blockBytes < descriptorBytes)
        throw RecordFault(offset + 2, traceName(index) + "'s descriptor claims " +
                                          std::to_string(blockBytes) + " bytes, less than 32");
    const auto dataBytes = seg2SampleBytes(trace.format, count);
    if (!dataBytes)
        throw RecordFault(offset + 12, traceName(index) + " has data format " +
                                           std::to_string(trace.format) + "; SEG-2 defines 1 to 5");
    bytes.require(offset, blockBytes, traceName(index) + "'s descriptor");
    const std::uint64_t dataOffset = offset + blockBytes;
    // Tested with `holds` rather than `require` so that the fault points at the sample count, the
    // field that makes the claim, instead of at the data.
    if (!bytes.holds(dataOffset, *dataBytes))
        throw RecordFault(offset + 8, traceName(index) + " claims " + std::to_string(count) +
                                          " samples (" + std::to_string(*dataBytes) +
                                          " bytes from byte " + std::to_string(dataOffset) +
                                          "), past the end of the file (" +
                                          std::to_string(bytes.size()) + " bytes)");
    // The sum is tested before anything is decoded. In a file of 1000 bytes with an 8-byte pointer
    // block, two pointers to the same 500-byte trace make it 40 + 500 = 540 and then 1040, so the
    // second trace is refused.
    claimed += blockBytes + *dataBytes;
    if (claimed > bytes.size())
        throw RecordFault(offset, traceName(index) +
                                      " shares its bytes with the traces before it: "
                                      "together they claim " +
                                      std::to_string(claimed) + " bytes of a file of " +
                                      std::to_string(bytes.size()));
    // The strings fill the block between the fixed 32 bytes and the data; the check that the block
    // has at least 32 bytes keeps this range from running backwards. They must be read before the
    // samples, because the descaling factor is among them.
    trace.strings = readSeg2Strings(bytes, offset + descriptorBytes, dataOffset, terminators);
    DecodedSamples decoded = decodeSeg2Samples(bytes, static_cast<std::size_t>(dataOffset),
                                               trace.format, count, descaleOf(trace.strings));
    trace.samples = std::move(decoded.samples);
    // Samples that could not be kept as they were do not fail the trace; their number is noted
    // with the trace's own strings.
    if (decoded.notFinite > 0)
        trace.strings.oddities.push_back(std::to_string(decoded.notFinite) +
                                         " samples are no finite number; read as 0");
    if (decoded.beyondFloat > 0)
        trace.strings.oddities.push_back(
            std::to_string(decoded.beyondFloat) +
            " samples lie beyond the range of a float; read as the largest");
    return trace;
}

}  // namespace

// Accepts the mark in both byte orders; which of the two it is, readSeg2File decides from the
// first byte.
bool looksLikeSeg2(std::string_view bytes) {
    return bytes.size() >= 2 && ((bytes[0] == '\x55' && bytes[1] == '\x3A') ||
                                 (bytes[0] == '\x3A' && bytes[1] == '\x55'));
}

Seg2File readSeg2File(std::string_view data) {
    if (!looksLikeSeg2(data))
        throw RecordFault(0, "not a SEG-2 file: its first bytes are not 55 3A");
    // From here on the reads at fixed offsets within the descriptor cannot run past the end.
    if (data.size() < descriptorBytes)
        throw RecordFault(0, "the file descriptor (32 bytes) runs past the end of the file (" +
                                 std::to_string(data.size()) + " bytes)");
    Seg2File file;
    // The mark is the number 3A55, so a file that starts with its low byte 55 is in little order.
    // This must be settled before RecordBytes is built, as every later number depends on it.
    file.order = data[0] == '\x55' ? ByteOrder::little : ByteOrder::big;
    const RecordBytes bytes(data, file.order);
    file.revision = bytes.u16(2, "the revision");
    if (file.revision != 1)
        file.oddities.push_back("revision " + std::to_string(file.revision) +
                                ", read as revision 1");
    file.terminators.string = terminatorAt(bytes, 8, "string terminator");
    file.terminators.line = terminatorAt(bytes, 11, "line terminator");
    const std::vector<std::uint64_t> pointers = tracePointers(bytes, file);
    // u16At needs no check of its own: tracePointers has read the same field and found the block
    // to lie inside the file.
    const std::uint64_t stringsStart = descriptorBytes + bytes.u16At(4);
    // The file's strings end where the trace nearest the start begins, whichever trace that is.
    // There is at least one pointer, as a file without traces has been refused, and none lies
    // before `stringsStart`.
    const std::uint64_t stringsEnd = *std::min_element(pointers.begin(), pointers.end());
    file.strings = readSeg2Strings(bytes, stringsStart, stringsEnd, file.terminators);
    file.traces.reserve(pointers.size());
    // The descriptor and pointer block count as claimed from the outset, since no trace can lie in
    // them.
    std::uint64_t claimed = stringsStart;
    for (std::size_t index = 0; index < pointers.size(); ++index)
        file.traces.push_back(traceAt(bytes, pointers[index], index, file.terminators, claimed));
    return file;
}

}  // namespace quentaro
