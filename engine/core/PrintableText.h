#pragma once

#include <string>
#include <string_view>

namespace eng {

// Text from outside (option values, file names, script words) made safe to print in a diagnostic line: control
// characters, line and paragraph separators, direction overrides and bytes that are not UTF-8 are written as
// escapes (\n, \t, \r, \xHH, \u{HHHH}), and a backslash as "\\", so a value can neither break the line, forge a
// second one nor drive the terminal. Other characters, accented letters included, are kept.
std::string Printable(std::string_view text);

// Printable text in double quotes, with a quote inside written as \".
std::string Quoted(std::string_view text);

}  // namespace eng
