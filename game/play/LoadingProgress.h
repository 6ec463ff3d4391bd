#pragma once

#include <string>

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace game {

// What a loading panel shows for the progress (0..1) of a scene load.
struct LoadingDisplay {
  float fillAmount = 0.0f;
  std::string text;
};

// The bar runs a little ahead of the load, so it reads full, with "Done", from 0.9 on: an asynchronous
// load waits at 0.9 until its scene may take over. Before that the text is "Loading N%", N truncated.
LoadingDisplay LoadingDisplayFor(float progress);

// Puts that display on a loading bar and its label; either may be missing.
void ApplyLoadingProgress(float progress, eng::Image* bar, eng::Text* label);

}  // namespace game
