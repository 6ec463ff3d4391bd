#include "game/services/RewardedVideoOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiRect.h"
#include "game/services/LocalVideoNetwork.h"

namespace game {
namespace {

eng::Text& AddLabel(eng::Entity& parent, const std::string& name, const std::string& text, float fontSize, float y) {
  eng::Text& label = eng::UiFactory::CreateText(parent, name, text, fontSize);
  eng::UiRect::Of(label).Place({0.5f, 0.5f}, {0.0f, y}, {960.0f, fontSize * 2.0f});
  return label;
}

double Now() { return eng::Engine::Current().time().time(); }

}  // namespace

RewardedVideoOverlay& RewardedVideoOverlay::Create(LocalVideoNetwork& network) {
  eng::Scene& persistent = eng::Engine::Current().scenes().persistentScene();
  eng::Canvas& canvas = eng::UiFactory::CreateCanvas(persistent, "AdOverlayCanvas", kCanvasOrder);
  eng::Entity& root = canvas.entity();
  RewardedVideoOverlay& overlay = root.AddComponent<RewardedVideoOverlay>();
  overlay.network = network;

  eng::Panel& backdrop = eng::UiFactory::CreatePanel(root, "adBackdrop", {0.02f, 0.03f, 0.06f, 0.97f});
  eng::UiRect::Of(backdrop).Stretch();
  eng::Entity& area = backdrop.entity();
  AddLabel(area, "adTitle", "Rewarded video", 90.0f, 320.0f);
  overlay.networkNameText = AddLabel(area, "adNetworkName", network.NetworkName(), 60.0f, 160.0f);
  overlay.countdownText = AddLabel(area, "adCountdown", "", 200.0f, -80.0f);

  const eng::Weak<RewardedVideoOverlay> handle(overlay);
  eng::Button& close = eng::UiFactory::CreateButton(area, kCloseButtonName, "Close", [handle] {
    if (RewardedVideoOverlay* shown = handle.Get()) shown->CloseAd();
  });
  eng::UiRect::Of(close).Place({1.0f, 1.0f}, {-40.0f, -60.0f}, {260.0f, 120.0f});
  overlay.closeButton = close;

  root.SetActive(false);
  return overlay;
}

const eng::ClassInfo& RewardedVideoOverlay::GetClassInfo() const {
  using O = RewardedVideoOverlay;
  static const eng::ClassInfo info =
      eng::ClassInfo::Make<O>("RewardedVideoOverlay", {{"CloseAd", &O::CloseAd}, {"FinishVideo", &O::FinishVideo}});
  return info;
}

void RewardedVideoOverlay::Play(const std::string& networkName, float videoSeconds) {
  entity().SetActive(true);
  playing = true;
  endTime = Now() + static_cast<double>(videoSeconds);
  if (eng::Text* name = networkNameText.Get()) name->text = networkName;
  CancelInvoke("FinishVideo");
  Invoke("FinishVideo", videoSeconds);
  ShowCountdown();
}

void RewardedVideoOverlay::CloseAd() {
  if (!playing) return;
  CancelInvoke("FinishVideo");
  Hide();
  if (LocalVideoNetwork* owner = network.Get()) owner->OnVideoEnded(RewardedVideoNetwork::Ending::ClosedEarly);
}

void RewardedVideoOverlay::FinishVideo() {
  if (!playing) return;
  Hide();
  if (LocalVideoNetwork* owner = network.Get()) owner->OnVideoEnded(RewardedVideoNetwork::Ending::WatchedToEnd);
}

bool RewardedVideoOverlay::IsShown() const { return playing && entity().activeInHierarchy(); }

float RewardedVideoOverlay::SecondsLeft() const {
  if (!playing) return 0.0f;
  return static_cast<float>(std::max(0.0, endTime - Now()));
}

void RewardedVideoOverlay::ShowCountdown() {
  if (!playing) return;
  if (eng::Text* countdown = countdownText.Get()) {
    countdown->text = std::to_string(static_cast<int>(std::ceil(SecondsLeft())));
  }
}

void RewardedVideoOverlay::Hide() {
  playing = false;
  entity().SetActive(false);
}

}  // namespace game
