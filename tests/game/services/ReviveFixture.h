/*
 * Supplies what a revive offer needs to run in a test: fake boss and endless games that count the
 * endings, a fake video network, and a complete panel built in code. SetUp registers the fakes,
 * then Build makes a hidden panel around the Offer type under test, and Show activates it.
 * StartAds is optional and must run before a video is asked for. A test then steps frames, ends
 * the video through the returned FakeNetwork, and reads the counts, preferences, log lines and
 * sounds.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/platform/Reachability.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/GameManagerSeam.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/Prefs.h"
#include "game/services/Ads_Manager.h"
#include "game/services/I_InternetConnect.h"
#include "game/services/ReviveOffer.h"
#include "game/services/RewardedVideoNetwork.h"
#include "game/services/RewardedVideoRouting.h"
#include "tests/game/foundation/FoundationFixture.h"

namespace revive_test {

// Counts the two endings of the offer.
struct Endings {
  int gameOvers = 0;
  int revivals = 0;
};

// Reports itself paused throughout, and counts both endings without changing any state, so a
// repeated call shows up as a count of 2.
class FakeBoss final : public game::BossGame {
 public:
  bool IsPaused() const override { return true; }
  void DisplayGameOverPanel() override { ++endings.gameOvers; }
  void OnSuccesfullRevival() override { ++endings.revivals; }
  Endings endings;
};

class FakeEndless final : public game::EndlessGame {
 public:
  int CurrentPanel() const override { return 6; }
  bool IsPaused() const override { return true; }
  float RiseSpeed() const override { return 0.0f; }
  SpawnRates Rates() const override { return {}; }
  bool CanDeviceVibrate() const override { return false; }
  const std::vector<eng::SpriteRef>& DiscSprites() const override { return discs; }
  void DisplayHint(const std::string& /*text*/) override {}
  void ShowRevivePanel() override {}
  void OnPlayerBombPick() override {}
  void DisplayGameOverPanel() override { ++endings.gameOvers; }
  void OnSuccesfullRevival() override { ++endings.revivals; }
  Endings endings;

 private:
  // DiscSprites() returns a reference, so the empty list has to live as long as the fake.
  std::vector<eng::SpriteRef> discs;
};

// A network whose video is ready when the test says so and ends when the test says how.
class FakeNetwork final : public game::RewardedVideoNetwork {
 public:
  // Set by the test, since Load does nothing. Show clears it, so a second video needs it set
  // again.
  bool loaded = false;

  void Initialize(const std::string& /*appId*/, bool /*testMode*/) override {}
  void SetEvents(Events newEvents) override { events = std::move(newEvents); }
  void Load(const std::string& /*adUnitId*/) override {}
  bool IsLoaded() const override { return loaded; }
  bool Show() override {
    if (!loaded) return false;
    loaded = false;
    showing = true;
    // Called after both flags have changed, so a listener that asks already sees the video as
    // showing and no longer loaded.
    if (events.opening) events.opening();
    return true;
  }
  const std::string& NetworkName() const override { return name; }
  bool IsShowing() const override { return showing; }
  // Stays at one second while showing and does not count down; just End or FailToShow finishes the
  // video.
  float SecondsLeft() const override { return showing ? 1.0f : 0.0f; }

  // Clears showing before telling the listener, which may ask IsShowing() or start something new.
  // It does not check that a video was showing, so calling it without Show still reports an
  // ending.
  void End(Ending ending) {
    showing = false;
    if (events.ended) events.ended(ending);
  }
  void FailToShow() {
    showing = false;
    if (events.failedToShow) events.failedToShow("the video could not be shown");
  }

 private:
  Events events;
  bool showing = false;
  std::string name = "fake";
};

// The pieces of one revive panel, wired as a scene wires them.
struct PanelParts {
  eng::Entity* panel = nullptr;
  game::ReviveOffer* offer = nullptr;
  eng::Text* count = nullptr;
  eng::Text* status = nullptr;
  eng::Image* bar = nullptr;
  eng::Animation* pulse = nullptr;
  std::vector<eng::Entity*> choices;
  eng::Entity* resume = nullptr;

  // Not the opposite of ChoicesHidden(): with one of three choices hidden, both return false.
  // activeSelf() is the choice's own switch, so the answer does not depend on whether the panel is
  // shown.
  bool ChoicesShown() const {
    for (const eng::Entity* choice : choices) {
      if (!choice->activeSelf()) return false;
    }
    return true;
  }
  bool ChoicesHidden() const {
    for (const eng::Entity* choice : choices) {
      if (choice->activeSelf()) return false;
    }
    return true;
  }
};

// An engine with the boss and endless managers faked, a sound volume of 0.7 and no diamonds. Panels are
// built hidden; Show() activates one, as the game manager's ShowPanel does.
class ReviveTest : public testing_support::FoundationTest {
 protected:
  // Frames in one second, for use as a step count.
  static constexpr int kSecond = 60;
  static constexpr float kSoundVolume = 0.7f;

  void SetUp() override {
    FoundationTest::SetUp();
    Recorder();
    // The routing is static and outlives a test, so it is cleared at both ends.
    game::RewardedVideoRouting::Clear();
    // The fakes are members of the fixture, so the registered pointers stay good while the test
    // runs.
    game::GameManagerSeam::SetBoss(&boss);
    game::GameManagerSeam::SetEndless(&endless);
    game::Prefs::Set(game::PrefKeys::kSoundVolume, kSoundVolume);
  }
  void TearDown() override {
    game::RewardedVideoRouting::Clear();
    FoundationTest::TearDown();
  }

  // Offer must derive from ReviveOffer, as its address is kept in PanelParts::offer.
  template <class Offer>
  PanelParts Build(const std::string& name = "revivePanel") {
    PanelParts p;
    // Built inactive so that the offer does not start before the fields below are set; Show()
    // starts it.
    p.panel = &MakeInactive(name);
    p.count = &Make("counterTextField", p.panel).AddComponent<eng::Text>();
    eng::AnimationClip clip{"pulse", eng::WrapMode::Once};
    clip.AddLocalScale("", {{0.0f, {1.3f, 1.3f, 1.0f}}, {0.3f, {1.0f, 1.0f, 1.0f}}});
    p.pulse = &p.count->entity().AddComponent<eng::Animation>();
    // The pulse, which shrinks the count from 1.3 to normal size in 0.3 seconds, plays when the
    // offer asks and not on activation.
    p.pulse->playAutomatically = false;
    p.pulse->AddClip(clip);
    p.pulse->clip = "pulse";
    p.status = &Make("videoStatusTextField", p.panel).AddComponent<eng::Text>();
    p.bar = &Make("counterBarImage", p.panel).AddComponent<eng::Image>();
    // Neither empty nor full, so a bar the offer has set to 0 or 1 can be told from an untouched
    // one.
    p.bar->fillAmount = 0.3f;
    for (const char* choice : {"diamondButton", "videoButton", "giveUpButton"}) {
      p.choices.push_back(&Make(choice, p.panel));
    }
    p.resume = &Make("resumeButton", p.panel);
    auto& offer = p.panel->AddComponent<Offer>();
    offer.counterTextField = p.count;
    offer.counterAnim = p.pulse;
    offer.videoStatusTextField = p.status;
    offer.counterBarImage = p.bar;
    for (eng::Entity* choice : p.choices) offer.continueObjs.emplace_back(choice);
    offer.resumeButton = p.resume;
    offer.mAudSrc = &p.panel->AddComponent<eng::AudioSource>();
    // Ticks() counts plays by this clip name, so the two must stay the same.
    offer.countingAudio = Clip("countingAudio");
    p.offer = &offer;
    return p;
  }

  // An ad manager on the internet whose Vantor network has a video ready (the primary network has none).
  FakeNetwork& StartAds() {
    // Both the service and the static flag are set, because no I_InternetConnect is created here
    // to carry one over to the other.
    engine->SetService<eng::Reachability>(std::make_shared<eng::Reachability>(eng::NetworkMode::On));
    game::I_InternetConnect::isInternetAvailable = true;
    // Held inactive so the manager finds its config and both networks when it starts. The two
    // networks are of one type on one entity, and the pointers below decide which is which.
    eng::Entity& holder = MakeInactive("Ads_Manager");
    auto& vantor = holder.AddComponent<FakeNetwork>();
    auto& admob = holder.AddComponent<FakeNetwork>();
    auto& ads = holder.AddComponent<game::Ads_Manager>();
    ads.config = game::AdsConfig{};
    ads.vantorNetwork = &vantor;
    ads.admobNetwork = &admob;
    holder.SetActive(true);
    Step();
    // Set after the start-up frame, so the manager starts with no video ready and finds one when
    // it asks later.
    vantor.loaded = true;
    return vantor;
  }

  static int StoredCallingPoint() { return game::Prefs::Get(game::PrefKeys::kRewardedAdCallingPoint); }

  static void Show(const PanelParts& p) { p.panel->SetActive(true); }
  static void Hide(const PanelParts& p) { p.panel->SetActive(false); }

  static int Diamonds() { return game::Prefs::Get(game::PrefKeys::kTotalDiamonds); }
  static void SetDiamonds(int diamonds) { game::Prefs::Set(game::PrefKeys::kTotalDiamonds, diamonds); }

  // Counts entries whose whole text is equal; a longer line that merely contains the text is not
  // counted.
  static int Lines(const std::string& text) {
    int n = 0;
    for (const auto& entry : eng::Log::Captured()) n += entry.text == text ? 1 : 0;
    return n;
  }
  // Counts since recording began, so a test interested in one stretch compares two readings.
  int Ticks() {
    int n = 0;
    for (const auto& play : Recorder().plays()) n += play.clip == "countingAudio" ? 1 : 0;
    return n;
  }

  FakeBoss boss;
  FakeEndless endless;
};

}  // namespace revive_test
