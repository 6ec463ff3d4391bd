#pragma once

#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace game {

// What the pickups and hazards shared by both modes need of the endless game
// manager. The endless manager implements it when its mode arrives and registers
// itself with GameManagerSeam::SetEndless; tests register a fake.
class EndlessGame {
 public:
  // Seconds-between-spawns divisors of the endless scene; 0 switches a kind off.
  struct SpawnRates {
    int powerIncrease = 1;
    int powerDecrease = 1;
    int powerBooster = 1;
    int waveBooster = 1;
    int bombPickUp = 1;
    int timeBombPickUp = 1;
    int blackHolePickUp = 1;
    int diamondPickUp = 1;
  };

  virtual ~EndlessGame() = default;

  virtual int CurrentPanel() const = 0;  // 2 while play runs
  virtual bool IsPaused() const = 0;
  // The rise speed in force, world units per second.
  virtual float RiseSpeed() const = 0;
  virtual SpawnRates Rates() const = 0;
  virtual bool CanDeviceVibrate() const = 0;
  // The ball skins, indexed by the stored skin number.
  virtual const std::vector<eng::SpriteRef>& DiscSprites() const = 0;
  virtual void DisplayHint(const std::string& text) = 0;
  virtual void ShowRevivePanel() = 0;
  // OnBombPick of the endless player control.
  virtual void OnPlayerBombPick() = 0;
  // The revive offer's two endings.
  virtual void DisplayGameOverPanel() = 0;
  virtual void OnSuccesfullRevival() = 0;
};

// What the boss revive offer needs of the boss game manager.
class BossGame {
 public:
  virtual ~BossGame() = default;
  virtual bool IsPaused() const = 0;
  virtual void DisplayGameOverPanel() = 0;
  virtual void OnSuccesfullRevival() = 0;
};

// What the reusable behaviours read from the game managers of the modes. Outside
// a mode's scene its readings are "not paused" and a rise speed of 0.
class GameManagerSeam {
 public:
  GameManagerSeam() = delete;

  // The endless panel number that means play is running.
  static constexpr int kEndlessGamePlayPanel = 2;
  // The endless panel number of the game over: the run has ended.
  static constexpr int kEndlessGameOverPanel = 3;

  // The menu's flag: a level, boss or bonus scene is running.
  static bool LevelModeSelected();

  static bool LevelGamePaused();
  static float LevelRiseSpeed();

  // The live endless game manager, or null outside the endless scene. Not owned;
  // the registration is dropped when the static state is reset.
  static EndlessGame* Endless();
  static void SetEndless(EndlessGame* game);

  static bool EndlessGamePaused();
  // The endless run has ended: its game-over panel is up.
  static bool EndlessRunOver();
  static float EndlessRiseSpeed();

  // The live boss game manager, or null outside the boss scene; like Endless().
  static BossGame* Boss();
  static void SetBoss(BossGame* game);
  static bool BossGamePaused();
};

}  // namespace game
