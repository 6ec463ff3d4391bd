#pragma once

#include <functional>
#include <string>

namespace game {

// Answers of a video request: the codes of Ads_Manager::_ShowVantor_Else_AdmobRewardedAd,
// plus kNoInternet when the request never reached the ad manager.
namespace rewarded_video {
inline constexpr int kNoInternet = 0;
inline constexpr int kShowing = 1;
inline constexpr int kNoVideoReady = 2;
inline constexpr int kNetworkNotInUse = 3;
inline constexpr int kNetworkError = 99;
}  // namespace rewarded_video

// Shows `text` in the feature's video status field and empties it after `resetAfter`
// seconds (typically ShowVideoStatus(text) then Invoke("ResetVideoStatus", resetAfter)).
using VideoStatusShower = std::function<void(const std::string& text, float resetAfter)>;

// The steps every feature's video button shares:
//  - no internet: shows "No Internet connection" for 0.5 s, returns kNoInternet;
//  - asks Ads_Manager::_Instance for a video (fallback network first, then primary);
//  - kNoVideoReady: console line, shows "No Ad Available.\nTry Again." for 1 s;
//  - kShowing: stores `callingPoint` under "RewardedAdCallingPoint";
//  - kNetworkNotInUse / kNetworkError: nothing (also kNetworkNotInUse when no ad manager exists).
// The caller runs its own steps when the answer is kShowing. `showStatus` may be empty.
int RequestRewardedVideo(int callingPoint, const VideoStatusShower& showStatus);

}  // namespace game
