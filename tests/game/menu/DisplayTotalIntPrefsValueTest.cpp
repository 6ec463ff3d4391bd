/*
 * Checks when a text display copies a stored integer into its text field. The display is built
 * inactive with a chosen mix of its four refresh switches, then the store is changed around
 * activations and frame steps, and the text is read back through the shared `text` pointer. The
 * placeholder "-" tells a field that was never written from one showing a real zero.
 */
#include <gtest/gtest.h>

#include "engine/core/Entity.h"
#include "engine/ui/Text.h"
#include "game/menu/DisplayTotalIntPrefsValue.h"
#include "tests/game/foundation/PrefsFixture.h"

namespace {

using game::DisplayTotalIntPrefsValue;

class DisplayTotalIntPrefsValueTest : public testing_support::PrefsTest {
 protected:
  DisplayTotalIntPrefsValue& Create(bool awake, bool start, bool update, bool enable) {
    eng::Entity& e = scene().CreateEntity("display");
    // Deactivated before the component is added, so the switches and the text field are in place
    // before activation can run any callback.
    e.SetActive(false);
    text = &e.AddComponent<eng::Text>();
    text->text = "-";
    auto& display = e.AddComponent<DisplayTotalIntPrefsValue>();
    display.mTextField = text;
    display.setInAwake = awake;
    display.setInStart = start;
    display.setInUpdate = update;
    display.setInOnEnable = enable;
    entity = &e;
    return display;
  }

  eng::Text* text = nullptr;
  eng::Entity* entity = nullptr;
};

TEST_F(DisplayTotalIntPrefsValueTest, ShowsTheDiamondTotalAtTheChosenMoments) {
  store->SetInt("Total_Diamonds", 123);
  Create(false, false, false, true);
  entity->SetActive(true);
  EXPECT_EQ(text->text, "123");
  // The entity stays active while the store changes, so 150 may appear only after the off-and-on
  // cycle below.
  store->SetInt("Total_Diamonds", 150);
  Step(3);
  EXPECT_EQ(text->text, "123") << "not refreshed every frame";
  entity->SetActive(false);
  entity->SetActive(true);
  EXPECT_EQ(text->text, "150");
}

TEST_F(DisplayTotalIntPrefsValueTest, EveryFrameFollowsTheStoreAndOtherKeysCanBeShown) {
  store->SetInt("PlayerBestScore", 77);
  DisplayTotalIntPrefsValue& display = Create(false, false, true, false);
  display.preferenceString = "PlayerBestScore";
  entity->SetActive(true);
  Step();
  EXPECT_EQ(text->text, "77");
  store->SetInt("PlayerBestScore", 78);
  Step();
  EXPECT_EQ(text->text, "78");
}

TEST_F(DisplayTotalIntPrefsValueTest, AMissingKeyShowsZeroAndNoMomentShowsNothing) {
  DisplayTotalIntPrefsValue& quiet = Create(false, false, false, false);
  entity->SetActive(true);
  Step(2);
  EXPECT_EQ(text->text, "-");
  // A direct call works with all four switches off; the key was never stored, so the "-" becomes
  // "0".
  quiet.ShowValue();
  EXPECT_EQ(text->text, "0");
}

}  // namespace
