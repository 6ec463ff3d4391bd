/*
 * Builds the strip along the top of the play screen: the band, its captioned numbers, the pause
 * button and the row for messages. The message row and the hint line are placed from the same row
 * measures, one up from the band's bottom and one down from the panel's top, so a change to one
 * sum needs the other changed too. The hint has to be built before BuildMessagePlace, which hands
 * it to the component it adds. FramedHalfHeight and FramedLift adjust the view for the height the
 * band takes.
 */
#include "engine/core/Entity.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiRect.h"
#include "game/art/UiArt.h"
#include "game/play/MessagePlace.h"
#include "game/scenes/level/LevelSceneParts.h"
#include "game/scenes/level/LevelSceneWidgets.h"

namespace game {

using eng::Color;
using eng::UiFactory;
using eng::UiRect;
using namespace level_ui;     // NOLINT(google-build-using-namespace): the scene's own widget set
using namespace play_layout;  // NOLINT(google-build-using-namespace): the play screen's measures

namespace {

constexpr float kCanvasHeight = 1920.0f;
const Color kBandColor = Color::FromHex(0x0B0E14FF);
const Color kBandEdge = Color::FromHex(0xFFD54A66);
const Color kMessageRowColor = Color::FromHex(0x161C28FF);
constexpr float kCaptionSize = 24.0f;
constexpr float kNumberSize = 40.0f;
constexpr float kRowHeight = 60.0f;

}  // namespace

// Enlarges the half height so that the part of the view below the band still shows the full open
// height. Were the band 320 tall, the factor would be 1920 / 1600 = 1.2, turning 10 into 12. The
// band must stay shorter than the canvas.
float play_layout::FramedHalfHeight(float openHalfHeight) {
  return openHalfHeight * kCanvasHeight / (kCanvasHeight - kHudBandHeight);
}

// Raising the view's centre by this much keeps its bottom edge in place: for 10 framed to 12 the
// lift is 2, and 2 - 12 is the old edge, -10.
float play_layout::FramedLift(float openHalfHeight) { return FramedHalfHeight(openHalfHeight) - openHalfHeight; }

eng::Entity& BuildHudBand(eng::Entity& panel) {
  eng::Image& band = Veil(panel, "hudBand", kBandColor, {0, 0}, {0, kHudBandHeight}, {0.5f, 1.0f});
  UiRect& rect = UiRect::Of(band);
  rect.anchorMin = {0.0f, 1.0f};
  rect.anchorMax = {1.0f, 1.0f};
  rect.pivot = {0.5f, 1.0f};
  band.coversScreen = true;
  // Touches on the band stay out of the game: the playfield starts below it.
  band.raycastTarget = true;
  eng::Image& row = Veil(band.entity(), "messageRow", kMessageRowColor, {0, 0}, {0, kMessageRowHeight}, {0.5f, 0.0f});
  UiRect& rowRect = UiRect::Of(row);
  rowRect.anchorMin = {0.0f, 0.0f};
  rowRect.anchorMax = {1.0f, 0.0f};
  rowRect.pivot = {0.5f, 0.0f};
  // Measured up from the band's bottom, which leaves the row's top kMessageRowTop below the band's
  // top.
  rowRect.anchoredPosition = {0.0f, kHudBandHeight - kMessageRowTop - kMessageRowHeight};
  row.coversScreen = true;
  eng::Image& edge = Veil(band.entity(), "hudBandEdge", kBandEdge, {0, 0}, {0, 4}, {0.5f, 0.0f});
  UiRect& edgeRect = UiRect::Of(edge);
  edgeRect.anchorMin = {0.0f, 0.0f};
  edgeRect.anchorMax = {1.0f, 0.0f};
  edge.coversScreen = true;
  return band.entity();
}

eng::Text& HudNumber(eng::Entity& panel, const std::string& name, const std::string& caption, const std::string& text,
                     glm::vec2 anchor, glm::vec2 at, float captionWidth, float numberWidth) {
  // at.x is the outer edge of the pair, and the sums below turn it into centres. From the right,
  // with at.x -40, a number 100 wide and a caption 80 wide, the number centres on -90 and the
  // caption on -180, so they meet at -140.
  const bool fromRight = anchor.x > 0.5f;
  const float captionX = fromRight ? at.x - numberWidth - captionWidth * 0.5f : at.x + captionWidth * 0.5f;
  const float numberX = fromRight ? at.x - numberWidth * 0.5f : at.x + captionWidth + numberWidth * 0.5f;
  const eng::TextAlign numberAlign = fromRight ? eng::TextAlign::MiddleRight : eng::TextAlign::MiddleLeft;
  eng::Text& label = Label(panel, name + "Caption", caption, {anchor.x, 1.0f}, {captionX, at.y},
                           {captionWidth, kRowHeight}, kCaptionSize, kTextDim, eng::TextAlign::MiddleLeft);
  UiRect::Of(label).pivot = {0.5f, 0.5f};
  eng::Text& number = Label(panel, name, text, {anchor.x, 1.0f}, {numberX, at.y}, {numberWidth, kRowHeight},
                            kNumberSize, kTextLight, numberAlign);
  UiRect::Of(number).pivot = {0.5f, 0.5f};
  return number;
}

// Here at.x is the centre of both texts. The caption covers 15 to 45 above at.y and the number 13
// above to 37 below, which leaves a gap of 2.
eng::Text& StackedHudNumber(eng::Entity& panel, const std::string& name, const std::string& caption,
                            const std::string& text, glm::vec2 anchor, glm::vec2 at, float width) {
  constexpr float kCaptionRise = 30.0f;
  constexpr float kNumberDrop = 12.0f;
  const eng::TextAlign align = anchor.x > 0.5f ? eng::TextAlign::MiddleRight : eng::TextAlign::MiddleCenter;
  eng::Text& label = Label(panel, name + "Caption", caption, {anchor.x, 1.0f}, {at.x, at.y + kCaptionRise}, {width, 30},
                           22.0f, kTextDim, align);
  UiRect::Of(label).pivot = {0.5f, 0.5f};
  eng::Text& number = Label(panel, name, text, {anchor.x, 1.0f}, {at.x, at.y - kNumberDrop}, {width, 50}, kNumberSize,
                            kTextLight, align);
  UiRect::Of(number).pivot = {0.5f, 0.5f};
  return number;
}

eng::Button& BuildHudPauseButton(eng::Entity& panel, const UiArt& art, std::function<void()> onClick) {
  const float centre = kPauseButtonInset + kPauseButtonSize * 0.5f;
  eng::Button& pause = MakeButton(panel, "pauseButton", "", std::move(onClick), art.roundButton, {1.0f, 1.0f},
                                  {-centre, -kHudRowOne - 10.0f}, {kPauseButtonSize, kPauseButtonSize});
  UiRect::Of(pause).pivot = {0.5f, 0.5f};
  UiFactory::CreateImage(pause.entity(), "icon", art.pauseIcon);
  // Takes the icon as the newest child, so nothing may be added to the button between these two
  // lines.
  UiRect::Of(*pause.entity().children().back()).Stretch(22, 22, 22, 22);
  return pause;
}

eng::Text& BuildHintLine(eng::Entity& panel) {
  eng::Text& hint = Label(panel, "hintText", "", {0.5f, 1.0f}, {0, -kMessageRowTop - kMessageRowHeight * 0.5f},
                          {1040, kMessageRowHeight}, 38.0f, {1, 1, 1, 0.9f});
  UiRect::Of(hint).pivot = {0.5f, 0.5f};
  return hint;
}

// Anchors to the parent's middle, unlike the hint line, which hangs from the top; hence the
// separate offset.
void PlaceInMessageRow(eng::Entity& message, float width) {
  UiRect::Of(message).Place({0.5f, 0.5f}, {0, MessageCentreFromMiddle()}, {width, kMessageRowHeight});
}

MessagePlace& BuildMessagePlace(eng::Entity& canvas, eng::Text& hint) {
  auto& place = canvas.AddComponent<MessagePlace>();
  place.SetHint(hint);
  return place;
}

}  // namespace game
