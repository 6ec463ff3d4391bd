#pragma once

namespace eng {
class Scene;
}

namespace game {

inline constexpr const char* kSandboxSceneName = "_sandbox";

// A developer scene for trying the engine: a spinning flail and drifting targets.
void BuildSandboxScene(eng::Scene& scene);

}  // namespace game
