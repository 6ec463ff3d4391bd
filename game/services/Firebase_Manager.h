#pragma once

#include <cstdint>
#include <string>

#include "engine/app/StateReporter.h"
#include "engine/core/Component.h"
#include "engine/core/Statics.h"
#include "game/services/EndlessAnalytics.h"
#include "game/services/LevelAnalytics.h"
#include "game/services/MenuAnalytics.h"

namespace game {

// Answers of the analytics service's dependency check.
enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdating,
  UnavailableUpdaterequired,
  UnavailableOther,
};

// The analytics service of the game: level, stage, menu-button and endless-interval events, each one value named
// "level". The service is our own local one, the "service" channel of the engine's analytics sink
// (analytics.sqlite). Whether this install may use it is decided once, when the first manager is created: yes on
// a fresh install, no for good on one that already had level progress. Its dependency check answers a moment
// after the scene starts; events before the answer, and every event when the answer is not "available", are
// dropped. The first manager lives for the whole run of the app; later copies destroy themselves.
class Firebase_Manager : public eng::Component,  // NOLINT(readability-identifier-naming): the game's name
                         public eng::StateReporter,
                         public LevelAnalytics,
                         public MenuAnalytics,
                         public EndlessAnalytics {
 public:
  static constexpr const char* kChannel = "service";
  // How long the service takes to answer the dependency check.
  static constexpr float kDependencyAnswerSeconds = 0.5f;
  static constexpr int kSessionTimeoutMinutes = 30;

  static eng::Instance<Firebase_Manager> _Instance;  // NOLINT(readability-identifier-naming): the game's name

  DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;
  bool firebaseInitialized = false;

  const eng::ClassInfo& GetClassInfo() const override;
  void ReportState(nlohmann::json& dump) const override;

  // --- Events of the service; each does nothing unless the install may use it and it is initialised.
  void SetLevelStartEvent(int levelNumber) override;
  void SetLevelCompleteEvent(int levelNumber) override;
  void SetLevelFailEvent(int levelNumber) override;
  void SetStageStartEvent(int levelNumber, int stageNumber) override;
  void SetPlayButtonClickEvent() override;
  void SetLevelButtonClickEvent() override;
  void SetEndlessButtonClickEvent() override;
  void EndlessMode_30Sec_Event() override;
  void EndlessMode_1min_Event() override;
  void EndlessMode_2min_Event() override;
  void EndlessMode_3min_Event() override;
  void EndlessMode_4min_Event() override;
  void EndlessMode_5min_Event() override;

  // The service's answer to the dependency check, on the game's thread.
  void OnDependencyCheckAnswer(DependencyStatus status);
  // The delayed call that delivers the local service's answer.
  void AnswerDependencyCheck();

  static const char* StatusName(DependencyStatus status);

 protected:
  void Awake() override;
  void Start() override;

 private:
  void DecideUseOnce() const;
  void Initialise();
  bool CanSend() const;
  void SendLevelEvent(const std::string& prefix, int levelNumber);
  void SendEvent(const std::string& name, std::int64_t level);

  std::string versionCode = "_vc15";
  bool isDuplicate = false;
  bool dataCollectionEnabled = false;
  std::string signUpMethod;
  int sessionTimeoutMinutes = 0;
};

}  // namespace game
