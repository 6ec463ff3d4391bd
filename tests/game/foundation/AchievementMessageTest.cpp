/*
 * Exercises a popup that hides its effect entity when it wakes, then shows it with a given text
 * and font size on request. The first popup to wake is published through a static instance, and a
 * later one does not displace it. Both tests build popups through one helper, which wires the
 * references before the component wakes.
 */
#include <gtest/gtest.h>

#include "game/foundation/AchievementMessage.h"
#include "tests/game/foundation/FoundationFixture.h"

namespace {

using game::AchievementMessage;

class AchievementMessageTest : public testing_support::FoundationTest {
 protected:
  AchievementMessage& MakeMessage(const std::string& name) {
    // The entity stays inactive while achEffect and messageTextField are assigned, because waking
    // already uses achEffect to hide it; SetActive(true) comes last for that reason.
    eng::Entity& e = MakeInactive(name);
    eng::Entity& effect = Make("achEffect", &e);
    auto& message = e.AddComponent<AchievementMessage>();
    message.achEffect = &effect;
    message.messageTextField = &effect.AddComponent<eng::Text>();
    e.SetActive(true);
    return message;
  }
};

TEST_F(AchievementMessageTest, HidesTheEffectWhenCreatedAndTheFirstBecomesTheInstance) {
  AchievementMessage& first = MakeMessage("first");
  AchievementMessage& second = MakeMessage("second");
  EXPECT_FALSE(first.achEffect.Get()->activeSelf());
  EXPECT_FALSE(second.achEffect.Get()->activeSelf());
  EXPECT_EQ(AchievementMessage::_Instance.get(), &first);
}

TEST_F(AchievementMessageTest, ShowsTheMessageInItsFontSize) {
  AchievementMessage& message = MakeMessage("ach");
  AchievementMessage::_Instance->ShowAchievementMessage("10 KILLS!", 70);
  EXPECT_TRUE(message.achEffect.Get()->activeSelf());
  EXPECT_EQ(message.messageTextField.Get()->text, "10 KILLS!");
  EXPECT_FLOAT_EQ(message.messageTextField.Get()->fontSize, 70.0f);
  message.ShowAchievementMessage("", 50);
  EXPECT_EQ(message.messageTextField.Get()->text, "");
}

}  // namespace
