// The endless player's control and the rules of its ball and chain, on a cut-down scene: an endless manager
// that never starts (published so the rules find it), the player's control, a recording vibrator and tagged
// pieces under roots that log the messages they receive.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Platform.h"
#include "engine/render/Screen.h"
#include "engine/ui/Text.h"
#include "game/endless/DestructiveWaveEndless.h"
#include "game/endless/GamePlayManager.h"
#include "game/endless/UserBallCollisionManager.h"
#include "game/endless/UserChainCollisionManager.h"
#include "game/endless/UserControl.h"
#include "game/foundation/I_CameraShake.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/Prefs.h"
#include "tests/game/foundation/PrefsFixture.h"
#include "tests/game/levels/FlailContactFixture.h"
#include "tests/support/VibrationLog.h"

namespace {

using game::GamePlayManager;
using game::PrefKeys;
using game::Prefs;

// The hint may be any one of these, so the test asks whether the shown text is in the set and does
// not expect a fixed line.
const std::set<std::string> kBallHints = {"Hint : Guard your chain from all Opponents.",
                                          "Hint : Guard yourself from all Enemies.", "Hint : You have limited health.",
                                          "Hint : Collecting Boosters helps you to clear stage.",
                                          "Hint : Collecting Stars help you regain power."};

// Contacts are delivered by hand through Touch(), so a test decides which piece meets which rule
// and in what order, without moving anything into place.
class EndlessContactTest : public testing_support::PrefsTest {
 protected:
  void SetUp() override {
    PrefsTest::SetUp();
    // Some tests call TearDown() and SetUp() again for each case on this same object, so what an
    // earlier case recorded in these members must be dropped here.
    vibrations.clear();
    messages.clear();
    engine->SetService<eng::Screen>(std::make_shared<eng::Screen>());
    engine->AddSystem(std::make_unique<eng::AudioSystem>());
    input = &engine->AddSystem(std::make_unique<eng::Input>());
    platform = std::make_shared<eng::Platform>();
    // The vibrator writes into the fixture's own list, so a test reads the pulses there without
    // asking the platform.
    platform->SetVibrator(std::make_shared<testing_support::VibrationLog>(vibrations));
    engine->SetService<eng::Platform>(platform);
    Prefs::Set(PrefKeys::kSoundVolume, 0.5f);

    eng::Entity& holder = scene().CreateEntity("manager");
    // Switched off before the manager is added, because an active holder would let the manager
    // start. That is also why the instance has to be set by hand below.
    holder.SetActive(false);
    manager = &holder.AddComponent<GamePlayManager>();
    GamePlayManager::_Instance.set(manager);
    manager->currentPanel = GamePlayManager::kGamePlayPanel;
    manager->canDeviceVibrate = true;
    hintText = &scene().CreateEntity("hintText").AddComponent<eng::Text>();
    manager->hintText = hintText;
    revivePanel = &scene().CreateEntity("revivePanel");
    revivePanel->SetActive(false);
    manager->revivePanel = *revivePanel;

    playerEntity = &scene().CreateEntity("player");
    player = &playerEntity->AddComponent<game::UserControl>();
    // Four is full health, the value the tests compare with to see that nothing was lost.
    player->lives = 4;
    player->mGameManager = manager;
    player->speechBubble = Hidden("speechBubble");
    player->breakAnimObj = Hidden("breakAnimObj");
    shaker = &scene().CreateEntity("camera").AddComponent<game::I_CameraShake>();
    player->mCameraShakerScript = shaker;

    eng::Entity& flail = scene().CreateEntity("flail");
    audio = &flail.AddComponent<eng::AudioSource>();
    ball = &flail.AddComponent<game::UserBallCollisionManager>();
    chain = &scene().CreateEntity("chain").AddComponent<game::UserChainCollisionManager>();
    // Wire() copies the player, shaker and audio pointers, so it has to run after they are set.
    // Called earlier, it would hand out null or, on a repeated SetUp, pointers from the scene
    // before.
    Wire(*ball);
    Wire(*chain);
    for (int i = 0; i < 2; ++i) ball->allStars_3Kill.emplace_back(*Hidden("star" + std::to_string(i)));
    // Drops what building the scene logged, so a later search finds lines from the test's own
    // actions.
    eng::Log::ClearCaptured();
  }

  // A template, because the ball and the chain are separate classes that have these fields under
  // the same names. Both get the same audio source, so their sounds end up in one recording.
  template <class Rules>
  void Wire(Rules& rules) {
    rules.mPlayerControl = player;
    rules.mCameraShakerScript = shaker;
    rules.mAudSrc = audio;
    rules.npcDestroyParticle = {"npcDestroyParticle", [](eng::Entity&) {}};
    rules.plusPowerAudio = eng::AudioClip::Make("plusPowerAudio", {0.0f, 0.0f});
    rules.minusPowerAudio = eng::AudioClip::Make("minusPowerAudio", {0.0f, 0.0f});
    // With a single clip in the list, whichever kill sound is picked is this one.
    rules.npcKillAudios = {eng::AudioClip::Make("kill", {0.0f, 0.0f})};
  }

  eng::Entity* Hidden(const std::string& name) {
    eng::Entity& e = scene().CreateEntity(name);
    e.SetActive(false);
    return &e;
  }

  // Builds an enemy or pickup as the rules meet it: a tagged collider under a root. The rules
  // switch off the root and not the piece, so tests look at parent()->activeSelf(). The position
  // goes to the root, and the message log sits there too.
  eng::Entity& Touchable(const std::string& tag, glm::vec3 at = {1.0f, 0.0f, 2.0f}) {
    eng::Entity& root = scene().CreateEntity(tag + "_root");
    root.transform().SetPosition(at);
    root.AddComponent<testing_support::MessageLog>(messages);
    eng::Entity& piece = scene().CreateEntity(tag, &root);
    piece.SetTag(tag);
    piece.AddComponent<eng::BoxCollider>(glm::vec3(0.2f));
    return piece;
  }
  // Runs the trigger handler directly on the given rule, so the contact takes effect at once,
  // without a frame passing. Taking the base class lets the ball, the chain and the wave share it.
  // The touched entity must have a collider, since the pointer is dereferenced unchecked.
  static void Touch(eng::Component& rules, eng::Entity& touched) {
    rules.RunTriggerEnter(*touched.GetComponent<eng::Collider>());
  }
  // Clip names in the order they were played, from whichever part played them.
  std::vector<std::string> Clips() const {
    std::vector<std::string> clips;
    for (const auto& play : eng::AudioSystem::Find()->recording()->plays()) clips.push_back(play.clip);
    return clips;
  }
  // A static of the manager class and not part of one instance. Tests that expect exact numbers
  // rely on it being zero when they begin.
  static int Kills() { return GamePlayManager::totalKills; }
  // Both signs are needed: no points left and the player's entity switched off.
  bool RunEnded() const { return player->lives == 0 && !playerEntity->activeSelf(); }

  // The plain pointers from here on are borrowed from the engine and its scene. They are valid
  // until TearDown(), and SetUp() fills them again.
  eng::Input* input = nullptr;
  std::shared_ptr<eng::Platform> platform;
  // Pulse lengths in milliseconds, in order: a hit that leaves points adds 1000.
  std::vector<long long> vibrations;
  std::vector<std::string> messages;
  GamePlayManager* manager = nullptr;
  eng::Text* hintText = nullptr;
  eng::Entity* revivePanel = nullptr;
  eng::Entity* playerEntity = nullptr;
  game::UserControl* player = nullptr;
  game::I_CameraShake* shaker = nullptr;
  eng::AudioSource* audio = nullptr;
  game::UserBallCollisionManager* ball = nullptr;
  game::UserChainCollisionManager* chain = nullptr;
};

// ---- The control ----

TEST_F(EndlessContactTest, AHitWithPointsLeftCostsOneAndVibratesASecond) {
  player->lives = 3;
  player->OnHit();
  player->OnHit();  // inside the tenth of a second of protection
  EXPECT_EQ(player->lives, 2);
  // One entry after two hits: the protected one neither costs a point nor vibrates.
  EXPECT_EQ(vibrations, std::vector<long long>{1000});
  EXPECT_FLOAT_EQ(shaker->shakeAmount, 0.5f);
  EXPECT_TRUE(playerEntity->activeSelf());
  // Seven frames are about 0.117 seconds, just past the tenth of a second of protection, so the
  // next hit counts: 2 becomes 1.
  Step(7);
  player->OnHit();
  EXPECT_EQ(player->lives, 1);
}

TEST_F(EndlessContactTest, RunEndingsIgnoreTheShieldAndTheHealth) {
  struct Case {
    const char* name;
    int lives;
    bool shielded;
    // A pointer to the member function under test, so one loop can run hits, bombs and black holes
    // alike.
    void (game::UserControl::*hit)();
    const char* line;
    bool opensRevive;
  };
  const std::vector<Case> cases = {
      {"last point", 1, false, &game::UserControl::OnHit, "Game Over!", true},
      {"bomb at full health", 4, false, &game::UserControl::OnBombPick, "Game Over Bomb!", true},
      {"bomb under the shield", 4, true, &game::UserControl::OnBombPick, "Game Over Bomb!", true},
      {"black hole at full health", 4, false, &game::UserControl::OnBlackHoleHit, "Game Over Black Hole!", false},
      {"black hole under the shield", 3, true, &game::UserControl::OnBlackHoleHit, "Game Over Black Hole!", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An ended run leaves the player switched off with no points, so each case needs a scene of
    // its own.
    TearDown();
    SetUp();
    player->lives = c.lives;
    // No frame is stepped before the hit, so the six seconds of shield are still running when it
    // lands.
    if (c.shielded) player->FreezeHealthForSecs(6.0f);
    (player->*c.hit)();
    EXPECT_TRUE(RunEnded());
    EXPECT_TRUE(eng::Log::CapturedContains(c.line));
    // The black hole opens the offer itself once it has drawn the player in.
    EXPECT_EQ(revivePanel->activeSelf(), c.opensRevive);
  }
}

TEST_F(EndlessContactTest, AHitUnderTheShieldCostsNothing) {
  player->FreezeHealthForSecs(6.0f);
  player->OnHit();
  EXPECT_EQ(player->lives, 4);
  EXPECT_TRUE(vibrations.empty());
}

TEST_F(EndlessContactTest, PushingAgainstTheTopEdgeRaisesTheRiseSpeedByOneAFrameUpToFive) {
  eng::Entity& cameraRoot = scene().CreateEntity("CameraRoot");
  player->cameraRoot = cameraRoot;
  manager->riseUpSpeed = 1.0f;
  manager->currentRiseUpSpeed = 1.0f;
  // This far up the screen, with the stick pushed forward, the player presses against the top
  // edge.
  playerEntity->transform().SetPosition({0.0f, 0.0f, 6.5f});
  input->SetStickDeflection({0.0f, 1.0f});
  std::vector<float> speeds;
  for (int i = 0; i < 6; ++i) {
    Step();
    speeds.push_back(manager->currentRiseUpSpeed);
  }
  // From 1 the speed gains one a frame, 2, 3, 4, 5, and then stays at 5 while the push goes on.
  EXPECT_EQ(speeds, (std::vector<float>{2.0f, 3.0f, 4.0f, 5.0f, 5.0f, 5.0f}));
  input->SetStickDeflection({0.0f, 0.0f});
  // Ten seconds without a push let the speed sink back. The two checks below want it close to the
  // base speed of 1 but never under it.
  Step(600);
  EXPECT_NEAR(manager->currentRiseUpSpeed, 1.0f, 1e-3f);
  EXPECT_GE(manager->currentRiseUpSpeed, 1.0f);
}

// ---- The ball and the chain ----

TEST_F(EndlessContactTest, WithOnePointAnEnemyHeadShowsAHintEndsTheRunAndTheEnemySurvives) {
  for (const bool onChain : {false, true}) {
    SCOPED_TRACE(onChain ? "chain" : "ball");
    TearDown();
    SetUp();
    player->lives = 1;
    eng::Entity& head = Touchable("npc_ball");
    // The two choices have different types, so one is cast to the common base to give the
    // expression a single type.
    Touch(onChain ? static_cast<eng::Component&>(*chain) : *ball, head);
    EXPECT_TRUE(RunEnded());
    // With the last point gone the run ends before the enemy is dealt with, so its root stays on
    // and no kill is counted.
    EXPECT_TRUE(head.parent()->activeSelf());
    EXPECT_EQ(Kills(), 0);
    EXPECT_EQ(kBallHints.count(hintText->text), 1u) << hintText->text;
    EXPECT_TRUE(revivePanel->activeSelf());
  }
}

TEST_F(EndlessContactTest, WithTwoPointsAnEnemyHeadDiesCountsAKillAndStillCostsAPoint) {
  struct Case {
    const char* name;
    bool onChain;
    std::vector<long long> vibrations;
  };
  // The chain adds a pulse of 500 before the hit's 1000, while the ball gives the hit's pulse
  // alone. The lists are compared in order.
  const std::vector<Case> cases = {{"ball", false, {1000}}, {"chain", true, {500, 1000}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    player->lives = 2;
    eng::Entity& head = Touchable("npc_ball");
    Touch(c.onChain ? static_cast<eng::Component&>(*chain) : *ball, head);
    EXPECT_FALSE(head.parent()->activeSelf());
    EXPECT_EQ(Kills(), 1);
    EXPECT_EQ(manager->rewardKillCounter, 0) << "no three-kill count";
    // The enemy dies and the hit still counts, so 2 becomes 1 and the run goes on.
    EXPECT_EQ(player->lives, 1);
    EXPECT_EQ(vibrations, c.vibrations);
  }
}

TEST_F(EndlessContactTest, ARedSpikeUnderTheShieldVibratesSoundsAndHintsButCostsNoPoint) {
  player->FreezeHealthForSecs(6.0f);
  Touch(*ball, Touchable("minus_power"));
  EXPECT_EQ(player->lives, 4);
  // The shield blocks the loss of a point, not the feedback: the pulse, the sound and the hint
  // still come.
  EXPECT_EQ(vibrations, std::vector<long long>{250});
  EXPECT_EQ(Clips(), std::vector<std::string>{"minusPowerAudio"});
  EXPECT_EQ(hintText->text, "Hint : Red Spiky objects reduces power.");
}

TEST_F(EndlessContactTest, AStarAtFullHealthLeavesFourAndSoundsAtFullVolume) {
  player->lives = 3;
  Touch(*ball, Touchable("plus_power"));
  Touch(*chain, Touchable("plus_power", {2.0f, 0.0f, 2.0f}));
  // The first star fills 3 up to 4. The second finds full health and leaves it at 4, yet its sound
  // is played as well, which makes two plays.
  EXPECT_EQ(player->lives, 4);
  const auto& plays = eng::AudioSystem::Find()->recording()->plays();
  ASSERT_EQ(plays.size(), 2u);
  // The stored sound volume is 0.5, so the star plays at exactly that level with no further
  // reduction.
  EXPECT_FLOAT_EQ(plays[0].volume, 0.5f);
}

TEST_F(EndlessContactTest, ThreeKillsByTheBallRaiseTheBubbleAndPlaceTheFirstFreeStar) {
  ball->allStars_3Kill[0].Get()->SetActive(true);  // already on show
  Touch(*ball, Touchable("npc_chain", {0.0f, 0.0f, 1.0f}));
  Touch(*chain, Touchable("npc_ball", {0.0f, 0.0f, 2.0f}));  // chain kills do not count toward the reward
  Touch(*ball, Touchable("npc_ball", {0.0f, 0.0f, 3.0f}));   // nor do ball-against-ball kills
  Step(10);
  Touch(*ball, Touchable("npc_chain", {0.0f, 0.0f, 4.0f}));
  EXPECT_FALSE(player->speechBubble.Get()->activeSelf());
  Touch(*ball, Touchable("npc_chain", {1.0f, 0.0f, 5.0f}));
  // All five touches count as kills, but just the ball's three contacts with npc_chain feed the
  // reward. The third one completes it and sets the counter back to 0.
  EXPECT_EQ(Kills(), 5);
  EXPECT_EQ(manager->rewardKillCounter, 0);
  EXPECT_TRUE(player->speechBubble.Get()->activeSelf());
  eng::Entity* star = ball->allStars_3Kill[1].Get();
  EXPECT_TRUE(star->activeSelf());
  // The star appears 1.5 units up the screen from the last enemy: that one stood at z = 5, so the
  // star is at 6.5.
  EXPECT_TRUE(testing_support::VecNear(star->transform().position(), {1.0f, 0.0f, 6.5f}));
}

TEST_F(EndlessContactTest, ADiamondAddsOneToTheBalance) {
  Prefs::Set(PrefKeys::kTotalDiamonds, 7);
  eng::Entity& diamond = Touchable("pick_diamond");
  Touch(*ball, diamond);
  EXPECT_EQ(Prefs::Get(PrefKeys::kTotalDiamonds), 8);
  EXPECT_FALSE(diamond.parent()->activeSelf());
  Touch(*chain, Touchable("pick_diamond"));  // the chain does not collect them
  EXPECT_EQ(Prefs::Get(PrefKeys::kTotalDiamonds), 8);
}

TEST_F(EndlessContactTest, WhatEachPartIgnores) {
  struct Case {
    const char* tag;
    bool ballReacts;
    bool chainReacts;
  };
  const std::vector<Case> cases = {
      {"npc_chain", true, false}, {"blackHole", true, false}, {"npc_reset", false, false}, {"other", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    TearDown();
    SetUp();
    eng::Entity& forChain = Touchable(c.tag);
    // The chain goes first because the ball's touch may end the run. Lives at 0 would then look
    // like a reaction of the chain.
    Touch(*chain, forChain);
    // Either sign counts as a reaction: the touched root was switched off, or the player no longer
    // has the four points from SetUp.
    EXPECT_EQ(!forChain.parent()->activeSelf() || player->lives != 4, c.chainReacts);
    eng::Entity& forBall = Touchable(c.tag, {3.0f, 0.0f, 3.0f});
    Touch(*ball, forBall);
    EXPECT_EQ(!forBall.parent()->activeSelf() || player->lives != 4, c.ballReacts);
  }
}

}  // namespace

namespace {

// The endless wave takes enemies without their break pieces, and its kills feed the run and the three-kill reward
// with the first star not on show.
TEST_F(EndlessContactTest, TheWaveKillsWithoutBreakPiecesAndCountsTowardTheReward) {
  eng::Entity& waveVolume = scene().CreateEntity("waveVolume");
  auto& wave = waveVolume.AddComponent<game::DestructiveWaveEndless>();
  wave.mPlayerControl = player;
  wave.mCameraShakerScript = shaker;
  // The copied list refers to the same star entities, so a star shown through the ball's list is
  // also taken for the wave.
  wave.allStars_3Kill = ball->allStars_3Kill;
  ball->allStars_3Kill[0].Get()->SetActive(true);  // already on show
  // Gives the wave one frame to start before anything touches it.
  Step(1);

  eng::Entity& first = Touchable("npc_chain", {0.0f, 0.0f, 1.0f});
  Touch(wave, first);
  Touch(wave, Touchable("npc_ball", {0.0f, 0.0f, 2.0f}));
  EXPECT_FALSE(first.parent()->activeSelf());
  EXPECT_TRUE(messages.empty()) << "no OnDestroy, so no break pieces";
  EXPECT_EQ(Kills(), 2);
  // Unlike the ball's rule, the wave counts npc_ball toward the reward too, so two touches already
  // make 2.
  EXPECT_EQ(manager->rewardKillCounter, 2);
  EXPECT_FALSE(player->speechBubble.Get()->activeSelf());

  Touch(wave, Touchable("npc_chain", {1.0f, 0.0f, 3.0f}));
  EXPECT_EQ(Kills(), 3);
  // The third kill completes the reward, which sets the counter back to 0, raises the bubble and
  // places the star that is still free.
  EXPECT_EQ(manager->rewardKillCounter, 0);
  EXPECT_TRUE(player->speechBubble.Get()->activeSelf());
  eng::Entity* star = ball->allStars_3Kill[1].Get();
  EXPECT_TRUE(star->activeSelf());
  // The same 1.5 units above the last enemy as with the ball: 3 + 1.5 = 4.5.
  EXPECT_TRUE(testing_support::VecNear(star->transform().position(), {1.0f, 0.0f, 4.5f}));

  // Pickups are left alone.
  eng::Entity& booster = Touchable("pick_power");
  Touch(wave, booster);
  EXPECT_TRUE(booster.parent()->activeSelf());
}

}  // namespace
