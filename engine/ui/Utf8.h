#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

// Byte-level helpers for UTF-8 text, so edits never split a character.
class Utf8 {
 public:
  static std::size_t CountCodePoints(std::string_view text);
  // The start of the code point before `index` (0 at the start).
  static std::size_t PreviousBoundary(std::string_view text, std::size_t index);
  // The start of the code point after the one at `index` (the size at the end).
  static std::size_t NextBoundary(std::string_view text, std::size_t index);
  // `index`, moved back to the start of the code point it falls in.
  static std::size_t AlignToBoundary(std::string_view text, std::size_t index);
  // The bytes that hold the first `count` code points.
  static std::size_t PrefixBytes(std::string_view text, std::size_t count);
  // Well-formed, printable code points only: broken sequences and control characters are dropped.
  static std::string Printable(std::string_view text);

 private:
  static bool IsContinuation(unsigned char byte) { return (byte & 0xC0u) == 0x80u; }
  // The length of a well-formed sequence at `index`, 0 when there is none.
  static std::size_t SequenceLength(std::string_view text, std::size_t index, char32_t& codePoint);
};

}  // namespace eng
