#include "game/foundation/SpeechBubbles.h"

#include "engine/core/Engine.h"

namespace game {
namespace {

constexpr float kShowSeconds = 1.31f;
constexpr float kFrameOffset = 400.0f;

}  // namespace

const eng::ClassInfo& SpeechBubbles::GetClassInfo() const {
  static const eng::ClassInfo info =
      eng::ClassInfo::Make<SpeechBubbles>("SpeechBubbles", {{"DeactivateMe", &SpeechBubbles::DeactivateMe}});
  return info;
}

void SpeechBubbles::OnEnable() {
  eng::Entity* player = playerT.Get();
  eng::Entity* camera = cameraT.Get();
  if (eng::Entity* frame = sb.Get(); frame && player && camera) {
    // Below the player while it is in the upper half of the screen, above it otherwise.
    const bool playerAhead = player->transform().position().z - camera->transform().position().z >= 0.0f;
    frame->transform().SetLocalPosition({0.0f, playerAhead ? -kFrameOffset : kFrameOffset, 0.0f});
  }
  for (const auto& bubble : allBubbles) {
    if (eng::Entity* b = bubble.Get()) b->SetActive(false);
  }
  if (!allBubbles.empty()) {
    const int pick = eng::Engine::Current().effectsRandom().Range(0, static_cast<int>(allBubbles.size()));
    if (eng::Entity* chosen = allBubbles[pick].Get()) chosen->SetActive(true);
  }
  // A call left from an earlier showing would cut this one short.
  CancelInvoke("DeactivateMe");
  Invoke("DeactivateMe", kShowSeconds);
}

void SpeechBubbles::DeactivateMe() { entity().SetActive(false); }

}  // namespace game
