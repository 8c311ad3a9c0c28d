// Text broken into lines at the spaces between words, for a terminal of a known width: a line
// never ends inside a word (a word wider than a line is cut).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quentaro {

// The words of `text` in lines of at most `width` characters; the lines after the first begin
// with `indent` spaces (less than `width`).
std::vector<std::string> wordWrapped(std::string_view text, std::size_t width,
                                     std::size_t indent = 0);

}  // namespace quentaro
