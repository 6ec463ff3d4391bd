/*
 * Takes a video button's press through the connection check and the ad manager, and hands the
 * answer back as a code. A request refused at any step leaves the stored calling point as it was.
 */
#include "game/services/RewardedVideoRequest.h"

#include "engine/core/Log.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/Prefs.h"
#include "game/services/Ads_Manager.h"
#include "game/services/I_InternetConnect.h"

namespace game {
namespace {

void Show(const VideoStatusShower& showStatus, const std::string& text, float resetAfter) {
  // Calling an empty std::function would throw.
  if (showStatus) showStatus(text, resetAfter);
}

}  // namespace

int RequestRewardedVideo(int callingPoint, const VideoStatusShower& showStatus) {
  if (!I_InternetConnect::isInternetAvailable) {
    Show(showStatus, "No Internet connection", 0.5f);
    return rewarded_video::kNoInternet;
  }
  Ads_Manager* ads = Ads_Manager::_Instance.get();
  if (!ads) {
    eng::Log::Diagnostic("no Ads_Manager is live; the rewarded video request is dropped");
    return rewarded_video::kNetworkNotInUse;
  }
  const int result = ads->_ShowVantor_Else_AdmobRewardedAd();
  if (result == rewarded_video::kNoVideoReady) {
    eng::Log::Line("Vantor Rewarded Ad Not Available now !");
    Show(showStatus, "No Ad Available.\nTry Again.", 1.0f);
  } else if (result == rewarded_video::kShowing) {
    // Networks report an ending only after the call that caused it has returned, so storing the
    // value here is early enough.
    Prefs::Set(PrefKeys::kRewardedAdCallingPoint, callingPoint);
  }
  return result;
}

}  // namespace game
