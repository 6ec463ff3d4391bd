/*
 * Builds a small player scene for tests and gives them helpers to drive it and read it back. SetUp
 * registers the services and the input system; a test then calls Build, which creates the entities
 * and wires them to the control, and usually EnterPlay, which puts the manager into the state of
 * running play. After that the touch helpers feed input one frame at a time. The pointers in the
 * fixture refer to the scene built last and are null before the first Build.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "game/foundation/I_CameraShake.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/Prefs.h"
#include "game/levels/GamePlayManager_Levels.h"
#include "game/levels/HealthBarManager.h"
#include "game/levels/UserControl_Levels.h"
#include "tests/game/foundation/PrefsFixture.h"
#include "tests/support/VibrationLog.h"

namespace player_test {

// BuildScene puts this tag on each burst the player spawns, and Bursts searches for it.
inline constexpr const char* kBurstTag = "player_burst";

// The player as the level scene wires it: the pivot entity with its spinning part,
// the camera root and its shaker, the health bar, the joystick, the sensitivity
// slider and the effect entities. The level manager only holds the fields the
// player reads and the operations it calls; its own frame tick stays off, so each
// test sets the panel, the rise speeds and the flags it needs.
class PlayerTest : public testing_support::PrefsTest {
 protected:
  void SetUp() override {
    PrefsTest::SetUp();
    screen = std::make_shared<eng::Screen>();
    engine->SetService<eng::Screen>(screen);
    platform = std::make_shared<eng::Platform>();
    // The log is handed the fixture's own list, so a test can read there what the player made the
    // device do.
    platform->SetVibrator(std::make_shared<testing_support::VibrationLog>(vibrations));
    engine->SetService<eng::Platform>(platform);
    input = &engine->AddSystem(std::make_unique<eng::Input>());
  }

  // Builds (or rebuilds) the scene with the preferences stored so far.
  void Build(int startLives = 4) {
    // Vibrations from an earlier scene would otherwise be counted as those of the new one.
    vibrations.clear();
    // Registering again under the same name brings in the new startLives. BuildScene fills the
    // fixture's pointers, so any copy a test took before a rebuild must be fetched again.
    engine->scenes().Register("player", [this, startLives](eng::Scene& s) { BuildScene(s, startLives); });
    engine->scenes().LoadScene("player");
  }

  // Play as it runs on the gameplay panel, with no rise speed unless a test sets one.
  void EnterPlay() {
    manager->currentPanel = game::GamePlayManager_Levels::kGamePlayPanel;
    manager->isControlEnabled = true;
    // Both speeds are zeroed here, so a test about rising has to set its own values after this
    // call, not before it.
    manager->riseUpSpeed = 0.0f;
    manager->currentRiseUpSpeed = 0.0f;
  }

  // Each touch helper queues one event and runs one frame, so the game has had a frame to react
  // when the helper returns. A drag is TouchDown, TouchMove and TouchUp with the same finger
  // number.
  void TouchDown(glm::vec2 at, int finger = 0) {
    input->QueueTouchDown(finger, at);
    Step();
  }
  void TouchMove(glm::vec2 to, int finger = 0) {
    input->QueueTouchMove(finger, to);
    Step();
  }
  void TouchUp(int finger = 0) {
    input->QueueTouchUp(finger);
    Step();
  }

  glm::vec3 PlayerPosition() const { return player->transform().position(); }
  void PlacePlayer(glm::vec3 at) { player->transform().SetPosition(at); }

  // The spin of the flail's pivot about its own z axis, in degrees (−360..360).
  float SpinDegrees() const {
    const glm::quat q = pivot->transform().localRotation();
    // For a turn about z alone, z and w are the sine and cosine of half the angle, hence the
    // doubling: at 90 degrees both are 0.707, atan2 gives 45 and the result is 90. A quaternion
    // and its negative mean the same rotation but read 360 apart, such as 270 and -90, so compare
    // results with that in mind.
    return glm::degrees(2.0f * std::atan2(q.z, q.w));
  }

  // Returns one position per burst still in the scene, and an empty list when the player has not
  // been hit.
  std::vector<glm::vec3> Bursts() {
    std::vector<glm::vec3> at;
    engine->ForEachEntity([&](eng::Entity& e) {
      if (e.CompareTag(kBurstTag)) at.push_back(e.transform().position());
    });
    return at;
  }

  // Accepts null and reports it as not active, so a test need not check the pointer first.
  static bool Active(const eng::Entity* e) { return e && e->activeSelf(); }

  std::shared_ptr<eng::Screen> screen;
  std::shared_ptr<eng::Platform> platform;
  eng::Input* input = nullptr;
  std::vector<long long> vibrations;

  game::UserControl_Levels* control = nullptr;
  game::GamePlayManager_Levels* manager = nullptr;
  game::HealthBarManager* healthBar = nullptr;
  game::I_CameraShake* shaker = nullptr;
  eng::Entity* player = nullptr;
  eng::Entity* pivot = nullptr;
  eng::Entity* cameraRoot = nullptr;
  eng::Entity* joystickEntity = nullptr;
  eng::Slider* slider = nullptr;
  eng::Image* greenFill = nullptr;
  eng::Image* redFill = nullptr;
  eng::Animation* discAnim = nullptr;
  eng::Entity* hitEffectRed = nullptr;
  eng::Entity* shield = nullptr;
  eng::Entity* wave = nullptr;
  eng::Entity* breakAnimObj = nullptr;
  eng::Entity* speechBubble = nullptr;

 private:
  static eng::Entity& Hidden(eng::Scene& s, const char* name) {
    eng::Entity& e = s.CreateEntity(name);
    e.SetActive(false);
    return e;
  }

  void BuildScene(eng::Scene& s, int startLives) {
    // The inactive holder is what keeps the manager's frame tick from running, while its fields
    // and methods stay usable through the pointer.
    eng::Entity& managerHolder = Hidden(s, "GameManager");
    manager = &managerHolder.AddComponent<game::GamePlayManager_Levels>();

    cameraRoot = &s.CreateEntity("CameraRoot");
    shaker = &s.CreateEntity("Main Camera", cameraRoot).AddComponent<game::I_CameraShake>();

    eng::Entity& bar = s.CreateEntity("HealthBar");
    healthBar = &bar.AddComponent<game::HealthBarManager>();
    greenFill = &s.CreateEntity("Green", &bar).AddComponent<eng::Image>();
    redFill = &s.CreateEntity("Red", &bar).AddComponent<eng::Image>();
    healthBar->healthBar = greenFill;
    healthBar->redHB = redFill;

    joystickEntity = &s.CreateEntity("Joystick");
    eng::Joystick& stick = joystickEntity->AddComponent<eng::Joystick>();
    slider = &s.CreateEntity("ControlSensitivity").AddComponent<eng::Slider>();
    slider->minValue = 1.0f;
    slider->maxValue = 5.0f;

    hitEffectRed = &Hidden(s, "HitEffectRed");
    shield = &Hidden(s, "HealthFreezeSheild");
    wave = &Hidden(s, "DestructiveWave");
    breakAnimObj = &Hidden(s, "BreakAnimObj");
    speechBubble = &Hidden(s, "SpeechBubble");

    player = &s.CreateEntity("Player");
    pivot = &s.CreateEntity("Pivot", player);
    eng::Entity& disc = s.CreateEntity("Disc", pivot);
    discAnim = &disc.AddComponent<eng::Animation>();
    // Turned off so that the clip runs only when the control starts it; a test can then take a
    // playing animation as a sign of a hit.
    discAnim->playAutomatically = false;
    discAnim->AddClip(eng::AnimationClip("HealthDecrease Animation")
                          .AddLocalScale("", {{0.0f, glm::vec3(0.8f)}, {0.5f, glm::vec3(1.0f)}}));

    control = &player->AddComponent<game::UserControl_Levels>();
    // Set while the scene is being built, so the player's first frame already sees the number of
    // lives the test asked for.
    control->lives = startLives;
    control->healthFreezeSheild = shield;
    control->destructiveWave = wave;
    control->mHealthBar = healthBar;
    control->mJoystick = stick;
    control->cameraRoot = cameraRoot;
    control->controlSenSlider = slider;
    control->playerDiscSpriteAnim = discAnim;
    control->breakAnimObj = breakAnimObj;
    control->mPivot = pivot;
    control->mGameManager = manager;
    control->mCameraShakerScript = shaker;
    control->speechBubble = speechBubble;
    control->hitEffectRed = hitEffectRed;
    // The effect is reduced to an entity that carries only the tag, which is enough for a test to
    // count bursts and see where they appeared.
    control->pDestroyParticle = {"PlayerHitBurst", [](eng::Entity& root) { root.SetTag(kBurstTag); }};
    // Connected last, once the slider has its limits and the control has its references, so no
    // step of the wiring can reach the handler early.
    slider->onValueChanged = [c = control](float v) { c->OnControlSensitivityChange(v); };
  }
};

}  // namespace player_test
