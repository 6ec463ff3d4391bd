/*
 * Checks that messages and a hint sharing one spot never show together. Tests switch a message on
 * or change the hint's text, run a frame, and ask the place what is showing. Messages are hidden
 * by deactivating their entity, while the hint is hidden by setting its alpha to 0 so that its
 * text survives.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/play/MessagePlace.h"
#include "tests/support/EngineFixture.h"

namespace {

using Shown = std::vector<std::string>;

// Two messages and the hint line sharing one place.
class MessagePlaceTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::Entity& canvas = eng::UiFactory::CreateCanvas(scene(), "Canvas").entity();
    place = &canvas.AddComponent<game::MessagePlace>();
    hint = &eng::UiFactory::CreateText(canvas, "hintText", "", 40.0f);
    place->SetHint(*hint);
    warning = &eng::UiFactory::CreateGroup(canvas, "bombWarning");
    banner = &eng::UiFactory::CreateGroup(canvas, "stageBanner");
    // Both messages are hidden before the first frame, so each test starts with an empty place and
    // a later activation counts as new.
    warning->SetActive(false);
    banner->SetActive(false);
    place->AddShownEntity(*warning);
    // The order of adding matters: when both messages come up in the same frame, the banner wins
    // because it was added last.
    place->AddShownEntity(*banner);
    Step();
  }

  game::MessagePlace* place = nullptr;
  eng::Text* hint = nullptr;
  eng::Entity* warning = nullptr;
  eng::Entity* banner = nullptr;
};

TEST_F(MessagePlaceTest, TheNewestMessageReplacesTheOneShowing) {
  warning->SetActive(true);
  Step();
  EXPECT_EQ(place->ShownNow(), Shown{"bombWarning"});
  banner->SetActive(true);
  Step();
  EXPECT_EQ(place->ShownNow(), Shown{"stageBanner"});
  EXPECT_FALSE(warning->activeSelf());
  // The one that was replaced may come again later and wins then.
  warning->SetActive(true);
  // The place reacts during the frame, not inside SetActive, so each change needs a Step before it
  // can be read.
  Step();
  EXPECT_EQ(place->ShownNow(), Shown{"bombWarning"});
}

TEST_F(MessagePlaceTest, TwoMessagesComingInOneFrameShowOnlyTheLastAdded) {
  warning->SetActive(true);
  banner->SetActive(true);
  Step();
  EXPECT_EQ(place->ShownNow(), Shown{"stageBanner"});
}

TEST_F(MessagePlaceTest, AHintFadesAfterItsSecondsAndKeepsItsWords) {
  hint->text = "Cut the chain, not the ball";
  Step();
  EXPECT_EQ(place->ShownNow(), Shown{"hint"});
  // The full alpha is read from the label instead of assumed to be 1, so the label's own colour
  // may change freely.
  const float full = hint->color.a;
  EXPECT_GT(full, 0.0f);
  // One frame has already passed, so this stops a single frame short of the hint's full time.
  Step(static_cast<int>(game::MessagePlace::kHintSeconds * 60.0f) - 2);
  EXPECT_FLOAT_EQ(hint->color.a, full) << "still fully shown before its time";
  // Starting one frame short, the four extra frames end three past the fade, where alpha must be
  // exactly 0.
  Step(static_cast<int>(game::MessagePlace::kHintFadeSeconds * 60.0f) + 4);
  EXPECT_EQ(hint->color.a, 0.0f);
  EXPECT_TRUE(place->ShownNow().empty());
  EXPECT_EQ(hint->text, "Cut the chain, not the ball") << "the rules' text stays as it was set";
  // A new hint shows in full again.
  hint->text = "Another hint";
  Step();
  EXPECT_FLOAT_EQ(hint->color.a, full);
}

TEST_F(MessagePlaceTest, AMessageHidesTheHintAndANewHintHidesTheMessage) {
  hint->text = "first hint";
  Step();
  warning->SetActive(true);
  Step();
  EXPECT_EQ(place->ShownNow(), Shown{"bombWarning"});
  EXPECT_EQ(hint->color.a, 0.0f);
  // Changed text is what marks a hint as new, so it takes the place back from a message that is
  // still up.
  hint->text = "second hint";
  Step();
  EXPECT_EQ(place->ShownNow(), Shown{"hint"});
  EXPECT_FALSE(warning->activeSelf());
}

}  // namespace
