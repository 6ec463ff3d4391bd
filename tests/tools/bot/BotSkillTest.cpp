/*
 * Checks the bot skills that BotSkill::Named looks up by name. The three steering skills are
 * compared field by field in the order beginner, medium, expert, so a retuned value that breaks
 * the ranking fails here. The second test covers the two skills that do not steer and the exact
 * matching of names.
 */
#include <gtest/gtest.h>

#include "tools/bot/BotSkill.h"

namespace {

using bot::BotSkill;

TEST(BotSkillTest, SkillsRiseFromBeginnerToExpertInEveryRespect) {
  // Named can come back empty, as the refused names in the next test show; the dereference relies
  // on these three names being known.
  const BotSkill beginner = *BotSkill::Named("beginner");
  const BotSkill medium = *BotSkill::Named("medium");
  const BotSkill expert = *BotSkill::Named("expert");
  for (const BotSkill* skill : {&beginner, &medium, &expert}) EXPECT_EQ(skill->policy, BotSkill::Policy::Steer);
  EXPECT_GT(beginner.reactionFrames, medium.reactionFrames);
  EXPECT_GT(medium.reactionFrames, expert.reactionFrames);
  EXPECT_GT(beginner.aimErrorRadians, medium.aimErrorRadians);
  EXPECT_GT(medium.aimErrorRadians, expert.aimErrorRadians);
  EXPECT_LT(beginner.lookAheadSeconds, medium.lookAheadSeconds);
  EXPECT_LT(medium.lookAheadSeconds, expert.lookAheadSeconds);
  for (const BotSkill* skill : {&beginner, &medium, &expert}) {
    EXPECT_GE(skill->hazardLookAheadSeconds, skill->lookAheadSeconds) << skill->name << " reads hazards as far at least";
  }
  EXPECT_LT(beginner.hazardLookAheadSeconds, medium.hazardLookAheadSeconds);
  EXPECT_LT(medium.hazardLookAheadSeconds, expert.hazardLookAheadSeconds);
  // Top speed, room weight and head margin may be equal between neighbouring skills; only a drop
  // from a lower skill to a higher one fails.
  EXPECT_LE(beginner.topSpeed, medium.topSpeed);
  EXPECT_LE(medium.topSpeed, expert.topSpeed);
  EXPECT_LE(beginner.roomWeight, medium.roomWeight);
  EXPECT_LE(medium.roomWeight, expert.roomWeight);
  EXPECT_LE(medium.roomLine, expert.roomLine) << "the expert keeps further from the bottom edge";
  EXPECT_LE(beginner.headMargin, medium.headMargin);
  EXPECT_LE(medium.headMargin, expert.headMargin);
  EXPECT_TRUE(expert.readsSwings);
}

TEST(BotSkillTest, StillAndIdleDoNotSteerAndUnknownNamesAreRefused) {
  EXPECT_EQ(BotSkill::Named("still")->policy, BotSkill::Policy::StillFinger);
  EXPECT_EQ(BotSkill::Named("idle")->policy, BotSkill::Policy::NoInput);
  // A capital letter or a trailing blank is enough to miss.
  for (const char* name : {"", "Expert", "pro", "expert "}) EXPECT_FALSE(BotSkill::Named(name)) << name;
  for (const std::string& name : BotSkill::Names()) EXPECT_TRUE(BotSkill::Named(name)) << name;
}

}  // namespace
