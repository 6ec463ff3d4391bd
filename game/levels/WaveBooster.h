#pragma once

#include <cstdint>
#include <glm/vec3.hpp>

namespace game {

// A wave booster of a wave (destructive wave).
struct WaveBooster {
  static constexpr std::int32_t kTypeCount = 5;
  static constexpr std::int32_t kWidthCount = 3;

  glm::vec3 spawnPosition{0.0f};
  bool haveRandomPosition = false;
  std::int32_t boosterWidth = 1;
  std::int32_t waveBoosterType = 1;
  bool haveRandomWaveBoosterType = false;

  friend bool operator==(const WaveBooster&, const WaveBooster&) = default;
};

}  // namespace game
