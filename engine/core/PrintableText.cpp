/*
 * Rewrites text so that control characters and malformed bytes show up as visible escapes.
 * Printable walks the input, handing ASCII to AsciiEscape and everything else to SequenceAt, which
 * decodes one UTF-8 sequence or reports none. Quoted builds on that result.
 */
#include "engine/core/PrintableText.h"

#include <cstdint>
#include <cstdio>

namespace eng {
namespace {

std::string ByteEscape(unsigned char byte) {
  char text[8];
  std::snprintf(text, sizeof text, "\\x%02x", byte);
  return text;
}

std::string CodePointEscape(std::uint32_t codePoint) {
  char text[16];
  std::snprintf(text, sizeof text, "\\u{%04x}", static_cast<unsigned>(codePoint));
  return text;
}

std::string AsciiEscape(unsigned char byte) {
  switch (byte) {
    case '\n':
      return "\\n";
    case '\r':
      return "\\r";
    case '\t':
      return "\\t";
    case '\\':
      return "\\\\";
    default:
      return byte < 0x20 || byte == 0x7f ? ByteEscape(byte) : std::string(1, static_cast<char>(byte));
  }
}

bool IsContinuation(unsigned char byte) { return (byte & 0xc0) == 0x80; }

// C1 controls (U+0080..U+009F), line and paragraph separators and the direction controls.
bool IsInvisibleControl(std::uint32_t codePoint) {
  // The first test covers just U+0080 to U+009F, because decoded sequences never give a value
  // below 0x80.
  return codePoint < 0xa0 || codePoint == 0x2028 || codePoint == 0x2029 ||
         (codePoint >= 0x202a && codePoint <= 0x202e) || (codePoint >= 0x2066 && codePoint <= 0x2069);
}

// Length of the well-formed UTF-8 sequence of two or more bytes at `at`, and its code point; 0 if there is none.
std::size_t SequenceAt(std::string_view text, std::size_t at, std::uint32_t& codePoint) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  std::uint32_t lowest = 0;
  // Leads 0xc0 and 0xc1 could only encode ASCII in two bytes, and those above 0xf4 would pass
  // U+10FFFF.
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
    codePoint = lead & 0x1fu;
    lowest = 0x80;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    codePoint = lead & 0x0fu;
    lowest = 0x800;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    codePoint = lead & 0x07u;
    lowest = 0x10000;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if (!IsContinuation(byte(i))) return 0;
    // Each continuation byte adds six bits: c3 a9 starts as 3, then 3 * 64 + 41 = 233, which is
    // U+00E9.
    codePoint = (codePoint << 6) | (byte(i) & 0x3fu);
  }
  const bool surrogate = codePoint >= 0xd800 && codePoint <= 0xdfff;
  // Rejects overlong forms, such as e0 80 80, which decodes to 0 although three bytes must give at
  // least 0x800.
  if (codePoint < lowest || surrogate || codePoint > 0x10ffff) return 0;
  return length;
}

}  // namespace

std::string Printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      out += AsciiEscape(byte);
      ++i;
      continue;
    }
    std::uint32_t codePoint = 0;
    const std::size_t length = SequenceAt(text, i, codePoint);
    if (length == 0) {
      // Only one byte is consumed, so the next is tried afresh: e2 followed by 'A' gives \xe2 and
      // then A.
      out += ByteEscape(byte);
      ++i;
    } else {
      out += IsInvisibleControl(codePoint) ? CodePointEscape(codePoint) : std::string(text.substr(i, length));
      i += length;
    }
  }
  return out;
}

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (const char c : Printable(text)) {
    // Quotes are escaped after Printable has doubled the backslashes; the other order would double
    // the ones added here.
    if (c == '"') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace eng
