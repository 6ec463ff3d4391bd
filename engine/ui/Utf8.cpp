/*
 * Steps through UTF-8 by byte pattern: a byte of the form 10xxxxxx continues a code point and any
 * other byte starts one. Counting and boundary moves rely on that test alone and do not validate.
 * SequenceLength does the full check, and Printable filters with it.
 */
#include "engine/ui/Utf8.h"

namespace eng {

std::size_t Utf8::CountCodePoints(std::string_view text) {
  std::size_t count = 0;
  for (char c : text) {
    if (!IsContinuation(static_cast<unsigned char>(c))) ++count;
  }
  return count;
}

std::size_t Utf8::PreviousBoundary(std::string_view text, std::size_t index) {
  if (index > text.size()) index = text.size();
  if (index == 0) return 0;
  // In the bytes 61 C3 A9, index 3 steps to A9, a continuation, and then to C3 at index 1.
  --index;
  while (index > 0 && IsContinuation(static_cast<unsigned char>(text[index]))) --index;
  return index;
}

std::size_t Utf8::NextBoundary(std::string_view text, std::size_t index) {
  if (index >= text.size()) return text.size();
  ++index;
  while (index < text.size() && IsContinuation(static_cast<unsigned char>(text[index]))) ++index;
  return index;
}

std::size_t Utf8::AlignToBoundary(std::string_view text, std::size_t index) {
  if (index >= text.size()) return text.size();
  while (index > 0 && IsContinuation(static_cast<unsigned char>(text[index]))) --index;
  return index;
}

std::size_t Utf8::PrefixBytes(std::string_view text, std::size_t count) {
  std::size_t index = 0;
  for (std::size_t i = 0; i < count && index < text.size(); ++i) index = NextBoundary(text, index);
  return index;
}

// The index must lie inside the text. On a return of 0, codePoint may hold a partial value and
// must not be used.
std::size_t Utf8::SequenceLength(std::string_view text, std::size_t index, char32_t& codePoint) {
  const auto lead = static_cast<unsigned char>(text[index]);
  if (lead < 0x80u) {
    codePoint = lead;
    return 1;
  }
  std::size_t length = 0;
  // The lowest code point that needs this length; C1 BF decodes to 0x7F, below 0x80, and is
  // rejected as overlong.
  char32_t smallest = 0;
  if ((lead & 0xE0u) == 0xC0u) {
    length = 2;
    codePoint = lead & 0x1Fu;
    smallest = 0x80;
  } else if ((lead & 0xF0u) == 0xE0u) {
    length = 3;
    codePoint = lead & 0x0Fu;
    smallest = 0x800;
  } else if ((lead & 0xF8u) == 0xF0u) {
    length = 4;
    codePoint = lead & 0x07u;
    smallest = 0x10000;
  } else {
    return 0;
  }
  if (index + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[index + i]);
    if (!IsContinuation(next)) return 0;
    // Each continuation adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    codePoint = (codePoint << 6) | (next & 0x3Fu);
  }
  const bool overlong = codePoint < smallest;
  const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
  if (overlong || surrogate || codePoint > 0x10FFFF) return 0;
  return length;
}

std::string Utf8::Printable(std::string_view text) {
  std::string kept;
  kept.reserve(text.size());
  std::size_t index = 0;
  while (index < text.size()) {
    char32_t codePoint = 0;
    const std::size_t length = SequenceLength(text, index, codePoint);
    if (length == 0) {
      // Skips a single byte, so a valid sequence starting right after a broken lead is still kept.
      ++index;
      continue;
    }
    // Covers tabs and line breaks as well as DEL and the range 0x80 to 0x9F.
    const bool control = codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0);
    if (!control) kept.append(text.substr(index, length));
    index += length;
  }
  return kept;
}

}  // namespace eng
