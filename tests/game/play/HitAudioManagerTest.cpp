#include <gtest/gtest.h>

#include <span>
#include <string>

#include "engine/audio/AudioSource.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/Prefs.h"
#include "game/play/HitAudioManager.h"
#include "game/play/ModeManager.h"
#include "tests/game/foundation/FoundationFixture.h"

namespace {

// A mode's manager under the class name the head asks for, with a clip per head kind.
template <const char* kName>
class FakeMode : public game::ModeManager {
 public:
  void ShowGameOverPanel() override {}
  void SetMinSpeedOnBlackHoleHit() override {}
  eng::Static<int>* RunKills() override { return &kills; }
  void ReportState(nlohmann::json& /*dump*/) const override {}
  // The static belongs to one instantiation of the template, so each kName gets its own class
  // info, with the mode class as its base.
  const eng::ClassInfo& GetClassInfo() const override {
    static const eng::ClassInfo info = eng::ClassInfo::Make<FakeMode>(kName, {}, &ModeClassInfo());
    return info;
  }

 protected:
  std::span<const eng::Weak<eng::Entity>* const> Panels() const override { return {}; }

 private:
  // The name is built from kName, so the three instantiations do not share one counter name.
  eng::Static<int> kills{std::string(kName) + ".testKills", 0};
};

// These are named arrays because a string literal cannot be a template argument, while an array
// with static storage can.
inline constexpr char kLevelManager[] = "GamePlayManager_Levels";
inline constexpr char kEndlessManager[] = "GamePlayManager";
inline constexpr char kBossManager[] = "Game_Manager_BossLevel";

class HitAudioManagerTest : public testing_support::FoundationTest {
 protected:
  template <const char* kName>
  void AddManager(const std::string& prefix) {
    eng::Entity& e = Make(kName);
    auto& mode = e.AddComponent<FakeMode<kName>>();
    // The audio source sits on the manager's entity, not on the head, so heads need none of their
    // own.
    mode.mAudSrc = &e.AddComponent<eng::AudioSource>();
    mode.spikeBallHitAudio = Clip(prefix + "SpikeBall");
    mode.hammerHeadHitAudio = Clip(prefix + "HammerHead");
    mode.batHeadHitAudio = Clip(prefix + "BatHead");
    mode.axeHitAudio = Clip(prefix + "Axe");
    mode.knifeHitAudio = Clip(prefix + "Knife");
  }

  void SetUp() override {
    FoundationTest::SetUp();
    Recorder();
    AddManager<kEndlessManager>("endless.");
    AddManager<kLevelManager>("level.");
    AddManager<kBossManager>("boss.");
    // One frame runs with all three managers in place before a test makes its first head.
    Step();
  }

  // The fields are set straight after the component is added, with no frame in between, so the
  // head never runs a frame with its defaults.
  game::HitAudioManager& Head(game::HitAudioManager::ObjType kind, int mode, float volume = 1.0f) {
    auto& head = Make("head").AddComponent<game::HitAudioManager>();
    head.objType = kind;
    head.currentMode = mode;
    head.volume = volume;
    return head;
  }

  // The list grows over the whole test, so callers read the newest entry with back() or compare
  // the total.
  const std::vector<eng::RecordingAudioBackend::PlayRecord>& Plays() { return Recorder().plays(); }
};

TEST_F(HitAudioManagerTest, EachHeadKindPlaysItsOwnClipThroughItsModesManagerAtTheStoredVolume) {
  using K = game::HitAudioManager::ObjType;
  struct Case {
    K kind;
    int mode;
    const char* clip;
  };
  // Mode 2 is tried with all five kinds. Modes 1 and 3 then need one row each to show that 1 leads
  // to the endless manager and 3 to the boss manager.
  const Case cases[] = {{K::SpikeBall, 2, "level.SpikeBall"},
                        {K::HammerHead, 2, "level.HammerHead"},
                        {K::BatHead, 2, "level.BatHead"},
                        {K::Axe, 2, "level.Axe"},
                        {K::Knife, 2, "level.Knife"},
                        {K::Knife, 1, "endless.Knife"},
                        {K::Axe, 3, "boss.Axe"}};
  game::Prefs::Set(game::PrefKeys::kSoundVolume, 0.5f);
  for (const Case& c : cases) {
    game::HitAudioManager& head = Head(c.kind, c.mode, 0.6f);
    // As the ball's contact rule sends it to the head's entity.
    head.entity().SendMessage("playHitAudio");
    ASSERT_FALSE(Plays().empty()) << c.clip;
    EXPECT_EQ(Plays().back().clip, c.clip);
    EXPECT_FLOAT_EQ(Plays().back().volume, 0.3f) << "0.5 stored × 0.6 for this head";
  }
  // Heads from earlier rows stay in the scene, so an equal total proves that each message caused
  // one play and no older head answered again.
  EXPECT_EQ(Plays().size(), std::size(cases));
}

TEST_F(HitAudioManagerTest, AnUnknownModeOrASilencedSettingPlaysNothing) {
  // Full volume rules out the setting as the cause, so the silence must come from modes 4 and 0
  // having no manager.
  game::Prefs::Set(game::PrefKeys::kSoundVolume, 1.0f);
  Head(game::HitAudioManager::ObjType::SpikeBall, 4).playHitAudio();
  Head(game::HitAudioManager::ObjType::SpikeBall, 0).playHitAudio();
  EXPECT_TRUE(Plays().empty());
  game::Prefs::Set(game::PrefKeys::kSoundVolume, 0.0f);
  // These three modes do have managers with an axe clip, so here only the stored volume can keep
  // them silent.
  for (int mode = 1; mode <= 3; ++mode) Head(game::HitAudioManager::ObjType::Axe, mode).playHitAudio();
  EXPECT_TRUE(Plays().empty()) << "a sound volume of 0 makes no play call at all";
}

TEST_F(HitAudioManagerTest, KindsAreNamedAsTheManagersKnowThem) {
  using K = game::HitAudioManager::ObjType;
  // The comparison is by characters, not by pointer.
  EXPECT_STREQ(game::HitAudioManager::NameOf(K::SpikeBall), "SpikeBall");
  EXPECT_STREQ(game::HitAudioManager::NameOf(K::HammerHead), "HammerHead");
  EXPECT_STREQ(game::HitAudioManager::NameOf(K::BatHead), "BatHead");
  EXPECT_STREQ(game::HitAudioManager::NameOf(K::Axe), "Axe");
  EXPECT_STREQ(game::HitAudioManager::NameOf(K::Knife), "Knife");
}

}  // namespace
