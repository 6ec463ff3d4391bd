/*
 * Spawns short bursts of particle entities from templates and follows them frame by frame until
 * they disappear. A shared recipe gives eight particles living 0.2 to 0.5 s, and a test passes a
 * function that changes settings before the burst is enabled. Enabling the burst creates the
 * particles, Step ages and moves them at 60 frames a second, and the tests look at the burst's
 * list of live particles. They check lifetime, removal, repeatable randomness, flight, colour and
 * size, time scaling, parenting, and a Play call made too early.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/BurstParticle.h"
#include "engine/anim/ParticleBurst.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/anim/AnimTestSupport.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/GlmExpect.h"

namespace {

using eng::ParticleBurst;
using testing_support::VecNear;

// Twice as wide as high, which the size checks rely on: a particle of width 1 must be 0.5 high.
eng::SpriteRef WideDot() { return eng::Sprite::WholeTexture(std::make_shared<eng::Texture>("dot", 8, 4), 8.0f); }

// A self-cleaning burst of eight sparks living 0.2 to 0.5 s.
eng::Template Sparks(const std::function<void(ParticleBurst&)>& tweak = {}) {
  // The tweak is copied into the template, because the builder runs later, in Instantiate, when
  // the caller's temporary function may be gone.
  return {"sparks", [tweak](eng::Entity& root) {
            auto& burst = root.AddComponent<ParticleBurst>();
            burst.sprite = WideDot();
            burst.count = 8;
            burst.lifetimeRange = {0.2f, 0.5f};
            burst.playOnEnable = true;
            burst.destroyWhenDone = true;
            // Applied after the defaults so that a test can override them, and still inside the
            // build, before the burst is enabled and plays. The check is needed because calling an
            // empty std::function throws.
            if (tweak) tweak(burst);
          }};
}

std::vector<glm::vec3> Positions(const ParticleBurst& burst) {
  std::vector<glm::vec3> positions;
  for (eng::Entity* p : burst.LiveParticles()) positions.push_back(p->transform().position());
  return positions;
}

// Particle positions after `frames` frames of a burst in a fresh engine.
std::vector<glm::vec3> PositionsAfter(std::uint64_t seed, int frames) {
  // An engine of its own for each call, so that the seed alone decides the particles and nothing
  // is drawn from a stream another test has used.
  eng::Engine engine(seed);
  engine.scenes().Register("s", [](eng::Scene&) {});
  engine.scenes().LoadScene("s");
  eng::Entity* e = engine.Instantiate(Sparks(), {1, 0, 1}, glm::quat(1, 0, 0, 0));
  for (int i = 0; i < frames; ++i) engine.Tick();
  // The positions are copied out here, since the entities go away with the local engine on return.
  return Positions(*e->GetComponent<ParticleBurst>());
}

class ParticleBurstTest : public testing_support::EngineTest {
 protected:
  // The reference points into an entity the engine owns. With destroyWhenDone it must not be used
  // once the burst has removed itself; tests that run past that point switch the option off or
  // hold a Weak handle.
  ParticleBurst& Spawn(const eng::Template& recipe, const glm::vec3& at = {2, 0, 3}) {
    eng::Entity* e = engine->Instantiate(recipe, at, glm::quat(1, 0, 0, 0));
    return *e->GetComponent<ParticleBurst>();
  }
};

TEST_F(ParticleBurstTest, ParticlesLeaveWithinTheirLifetimeAndTheBurstRemovesItself) {
  ParticleBurst& burst = Spawn(Sparks());
  // Weak handles turn false when their entity is gone, whereas the reference and the raw pointers
  // could not be asked after the removal.
  eng::Weak<eng::Entity> burstEntity(burst.entity());
  std::vector<eng::Weak<eng::Entity>> particles;
  for (eng::Entity* p : burst.LiveParticles()) particles.emplace_back(p);
  ASSERT_EQ(particles.size(), 8u);
  for (const auto& p : particles) {
    EXPECT_NE(p->GetComponent<eng::SpriteRenderer>(), nullptr);
    EXPECT_TRUE(VecNear(p->transform().position(), {2, 0, 3}));
    // Particles are spawned as roots of the scene here, so they do not move with the burst or
    // vanish as its children.
    EXPECT_EQ(p->parent(), nullptr);
  }
  Step(11);  // 0.18 s: younger than the shortest life
  EXPECT_EQ(burst.LiveParticles().size(), 8u);
  Step(20);  // 0.52 s: older than the longest
  for (const auto& p : particles) EXPECT_FALSE(p);
  // The burst's own entity goes a little later than its last particle, so it gets two more frames.
  Step(2);
  EXPECT_FALSE(burstEntity);
}

TEST_F(ParticleBurstTest, WithoutDestroyWhenDoneTheBurstStaysAndCanPlayAgain) {
  ParticleBurst& burst = Spawn(Sparks([](ParticleBurst& b) { b.destroyWhenDone = false; }));
  // 40 frames are 0.67 s, beyond the longest life of 0.5 s.
  Step(40);
  EXPECT_TRUE(burst.LiveParticles().empty());
  EXPECT_FALSE(burst.entity().destroyPending());
  burst.Play();
  EXPECT_EQ(burst.LiveParticles().size(), 8u);
}

TEST_F(ParticleBurstTest, SameSeedSameParticlesAndADifferentSeedDiffers) {
  // Six frames are 0.1 s, shorter than the shortest life, so all eight particles are still there
  // to compare. Equal seeds must match exactly, float for float, and in the same order.
  const std::vector<glm::vec3> first = PositionsAfter(7, 6);
  const std::vector<glm::vec3> again = PositionsAfter(7, 6);
  const std::vector<glm::vec3> other = PositionsAfter(8, 6);
  ASSERT_EQ(first.size(), 8u);
  EXPECT_EQ(first, again);
  EXPECT_NE(first, other);
}

TEST_F(ParticleBurstTest, DrawsOnlyFromTheEffectsStream) {
  // Both generators are copied before the burst. Afterwards the next number from each is compared
  // with the next one from its copy: equal means nothing was drawn in between, different means
  // something was.
  const eng::Random gameBefore = engine->random();
  const eng::Random effectsBefore = engine->effectsRandom();
  Spawn(Sparks());
  Step(40);
  // Drawing a number advances a generator, so second, non-const copies are used for it.
  eng::Random gameExpected = gameBefore;
  eng::Random effectsUntouched = effectsBefore;
  EXPECT_EQ(engine->random().NextU64(), gameExpected.NextU64());
  EXPECT_NE(engine->effectsRandom().NextU64(), effectsUntouched.NextU64());
}

TEST_F(ParticleBurstTest, FliesAtASpeedAndAngleInRangeUnderGravity) {
  ParticleBurst& burst = Spawn(Sparks([](ParticleBurst& b) {
                                 b.speedRange = {2.0f, 3.0f};
                                 // Equal ends pin the range to one value: 90 degrees is straight
                                 // up along z, so x stays 0. After six frames, or 0.1 s, speeds of
                                 // 2 to 3 put z between 0.2 and 0.3.
                                 b.angleRange = {90.0f, 90.0f};
                                 b.lifetimeRange = {1.0f, 1.0f};
                               }),
                               {0, 0, 0});
  Step(6);  // thrown between frames: each frame from the next one moves them
  for (eng::Entity* p : burst.LiveParticles()) {
    const glm::vec3 at = p->transform().position();
    EXPECT_NEAR(at.x, 0.0f, 1e-5f);
    EXPECT_GE(at.z, 2.0f * 6.0f / 60.0f - 1e-4f);
    EXPECT_LE(at.z, 3.0f * 6.0f / 60.0f + 1e-4f);
  }

  ParticleBurst& falling = Spawn(Sparks([](ParticleBurst& b) {
                                   b.count = 1;
                                   b.speedRange = {2.0f, 2.0f};
                                   // Angle 0 points along x, so sideways flight and fall can be
                                   // read from separate axes.
                                   b.angleRange = {0.0f, 0.0f};
                                   b.lifetimeRange = {2.0f, 2.0f};
                                   b.gravity = 10.0f;
                                 }),
                                 {0, 0, 0});
  Step(30);  // 0.5 s of flight
  const glm::vec3 at = falling.LiveParticles().at(0)->transform().position();
  EXPECT_NEAR(at.x, 1.0f, 1e-3f);
  // In 0.5 s the particle goes 2 × 0.5 = 1 along x and falls 0.5 × 10 × 0.25 = 1.25. Moving it
  // frame by frame can differ from that formula by about 0.04, which the tolerance of 0.05 allows.
  EXPECT_NEAR(at.z, -0.5f * 10.0f * 0.25f, 0.05f);
}

TEST_F(ParticleBurstTest, FadesAndShrinksOverItsLifeKeepingTheSpriteProportions) {
  ParticleBurst& burst = Spawn(Sparks([](ParticleBurst& b) {
    b.count = 1;
    b.lifetimeRange = {1.0f, 1.0f};
    b.startColor = {1, 0, 0, 1};
    b.endColor = {0, 0, 1, 0};
    b.startSize = 1.0f;
    b.endSize = 0.0f;
  }));
  // This pointer is used again after 30 frames, which works because the particle lives a full
  // second.
  auto* renderer = burst.LiveParticles().at(0)->GetComponent<eng::SpriteRenderer>();
  EXPECT_TRUE(testing_support::SameColor(renderer->color, {1, 0, 0, 1}));
  EXPECT_FLOAT_EQ(renderer->size.x, 1.0f);
  EXPECT_FLOAT_EQ(renderer->size.y, 0.5f);  // the sprite is twice as wide as high
  // Half of its one-second life: colour and alpha are halfway between start and end, and the width
  // is 0.5. The height follows at half the width, 0.25.
  Step(30);
  EXPECT_TRUE(testing_support::SameColor(renderer->color, {0.5f, 0, 0.5f, 0.5f}, 1e-3f));
  EXPECT_NEAR(renderer->size.x, 0.5f, 1e-3f);
  EXPECT_NEAR(renderer->size.y, 0.25f, 1e-3f);
}

TEST_F(ParticleBurstTest, TimeScaleZeroFreezesParticles) {
  // The burst must outlive its particles here, since its list is read after they are gone.
  ParticleBurst& burst = Spawn(Sparks([](ParticleBurst& b) { b.destroyWhenDone = false; }));
  Step(3);
  const std::vector<glm::vec3> before = Positions(burst);
  engine->time().SetTimeScale(0.0f);
  // Two seconds of frames, four times the longest life. Unchanged positions show that both
  // movement and ageing stand still, since an expired particle would shorten the list.
  Step(120);
  EXPECT_EQ(Positions(burst), before);
  engine->time().SetTimeScale(1.0f);
  Step(40);
  EXPECT_TRUE(burst.LiveParticles().empty());
}

TEST_F(ParticleBurstTest, LocalParticlesAreChildrenAndFollowTheBurst) {
  ParticleBurst& burst = Spawn(Sparks([](ParticleBurst& b) {
    b.simulateInWorld = false;
    // With no speed of their own, particles can only change place by following their parent, so
    // they must be found exactly where the burst was moved.
    b.speedRange = {0.0f, 0.0f};
  }));
  for (eng::Entity* p : burst.LiveParticles()) EXPECT_EQ(p->parent(), &burst.entity());
  burst.transform().SetPosition({5, 0, 5});
  Step(2);
  for (eng::Entity* p : burst.LiveParticles()) EXPECT_TRUE(VecNear(p->transform().position(), {5, 0, 5}));
}

TEST_F(ParticleBurstTest, PlayDuringTheTemplateBuildWaitsForTheEnableAndSpawnsOnce) {
  eng::Template recipe{"manual", [](eng::Entity& root) {
                         auto& burst = root.AddComponent<ParticleBurst>();
                         burst.count = 5;
                         burst.Play();
                         // The entity is still being built, so Play must not create anything yet;
                         // the request is kept until the burst is enabled.
                         EXPECT_EQ(root.scene().FindEntity("particle"), nullptr);
                       }};
  ParticleBurst& burst = Spawn(recipe);
  EXPECT_EQ(burst.LiveParticles().size(), 5u);
  // The kept request is used up by the first enable. Another round of disabling and enabling must
  // leave five particles, not ten.
  burst.SetEnabled(false);
  burst.SetEnabled(true);
  EXPECT_EQ(burst.LiveParticles().size(), 5u);
}

}  // namespace
