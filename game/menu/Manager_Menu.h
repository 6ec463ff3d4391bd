#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/app/StateReporter.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/LifeToken.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Statics.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"

namespace game {

struct LevelData;

// The main menu: its nine panels and the Back key, mode and level selection, the settings and the profile,
// the links, the leaderboards and the menu's rewarded video. It starts level and endless mode through its
// loading panel and holds the run state it shares with the play scenes, which outlives every scene.
class Manager_Menu : public eng::Component,  // NOLINT(readability-identifier-naming): the game's name
                     public eng::StateReporter {
 public:
  enum Panel : int {
    kSplashPanel = 0,
    kMainPanel = 1,
    kSettingsPanel = 2,
    kShopPanel = 3,
    kModeSelectionPanel = 4,
    kLevelSelectionPanel = 5,
    kQuitPanel = 6,
    kLoadingPanel = 7,
    kProfilePanel = 8,
  };
  static constexpr int kPanelCount = 9;
  static constexpr float kSplashSeconds = 1.5f;
  static constexpr float kLoadDelay = 0.5f;
  static constexpr float kEndlessLockSeconds = 1.0f;
  static constexpr float kNoInternetSeconds = 0.5f;

  // The level to play, 1..60; 0 while none was chosen. Level completion advances it.
  static eng::Static<int> _levelSelectedToPlay;  // NOLINT(readability-identifier-naming)
  // Set by the level, boss and bonus managers, cleared by the endless one: the components shared by both
  // modes choose their behaviour by it.
  static eng::Static<bool> _IsLevelModeSelected;  // NOLINT(readability-identifier-naming)
  // Vibration switched on in the settings; the play managers copy it when created.
  static eng::Static<bool> _CanVibrate;  // NOLINT(readability-identifier-naming)
  // The live menu, for tests and scripts.
  static eng::Instance<Manager_Menu> _Instance;  // NOLINT(readability-identifier-naming)

  // --- Set in the scene.
  const LevelData* mLevelData = nullptr;
  int currentActivePanel = 0;
  eng::Weak<eng::Entity> prevSplashPanel;
  eng::Weak<eng::Entity> mainPanel;
  eng::Weak<eng::Entity> settingsPanel;
  eng::Weak<eng::Entity> shopPanel;
  eng::Weak<eng::Entity> modeSelectionPanel;
  eng::Weak<eng::Entity> levelSelectionPanel;
  eng::Weak<eng::Entity> quitPanel;
  eng::Weak<eng::Entity> loadingPanel;
  eng::Weak<eng::Entity> profilePanel;

  eng::Weak<eng::Entity> noInternetImage;
  eng::Weak<eng::Entity> mainObjsScreen;
  eng::Weak<eng::Entity> genderObjsScreen;
  eng::Weak<eng::Entity> gpg_notification;   // NOLINT(readability-identifier-naming)
  eng::Weak<eng::Text> gpg_statusTextField;  // NOLINT(readability-identifier-naming)
  eng::Weak<eng::TextInput> nameInputField;
  eng::Weak<eng::TextInput> nameInputField2;
  eng::Weak<eng::TextInput> ageInputField;
  eng::Weak<eng::Dropdown> genderDropDown;
  eng::MaterialRef bgMaterial;
  std::vector<eng::TextureRef> allBoySprites;
  std::vector<eng::TextureRef> allGirlSprites;
  eng::Weak<eng::Text> loadingText;
  eng::Weak<eng::Image> loadingBarImage;
  eng::Weak<eng::Entity> control0SelectedImage;
  eng::Weak<eng::Entity> control1SelectedImage;
  eng::Weak<eng::Slider> soundSlider;
  eng::Weak<eng::Slider> musicSlider;
  eng::Weak<eng::Toggle> vibrationToggle;
  eng::Weak<eng::Text> vibrationStateText;
  eng::Weak<eng::ScrollView> levelSelScrollRect;
  std::vector<eng::Weak<eng::Button>> allLevelButtons;
  eng::Weak<eng::Entity> endlessModeLock;
  eng::Weak<eng::AudioSource> mAudSrc;
  eng::AudioClipRef buttonClickAudio;
  eng::AudioClipRef startButtonClickAudio;
  eng::AudioClipRef noInternetAudio;
  // Addresses behind the links (configuration).
  std::string privacyPolicyAddress;
  std::string shareAddress;
  std::string moreGamesAddress;
  std::string storePageAddress;

  const eng::ClassInfo& GetClassInfo() const override;
  void ReportState(nlohmann::json& dump) const override;

  // Panels.
  void ShowPrevSplashPanel();
  void ShowMainPanel();
  void ShowSettingsPanel();
  void ShowShopPanel();
  void ShowModeSelectionPanel();
  void ShowLevelSelectionPanel();
  void ShowQuitPanel();
  void ShowLoadingPanel();
  void ShowProfilePanel();

  // Play.
  void LoadEndlessGame();
  void OffELLock();
  void LoadLevel(int levelNumber);
  void loadGamePlay1();     // NOLINT(readability-identifier-naming): the game's name
  void loadGamePlay2();     // NOLINT(readability-identifier-naming): the game's name
  void loadGamePlayBoss();  // NOLINT(readability-identifier-naming): the game's name

  // Analytics.
  void AnalyticsEventForPlayButton();
  void AnalyticsEventForLevelButton();
  void AnalyticsEventForEndlessButton();

  // Settings.
  void OnSoundSliderSlide();
  void OnMusicSliderSlide();
  void SetSliders();
  void SetVibrationBool();
  void CheckPrevVibrationCondition();
  void SelectTouchControl();
  void SelectJoyStickControl();
  void setUI_MoblieControl();  // NOLINT(readability-identifier-naming): the game's name

  // Profile.
  void OnNameValueChange();
  void OnNameValueChangeIF2();
  void OnAgeValueChange();
  void OnGenderSelect();
  void OnProfileContinueClick();
  void SetBg();

  // Links and services.
  void OpenPrivacyPolicyLink();
  void OpenFacebookPage();
  void OpenMoreLink();
  void RateUs();
  void QuitGame();
  void ShowNoInternetImage();
  void OffNoInternetImage();
  void ShowLeaderBoard();
  void ShowRewardedAD();

  // Sounds.
  void PlayButtonClickAudio();
  void PlayStartButtonClickAudio();

  const std::shared_ptr<eng::AsyncOperation>& pendingLoad() const { return loadingOperation; }
  // The action the Back key takes on a panel; empty for the splash and the loading panel.
  using PanelOperation = void (Manager_Menu::*)();
  static PanelOperation BackKeyAction(int panel);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void ShowPanel(int panelNumber);
  void CheckBackKey();
  void EnableReachedLevels();
  void ScrollLevelStrip();
  void ShowStoredName();
  bool OpenLinkOnline(const std::string& address);
  void StartLoad(const char* sceneName);
  void PlayEffect(const eng::AudioClipRef& clip) const;
  void ShowGpgNotice(const std::string& text);
  // Says once per menu that a stored setting is damaged and shown as a valid value instead.
  void ReportDamagedSetting(const std::string& key, const std::string& shown);

  std::shared_ptr<eng::AsyncOperation> loadingOperation;
  std::vector<std::string> reportedSettings_;
};

}  // namespace game
