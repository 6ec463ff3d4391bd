#pragma once

#include <SDL.h>

// SDL events as a window or a keyboard would send them, for tests of the event source.
namespace testing_support {

inline SDL_Event Key(bool down, SDL_Scancode code, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = code;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

}  // namespace testing_support
