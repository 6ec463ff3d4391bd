/*
 * Builds the full-screen video page once and then runs it for each video. Create assembles the
 * canvas, trailer, countdown ring and close button, and leaves the root inactive. Play wakes the
 * root, sets the end time and schedules FinishVideo, and each update redraws the countdown from
 * that end time. A run ends through CloseAd or FinishVideo. Both test the shared playing flag and
 * clear it before telling the network, so one Play gives at most one ending.
 */
#include "game/services/RewardedVideoOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/render/VectorArt.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiRect.h"
#include "game/art/EnemyArt.h"
#include "game/art/PlayerArt.h"
#include "game/art/UiArt.h"
#include "game/services/LocalVideoNetwork.h"
#include "game/services/VideoTrailer.h"

namespace game {
namespace {

const eng::Color kBackdrop = eng::Color::FromHex(0x0B0E14FF);
const eng::Color kGold = eng::Color::FromHex(0xFFD54AFF);
const eng::Color kField = eng::Color::FromHex(0x2F6F6AFF);

// The height of the box follows the font: size 56 gives a box 89.6 high. y counts upward from the
// parent's centre.
eng::Text& AddLabel(eng::Entity& parent, const std::string& name, const std::string& text, float fontSize, float y,
                    float width = 960.0f) {
  eng::Text& label = eng::UiFactory::CreateText(parent, name, text, fontSize);
  eng::UiRect::Of(label).Place({0.5f, 0.5f}, {0.0f, y}, {width, fontSize * 1.6f});
  return label;
}

eng::Image& AddPicture(eng::Entity& parent, const std::string& name, const eng::SpriteRef& sprite, glm::vec2 size,
                       eng::Color color = eng::Color::White()) {
  eng::Image& image = eng::UiFactory::CreateImage(parent, name, sprite, color);
  // Pictures are decoration and must not catch presses meant for the close button.
  image.raycastTarget = false;
  image.preserveAspect = true;
  eng::UiRect::Of(image).Place({0.5f, 0.5f}, {0.0f, 0.0f}, size);
  return image;
}

// A white ring; tinted and filled round as the seconds run out.
eng::SpriteRef RingSprite() {
  // Drawn on the first call and shared by every later overlay.
  static const eng::SpriteRef ring = [] {
    constexpr int kPixels = 128;
    eng::VectorArt art(kPixels, kPixels);
    // Centred in the 128-pixel square, the ring reaches 62 from the middle and so keeps 2 pixels
    // clear of each edge.
    art.Ring(64.0f, 64.0f, 50.0f, 62.0f, eng::Color::White());
    return art.ToSprite("video_countdown_ring", static_cast<float>(kPixels));
  }();
  return ring;
}

// The trailer: a small playfield where the player's flail cuts the enemies falling past its grip.
VideoTrailer& BuildTrailer(eng::Entity& area) {
  const UiArt& ui = GetUiArt();
  const PlayerArt& player = GetPlayerArt();
  const EnemyArt& enemies = GetEnemyArt();
  eng::Image& frame = AddPicture(area, "trailerFrame", ui.panelLarge, {880, 1060});
  // AddPicture keeps the sprite's proportions; the frame has to fill its whole 880 by 1060 rect
  // instead.
  frame.preserveAspect = false;
  eng::UiRect::Of(frame).anchoredPosition = {0.0f, 40.0f};
  eng::Image& field = eng::UiFactory::CreateImage(frame.entity(), "trailerField", nullptr, kField);
  field.raycastTarget = false;
  eng::UiRect::Of(field).Stretch(40, 40, 40, 150);
  eng::Entity& stage = field.entity();
  auto& trailer = stage.AddComponent<VideoTrailer>();
  // The frame's top edge is 530 above its centre, so 455 puts the label 75 below that edge,
  // halfway down the 150 kept free of the playfield.
  eng::Text& mode = AddLabel(frame.entity(), "trailerMode", VideoTrailer::kModes.front(), 64.0f, 455.0f, 760.0f);
  mode.color = kGold;
  trailer.modeText = mode;
  trailer.grip = {0.0f, -120.0f};
  trailer.fallHeight = 300.0f;
  // Fewer than three ball sprites are reused in turn: two give 0, 1, 0. With none the loop never
  // starts, which also keeps the modulo from dividing by zero.
  for (std::size_t i = 0; i < 3 && !enemies.balls.empty(); ++i) {
    trailer.enemies.emplace_back(AddPicture(stage, "trailerEnemy", enemies.balls[i % enemies.balls.size()], {90, 90}));
  }
  AddPicture(stage, "trailerGlow", player.glow, {150, 150});
  // The glow was added just before, so it is the last child. Anything created between the two
  // lines would be moved in its place.
  eng::UiRect::Of(*stage.children().back()).anchoredPosition = trailer.grip;
  for (int i = 0; i < 5 && !player.chainSkins.empty(); ++i) {
    trailer.links.emplace_back(AddPicture(stage, "trailerLink", player.chainSkins.front(), {26, 40}, kPlayerLinkTint));
  }
  AddPicture(stage, "trailerGrip", player.pivot, {70, 70});
  eng::UiRect::Of(*stage.children().back()).anchoredPosition = trailer.grip;
  // Without a ball skin the reference stays empty, and the trailer skips the ball when it moves
  // its parts.
  if (!player.ballSkins.empty()) trailer.ball = AddPicture(stage, "trailerBall", player.ballSkins.front(), {110, 110});
  return trailer;
}

double Now() { return eng::Engine::Current().time().time(); }

}  // namespace

// The overlay belongs to its entity in the persistent scene; the returned reference does not own
// it.
RewardedVideoOverlay& RewardedVideoOverlay::Create(LocalVideoNetwork& network) {
  eng::Scene& persistent = eng::Engine::Current().scenes().persistentScene();
  eng::Canvas& canvas = eng::UiFactory::CreateCanvas(persistent, "AdOverlayCanvas", kCanvasOrder);
  eng::Entity& root = canvas.entity();
  RewardedVideoOverlay& overlay = root.AddComponent<RewardedVideoOverlay>();
  overlay.network = network;

  // Opaque: nothing of the panel beneath shows through a playing video.
  eng::Panel& backdrop = eng::UiFactory::CreatePanel(root, "adBackdrop", kBackdrop);
  eng::UiRect::Of(backdrop).Stretch();
  backdrop.coversScreen = true;
  eng::Entity& area = backdrop.entity();
  AddLabel(area, "adTitle", "Rewarded video", 56.0f, 730.0f, 700.0f);
  overlay.networkNameText = AddLabel(area, "adNetworkName", network.NetworkName(), 40.0f, 650.0f, 700.0f);
  overlay.networkNameText.Get()->color = {1.0f, 1.0f, 1.0f, 0.7f};
  overlay.trailer = BuildTrailer(area);

  eng::Image& ring = AddPicture(area, "adCountdownRing", RingSprite(), {230, 230}, kGold);
  eng::UiRect::Of(ring).anchoredPosition = {0.0f, -700.0f};
  // The filled type makes fillAmount decide how much of the circle is drawn, starting from the
  // top.
  ring.type = eng::Image::Type::Filled;
  ring.fillMethod = eng::Image::FillMethod::Radial360;
  ring.fillOrigin = eng::Image::FillOrigin::Top;
  overlay.countdownRing = ring;
  overlay.countdownText = AddLabel(area, "adCountdown", "", 96.0f, -700.0f, 200.0f);

  // The button keeps a weak handle, so a press that arrives after the overlay is gone does
  // nothing.
  const eng::Weak<RewardedVideoOverlay> handle(overlay);
  eng::Button& close = eng::UiFactory::CreateButton(area, kCloseButtonName, "Close", [handle] {
    if (RewardedVideoOverlay* shown = handle.Get()) shown->CloseAd();
  });
  // The face and the label are looked up and skipped when absent; a button built differently loses
  // only its styling.
  if (auto* face = close.entity().GetComponent<eng::Image>()) {
    face->sprite = GetUiArt().blueButton.normal;
    face->color = eng::Color::White();
  }
  if (eng::Entity* label = close.entity().Find("Label")) {
    if (auto* text = label->GetComponent<eng::Text>()) text->fontSize = 48.0f;
  }
  eng::UiRect::Of(close).Place({1.0f, 1.0f}, {-30.0f, -30.0f}, {260.0f, 100.0f});
  overlay.closeButton = close;

  // Hiding comes last, once every part is in place. Play is what shows the root again.
  root.SetActive(false);
  return overlay;
}

const eng::ClassInfo& RewardedVideoOverlay::GetClassInfo() const {
  using O = RewardedVideoOverlay;
  // Play and CloseAd name FinishVideo by string, so the spelling here and there must stay the
  // same.
  static const eng::ClassInfo info =
      eng::ClassInfo::Make<O>("RewardedVideoOverlay", {{"CloseAd", &O::CloseAd}, {"FinishVideo", &O::FinishVideo}});
  return info;
}

// May be called while a video is already running: the new one takes over and the old one reports
// no ending.
void RewardedVideoOverlay::Play(const std::string& networkName, float videoSeconds) {
  // Waking the root also enables the trailer, whose OnEnable starts it again from its first frame.
  entity().SetActive(true);
  playing = true;
  endTime = Now() + static_cast<double>(videoSeconds);
  lengthSeconds = videoSeconds;
  if (eng::Text* name = networkNameText.Get()) name->text = networkName;
  // A call left from an earlier Play would otherwise end this video too soon.
  CancelInvoke("FinishVideo");
  Invoke("FinishVideo", videoSeconds);
  // Drawn at once so that the page doesn't open with the previous video's number. It needs playing
  // and endTime to be set already.
  ShowCountdown();
}

void RewardedVideoOverlay::CloseAd() {
  if (!playing) return;
  CancelInvoke("FinishVideo");
  // Hidden before the network hears of it: if the network starts another video from OnVideoEnded,
  // that one must not be hidden afterwards.
  Hide();
  if (LocalVideoNetwork* owner = network.Get()) owner->OnVideoEnded(RewardedVideoNetwork::Ending::ClosedEarly);
}

void RewardedVideoOverlay::FinishVideo() {
  // Does nothing when the video was already closed.
  if (!playing) return;
  Hide();
  if (LocalVideoNetwork* owner = network.Get()) owner->OnVideoEnded(RewardedVideoNetwork::Ending::WatchedToEnd);
}

bool RewardedVideoOverlay::IsShown() const { return playing && entity().activeInHierarchy(); }

float RewardedVideoOverlay::SecondsLeft() const {
  if (!playing) return 0.0f;
  // The end time can pass a little before FinishVideo runs, hence the floor at 0.
  return static_cast<float>(std::max(0.0, endTime - Now()));
}

void RewardedVideoOverlay::ShowCountdown() {
  if (!playing) return;
  if (eng::Text* countdown = countdownText.Get()) {
    // Rounded up, so 4.2 seconds left reads 5 and 0 appears only when the time is used up.
    countdown->text = std::to_string(static_cast<int>(std::ceil(SecondsLeft())));
  }
  if (eng::Image* ring = countdownRing.Get()) {
    // With 3 of 10 seconds left the ring is 0.3 full. A video of no length gives an empty ring
    // instead of a division by zero.
    ring->fillAmount = lengthSeconds > 0.0f ? SecondsLeft() / lengthSeconds : 0.0f;
  }
}

void RewardedVideoOverlay::Hide() {
  playing = false;
  entity().SetActive(false);
}

}  // namespace game
