#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/LifeToken.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace eng {
class Button;
}

namespace game {

class LocalVideoNetwork;
class VideoTrailer;

// The full-screen stand-in for a playing video: an opaque backdrop, the title, the network's name, our own
// trailer of the game's modes (VideoTrailer), the seconds left in a countdown ring and a close button
// (adCloseButton) in the look of the game's other buttons. It sits on its own canvas in the scene that survives loads.
// Reaching 0 tells its network the video was watched; the close button before that tells it the video was closed early.
class RewardedVideoOverlay : public eng::Component {
 public:
  static constexpr const char* kCloseButtonName = "adCloseButton";
  static constexpr int kCanvasOrder = 1000;

  eng::Weak<eng::Text> networkNameText;
  eng::Weak<eng::Text> countdownText;
  eng::Weak<eng::Button> closeButton;
  eng::Weak<eng::Image> countdownRing;  // fills round with the seconds left
  eng::Weak<VideoTrailer> trailer;

  // Builds the overlay, hidden, in the persistent scene.
  static RewardedVideoOverlay& Create(LocalVideoNetwork& network);

  const eng::ClassInfo& GetClassInfo() const override;

  void Play(const std::string& networkName, float videoSeconds);
  // Bound to adCloseButton.
  void CloseAd();
  // Delayed call "FinishVideo": the video has played to its end.
  void FinishVideo();

  bool IsShown() const;
  float SecondsLeft() const;

 protected:
  void Update() override { ShowCountdown(); }

 private:
  void ShowCountdown();
  void Hide();

  eng::Weak<LocalVideoNetwork> network;
  double endTime = 0.0;
  float lengthSeconds = 0.0f;
  bool playing = false;
};

}  // namespace game
