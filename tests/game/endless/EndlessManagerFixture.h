/*
 * Builds a small endless scene in code, so that manager tests run without shipped content or real
 * online services. SetUp installs recording services and fills the settings, Build registers and
 * loads the scene, and BuildScene hands the settings to the manager and wires its panels, texts,
 * camera and player. A test therefore changes the settings first, then calls Build or
 * BuildAndPlay, then steps frames and reads results through the fixture's pointers. Those pointers
 * are null until the scene has been built.
 */
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Text.h"
#include "game/endless/EndlessSettings.h"
#include "game/endless/GamePlayManager.h"
#include "game/endless/UserControl.h"
#include "game/foundation/AchievementMessage.h"
#include "game/foundation/AnalyticsEvents.h"
#include "game/foundation/TotalScoreAnimator.h"
#include "game/levels/CameraController.h"
#include "game/services/LeaderboardPoster.h"
#include "tests/game/foundation/PrefsFixture.h"

namespace endless_test {

using Manager = game::GamePlayManager;

// Records every engine analytics event by name.
class RecordingEvents final : public game::AnalyticsEvents {
 public:
  // Flattens an event to one string, such as "endlessMode_30sec endlessMode_30secCounter=1", so a
  // test can compare a whole sequence with a plain list of strings.
  void LogCustomEvent(std::string_view name, std::string_view intParamName, int value) override {
    events.push_back(std::string(name) + " " + std::string(intParamName) + "=" + std::to_string(value));
  }
  std::vector<std::string> events;
};

// Records every leaderboard post.
class RecordingPoster final : public game::LeaderboardPoster {
 public:
  void PostScoreToLeaderBoard(std::int64_t score, Board board) override { posts.emplace_back(score, board); }
  std::vector<std::pair<std::int64_t, Board>> posts;
};

// The endless scene as far as its manager reaches: the seven panels, the texts, the camera that rises and
// passes the intervals, the player's root with its control, and the milestone and score animators. The
// content is 13 intervals of 10 units each; interval i allows enemy kind i + 1 and speed 1 + i / 10.
class EndlessManagerTest : public testing_support::PrefsTest {
 protected:
  // The last valid interval index is therefore 12.
  static constexpr int kIntervalCount = 13;

  void SetUp() override {
    PrefsTest::SetUp();
    engine->SetService<eng::Screen>(std::make_shared<eng::Screen>());
    engine->AddSystem(std::make_unique<eng::Input>());
    // The fixture keeps its own shared pointer next to the one given to the engine, so tests can
    // read the records.
    events = std::make_shared<RecordingEvents>();
    engine->SetService<game::AnalyticsEvents>(events);
    poster = std::make_shared<RecordingPoster>();
    engine->SetService<game::LeaderboardPoster>(poster);
    settings.riseUpSpeed = 1.0f;
    settings.enemySpawnRate = 0.5f;
    // For example, i = 3 gives kind 4 with the earlier kinds included, rotation type 1, no random
    // rotation and speed 1.3. Neighbouring intervals differ in all of these, so a test notices
    // when the wrong one is in force.
    for (int i = 0; i < kIntervalCount; ++i) {
      game::Interval interval;
      interval.intervalTime = 10;
      interval.availableEnemy = i + 1;
      interval.includeAllPreviousEnemies = i % 2 == 1;
      interval.npcRotationType = 1 + i % 3;
      interval.haveRandomRotationType = i % 2 == 0;
      interval.npcMaxSpeed = 1.0f + 0.1f * static_cast<float>(i);
      settings.endlessModeIntervals.push_back(interval);
    }
    settings.allRandomHints = {"Hint : one."};
  }

  // The builder captures this fixture and reads its settings when the scene is built, so changes
  // made to them afterwards come too late.
  void Build() {
    engine->scenes().Register("endless", [this](eng::Scene& s) { BuildScene(s); });
    engine->scenes().LoadScene("endless");
  }

  // Built, past the splash and the intro (shown after 1 s), with play running on the gameplay panel.
  void BuildAndPlay() {
    Build();
    // At 60 frames a second, 61 frames is one more than the second the intro waits for.
    Step(61);
    manager->ShowGamePlayPanel();
  }

  static std::string TextOf(const eng::Weak<eng::Text>& field) { return field.Get()->text; }
  // Returns the position of the active panel, or -1 if none is active. The list must stay in the
  // order of the manager's panel constants, because tests compare the result with them. Two active
  // panels fail the test here, whichever panel the caller expected.
  int ActivePanel() const {
    const std::array<eng::Weak<eng::Entity>, Manager::kPanelCount> panels = {
        manager->prevLoadingSplashPanel, manager->introPanel, manager->gamePlayPanel, manager->gameOverPanel,
        manager->loadingPanel,           manager->pausePanel, manager->revivePanel};
    int shown = -1;
    for (int i = 0; i < Manager::kPanelCount; ++i) {
      if (panels[static_cast<std::size_t>(i)].Get()->activeSelf()) {
        EXPECT_EQ(shown, -1) << "two panels shown";
        shown = i;
      }
    }
    return shown;
  }
  // The manager measures depth along z, so this is how a test moves the run towards or past an
  // interval limit.
  void PlaceCamera(float z) { camera->transform().SetPosition({0.0f, 0.0f, z}); }

  game::EndlessSettings settings;
  std::shared_ptr<RecordingEvents> events;
  std::shared_ptr<RecordingPoster> poster;
  // This and the pointers below refer to objects owned by the scene. BuildScene sets them again
  // for each scene it builds, and they must not be used once that scene is gone.
  Manager* manager = nullptr;
  eng::Entity* camera = nullptr;
  eng::Entity* playerRoot = nullptr;
  game::UserControl* control = nullptr;
  game::AchievementMessage* achievement = nullptr;
  game::TotalScoreAnimator* totalScoreAnimator = nullptr;

 private:
  // Creates an entity without setting a parent. Panels start active unless told otherwise, so it
  // is up to the manager to hide all but one before ActivePanel can pass.
  static eng::Entity& Child(eng::Scene& s, const std::string& name, bool active = true) {
    eng::Entity& e = s.CreateEntity(name);
    e.SetActive(active);
    return e;
  }
  static eng::Weak<eng::Text> MakeText(eng::Scene& s, const std::string& name) {
    return eng::Weak<eng::Text>(s.CreateEntity(name).AddComponent<eng::Text>());
  }

  void BuildScene(eng::Scene& s) {
    camera = &s.CreateEntity("Main Camera");
    camera->AddComponent<game::CameraController>();
    eng::Entity& root = s.CreateEntity("GameManager");
    manager = &root.AddComponent<Manager>();
    Manager& m = *manager;
    // Applied while the scene is being built, so the intervals are there before the manager's
    // first frame.
    m.ApplySettings(settings);
    m.mainCamera = *camera;
    m.prevLoadingSplashPanel = Child(s, "prevLoadingSplashPanel");
    m.introPanel = Child(s, "introPanel");
    m.gamePlayPanel = Child(s, "gamePlayPanel");
    m.gameOverPanel = Child(s, "gameOverPanel");
    m.loadingPanel = Child(s, "loadingPanel");
    m.pausePanel = Child(s, "pausePanel");
    m.revivePanel = Child(s, "revivePanel");
    m.gpScoreText = MakeText(s, "gpScoreText");
    m.hintText = MakeText(s, "hintText");
    m.tbsText = MakeText(s, "tbsText");
    m.lcTBS_Text = MakeText(s, "lcTBS_Text");
    m.lcTotalKillsText = MakeText(s, "lcTotalKillsText");
    m.lcTotalTimeText = MakeText(s, "lcTotalTimeText");
    m.playerCurrentBestTextField = MakeText(s, "playerCurrentBestTextField");
    m.currentScoreTextPauseMenu = MakeText(s, "currentScoreTextPauseMenu");
    m.loadingText = MakeText(s, "loadingText");
    m.NpcMissedTextField = MakeText(s, "NpcMissedTextField");

    playerRoot = &s.CreateEntity("Player");
    control = &playerRoot->AddComponent<game::UserControl>();
    // The revival test expects this number of lives to be given back.
    control->lives = 4;
    // Manager and control refer to each other, so they are linked here once both exist.
    control->mGameManager = manager;
    m.playerRootObj = *playerRoot;
    m.mPlayerControl = control;

    // The manager is handed no reference to this animator or the next; tests reach them through
    // the fixture's pointers.
    eng::Entity& achievementEntity = s.CreateEntity("achievement");
    achievement = &achievementEntity.AddComponent<game::AchievementMessage>();
    achievement->achEffect = Child(s, "achEffect");
    achievement->messageTextField = MakeText(s, "achText");
    eng::Entity& totalEntity = s.CreateEntity("totalScore");
    totalScoreAnimator = &totalEntity.AddComponent<game::TotalScoreAnimator>();
    totalScoreAnimator->mText = MakeText(s, "totalScoreAnimText");
  }
};

}  // namespace endless_test
