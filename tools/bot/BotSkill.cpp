/*
 * Maps a player's name to the numbers it plays by. A skill starts from the struct's defaults and
 * takes on what its branch sets, so a field that a branch leaves out keeps the default. The list
 * of names is written out apart from the branches, so a new player has to be added to both.
 */
#include "tools/bot/BotSkill.h"

namespace bot {

std::optional<BotSkill> BotSkill::Named(const std::string& name) {
  BotSkill skill;
  skill.name = name;
  if (name == "beginner") {
    skill.reactionFrames = 12;
    skill.aimErrorRadians = 0.35f;
    skill.lookAheadSeconds = 0.8f;
    skill.hazardLookAheadSeconds = 1.2f;
    skill.topSpeed = 4.0f;
    skill.decisionFrames = 6;
    skill.caution = 1.0f;
    // How the flail takes up a drag and what each blow costs a player learns in a first few games.
    skill.flailFollowRate = 4.0f;
    skill.weighsHarm = true;
  } else if (name == "medium") {
    skill.reactionFrames = 8;
    skill.aimErrorRadians = 0.2f;
    skill.lookAheadSeconds = 1.2f;
    skill.hazardLookAheadSeconds = 1.4f;
    skill.topSpeed = 4.5f;
    skill.decisionFrames = 3;
    skill.caution = 1.3f;
    skill.flailFollowRate = 4.0f;
    skill.weighsHarm = true;
  } else if (name == "expert") {
    skill.reactionFrames = 2;
    skill.aimErrorRadians = 0.05f;
    skill.lookAheadSeconds = 1.6f;
    skill.topSpeed = 8.0f;
    skill.decisionFrames = 2;
    skill.caution = 2.6f;
    // A higher line than the default -4.8, with three times the default weight: at a height of
    // -4.5 this player is already making room while the others are not.
    skill.roomLine = -4.0f;
    skill.roomWeight = 1.5f;
    skill.hazardLookAheadSeconds = 3.0f;
    skill.readsSwings = true;
    skill.flailFollowRate = 4.0f;
    skill.landsAgainstTravel = true;
    skill.weighsHarm = true;
  } else if (name == "still") {
    // The steering numbers stay at their defaults, since a run under this policy asks no pilot for
    // a heading.
    skill.policy = Policy::StillFinger;
  } else if (name == "idle") {
    skill.policy = Policy::NoInput;
  } else {
    return std::nullopt;
  }
  return skill;
}

const std::vector<std::string>& BotSkill::Names() {
  static const std::vector<std::string> names = {"beginner", "medium", "expert", "still", "idle"};
  return names;
}

}  // namespace bot
