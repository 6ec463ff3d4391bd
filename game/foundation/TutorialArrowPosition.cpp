/*
 * Logs an entity's position, projected to the screen by the main camera, on each update, and does
 * nothing while either the entity or the camera is absent.
 */
#include "game/foundation/TutorialArrowPosition.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"

namespace game {
namespace {

std::string FormatPoint(const glm::vec3& p) {
  char buffer[96];
  // snprintf cuts the text to the buffer and terminates it, so huge coordinates give a shortened
  // line, not an overrun.
  std::snprintf(buffer, sizeof buffer, "(%.1f, %.1f, %.1f)", static_cast<double>(p.x), static_cast<double>(p.y),
                static_cast<double>(p.z));
  return buffer;
}

}  // namespace

const eng::ClassInfo& TutorialArrowPosition::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<TutorialArrowPosition>("TutorialArrowPosition", {});
  return info;
}

void TutorialArrowPosition::Update() {
  eng::Entity* npc = NPC.Get();
  eng::Camera* camera = eng::Camera::main();
  if (!npc || !camera) return;
  eng::Log::Line("npc screen pos : " + FormatPoint(camera->WorldToScreenPoint(npc->transform().position())));
}

}  // namespace game
