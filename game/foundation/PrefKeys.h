#pragma once

#include <limits>
#include <string_view>

namespace game {

class PrefKeys;

// A preference key stored as an integer (booleans are 0/1), with the default its
// readers pass. Only PrefKeys makes keys, so every key string lives in one place.
//
// Some keys hold values of a known range. A damaged or edited store may hold others;
// Prefs reads those as the nearest end of the range (Clamp) or as the read default
// (ReadDefault, for a choice between a few values), so arithmetic on a stored value
// cannot overflow and no reader sees a value the others do not expect.
class IntKey {
 public:
  enum class OutOfRange { Clamp, ReadDefault };

  constexpr std::string_view name() const { return name_; }
  constexpr int readDefault() const { return readDefault_; }
  constexpr int lowest() const { return lowest_; }
  constexpr int highest() const { return highest_; }
  constexpr OutOfRange outOfRange() const { return outOfRange_; }

 private:
  friend class PrefKeys;
  constexpr IntKey(std::string_view name, int readDefault)
      : IntKey(name, readDefault, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), OutOfRange::Clamp) {
  }
  // The range includes the read default, so an absent key never reads as out of range.
  constexpr IntKey(std::string_view name, int readDefault, int lowest, int highest, OutOfRange outOfRange)
      : name_(name), readDefault_(readDefault), lowest_(lowest), highest_(highest), outOfRange_(outOfRange) {}

  std::string_view name_;
  int readDefault_;
  int lowest_;
  int highest_;
  OutOfRange outOfRange_;
};

// A preference key stored as a 32-bit float.
class FloatKey {
 public:
  constexpr std::string_view name() const { return name_; }
  constexpr float readDefault() const { return readDefault_; }
  // The values a reader may see; a stored value outside is clamped (not a number: the read default).
  constexpr float lowest() const { return lowest_; }
  constexpr float highest() const { return highest_; }

 private:
  friend class PrefKeys;
  constexpr FloatKey(std::string_view name, float readDefault, float lowest = std::numeric_limits<float>::lowest(),
                     float highest = std::numeric_limits<float>::max())
      : name_(name), readDefault_(readDefault), lowest_(lowest), highest_(highest) {}

  std::string_view name_;
  float readDefault_;
  float lowest_;
  float highest_;
};

// A preference key stored as a string.
class StringKey {
 public:
  constexpr std::string_view name() const { return name_; }
  constexpr std::string_view readDefault() const { return readDefault_; }

 private:
  friend class PrefKeys;
  constexpr StringKey(std::string_view name, std::string_view readDefault) : name_(name), readDefault_(readDefault) {}

  std::string_view name_;
  std::string_view readDefault_;
};

// Every key of the game's preference store, with its kind and read default.
// Read and write them through Prefs (game/foundation/Prefs.h).
class PrefKeys {
 public:
  PrefKeys() = delete;

  // First-run markers of I_PreferencesInitializer.
  static constexpr IntKey kFirstTimeRun{"First_Time_Run", 0};
  static constexpr IntKey kFirstTimeRunVc3{"First_Time_Run_vc3", 0};
  static constexpr IntKey kFirstTimeRunVc17{"First_Time_Run_vc17", 0};

  // Progress.
  static constexpr int kLevelCount = 60;
  // Far beyond any balance play can reach, and far enough below the int limit for any sum.
  static constexpr int kMostDiamonds = 999'999'999;
  static constexpr IntKey kCurrentLevel{"CurrentLevel", 0, 0, kLevelCount, IntKey::OutOfRange::Clamp};
  static constexpr IntKey kEndlessMode{"ENDLESS_MODE", 0};
  static constexpr IntKey kUnlockLevel{"unlockLevel", 0};
  static constexpr IntKey kPlayerBestScore{"PlayerBestScore", 0};
  static constexpr IntKey kPlayerBestScoreEndless{"PlayerBestScore_Endless", 0};
  static constexpr IntKey kTotalScoreBefBossLevel{"TotalScoreBefBossLevel", 0};
  static constexpr IntKey kTotalDiamonds{"Total_Diamonds", 0, 0, kMostDiamonds, IntKey::OutOfRange::Clamp};

  // Settings and profile.
  // 0 touch, 1 joystick; anything else reads as touch, for every reader alike.
  static constexpr IntKey kUserControl{"USER_CONTROL", 0, 0, 1, IntKey::OutOfRange::ReadDefault};
  static constexpr IntKey kControlSensitivity{"ControlSensitivity", 3};
  static constexpr IntKey kCanVibrate{"CanVibrate", 0};
  static constexpr FloatKey kSoundVolume{"SOUND_VOLUME", 0.0f, 0.0f, 1.0f};
  static constexpr FloatKey kMusicVolume{"MUSIC_VOLUME", 0.0f, 0.0f, 1.0f};
  static constexpr StringKey kPlayerName{"Player_Name", "Player"};
  static constexpr IntKey kPlayerGender{"Player_Gender", 0};
  static constexpr IntKey kGenderInput{"GENDER_INPUT", 0};

  // Skins.
  static constexpr IntKey kCurrentPlayerBallTex{"CURRENT_PLAYER_BALL_TEX", 0};
  static constexpr IntKey kCurrentPlayerChainTex{"CURRENT_PLAYER_CHAIN_TEX", 0};
  static constexpr int kBallSkinCount = 16;
  static constexpr int kChainSkinCount = 8;
  // "Ball_" + n + "_Locked" for n in 0..kBallSkinCount-1 (1 locked, 0 unlocked);
  // throws std::out_of_range for any other n.
  static IntKey BallLocked(int n);
  // "Chain_" + n + "_Locked" for n in 0..kChainSkinCount-1; throws std::out_of_range otherwise.
  static IntKey ChainLocked(int n);

  // Services and screens.
  static constexpr IntKey kRewardedAdCallingPoint{"RewardedAdCallingPoint", 0};
  static constexpr IntKey kOneTimeCheck{"OneTimeCheck", 0};
  static constexpr IntKey kCanUseFirebase{"CAN_USE_FIREBASE", 0};
  static constexpr IntKey kCurrentBg{"current_bg", 0};
  static constexpr IntKey kComingFromLoading{"coming_from_loading", 0};
};

}  // namespace game
