// The Adler-32 check of a zlib stream (RFC 1950, 8.2), summed a row at a time: a row that
// repeats costs a few operations however long it is, and the zero bytes that most of a
// picture's rows are made of are skipped eight at a time.
#pragma once

#include <cstddef>
#include <cstdint>

namespace quentaro {

class AdlerSums {
  public:
    // `length` bytes, `times` times one after another (zero: not at all).
    void add(const std::uint8_t* bytes, std::size_t length, std::uint32_t times);
    // zlib's adler32 of everything added so far.
    std::uint32_t check() const;

  private:
    // Both sums without the 1 the first starts from, which the check adds back.
    std::uint64_t bytes_ = 0;     // every byte
    std::uint64_t weighted_ = 0;  // every byte times the bytes from it to the end
    std::uint64_t length_ = 0;
};

}  // namespace quentaro
