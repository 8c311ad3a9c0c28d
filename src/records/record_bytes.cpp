// Numbers of the record's byte order, assembled a byte at a time so that neither the host's
// order nor the alignment of the offset matters.
#include "records/record_bytes.h"

namespace quentaro {

// The fault carries the offset where the read began, not the end of the file, so the message leads
// to the field that asked for too much.
void RecordBytes::require(std::uint64_t offset, std::uint64_t length, std::string_view what) const {
    if (holds(offset, length)) return;
    throw RecordFault(offset, std::string(what) + " (" + std::to_string(length) +
                                  " bytes at byte " + std::to_string(offset) +
                                  ") runs past the end of the file (" +
                                  std::to_string(bytes_.size()) + " bytes)");
}

// The result is a view into the file's bytes, not a copy, and lives no longer than they do.
std::string_view RecordBytes::text(std::uint64_t offset, std::uint64_t length,
                                   std::string_view what) const {
    require(offset, length, what);
    // After the check both values are at most the size of the data, so narrowing them to size_t
    // loses nothing.
    return bytes_.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
}

std::uint8_t RecordBytes::u8(std::uint64_t offset, std::string_view what) const {
    require(offset, 1, what);
    return static_cast<std::uint8_t>(bytes_[static_cast<std::size_t>(offset)]);
}

std::uint16_t RecordBytes::u16(std::uint64_t offset, std::string_view what) const {
    require(offset, 2, what);
    return u16At(static_cast<std::size_t>(offset));
}

std::uint32_t RecordBytes::u32(std::uint64_t offset, std::string_view what) const {
    require(offset, 4, what);
    return u32At(static_cast<std::size_t>(offset));
}

std::uint64_t RecordBytes::u64(std::uint64_t offset, std::string_view what) const {
    require(offset, 8, what);
    return u64At(static_cast<std::size_t>(offset));
}

// Takes the most significant byte first in either order. The bytes 01 02 give 258 in big order,
// where `from` runs 0, 1, and 513 in little order, where it runs 1, 0. The cast to unsigned char
// keeps a byte such as FF from being sign-extended over the bytes already gathered. `width` may be
// at most 8.
std::uint64_t RecordBytes::at(std::size_t offset, int width) const {
    std::uint64_t value = 0;
    for (int index = 0; index < width; ++index) {
        const int from = order_ == ByteOrder::big ? index : width - 1 - index;
        value = (value << 8) |
                static_cast<unsigned char>(bytes_[offset + static_cast<std::size_t>(from)]);
    }
    return value;
}

}  // namespace quentaro
