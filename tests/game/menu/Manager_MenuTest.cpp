/*
 * Runs the real menu scene and checks its panels, level selection, stored settings and notices.
 * Tests usually seed `prefs`, open the menu, call its methods or press its controls, step frames,
 * and then look at active entities, stored values, the log or the recorded sounds. Preferences
 * must be written before the menu opens when the opening itself is under test. Table tests that
 * open the menu repeatedly reset the static registry between cases, since the selected level, mode
 * and vibration state are held in statics.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "game/foundation/I_BgMusic1.h"
#include "game/levels/GamePlayManager_Levels.h"
#include "game/menu/Manager_Menu.h"
#include "game/services/I_InternetConnect.h"
#include "game/services/PlayServices.h"
#include "tests/game/scenes/MenuSceneFixture.h"

namespace {

using game::Manager_Menu;
using testing_support::MenuSceneTest;

class Manager_MenuTest : public MenuSceneTest {
 protected:
  void Store(const std::string& key, int value) { prefs->SetInt(key, value); }
  void Store(const std::string& key, float value) { prefs->SetFloat(key, value); }
  bool Shown(const std::string& name) { return engine->FindActiveEntity(name) != nullptr; }
  // Plays of the menu's own effect clips (clicks and the no-internet sound).
  int ClickSounds() {
    const auto* system = engine->GetSystem<eng::AudioSystem>();
    int count = 0;
    // The recording keeps growing during a test, so the effect of one action is the difference
    // between two counts. Matching clip names leaves the background music out.
    for (const auto& play : system->recording()->plays()) {
      if (play.clip == Menu().buttonClickAudio->name() || play.clip == Menu().noInternetAudio->name()) ++count;
    }
    return count;
  }
};

TEST_F(Manager_MenuTest, TheSplashGivesWayToTheMainPanelAfterOneAndAHalfSeconds) {
  OpenMenu();
  EXPECT_EQ(Menu().currentActivePanel, Manager_Menu::kSplashPanel);
  EXPECT_TRUE(Shown("prevSplashPanel"));
  // The checks at 85 and 95 steps bracket the switch: at 60 steps a second, one and a half seconds
  // are 90 steps.
  Step(85);
  EXPECT_EQ(Menu().currentActivePanel, Manager_Menu::kSplashPanel);
  Step(10);
  EXPECT_EQ(Menu().currentActivePanel, Manager_Menu::kMainPanel);
  EXPECT_FALSE(Shown("prevSplashPanel"));
}

TEST_F(Manager_MenuTest, TheBackKeyFollowsThePanelTable) {
  struct Case {
    int panel;
    int after;
  };
  // The splash and loading rows map to themselves because back is ignored there. Level selection
  // and profile go back one stage, to mode selection and settings, not straight to the main panel.
  const Case cases[] = {
      {Manager_Menu::kSplashPanel, Manager_Menu::kSplashPanel},
      {Manager_Menu::kMainPanel, Manager_Menu::kQuitPanel},
      {Manager_Menu::kSettingsPanel, Manager_Menu::kMainPanel},
      {Manager_Menu::kShopPanel, Manager_Menu::kMainPanel},
      {Manager_Menu::kModeSelectionPanel, Manager_Menu::kMainPanel},
      {Manager_Menu::kLevelSelectionPanel, Manager_Menu::kModeSelectionPanel},
      {Manager_Menu::kQuitPanel, Manager_Menu::kMainPanel},
      {Manager_Menu::kLoadingPanel, Manager_Menu::kLoadingPanel},
      {Manager_Menu::kProfilePanel, Manager_Menu::kSettingsPanel},
  };
  // Clicks are counted below, and a stored volume of zero would keep them from being played.
  prefs->SetFloat("SOUND_VOLUME", 1.0f);
  OpenMainPanel();
  // Indexed by the panel number, so the order must match the values of the panel constants.
  static const char* const kShow[] = {"ShowPrevSplashPanel", "ShowMainPanel",          "ShowSettingsPanel",
                                      "ShowShopPanel",       "ShowModeSelectionPanel", "ShowLevelSelectionPanel",
                                      "ShowQuitPanel",       "ShowLoadingPanel",       "ShowProfilePanel"};
  for (const Case& c : cases) {
    ASSERT_TRUE(Menu().CallMethod(kShow[c.panel]));
    const int clicksBefore = ClickSounds();
    PressBack();
    EXPECT_EQ(Menu().currentActivePanel, c.after) << "back on panel " << c.panel;
    // Where back does nothing it must also make no sound; elsewhere at least one new click is
    // expected.
    const bool acted = c.panel != Manager_Menu::kSplashPanel && c.panel != Manager_Menu::kLoadingPanel;
    EXPECT_EQ(ClickSounds() > clicksBefore, acted) << "click on panel " << c.panel;
  }
}

TEST_F(Manager_MenuTest, ExactlyOnePanelIsShownAfterEachPanelOperation) {
  OpenMainPanel();
  const char* const panels[] = {"prevSplashPanel", "mainPanel",          "settingsPanel",
                                "shopPanel",       "modeSelectionPanel", "levelSelectionPanel",
                                "quitPanel",       "loadingPanel",       "profilePanel"};
  Menu().ShowLevelSelectionPanel();
  int shown = 0;
  // The sum catches a previous panel left on, but a count of 1 could still be the wrong panel, so
  // the name is checked as well.
  for (const char* panel : panels) shown += Shown(panel) ? 1 : 0;
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(Shown("levelSelectionPanel"));
}

TEST_F(Manager_MenuTest, TheLevelStripScrollsToThePageOfTheReachedLevel) {
  struct Case {
    int reached;
    float position;
  };
  // The 60 levels fill three pages of 20, and the strip runs from 0 to 1. Level 20 is still on the
  // first page (0), 21 opens the second (0.5) and 41 the third (1), so the cases sit on both sides
  // of each page border.
  for (const Case c : {Case{1, 0.0f}, Case{20, 0.0f}, Case{21, 0.5f}, Case{40, 0.5f}, Case{41, 1.0f}, Case{60, 1.0f}}) {
    eng::StaticRegistry::Get().ResetAll();
    prefs->SetInt("CurrentLevel", c.reached);
    // Marks the first run as done; otherwise opening the menu would set "CurrentLevel" to 1 and
    // overwrite the case's value.
    prefs->SetInt("First_Time_Run", 1);
    OpenMenu();
    EXPECT_FLOAT_EQ(Menu().levelSelScrollRect.Get()->horizontalNormalizedPosition, c.position) << c.reached;
  }
}

TEST_F(Manager_MenuTest, AStoredLevelOfZeroLeavesTheStripWhereTheSceneSetIt) {
  OpenMenu();  // first run: "CurrentLevel" becomes 1
  // Written after the first opening has done the first-run set-up, so the second opening really
  // reads 0, as the log check confirms.
  prefs->SetInt("CurrentLevel", 0);
  eng::StaticRegistry::Get().ResetAll();
  OpenMenu();
  EXPECT_FLOAT_EQ(Menu().levelSelScrollRect.Get()->horizontalNormalizedPosition, 0.0f);
  EXPECT_TRUE(eng::Log::CapturedContains("Current Level : 0"));
}

TEST_F(Manager_MenuTest, OnlyReachedLevelsCanBePressed) {
  prefs->SetInt("First_Time_Run", 1);
  prefs->SetInt("CurrentLevel", 1);
  OpenMenu();
  ASSERT_EQ(Menu().allLevelButtons.size(), 60U);
  // The list is zero-based: index 0 is level 1 and index 59 is level 60.
  EXPECT_TRUE(Menu().allLevelButtons[0].Get()->interactable);
  EXPECT_FALSE(Menu().allLevelButtons[1].Get()->interactable);
  EXPECT_FALSE(Menu().allLevelButtons[59].Get()->interactable);
  EXPECT_TRUE(eng::Log::CapturedContains("Current Level : 1"));
}

TEST_F(Manager_MenuTest, TheLevelSelectionsDefaultButtonIsTheReachedLevelInSight) {
  struct Case {
    int reached;
    const char* button;  // "" for none
  };
  // Levels 1, 27 and 60 lie on the first, second and third page, so the strip has to be on the
  // right page for the button to be in sight. With 0 no level is reached and there is no default
  // button.
  for (const Case c : {Case{1, "levelButton1"}, Case{27, "levelButton27"}, Case{60, "levelButton60"}, Case{0, ""}}) {
    SCOPED_TRACE(c.reached);
    eng::StaticRegistry::Get().ResetAll();
    prefs->SetInt("First_Time_Run", 1);
    prefs->SetInt("CurrentLevel", c.reached);
    OpenMainPanel();
    Menu().ShowLevelSelectionPanel();
    Step();
    const eng::Component* chosen = eng::UiSystem::DefaultButton();
    EXPECT_EQ(chosen ? chosen->entity().name() : "", c.button);
    // The key is only queued here; the following step processes it and moves the focus. With a
    // default button the focus must land there, and without one any button will do.
    eng::Input::Get()->QueueNavigationKey(eng::Input::NavigationKey::Down);
    Step();
    const eng::Button* focused = eng::UiSystem::Find()->focusedButton();
    ASSERT_NE(focused, nullptr) << "the back and page buttons are there in any case";
    if (chosen) {
      EXPECT_EQ(focused, chosen) << "the strip shows the reached level's page";
    }
  }
}

TEST_F(Manager_MenuTest, ALevelBeyondTheReachedOneIsNotStarted) {
  prefs->SetInt("First_Time_Run", 1);
  prefs->SetInt("CurrentLevel", 3);
  OpenMainPanel();
  // Level 4 is the first one past the reached level 3, the closest request that must be refused.
  Menu().LoadLevel(4);
  // Sixty steps outlast the half-second start delay, so a load scheduled by mistake would show in
  // the checks below.
  Step(60);
  EXPECT_EQ(Menu().currentActivePanel, Manager_Menu::kMainPanel);
  EXPECT_EQ(Manager_Menu::_levelSelectedToPlay.get(), 0);
  EXPECT_EQ(SceneName(), game::kMenuSceneName);
}

TEST_F(Manager_MenuTest, ALevelStartsAfterHalfASecondThroughTheLoadingPanel) {
  prefs->SetInt("First_Time_Run", 1);
  prefs->SetInt("CurrentLevel", 5);
  OpenMainPanel();
  Menu().LoadLevel(5);
  // The panel, the mode and the selected level change at once inside `LoadLevel`; only the scene
  // change waits as a delayed call.
  EXPECT_EQ(Menu().currentActivePanel, Manager_Menu::kLoadingPanel);
  EXPECT_TRUE(Manager_Menu::_IsLevelModeSelected);
  EXPECT_EQ(Manager_Menu::_levelSelectedToPlay.get(), 5);
  // The name of the pending call tells which route was taken: `loadGamePlay2` for an ordinary
  // level, `loadGamePlayBoss` for a boss level.
  EXPECT_TRUE(Menu().IsInvoking("loadGamePlay2"));
  EXPECT_FALSE(Menu().IsInvoking("loadGamePlayBoss"));
  ASSERT_TRUE(StepUntilScene("4_GamePlay_L"));
  // The selection crosses the scene change in a static, and the new scene's manager must have
  // picked it up.
  EXPECT_EQ(game::GamePlayManager_Levels::_Instance.get()->currentLevel, 5);
}

TEST_F(Manager_MenuTest, ABossLevelTakesTheBossRoute) {
  int boss = 0;
  // The boss level is looked up in the level table, so the test survives changes to the table. The
  // loop ends at the first match because `boss` is then no longer 0.
  for (int level = 1; level <= 60 && boss == 0; ++level) {
    if (Table()->IsBossLevel(level)) boss = level;
  }
  ASSERT_GT(boss, 0) << "the table has no boss level";
  prefs->SetInt("First_Time_Run", 1);
  // The boss level must count as reached, or `LoadLevel` would refuse it before choosing a route.
  prefs->SetInt("CurrentLevel", boss);
  OpenMainPanel();
  Menu().LoadLevel(boss);
  EXPECT_TRUE(Menu().IsInvoking("loadGamePlayBoss"));
  EXPECT_FALSE(Menu().IsInvoking("loadGamePlay2"));
}

TEST_F(Manager_MenuTest, LockedEndlessModeShowsItsNoticeForOneSecondAndRestartsOnAnotherPress) {
  OpenMainPanel();
  Menu().ShowModeSelectionPanel();
  Menu().LoadEndlessGame();
  EXPECT_TRUE(Shown("endlessModeLock"));
  // 40 + 40 steps are past the first press's second (60 steps at 60 a second) but only 40 into the
  // second press's. The last 25 bring that to 65, when the notice must be gone.
  Step(40);
  Menu().LoadEndlessGame();
  Step(40);
  EXPECT_TRUE(Shown("endlessModeLock")) << "the second press restarts the second";
  Step(25);
  EXPECT_FALSE(Shown("endlessModeLock"));
  EXPECT_EQ(Menu().currentActivePanel, Manager_Menu::kModeSelectionPanel);
  EXPECT_EQ(SceneName(), game::kMenuSceneName);
}

TEST_F(Manager_MenuTest, TheMenuEndsTheLevelRun) {
  // Non-zero leftovers of a level run are planted first, so that each zero below proves a reset.
  Manager_Menu::_levelSelectedToPlay = 12;
  Manager_Menu::_IsLevelModeSelected = true;
  game::GamePlayManager_Levels::totalKills = 30;
  game::GamePlayManager_Levels::accumulativeTimeBasedScore = 400;
  prefs->SetInt("TotalScoreBefBossLevel", 999);
  OpenMenu();
  EXPECT_EQ(Manager_Menu::_levelSelectedToPlay.get(), 0);
  EXPECT_FALSE(Manager_Menu::_IsLevelModeSelected);
  EXPECT_EQ(game::GamePlayManager_Levels::totalKills.get(), 0);
  EXPECT_EQ(game::GamePlayManager_Levels::accumulativeTimeBasedScore.get(), 0);
  // The fallback of -1 tells a stored 0 from a missing key; the fallback of 0 on the next line
  // likewise proves that 1 was written.
  EXPECT_EQ(prefs->GetInt("TotalScoreBefBossLevel", -1), 0);
  EXPECT_EQ(prefs->GetInt("GENDER_INPUT", 0), 1);
}

TEST_F(Manager_MenuTest, VibrationFollowsTheStoredSwitch) {
  struct Case {
    int stored;
    bool on;
    const char* text;
  };
  // Only 0 and 1 are valid. The 2 is shown as off, not as "non-zero means on", and it is the case
  // that produces the log message checked after the loop.
  for (const Case c : {Case{0, false, "OFF"}, Case{1, true, "ON"}, Case{2, false, "OFF"}}) {
    eng::StaticRegistry::Get().ResetAll();
    prefs->SetInt("First_Time_Run", 1);
    prefs->SetInt("CanVibrate", c.stored);
    OpenMenu();
    EXPECT_EQ(Menu().vibrationToggle.Get()->isOn, c.on) << c.stored;
    EXPECT_EQ(Menu().vibrationStateText.Get()->text, c.text) << c.stored;
    EXPECT_EQ(Manager_Menu::_CanVibrate.get(), c.on) << c.stored;
  }
  EXPECT_TRUE(eng::Log::CapturedContains("\"CanVibrate\" is not a valid value"));
}

TEST_F(Manager_MenuTest, TheVibrationSwitchStoresItsState) {
  OpenMainPanel();
  // Setting the toggle runs its change handler, which must update the stored value, the static
  // flag and the label together.
  Menu().vibrationToggle.Get()->SetIsOn(true);
  EXPECT_EQ(prefs->GetInt("CanVibrate", -1), 1);
  EXPECT_TRUE(Manager_Menu::_CanVibrate);
  EXPECT_EQ(Menu().vibrationStateText.Get()->text, "ON");
  Menu().vibrationToggle.Get()->SetIsOn(false);
  EXPECT_EQ(prefs->GetInt("CanVibrate", -1), 0);
  EXPECT_EQ(Menu().vibrationStateText.Get()->text, "OFF");
}

TEST_F(Manager_MenuTest, ControlChoiceStoresTheSchemeAndMarksIt) {
  OpenMainPanel();
  // `Shown` finds active entities only, so the panel has to be open before the selection marks can
  // be looked up.
  Menu().ShowSettingsPanel();
  Menu().SelectJoyStickControl();
  EXPECT_EQ(prefs->GetInt("USER_CONTROL", -1), 1);
  EXPECT_FALSE(Shown("control0SelectedImage"));
  EXPECT_TRUE(Shown("control1SelectedImage"));
  Menu().SelectTouchControl();
  EXPECT_EQ(prefs->GetInt("USER_CONTROL", -1), 0);
  EXPECT_TRUE(Shown("control0SelectedImage"));
  EXPECT_FALSE(Shown("control1SelectedImage"));
}

TEST_F(Manager_MenuTest, DamagedSettingsShowValidValuesAndStoreNothing) {
  // Each setting has a fallback for display: volume 7.5 is clamped to 1 and -2 to 0, scheme 5
  // becomes 0, gender 9 becomes 1, and the name is cut to its first 14 characters.
  prefs->SetInt("First_Time_Run", 1);
  prefs->SetFloat("SOUND_VOLUME", 7.5f);
  prefs->SetFloat("MUSIC_VOLUME", -2.0f);
  prefs->SetInt("USER_CONTROL", 5);
  prefs->SetInt("Player_Gender", 9);
  prefs->SetString("Player_Name", "A name far too long for the field");
  OpenMainPanel();
  Menu().ShowSettingsPanel();
  Step();
  EXPECT_FLOAT_EQ(Menu().soundSlider.Get()->value, 1.0f);
  EXPECT_FLOAT_EQ(Menu().musicSlider.Get()->value, 0.0f);
  EXPECT_TRUE(Shown("control0SelectedImage"));
  EXPECT_FALSE(Shown("control1SelectedImage"));
  EXPECT_EQ(Menu().nameInputField2.Get()->text, "A name far too");
  EXPECT_EQ(Menu().genderDropDown.Get()->value, 1);
  // Moving a slider normally stores its value, so filling the controls with corrected values could
  // overwrite the preferences. These reads make sure the stored originals survive.
  EXPECT_FLOAT_EQ(prefs->GetFloat("SOUND_VOLUME", 0.0f), 7.5f);
  EXPECT_FLOAT_EQ(prefs->GetFloat("MUSIC_VOLUME", 0.0f), -2.0f);
  EXPECT_EQ(prefs->GetInt("USER_CONTROL", 0), 5);
  EXPECT_EQ(prefs->GetString("Player_Name", ""), "A name far too long for the field");
  for (const char* key : {"SOUND_VOLUME", "MUSIC_VOLUME", "USER_CONTROL", "Player_Gender", "Player_Name"}) {
    int reports = 0;
    // Counts the diagnostic entries that mention the key. Exactly one means the bad value is
    // reported, and not again for every place that reads it.
    for (const auto& entry : eng::Log::Captured()) {
      if (entry.channel == eng::Log::Channel::Diagnostic && entry.text.find(key) != std::string::npos) ++reports;
    }
    EXPECT_EQ(reports, 1) << key << " is said once";
  }
}

TEST_F(Manager_MenuTest, ASoundVolumeOfZeroSilencesTheMenusEffects) {
  prefs->SetInt("First_Time_Run", 1);
  prefs->SetFloat("SOUND_VOLUME", 0.0f);
  OpenMainPanel();
  Menu().PlayButtonClickAudio();
  Menu().ShowNoInternetImage();
  EXPECT_EQ(ClickSounds(), 0);
  // The menu is not reopened, so the new volume has to be read when the clip is played. The total
  // of 1 also shows that the two silent calls above left nothing in the recording.
  prefs->SetFloat("SOUND_VOLUME", 0.5f);
  Menu().PlayButtonClickAudio();
  EXPECT_EQ(ClickSounds(), 1);
}

TEST_F(Manager_MenuTest, BothNameInputsShowTheSameStoredName) {
  OpenMainPanel();
  // The handler is called by hand after the text is set. `OnNameValueChange` takes the first input
  // as the source and `OnNameValueChangeIF2` the second; both store the name and copy it to the
  // other input.
  Menu().nameInputField.Get()->text = "Ada";
  Menu().OnNameValueChange();
  EXPECT_EQ(prefs->GetString("Player_Name", ""), "Ada");
  EXPECT_EQ(Menu().nameInputField2.Get()->text, "Ada");
  Menu().nameInputField2.Get()->text = "Grace";
  Menu().OnNameValueChangeIF2();
  EXPECT_EQ(Menu().nameInputField.Get()->text, "Grace");
  EXPECT_EQ(Menu().nameInputField2.Get()->text, "Grace");
  EXPECT_TRUE(eng::Log::CapturedContains("Profile Name : Grace"));
}

TEST_F(Manager_MenuTest, SlidingTheMusicVolumeIsHeardAtOnce) {
  OpenMainPanel();
  // One slider change has to reach both the preference and the music source that is already
  // playing, without a step in between.
  Menu().musicSlider.Get()->SetValue(0.3f);
  EXPECT_FLOAT_EQ(prefs->GetFloat("MUSIC_VOLUME", 0.0f), 0.3f);
  game::I_BgMusic1* music = game::I_BgMusic1::_instance.get();
  ASSERT_NE(music, nullptr);
  EXPECT_FLOAT_EQ(music->mAudSrc.Get()->volume(), 0.3f);
  Menu().soundSlider.Get()->SetValue(0.25f);
  EXPECT_FLOAT_EQ(prefs->GetFloat("SOUND_VOLUME", 0.0f), 0.25f);
}

TEST_F(Manager_MenuTest, LinksNeedTheInternetAndOpenThroughThePlatform) {
  OpenMainPanel();
  game::I_InternetConnect::isInternetAvailable = false;
  for (const char* link : {"OpenPrivacyPolicyLink", "OpenFacebookPage", "OpenMoreLink", "RateUs", "ShowLeaderBoard"}) {
    Menu().CallMethod(link);
    EXPECT_TRUE(Shown("noInternetImage")) << link;
    // At 60 steps a second, 31 steps are just over half a second, enough for the notice to
    // disappear before the next link shows it again.
    Step(31);
    EXPECT_FALSE(Shown("noInternetImage")) << link;
  }
  // None of the five offline requests may have reached the platform; this also makes the count of
  // 2 below belong to the online calls alone.
  EXPECT_TRUE(opened.empty());
  game::I_InternetConnect::isInternetAvailable = true;
  Menu().RateUs();
  Menu().OpenPrivacyPolicyLink();
  ASSERT_EQ(opened.size(), 2U);
  // Each entry is a whole command line, program first and address second, in the order of the
  // calls.
  EXPECT_EQ(opened[0], (std::vector<std::string>{"xdg-open", Menu().storePageAddress}));
  EXPECT_EQ(opened[1], (std::vector<std::string>{"xdg-open", Menu().privacyPolicyAddress}));
  Menu().OpenFacebookPage();
  EXPECT_TRUE(eng::Log::CapturedContains("Share: " + Menu().shareAddress));
}

TEST_F(Manager_MenuTest, TheLeaderboardButtonWithoutAGameServicesClientSaysSo) {
  OpenMainPanel();
  // The game's own client comes with the first scene; this device has none.
  game::PlayServices::instance->entity().Destroy();
  // The step lets the destruction finish, so that `instance` tests false before the button is
  // tried.
  Step();
  ASSERT_FALSE(game::PlayServices::instance);
  // Forced on so that the no-internet notice does not answer the request before the missing client
  // is noticed.
  game::I_InternetConnect::isInternetAvailable = true;
  Menu().ShowLeaderBoard();
  EXPECT_TRUE(Shown("gpg_notification"));
  EXPECT_EQ(Menu().gpg_statusTextField.Get()->text,
            "This Feature requires the latest version of Google Play Games app.");
  // Changing the panel must also clear the notice, or it would stay on top of the next one.
  Menu().ShowMainPanel();
  EXPECT_FALSE(Shown("gpg_notification"));
}

TEST_F(Manager_MenuTest, TheQuitPromptEndsTheApp) {
  OpenMainPanel();
  Menu().ShowQuitPanel();
  // Pressing the real button checks its wiring too; the test platform only records the request, so
  // the test can go on to read it.
  ASSERT_TRUE(Click("quitYesButton"));
  EXPECT_TRUE(platform->QuitRequested());
}

}  // namespace
