/*
 * Draws each frame from the time alone: ShowAt computes every position from the seconds given, and
 * Update only adds up unscaled time and passes it on.
 */
#include "game/services/VideoTrailer.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/Engine.h"
#include "engine/ui/UiRect.h"

namespace game {
namespace {

void MoveTo(eng::Image* image, glm::vec2 at) {
  if (image) eng::UiRect::Of(*image).anchoredPosition = at;
}

}  // namespace

const eng::ClassInfo& VideoTrailer::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<VideoTrailer>("VideoTrailer", {});
  return info;
}

void VideoTrailer::Restart() {
  elapsed = 0.0f;
  ShowAt(0.0f);
}

void VideoTrailer::Update() {
  elapsed += eng::Engine::Current().time().unscaledDeltaTime();
  ShowAt(elapsed);
}

void VideoTrailer::ShowAt(float seconds) {
  // At 0 the ball is to the right of the grip; at 0.4 s, a quarter turn, it is straight above.
  const float angle = glm::two_pi<float>() * seconds / kSwingSeconds;
  const glm::vec2 reach{std::cos(angle), std::sin(angle)};
  MoveTo(ball.Get(), grip + reach * kSwingRadius);
  for (std::size_t i = 0; i < links.size(); ++i) {
    // Five links sit at 1/6 to 5/6 of the radius, leaving the grip and the ball uncovered.
    const float along = (static_cast<float>(i) + 1.0f) / (static_cast<float>(links.size()) + 1.0f);
    MoveTo(links[i].Get(), grip + reach * kSwingRadius * along);
  }
  // The enemies fall in turn through the flail's circle, each one a lane to the side of the last.
  for (std::size_t i = 0; i < enemies.size(); ++i) {
    const float period = kSwingSeconds * 1.5f;
    // Spreads the enemies over the 2.4 s period: three start at 0, 0.8 and 1.6 s.
    const float offset = period * static_cast<float>(i) / static_cast<float>(enemies.size());
    const float phase = std::fmod(seconds + offset, period) / period;
    const float lane = (static_cast<float>(i % 3) - 1.0f) * kSwingRadius * 0.6f;
    MoveTo(enemies[i].Get(), grip + glm::vec2(lane, fallHeight * (1.0f - 2.0f * phase)));
  }
  if (eng::Text* mode = modeText.Get()) {
    // At 6 s the index is 2; at 7.5 s it wraps back to 0.
    const auto index = static_cast<std::size_t>(seconds / kModeSeconds) % kModes.size();
    mode->text = kModes[index];
  }
}

}  // namespace game
