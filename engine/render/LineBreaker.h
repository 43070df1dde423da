#pragma once

// Where lines may break in a paragraph and which way each stretch of it runs, by the Unicode
// rules of each script (ICU's line break iterator, with its dictionaries for Thai and other
// scripts written without spaces, and the bidirectional algorithm).

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Engine::Render
{

// The byte offsets (after 0, up to the text's size) at which a new line may begin. A number is
// never parted from what follows it within one space ("10 s", "10回", "25%"), nor are its digits.
std::vector<size_t> LineBreakOffsets(std::string_view utf8);

// The bidirectional embedding level of each byte of a paragraph (even: left to right, odd: right
// to left); the paragraph's direction comes from its first strong letter.
struct BidiLevels
{
    std::vector<uint8_t> levels;
    bool rightToLeft = false;
};
BidiLevels ResolveBidi(std::string_view utf8);

// The visual order, left to right, of runs of the given levels in logical order.
std::vector<int> VisualOrder(const std::vector<uint8_t>& levels);

} // namespace Engine::Render
