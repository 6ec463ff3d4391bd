/*
 * Runs the menu scene: it shows one numbered panel at a time and turns widget callbacks into
 * stored preferences, sounds, links and scene loads. Awake resets the run state and restores
 * widgets from Prefs, Start shows the splash and sets its timer, and Update feeds the loading bar
 * and the Back key. Choosing a mode shows the loading panel and sets the shared statics; after a
 * short delay a load method hands its scene name to StartLoad, whose operation Update then
 * follows. Settings go through Prefs first, and the widgets are refreshed from what is stored
 * there.
 */
#include "game/menu/Manager_Menu.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Utf8.h"
#include "game/foundation/AnalyticsEvents.h"
#include "game/foundation/I_BgMusic1.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/Prefs.h"
#include "game/levels/GamePlayManager_Levels.h"
#include "game/levels/LevelData.h"
#include "game/menu/LeaderboardPanel.h"
#include "game/play/LoadingProgress.h"
#include "game/play/SceneRoutes.h"
#include "game/play/WidgetAccess.h"
#include "game/services/Ads_Manager.h"
#include "game/services/GameServicesClient.h"
#include "game/services/I_InternetConnect.h"
#include "game/services/LevelAnalytics.h"
#include "game/services/MenuAnalytics.h"

namespace game {

eng::Static<int> Manager_Menu::_levelSelectedToPlay{"Manager_Menu._levelSelectedToPlay", 0};
eng::Static<bool> Manager_Menu::_IsLevelModeSelected{"Manager_Menu._IsLevelModeSelected", false};
// CheckPrevVibrationCondition overwrites this from the store whenever a menu awakes. If the stored
// value is neither 0 nor 1, the value from before stays.
eng::Static<bool> Manager_Menu::_CanVibrate{"Manager_Menu._CanVibrate", false};
eng::Instance<Manager_Menu> Manager_Menu::_Instance{"Manager_Menu._Instance"};

namespace {

// The highest level LoadLevel accepts, even when the stored progress is larger.
// EnableReachedLevels goes by the size of allLevelButtons instead.
constexpr int kLevelButtonCount = 60;

}  // namespace

const eng::ClassInfo& Manager_Menu::GetClassInfo() const {
  using M = Manager_Menu;
  // Invoke and CancelInvoke name their methods by string, and the names they use in this class are
  // all listed here. Renaming a method means changing its entry and those strings together, which
  // the compiler does not check.
  static const eng::ClassInfo info =
      eng::ClassInfo::Make<M>("Manager_Menu", {{"ShowPrevSplashPanel", &M::ShowPrevSplashPanel},
                                               {"ShowMainPanel", &M::ShowMainPanel},
                                               {"ShowSettingsPanel", &M::ShowSettingsPanel},
                                               {"ShowShopPanel", &M::ShowShopPanel},
                                               {"ShowModeSelectionPanel", &M::ShowModeSelectionPanel},
                                               {"ShowLevelSelectionPanel", &M::ShowLevelSelectionPanel},
                                               {"ShowQuitPanel", &M::ShowQuitPanel},
                                               {"ShowLoadingPanel", &M::ShowLoadingPanel},
                                               {"ShowProfilePanel", &M::ShowProfilePanel},
                                               {"LoadEndlessGame", &M::LoadEndlessGame},
                                               {"OffELLock", &M::OffELLock},
                                               {"LoadLevel", &M::LoadLevel},
                                               {"loadGamePlay1", &M::loadGamePlay1},
                                               {"loadGamePlay2", &M::loadGamePlay2},
                                               {"loadGamePlayBoss", &M::loadGamePlayBoss},
                                               {"AnalyticsEventForPlayButton", &M::AnalyticsEventForPlayButton},
                                               {"AnalyticsEventForLevelButton", &M::AnalyticsEventForLevelButton},
                                               {"AnalyticsEventForEndlessButton", &M::AnalyticsEventForEndlessButton},
                                               {"OnSoundSliderSlide", &M::OnSoundSliderSlide},
                                               {"OnMusicSliderSlide", &M::OnMusicSliderSlide},
                                               {"SetSliders", &M::SetSliders},
                                               {"SetVibrationBool", &M::SetVibrationBool},
                                               {"CheckPrevVibrationCondition", &M::CheckPrevVibrationCondition},
                                               {"SelectTouchControl", &M::SelectTouchControl},
                                               {"SelectJoyStickControl", &M::SelectJoyStickControl},
                                               {"setUI_MoblieControl", &M::setUI_MoblieControl},
                                               {"OnNameValueChange", &M::OnNameValueChange},
                                               {"OnNameValueChangeIF2", &M::OnNameValueChangeIF2},
                                               {"OnAgeValueChange", &M::OnAgeValueChange},
                                               {"OnGenderSelect", &M::OnGenderSelect},
                                               {"OnProfileContinueClick", &M::OnProfileContinueClick},
                                               {"SetBg", &M::SetBg},
                                               {"OpenPrivacyPolicyLink", &M::OpenPrivacyPolicyLink},
                                               {"OpenFacebookPage", &M::OpenFacebookPage},
                                               {"OpenMoreLink", &M::OpenMoreLink},
                                               {"RateUs", &M::RateUs},
                                               {"QuitGame", &M::QuitGame},
                                               {"ShowNoInternetImage", &M::ShowNoInternetImage},
                                               {"OffNoInternetImage", &M::OffNoInternetImage},
                                               {"ShowLeaderBoard", &M::ShowLeaderBoard},
                                               {"ShowRewardedAD", &M::ShowRewardedAD},
                                               {"PlayButtonClickAudio", &M::PlayButtonClickAudio},
                                               {"PlayStartButtonClickAudio", &M::PlayStartButtonClickAudio}});
  return info;
}

void Manager_Menu::ReportState(nlohmann::json& dump) const {
  dump["manager"]["currentActivePanel"] = currentActivePanel;
  dump["manager"]["currentPanel"] = currentActivePanel;
  // Still false during the half second between choosing a mode and the load, since only StartLoad
  // sets the operation.
  dump["manager"]["loading"] = loadingOperation != nullptr;
}

// ---------------------------------------------------------------- creation and frame

void Manager_Menu::Awake() {
  _Instance.Claim(*this);
  ShowStoredName();
  Prefs::Set(PrefKeys::kGenderInput, 1);
  SetActive(mainObjsScreen, true);
  SetActive(genderObjsScreen, false);
  SetBg();
  // Coming back to the menu drops the last choice and the totals of the last run, so the next run
  // does not start with old kills or score.
  _levelSelectedToPlay = 0;
  _IsLevelModeSelected = false;
  GamePlayManager_Levels::totalKills = 0;
  GamePlayManager_Levels::accumulativeTimeBasedScore = 0;
  // Both calls read the reached level from Prefs for themselves, so neither depends on the other
  // having run.
  EnableReachedLevels();
  ScrollLevelStrip();
  CheckPrevVibrationCondition();
  setUI_MoblieControl();
  Prefs::Set(PrefKeys::kTotalScoreBefBossLevel, 0);
}

void Manager_Menu::Start() {
  ShowPrevSplashPanel();
  // BackKeyAction has no action for the splash, so the Back key cannot cut these 1.5 seconds
  // short.
  Invoke("ShowMainPanel", kSplashSeconds);
  SetSliders();
  SetActive(gpg_notification, false);
  if (I_BgMusic1* music = I_BgMusic1::_instance.get()) {
    music->SetMenuAudio();
  } else {
    eng::Log::Diagnostic("Manager_Menu: no music player in this run; the menu stays silent");
  }
}

void Manager_Menu::Update() {
  // Until StartLoad has stored an operation the bar and its text are not touched, which includes
  // the delay after the loading panel appears.
  if (loadingOperation) ApplyLoadingProgress(loadingOperation->progress(), loadingBarImage.Get(), loadingText.Get());
  CheckBackKey();
}

void Manager_Menu::CheckBackKey() {
  const eng::Input* input = eng::Input::Get();
  if (!input || !input->backKeyDown()) return;
  // The leaderboard screen lies over every panel; Back closes it first.
  if (LeaderboardPanel* boards = LeaderboardPanel::instance.get(); boards && boards->IsShown()) {
    boards->Hide();
    PlayButtonClickAudio();
    return;
  }
  const PanelOperation action = BackKeyAction(currentActivePanel);
  // Without an action the key press is ignored and makes no click sound.
  if (!action) return;
  (this->*action)();
  PlayButtonClickAudio();
}

// Maps each panel to the one before it. From the profile, Back leads to the settings, then the
// main panel, then the quit panel, and from there to the main panel again, so Back alone never
// quits the game.
Manager_Menu::PanelOperation Manager_Menu::BackKeyAction(int panel) {
  switch (panel) {
    case kMainPanel:
      return &Manager_Menu::ShowQuitPanel;
    case kSettingsPanel:
    case kShopPanel:
    case kModeSelectionPanel:
    case kQuitPanel:
      return &Manager_Menu::ShowMainPanel;
    case kLevelSelectionPanel:
      return &Manager_Menu::ShowModeSelectionPanel;
    case kProfilePanel:
      return &Manager_Menu::ShowSettingsPanel;
    default:
      return nullptr;
  }
}

void Manager_Menu::EnableReachedLevels() {
  const int reached = Prefs::Get(PrefKeys::kCurrentLevel);
  eng::Log::Line("Current Level : " + std::to_string(reached));
  // Clamped so that a stored level outside the list cannot index past it: with 60 buttons, 75
  // enables 60 and -3 enables none. Buttons beyond the count are not switched off here; they keep
  // the state the scene gave them.
  const int enabled = std::clamp(reached, 0, static_cast<int>(allLevelButtons.size()));
  for (int i = 0; i < enabled; ++i) {
    if (eng::Button* button = allLevelButtons[static_cast<std::size_t>(i)].Get()) button->interactable = true;
  }
  // Enter, Space and a pad's A play the level the player has reached.
  eng::Entity* selection = levelSelectionPanel.Get();
  auto* panel = selection ? selection->GetComponent<eng::Panel>() : nullptr;
  // Level n sits at index n - 1, so with three levels reached the default is index 2. The enabled
  // > 0 test keeps the index from becoming -1.
  if (panel && enabled > 0) panel->defaultButton = allLevelButtons[static_cast<std::size_t>(enabled - 1)];
}

void Manager_Menu::ScrollLevelStrip() {
  eng::ScrollView* strip = levelSelScrollRect.Get();
  if (!strip) return;
  const int reached = Prefs::Get(PrefKeys::kCurrentLevel);
  // The strip is treated as three pages of 20 levels: level 25 falls in the second and scrolls to
  // 0.5. A reached level below 1 or above 60 leaves the strip where it is.
  if (reached >= 1 && reached <= 20) strip->SetNormalizedPosition(0.0f);
  if (reached >= 21 && reached <= 40) strip->SetNormalizedPosition(0.5f);
  if (reached >= 41 && reached <= 60) strip->SetNormalizedPosition(1.0f);
}

// ---------------------------------------------------------------- panels

void Manager_Menu::ShowPanel(int panelNumber) {
  // CheckBackKey chooses its action by this number, so panels have to be switched through this
  // method. Activating an entity directly would leave Back acting for the previous panel.
  currentActivePanel = panelNumber;
  // The order must match the Panel enum, because the index is compared with panelNumber: mainPanel
  // is at 1 as kMainPanel is 1. A new panel needs an enum value, an entry here and a larger
  // kPanelCount. A number outside 0 to 8 hides all nine.
  const std::array<const eng::Weak<eng::Entity>*, kPanelCount> panels = {
      &prevSplashPanel,     &mainPanel, &settingsPanel, &shopPanel,   &modeSelectionPanel,
      &levelSelectionPanel, &quitPanel, &loadingPanel,  &profilePanel};
  for (int i = 0; i < kPanelCount; ++i) SetActive(*panels[static_cast<std::size_t>(i)], i == panelNumber);
}

void Manager_Menu::ShowPrevSplashPanel() { ShowPanel(kSplashPanel); }

void Manager_Menu::ShowMainPanel() {
  ShowPanel(kMainPanel);
  // ShowGpgNotice sets no timer, so a notice stays up until the main panel is shown again.
  SetActive(gpg_notification, false);
}

void Manager_Menu::ShowSettingsPanel() { ShowPanel(kSettingsPanel); }
void Manager_Menu::ShowShopPanel() { ShowPanel(kShopPanel); }
void Manager_Menu::ShowModeSelectionPanel() { ShowPanel(kModeSelectionPanel); }
void Manager_Menu::ShowLevelSelectionPanel() { ShowPanel(kLevelSelectionPanel); }
void Manager_Menu::ShowQuitPanel() { ShowPanel(kQuitPanel); }
void Manager_Menu::ShowLoadingPanel() { ShowPanel(kLoadingPanel); }
void Manager_Menu::ShowProfilePanel() { ShowPanel(kProfilePanel); }

// ---------------------------------------------------------------- play

void Manager_Menu::LoadEndlessGame() {
  // Only a stored 1 opens endless mode. With any other value the lock is shown for a second and
  // neither the panel nor the run state changes.
  if (Prefs::Get(PrefKeys::kEndlessMode) == 1) {
    ShowLoadingPanel();
    _IsLevelModeSelected = false;
    Invoke("loadGamePlay1", kLoadDelay);
    return;
  }
  // Restarts the second on a repeated press. With presses at 0 and 0.8 seconds the lock goes at
  // 1.8; without the cancel, the first timer would hide it at 1.0.
  CancelInvoke("OffELLock");
  SetActive(endlessModeLock, true);
  Invoke("OffELLock", kEndlessLockSeconds);
}

void Manager_Menu::OffELLock() { SetActive(endlessModeLock, false); }

void Manager_Menu::LoadLevel(int levelNumber) {
  const int reached = Prefs::Get(PrefKeys::kCurrentLevel);
  // Tested before anything is changed, so a refused number leaves the panel and the run state as
  // they were. With level 5 reached, 5 passes and 6 is refused; 0 is refused too, as it stands for
  // no choice.
  if (levelNumber < 1 || levelNumber > kLevelButtonCount || levelNumber > reached) {
    // A locked button cannot be pressed; a script or a stale binding must not start a level ahead of the player.
    eng::Log::Line("Level " + std::to_string(levelNumber) + " is not unlocked yet");
    return;
  }
  ShowLoadingPanel();
  // Both statics are set before the delayed load, because StartLoad reads the level number when
  // the timer fires.
  _IsLevelModeSelected = true;
  _levelSelectedToPlay = levelNumber;
  // The std::string makes == compare characters; between two plain character pointers it would
  // compare addresses.
  const bool boss = std::string(scene_routes::SceneForLevel(mLevelData, levelNumber)) == scene_routes::kBoss;
  Invoke(boss ? "loadGamePlayBoss" : "loadGamePlay2", kLoadDelay);
}

// Invoke is given just a name and a delay, so each scene has its own method without parameters
// that supplies the scene name.
void Manager_Menu::loadGamePlay1() { StartLoad(scene_routes::kEndless); }
void Manager_Menu::loadGamePlay2() { StartLoad(scene_routes::kLevel); }
void Manager_Menu::loadGamePlayBoss() { StartLoad(scene_routes::kBoss); }

void Manager_Menu::StartLoad(const char* sceneName) {
  // The name Playable returns is the one loaded, not the argument, and an empty result means there
  // is no scene to load.
  const std::string scene = scene_routes::Playable(sceneName, _levelSelectedToPlay);
  if (scene.empty()) {
    // Nothing to load: back where the player chose the mode rather than stuck on the loading panel.
    ShowModeSelectionPanel();
    return;
  }
  // Holding the operation is what starts the progress display in Update and makes pendingLoad
  // return it.
  loadingOperation = eng::Engine::Current().scenes().LoadSceneAsync(scene);
}

// ---------------------------------------------------------------- analytics

void Manager_Menu::AnalyticsEventForPlayButton() {
  // Current() is called inside each lambda, so looking up the service runs under ReportGuarded as
  // well as the event itself. Each service has its own guarded call; the level and endless buttons
  // follow the same pattern.
  ReportGuarded([] { AnalyticsEvents::Current().LogCustomEvent("playButtonClick", "playButtonCounter", 1); });
  ReportGuarded([] { MenuAnalytics::Current().SetPlayButtonClickEvent(); });
}

void Manager_Menu::AnalyticsEventForLevelButton() {
  ReportGuarded([] { AnalyticsEvents::Current().LogCustomEvent("levelButtonClick", "levelButtonCounter", 1); });
  ReportGuarded([] { MenuAnalytics::Current().SetLevelButtonClickEvent(); });
}

void Manager_Menu::AnalyticsEventForEndlessButton() {
  ReportGuarded([] { AnalyticsEvents::Current().LogCustomEvent("endlessButtonClick", "endlessButtonCounter", 1); });
  ReportGuarded([] { MenuAnalytics::Current().SetEndlessButtonClickEvent(); });
}

// ---------------------------------------------------------------- settings

void Manager_Menu::SetSliders() {
  // A damaged stored volume reads as the nearest one of 0..1 (said once); the store keeps it until a slide.
  const float music = Prefs::Get(PrefKeys::kMusicVolume);
  // Set without notifying, because the slide handlers end by calling SetSliders. A notification
  // here would run the handler, and through it this method, again.
  if (eng::Slider* slider = soundSlider.Get()) slider->SetValueWithoutNotify(Prefs::Get(PrefKeys::kSoundVolume));
  eng::Slider* slider = musicSlider.Get();
  if (slider) slider->SetValueWithoutNotify(music);
  I_BgMusic1* player = I_BgMusic1::_instance.get();
  eng::AudioSource* source = player ? player->mAudSrc.Get() : nullptr;
  // The slider's own value is preferred, so what is heard matches the handle on screen; without a
  // slider the stored volume is used. Effects need no such step, since PlayEffect reads its volume
  // from Prefs at each play.
  if (source) source->SetVolume(slider ? slider->value : music);
}

void Manager_Menu::OnSoundSliderSlide() {
  // Stored before SetSliders, which reads the volume back from Prefs. In the other order the
  // handle would jump back to the old value.
  if (eng::Slider* slider = soundSlider.Get()) Prefs::Set(PrefKeys::kSoundVolume, slider->value);
  SetSliders();
}

void Manager_Menu::OnMusicSliderSlide() {
  // The same order as for sound, and here SetSliders also passes the new volume to the music
  // player, so a slide is heard at once.
  if (eng::Slider* slider = musicSlider.Get()) Prefs::Set(PrefKeys::kMusicVolume, slider->value);
  SetSliders();
}

void Manager_Menu::CheckPrevVibrationCondition() {
  const int stored = Prefs::Get(PrefKeys::kCanVibrate);
  // For any other number the toggle, the label and _CanVibrate keep their present state. The store
  // is left alone until SetVibrationBool writes a 0 or 1.
  if (stored != 0 && stored != 1) {
    ReportDamagedSetting("CanVibrate", "the switch as it stands");
    return;
  }
  const bool on = stored == 1;
  if (eng::Toggle* toggle = vibrationToggle.Get()) toggle->SetIsOnWithoutNotify(on);
  _CanVibrate = on;
  SetText(vibrationStateText, on ? "ON" : "OFF");
}

void Manager_Menu::SetVibrationBool() {
  const eng::Toggle* toggle = vibrationToggle.Get();
  if (!toggle) return;
  // Here the toggle is the source, and the static, the store and the label follow it.
  // CheckPrevVibrationCondition goes the other way, from the store to the toggle.
  _CanVibrate = toggle->isOn;
  Prefs::Set(PrefKeys::kCanVibrate, toggle->isOn ? 1 : 0);
  SetText(vibrationStateText, toggle->isOn ? "ON" : "OFF");
}

void Manager_Menu::SelectTouchControl() {
  // 0 stands for touch and 1 for the joystick. The choice is stored first because
  // setUI_MoblieControl marks the selected image by reading it back.
  Prefs::Set(PrefKeys::kUserControl, 0);
  setUI_MoblieControl();
}

void Manager_Menu::SelectJoyStickControl() {
  Prefs::Set(PrefKeys::kUserControl, 1);
  setUI_MoblieControl();
}

void Manager_Menu::setUI_MoblieControl() {
  int control = Prefs::Get(PrefKeys::kUserControl);
  if (control != 0 && control != 1) {
    // The play scenes steer by touch for such a value; show that choice.
    ReportDamagedSetting("USER_CONTROL", "touch control");
    // Changes only the local value; the store keeps its number until one of the two Select methods
    // writes a valid one.
    control = 0;
  }
  SetActive(control0SelectedImage, control == 0);
  SetActive(control1SelectedImage, control == 1);
}

// ---------------------------------------------------------------- profile

void Manager_Menu::ShowStoredName() {
  std::string name = Prefs::Get(PrefKeys::kPlayerName);
  // A cut made for the first field carries over to the second: with limits of 10 and 12, a stored
  // name of 15 characters shows as 10 in both. The shortened name is not written back to Prefs.
  for (const eng::Weak<eng::TextInput>* field : {&nameInputField, &nameInputField2}) {
    eng::TextInput* input = field->Get();
    if (!input) continue;
    const int limit = input->characterLimit;
    // A limit of 0 or less means no limit. Characters are counted as code points, and PrefixBytes
    // turns the limit into the byte length that substr needs.
    if (limit > 0 && eng::Utf8::CountCodePoints(name) > static_cast<std::size_t>(limit)) {
      ReportDamagedSetting("Player_Name", "its first " + std::to_string(limit) + " characters");
      name = name.substr(0, eng::Utf8::PrefixBytes(name, static_cast<std::size_t>(limit)));
    }
    input->text = name;
  }
}

void Manager_Menu::OnNameValueChange() {
  const eng::TextInput* input = nameInputField.Get();
  if (!input) return;
  eng::Log::Line("Profile Name : " + input->text);
  Prefs::Set(PrefKeys::kPlayerName, input->text);
  // Read back from Prefs, so the second field shows what the store holds.
  if (eng::TextInput* second = nameInputField2.Get()) second->text = Prefs::Get(PrefKeys::kPlayerName);
}

void Manager_Menu::OnNameValueChangeIF2() {
  const eng::TextInput* input = nameInputField2.Get();
  if (!input) return;
  eng::Log::Line("Profile Name : " + input->text);
  Prefs::Set(PrefKeys::kPlayerName, input->text);
  // Unlike OnNameValueChange, this rewrites both fields, including the one being edited, and
  // applies their character limits.
  ShowStoredName();
}

void Manager_Menu::OnAgeValueChange() {}

void Manager_Menu::OnGenderSelect() {
  // Stored before SetBg, which reads the gender from Prefs. Without a dropdown the stored gender
  // stands.
  if (const eng::Dropdown* dropdown = genderDropDown.Get()) Prefs::Set(PrefKeys::kPlayerGender, dropdown->value);
  SetBg();
}

void Manager_Menu::OnProfileContinueClick() {
  // Stores the dropdown's current choice even if no change was reported for it. Since
  // OnGenderSelect ends in SetBg, the background picture is picked anew as well.
  OnGenderSelect();
  if (eng::TextInput* second = nameInputField2.Get()) second->text = Prefs::Get(PrefKeys::kPlayerName);
  ShowSettingsPanel();
}

void Manager_Menu::SetBg() {
  const int gender = Prefs::Get(PrefKeys::kPlayerGender);
  if (eng::Dropdown* dropdown = genderDropDown.Get()) {
    if (gender < 0 || gender >= static_cast<int>(dropdown->options.size())) {
      ReportDamagedSetting("Player_Gender", "the first choice");
    }
    // Set without notifying, because OnGenderSelect calls SetBg and a notification could lead
    // straight back here.
    dropdown->SetValueWithoutNotify(dropdown->ClampIndex(gender));
  }
  const std::vector<eng::TextureRef>& pictures = gender != 0 ? allGirlSprites : allBoySprites;
  // An empty list leaves the current background in place and keeps the random pick from being
  // asked for an empty range.
  if (pictures.empty() || !bgMaterial) return;
  // The pick is used as an index without a further check, so this relies on Range leaving out its
  // upper end: three pictures must give 0, 1 or 2.
  const int pick = eng::Engine::Current().random().Range(0, static_cast<int>(pictures.size()));
  bgMaterial->mainTexture = pictures[static_cast<std::size_t>(pick)];
}

// ---------------------------------------------------------------- links and services

bool Manager_Menu::OpenLinkOnline(const std::string& address) {
  // The result tells only whether the connection flag was set. It is true even when no Platform
  // service exists and no page was opened.
  if (!I_InternetConnect::isInternetAvailable) {
    ShowNoInternetImage();
    return false;
  }
  if (eng::Platform* platform = eng::Engine::Current().GetService<eng::Platform>()) platform->OpenURL(address);
  return true;
}

void Manager_Menu::OpenPrivacyPolicyLink() { OpenLinkOnline(privacyPolicyAddress); }

void Manager_Menu::OpenFacebookPage() {
  // The check is repeated here because OpenLinkOnline ends in OpenURL, while this address goes to
  // the platform's Share.
  if (!I_InternetConnect::isInternetAvailable) {
    ShowNoInternetImage();
    return;
  }
  if (eng::Platform* platform = eng::Engine::Current().GetService<eng::Platform>()) platform->Share(shareAddress);
}

void Manager_Menu::OpenMoreLink() { OpenLinkOnline(moreGamesAddress); }

void Manager_Menu::RateUs() { OpenLinkOnline(storePageAddress); }

void Manager_Menu::QuitGame() {
  // A registered Platform service decides how to quit; the engine's own request is used only when
  // there is none.
  if (eng::Platform* platform = eng::Engine::Current().GetService<eng::Platform>()) {
    platform->Quit();
  } else {
    eng::Engine::Current().RequestQuit();
  }
}

void Manager_Menu::ShowNoInternetImage() {
  SetActive(noInternetImage, true);
  PlayEffect(noInternetAudio);
  // As with the endless lock, a repeated tap restarts the half second, so an earlier timer cannot
  // hide the image too soon.
  CancelInvoke("OffNoInternetImage");
  Invoke("OffNoInternetImage", kNoInternetSeconds);
}

void Manager_Menu::OffNoInternetImage() { SetActive(noInternetImage, false); }

void Manager_Menu::ShowLeaderBoard() {
  if (!I_InternetConnect::isInternetAvailable) {
    ShowNoInternetImage();
    return;
  }
  GameServicesClient& client = GameServicesClient::Current();
  // Support is tested before the sign-in, so a player whose device lacks it gets the notice about
  // the app and not the sign-in error.
  if (!client.IsSupported()) {
    ShowGpgNotice("This Feature requires the latest version of Google Play Games app.");
  } else if (client.IsSignedIn()) {
    client.ShowLeaderboards();
  } else {
    ShowGpgNotice("Sign In Error.\nRestart Application!");
  }
}

void Manager_Menu::ShowGpgNotice(const std::string& text) {
  SetActive(gpg_notification, true);
  SetText(gpg_statusTextField, text);
}

void Manager_Menu::ShowRewardedAD() {
  Ads_Manager* ads = Ads_Manager::_Instance.get();
  if (!ads) return;
  // Only the not-ready result is handled, with a log line; the player sees no message.
  if (ads->_ShowVantor_Else_AdmobRewardedAd() == Ads_Manager::kNotReady) {
    eng::Log::Line("Vantor Rewarded Ad Not Available now !");
  }
}

// ---------------------------------------------------------------- sounds

void Manager_Menu::PlayButtonClickAudio() { PlayEffect(buttonClickAudio); }

void Manager_Menu::PlayStartButtonClickAudio() { PlayEffect(startButtonClickAudio); }

void Manager_Menu::PlayEffect(const eng::AudioClipRef& clip) const {
  const float volume = Prefs::Get(PrefKeys::kSoundVolume);
  // Written as a negated comparison so that a NaN volume is rejected along with zero and negative
  // ones. Volumes above 1 are cut to 1 when the clip is played.
  if (!(volume > 0.0f) || !clip) return;
  if (eng::AudioSource* source = mAudSrc.Get()) source->PlayOneShot(clip, std::min(volume, 1.0f));
}

void Manager_Menu::ReportDamagedSetting(const std::string& key, const std::string& shown) {
  // The methods that report can run many times in one menu, for example at each name edit or
  // control choice. Without this test each run would log the same line again.
  if (std::find(reportedSettings_.begin(), reportedSettings_.end(), key) != reportedSettings_.end()) return;
  reportedSettings_.push_back(key);
  eng::Log::Diagnostic("stored \"" + key + "\" is not a valid value; the menu shows " + shown +
                       " and stores nothing until it is changed");
}

}  // namespace game
