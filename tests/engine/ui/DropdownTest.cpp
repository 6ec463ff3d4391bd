#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

// A 500 × 100 dropdown at y 1350..1450; its open list hangs below in 100 px rows:
// Easy at y 1300, Normal at 1200, Hard at 1100. A button sits under the Normal row.
class DropdownTest : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    dropdown =
        &At(eng::UiFactory::CreateDropdown(root(), "difficulty", {"Easy", "Normal", "Hard"}), {540, 1400}, {500, 100});
    dropdown->onValueChanged = [this](int v) { reported.push_back(v); };
    At(eng::UiFactory::CreateButton(root(), "under", "under", [this] { ++underClicks; }), {540, 1200}, {200, 80});
    Step();
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    const eng::DrawList list = Draw();
    for (const eng::DrawItem& item : list.items()) {
      if (item.kind == eng::DrawItem::Kind::Text) texts.push_back(item.text);
    }
    return texts;
  }

  eng::Dropdown* dropdown = nullptr;
  std::vector<int> reported;
  int underClicks = 0;
};

TEST_F(DropdownTest, TapOpensTheListAndTappingAnOptionPicksItAndCloses) {
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Easy", "under"}));
  Tap({540, 1400});
  ASSERT_TRUE(dropdown->isOpen());
  // The list is drawn last, over the button below it.
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Easy", "under", "Easy", "Normal", "Hard"}));
  Tap({700, 1100});
  EXPECT_FALSE(dropdown->isOpen());
  EXPECT_EQ(dropdown->value, 2);
  EXPECT_EQ(dropdown->Caption(), "Hard");
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Hard", "under"}));
  EXPECT_EQ(reported, std::vector<int>{2});
  EXPECT_EQ(underClicks, 0);
}

TEST_F(DropdownTest, WhileOpenEveryTapIsTheListsAndOnlyAWholeTapOnAnOptionPicks) {
  Tap({540, 1400});
  Tap({540, 1200});  // on the Normal row, over the button
  EXPECT_EQ(dropdown->value, 1);
  EXPECT_EQ(underClicks, 0);

  Tap({540, 1400});
  Tap({100, 300});  // outside the list: closes only
  EXPECT_FALSE(dropdown->isOpen());
  Tap({540, 1400});
  Down({540, 1300});
  Move({540, 1100});  // slid from Easy to Hard
  Up();
  EXPECT_FALSE(dropdown->isOpen());
  Tap({540, 1400});
  Tap({540, 1200});  // the option already chosen
  EXPECT_EQ(reported, std::vector<int>{1});

  Tap({540, 1200});
  EXPECT_EQ(underClicks, 1) << "closed, the button below is reachable again";
}

TEST_F(DropdownTest, OutOfRangeValuesAreClampedAndSetWithoutNotifyIsSilent) {
  dropdown->SetValueWithoutNotify(99);
  EXPECT_EQ(dropdown->value, 2);
  dropdown->SetValueWithoutNotify(-4);
  EXPECT_EQ(dropdown->value, 0);
  EXPECT_TRUE(reported.empty());
  dropdown->value = 7;  // written by the scene directly
  EXPECT_EQ(dropdown->Caption(), "Hard");
  Step();
  EXPECT_EQ(dropdown->value, 2);
  dropdown->SetValue(1);
  dropdown->SetValue(1);
  EXPECT_EQ(reported, std::vector<int>{1});

  dropdown->options.clear();
  EXPECT_EQ(dropdown->Caption(), "");
  Tap({540, 1400});
  EXPECT_FALSE(dropdown->isOpen()) << "nothing to choose from";
}

TEST_F(DropdownTest, WithoutRoomBelowTheListOpensAbove) {
  At(*dropdown, {540, 100}, {500, 100});  // y 50..150
  dropdown->SetValueWithoutNotify(2);
  Tap({540, 100});
  ASSERT_TRUE(dropdown->isOpen());
  const eng::UiBox easy = dropdown->ItemBox(0, eng::UiRect::Of(*dropdown).ReferenceRect());
  EXPECT_EQ(easy, (eng::UiBox{{290, 350}, {790, 450}}));
  Tap({540, 400});
  EXPECT_EQ(dropdown->value, 0);
}

}  // namespace
