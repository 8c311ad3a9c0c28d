// The bytes of a record file as the readers see them: numbers of either byte order read at an
// offset, each read checked against the end of the file, and the one fault a reader raises,
// which names the byte offset where the file stops making sense.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quentaro {

// A record that cannot be read; `offset` is the byte of the file where the reading failed.
class RecordFault : public std::runtime_error {
  public:
    RecordFault(std::uint64_t offset, const std::string& message)
        : std::runtime_error(message), offset_(offset) {}
    std::uint64_t offset() const { return offset_; }

  private:
    std::uint64_t offset_;
};

enum class ByteOrder : std::uint8_t { little, big };

class RecordBytes {
  public:
    RecordBytes(std::string_view bytes, ByteOrder order) : bytes_(bytes), order_(order) {}

    std::size_t size() const { return bytes_.size(); }
    ByteOrder order() const { return order_; }
    // Whether `length` bytes from `offset` lie inside the file; no overflow for any values.
    bool holds(std::uint64_t offset, std::uint64_t length) const {
        return offset <= bytes_.size() && length <= bytes_.size() - offset;
    }
    // Raises "`what` (N bytes at byte O) runs past the end of the file (S bytes)".
    void require(std::uint64_t offset, std::uint64_t length, std::string_view what) const;
    std::string_view text(std::uint64_t offset, std::uint64_t length, std::string_view what) const;

    std::uint8_t u8(std::uint64_t offset, std::string_view what) const;
    std::uint16_t u16(std::uint64_t offset, std::string_view what) const;
    std::uint32_t u32(std::uint64_t offset, std::string_view what) const;
    std::uint64_t u64(std::uint64_t offset, std::string_view what) const;

    // Unchecked: the caller has required the bytes.
    std::uint16_t u16At(std::size_t offset) const {
        return static_cast<std::uint16_t>(at(offset, 2));
    }
    std::uint32_t u32At(std::size_t offset) const {
        return static_cast<std::uint32_t>(at(offset, 4));
    }
    std::uint64_t u64At(std::size_t offset) const { return at(offset, 8); }

  private:
    std::uint64_t at(std::size_t offset, int width) const;

    std::string_view bytes_;
    ByteOrder order_;
};

}  // namespace quentaro
