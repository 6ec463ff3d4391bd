#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/LifeToken.h"

namespace eng {
class Collider;
class Entity;
}  // namespace eng

namespace game {

class UserControl_Levels;
class NPC_Manager_Levels;
class BG_Gradient_Manager;
class GamePlayManager_Levels;

// The trigger volume that travels up with the play and meets the four finish lines. Line k brings in wave
// k + 1 with its banner, a new background colour and the stage start events; line 4 completes the level.
class StageTrigger : public eng::Component {
 public:
  static constexpr int kStageCount = 4;

  // The player's control; the level manager is reached through it.
  eng::Weak<UserControl_Levels> mPlayerControl;
  eng::Weak<NPC_Manager_Levels> mNpcManager;
  // The wave collectables manager, reached by its "InstantiateCollectablesOfWaveNumber"; nothing happens
  // while the scene has none.
  eng::Weak<eng::Component> mCollectablesManager;
  eng::Weak<BG_Gradient_Manager> mBgColorManager;

  const eng::ClassInfo& GetClassInfo() const override;

  // Opens the level-complete panel at once.
  void levelComplete();  // NOLINT(readability-identifier-naming): the game's name

  // 1..4 for the tags "stageClear_1".."stageClear_4", 0 for any other tag.
  static int FinishLineNumber(std::string_view tag);

 protected:
  void OnTriggerEnter(eng::Collider& other) override;

 private:
  GamePlayManager_Levels* Manager() const;
  void OnFinishLine(eng::Entity& line, int lineNumber);
  // Wave `stage` comes in: banner, background colour, enemies, collectables and stage start events.
  void StartNextStage(int stage);
  void CompleteLevel();
  void SendStageStartEvents(int stage) const;
};

}  // namespace game
