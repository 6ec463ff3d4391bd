#pragma once

#include <optional>
#include <string>
#include <vector>

namespace bot {

// How a player plays: how late they see the field, how far off their aim is, how far ahead they read it.
// `policy` also covers the two ways of not steering that steering must beat.
struct BotSkill {
  enum class Policy { Steer, StillFinger, NoInput };

  std::string name;
  Policy policy = Policy::Steer;
  int reactionFrames = 0;        // the field is seen this many frames late
  float aimErrorRadians = 0.0f;  // the largest error of the chosen heading
  float lookAheadSeconds = 1.0f;
  float hazardLookAheadSeconds = 1.0f;  // how far ahead the hazards riding the field are read; at least the above
  float topSpeed = 5.0f;                // world units a second the finger asks for at most
  int decisionFrames = 1;               // a new heading every this many frames
  float caution = 1.0f;                 // weight of the danger of a head on the chain against the pull of a kill
  // Below this height (playfield units from the screen's centre, the bottom edge at -6.3) the edge starts to hem
  // the flail in: nothing coming down can be dodged downward there.
  float roomLine = -4.8f;
  float roomWeight = 0.5f;  // how much keeping room to move is worth against the rest
  // How far beyond the ball's circle a head is taken to be in reach of harm: a wider berth forgives a misread.
  float headMargin = 0.45f;
  // Whether a weapon seen turning back is known to swing to and fro over its arc, rather than to keep turning.
  bool readsSwings = false;
  // How fast the flail is known to take up a new drag, per second: it eases from the way it goes to the way the
  // finger asks. 0 takes it to go the new way at once.
  float flailFollowRate = 0.0f;
  // Whether the finger, lifted at the screen's edge, comes down on the far side from where it heads, leaving the
  // most room to drag on, rather than in the middle.
  bool landsAgainstTravel = false;
  // Whether a blow is weighed by the health it takes (a black hole two, and the whole flail below three) and a blow
  // that would take the last of it as the run, rather than all blows alike.
  bool weighsHarm = false;

  // beginner, medium and expert steer; still holds one finger down without moving it; idle touches nothing.
  static std::optional<BotSkill> Named(const std::string& name);
  static const std::vector<std::string>& Names();
};

}  // namespace bot
