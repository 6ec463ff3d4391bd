#pragma once

#include <vector>

#include "engine/render/Sprite.h"

namespace game {

struct ButtonArt {
  eng::SpriteRef normal;
  eng::SpriteRef pressed;  // the face sunk onto its lip
};

// The level scene's interface pieces, drawn at their size on the 1080 × 1920
// reference canvas (one texel per reference pixel), so an Image of the size given
// here shows them unscaled. Icons are white for tinting.
struct UiArt {
  eng::SpriteRef panelLarge;  // 960 × 1200: pause, results
  eng::SpriteRef panelSmall;  // 840 × 520: prompts
  ButtonArt greenButton;      // 480 × 160 each
  ButtonArt blueButton;
  ButtonArt orangeButton;
  ButtonArt redButton;
  ButtonArt roundButton;  // 200 × 200, holds an icon

  // The bar: the frame (760 × 96) behind, then the red follower and the fill over it,
  // both 724 × 60 and placed 18 px in from the frame's left and top edges, so they
  // cover its dark track. Fill them horizontally from the left.
  eng::SpriteRef healthBarFrame;
  eng::SpriteRef healthBarFill;
  eng::SpriteRef healthBarFollower;
  // Frosty glass over the whole frame (760 × 96) while health is frozen.
  eng::SpriteRef healthBarFrozen;

  eng::SpriteRef joystickBase;  // 360 × 360
  eng::SpriteRef joystickKnob;  // 160 × 160
  eng::SpriteRef killStar;      // 160 × 160: three kills in a row
  eng::SpriteRef killStarSlot;  // 160 × 160: where the star will show
  // 440 × 280, its tail at the bottom left; the text area is the top 200 px.
  eng::SpriteRef speechBubble;
  eng::SpriteRef shield;       // 256 × 256: the health freeze
  eng::SpriteRef lightning;    // 160 × 420, pointing down
  eng::SpriteRef hitFlash;     // red round the edges, clear in the middle; stretch it over the screen
  eng::SpriteRef stageBanner;  // 960 × 240 ribbon, its text area the middle 640 × 120
  eng::SpriteRef pauseIcon;    // 128 × 128 each
  eng::SpriteRef homeIcon;
  eng::SpriteRef replayIcon;

  // The reward track of the level-complete panel.
  eng::SpriteRef treasureBoxBase;  // 280 × 200, its top edge where the lid closes
  eng::SpriteRef treasureBoxLid;   // 300 × 120, its bottom 20 px overlapping the base
  eng::SpriteRef boxGlow;          // 480 × 480, golden light fading out from the middle
  eng::SpriteRef rewardPlatform;   // 320 × 120 plinth, the ball stands on its top face
  eng::SpriteRef trackStep;        // 72 × 72: a level of the track still to play
  eng::SpriteRef trackStepDone;    // 72 × 72: a played level, ticked
  eng::SpriteRef videoIcon;        // 96 × 96: rewarded video, white with a dark play mark

  // Help of the level-1 tutorial.
  eng::SpriteRef helpHand;                 // 200 × 240, white glove, finger pointing up
  std::vector<eng::SpriteRef> helpArrows;  // 120 × 120 each, white: up, right, down, left

  std::vector<eng::SpriteRef> All() const;
};

// Draws the whole set afresh; the same pixels on every call.
UiArt BuildUiArt();
// The set built once per run.
const UiArt& GetUiArt();
// Whether the set is built already; asking builds nothing.
bool IsUiArtReady();

}  // namespace game
