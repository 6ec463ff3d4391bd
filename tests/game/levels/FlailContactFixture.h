#pragma once

#include <algorithm>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"
#include "game/foundation/I_CameraShake.h"
#include "game/foundation/Prefs.h"
#include "game/levels/GamePlayManager_Levels.h"
#include "game/levels/UserControl_Levels.h"
#include "tests/game/foundation/PrefsFixture.h"
#include "tests/support/GlmExpect.h"
#include "tests/support/VibrationLog.h"

namespace testing_support {

// What taking a pickup does: its burst, its sound and volume, the shake, the console line and
// hint it shows, the player's health afterwards and the buzzes, in order.
struct PickupRow {
  std::string tag;
  std::string burst;
  std::string clip;
  float volume;
  float shakeIntensity;  // the shaker's rest values (0.5, 0) when the pickup does not shake
  float shakeAmount;
  std::string line;
  std::string hint;
  int livesAfter;
  std::vector<long long> vibrations;  // the pickup's own, then the player's hit buzz
};

// What each pickup does when the ball or the chain takes it, from 3 health points and with sound at 0.5.
// Only the star's volume differs between the two: the ball plays it softer.
inline std::vector<PickupRow> FlailPickupRows(float starVolume) {
  return {
      {"plus_power", "powerUpParticle", "plusPowerAudio", starVolume, 0.5f, 0.0f, "", "", 4, {}},
      {"minus_power",
       "powerDownParticle",
       "minusPowerAudio",
       0.5f,
       0.5f,
       0.0f,
       "",
       "Hint : Red Spiky objects reduces power.",
       2,
       {250, 500}},
      {"pick_power", "powerBoostParticle", "powerBoostAudio", 0.5f, 0.05f, 0.75f, "Power Booster!", "", 3, {}},
      {"pick_waveBooster", "waveBoostParticle", "waveBoostAudio", 0.5f, 0.05f, 0.25f, "Wave", "", 3, {}},
      {"pick_bomb", "bombPickParticle", "", 0.0f, 0.1f, 0.3f, "Bomb Pick", "Hint : Beaware of Deadly Bombs!", 2, {500}},
  };
}

// Stands in for whatever answers the messages the flail sends to what it touches.
class MessageLog : public eng::Component {
 public:
  explicit MessageLog(std::vector<std::string>& log) : log_(&log) {}

  const eng::ClassInfo& GetClassInfo() const override {
    static const eng::ClassInfo info =
        eng::ClassInfo::Make<MessageLog>("MessageLog", {{"OnDestroy", &MessageLog::Destroyed},
                                                        {"playHitAudio", &MessageLog::HitAudio},
                                                        {"StopRotation", &MessageLog::StopRotation},
                                                        {"EnableAllTriggers", &MessageLog::EnableAllTriggers}});
    return info;
  }

 private:
  void Destroyed() { log_->push_back(entity().name() + ".OnDestroy"); }
  void HitAudio() { log_->push_back(entity().name() + ".playHitAudio"); }
  void StopRotation() { log_->push_back(entity().name() + ".StopRotation"); }
  void EnableAllTriggers() { log_->push_back(entity().name() + ".EnableAllTriggers"); }

  std::vector<std::string>* log_;
};

// The level scene around the flail, cut down to what its contacts touch: a level
// manager (never started, so its fields stay as a test sets them), the player
// control, a camera shaker, an audio source, a vibrator that records, and clips and
// burst templates named after their fields.
class FlailContactTest : public PrefsTest {
 protected:
  static constexpr float kSoundVolume = 0.5f;

  void SetUp() override {
    PrefsTest::SetUp();
    engine->AddSystem(std::make_unique<eng::AudioSystem>());
    platform = std::make_shared<eng::Platform>();
    platform->SetVibrator(std::make_shared<testing_support::VibrationLog>(vibrations));
    engine->SetService<eng::Platform>(platform);
    game::Prefs::Set(game::PrefKeys::kSoundVolume, kSoundVolume);

    BuildManager();
    BuildPlayer();
    shaker = &scene().CreateEntity("camera").AddComponent<game::I_CameraShake>();
    flail = &scene().CreateEntity("flail");
    audio = &flail->AddComponent<eng::AudioSource>();
  }

  // Fills the fields the ball and chain managers share.
  template <class Rules>
  void Wire(Rules& rules) {
    rules.mPlayerControl = player;
    rules.mCameraShakerScript = shaker;
    rules.npcDestroyParticle = Burst("npcDestroyParticle");
    rules.powerUpParticle = Burst("powerUpParticle");
    rules.powerDownParticle = Burst("powerDownParticle");
    rules.powerBoostParticle = Burst("powerBoostParticle");
    rules.waveBoostParticle = Burst("waveBoostParticle");
    rules.bombPickParticle = Burst("bombPickParticle");
    rules.lighteningEffect = Hidden("lighteningEffect");
    rules.star_3Kills = Hidden("star_3Kills");
    rules.mAudSrc = audio;
    rules.plusPowerAudio = Clip("plusPowerAudio");
    rules.minusPowerAudio = Clip("minusPowerAudio");
    rules.powerBoostAudio = Clip("powerBoostAudio");
    rules.waveBoostAudio = Clip("waveBoostAudio");
  }

  // An object of the playfield: a root (answering messages) with one tagged trigger piece.
  eng::Entity& Touchable(const std::string& tag, const glm::vec3& rootPosition = glm::vec3(1.0f, 0.0f, 2.0f),
                         const glm::vec3& pieceOffset = glm::vec3(0.0f, 0.0f, 0.5f)) {
    eng::Entity& root = scene().CreateEntity(tag + "_root");
    root.transform().SetPosition(rootPosition);
    root.AddComponent<MessageLog>(messages);
    eng::Entity& piece = scene().CreateEntity(tag, &root);
    piece.SetTag(tag);
    piece.transform().SetLocalPosition(pieceOffset);
    piece.AddComponent<MessageLog>(messages);
    piece.AddComponent<eng::BoxCollider>(glm::vec3(0.2f));
    return piece;
  }

  static void Touch(eng::Component& rules, eng::Entity& touched) {
    rules.RunTriggerEnter(*touched.GetComponent<eng::Collider>());
  }

  eng::Template Burst(const std::string& name) {
    return {name, [](eng::Entity&) {}};
  }
  std::vector<eng::Entity*> Bursts(const std::string& name) const {
    std::vector<eng::Entity*> found;
    for (eng::Entity* e : engine->scenes().activeScene()->RootEntities()) {
      if (e->name() == name) found.push_back(e);
    }
    return found;
  }
  eng::Entity* Hidden(const std::string& name) {
    eng::Entity& e = scene().CreateEntity(name);
    e.SetActive(false);
    return &e;
  }
  static eng::AudioClipRef Clip(const std::string& name) { return eng::AudioClip::Make(name, {0.0f, 0.0f}); }

  const std::vector<eng::RecordingAudioBackend::PlayRecord>& Plays() const {
    return eng::AudioSystem::Find()->recording()->plays();
  }
  const std::string& Hint() const { return hintText->text; }
  static int TotalKills() { return game::GamePlayManager_Levels::totalKills; }
  static std::vector<std::string> ConsoleLines() {
    std::vector<std::string> lines;
    for (const eng::Log::Entry& entry : eng::Log::Captured()) {
      if (entry.channel == eng::Log::Channel::Console) lines.push_back(entry.text);
    }
    return lines;
  }
  // Every tag the flail reacts to somewhere, and one it never does.
  static std::vector<std::string> AllTags() {
    return {"npc_chain",        "npc_ball",  "plus_power", "minus_power", "pick_power",
            "pick_waveBooster", "pick_bomb", "blackHole",  "npc_reset"};
  }
  static bool Active(const eng::Weak<eng::Entity>& e) { return e.Get() && e.Get()->activeSelf(); }
  void ExpectShake(float intensity, float amount) const {
    EXPECT_FLOAT_EQ(shaker->shakeIntensity, intensity);
    EXPECT_FLOAT_EQ(shaker->shakeAmount, amount);
  }
  // What the table row says a pickup at (-1, 0, 4) leaves behind once the flail took it.
  void ExpectPickupTaken(const PickupRow& row, const eng::Entity& pickup) const {
    EXPECT_FALSE(pickup.parent()->activeSelf());
    ASSERT_EQ(Bursts(row.burst).size(), 1u);
    EXPECT_TRUE(testing_support::VecNear(Bursts(row.burst)[0]->transform().position(), glm::vec3(-1.0f, 0.0f, 4.0f)));
    if (row.clip.empty()) {
      EXPECT_TRUE(Plays().empty());
    } else {
      ASSERT_EQ(Plays().size(), 1u);
      EXPECT_EQ(Plays()[0].clip, row.clip);
      EXPECT_FLOAT_EQ(Plays()[0].volume, row.volume);
    }
    ExpectShake(row.shakeIntensity, row.shakeAmount);
    if (!row.line.empty()) {
      const std::vector<std::string> lines = ConsoleLines();
      EXPECT_NE(std::find(lines.begin(), lines.end(), row.line), lines.end()) << row.line;
    }
    EXPECT_EQ(Hint(), row.hint);
    EXPECT_EQ(player->lives, row.livesAfter);
    EXPECT_EQ(vibrations, row.vibrations);
  }

  std::shared_ptr<eng::Platform> platform;
  std::vector<long long> vibrations;
  std::vector<std::string> messages;
  game::GamePlayManager_Levels* manager = nullptr;
  eng::Text* hintText = nullptr;
  game::UserControl_Levels* player = nullptr;
  game::I_CameraShake* shaker = nullptr;
  eng::Entity* flail = nullptr;
  eng::AudioSource* audio = nullptr;

 private:
  void BuildManager() {
    eng::Entity& holder = scene().CreateEntity("manager");
    holder.SetActive(false);
    manager = &holder.AddComponent<game::GamePlayManager_Levels>();
    game::GamePlayManager_Levels::_Instance.set(manager);
    manager->currentLevel = 5;
    manager->currentPanel = game::GamePlayManager_Levels::kGamePlayPanel;
    manager->canDeviceVibrate = true;
    // Outside level 1 the first-time animations are spent from the start.
    manager->firstTimeEnemyChainHit = true;
    manager->firstTimeHealthPlus = true;
    manager->firstTimeHealthMinus = true;
    hintText = &scene().CreateEntity("hintText").AddComponent<eng::Text>();
    manager->hintText = hintText;
  }

  void BuildPlayer() {
    eng::Entity& pivot = scene().CreateEntity("player");
    player = &pivot.AddComponent<game::UserControl_Levels>();
    player->lives = 4;
    player->mGameManager = manager;
    player->speechBubble = Hidden("speechBubble");
    player->destructiveWave = Hidden("destructiveWave");
  }
};

}  // namespace testing_support
