#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ClassInfo.h"

namespace eng {

// One timed input command of a script file.
struct ScriptCommand {
  enum class Kind {
    TouchDown,
    TouchMove,
    TouchUp,
    KeyBack,
    Joystick,
    Click,
    FocusLost,
    FocusGained,
    Call,
    KeyEnter,
    KeySpace,
    KeyUp,
    KeyDown,
    KeyLeft,
    KeyRight
  };
  int line = 0;
  std::int64_t frame = 0;
  Kind kind = Kind::TouchDown;
  float x = 0.0f;  // canvas pixels for touches, deflection for the joystick
  float y = 0.0f;
  std::string name;    // Click: the button's entity; Call: the class
  std::string method;  // Call only
  MethodArg argument;  // Call only
};

struct ScriptParseResult {
  std::vector<ScriptCommand> commands;
  std::string error;  // "LINE: reason" on the first malformed line
  bool ok() const { return error.empty(); }
};

// Format, one command a line, '#' starts a comment, frames count from 0:
//   at F touch down X Y | at F touch move X Y | at F touch up | at F key back
//   at F joystick H V | at F click NAME | at F focus lost | at F focus gained
//   at F call CLASS.METHOD [ARG]      ARG: an integer or a "quoted string"
//   at F key enter|space|up|down|left|right   one press of that key
class Script {
 public:
  static ScriptParseResult Parse(const std::string& text);
  static ScriptParseResult Load(const std::string& path);
};

}  // namespace eng
