#pragma once

#include <string>
#include <vector>

#include "engine/app/StateReporter.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/LifeToken.h"
#include "engine/core/Statics.h"
#include "engine/ui/Text.h"
#include "game/services/LeaderboardView.h"

namespace game {

// The in-game leaderboard screen the game-services client opens from the menu: both boards, each with its top ten
// (rank, name, score) and the player's best with its rank. Names too long for their column are shortened with an
// ellipsis; scores are grouped in thousands.
class LeaderboardPanel : public eng::Component, public eng::StateReporter {
 public:
  static constexpr std::size_t kMostNameCharacters = 16;

  // The live panel of the scene.
  static eng::Instance<LeaderboardPanel> instance;

  struct RowTexts {
    eng::Weak<eng::Text> rank;
    eng::Weak<eng::Text> name;
    eng::Weak<eng::Text> score;
  };
  struct BoardTexts {
    eng::Weak<eng::Text> title;
    std::vector<RowTexts> rows;
    eng::Weak<eng::Text> best;
  };

  // --- Set in the scene. The component sits outside the panel it shows, so it is live while the panel is hidden.
  eng::Weak<eng::Entity> panel;
  BoardTexts levelBoard;
  BoardTexts endlessBoard;

  const eng::ClassInfo& GetClassInfo() const override;
  void ReportState(nlohmann::json& dump) const override;

  void Show(const LeaderboardView& view);
  void Hide();
  bool IsShown() const;

  // "12,345"; negative scores keep their sign.
  static std::string GroupedScore(std::int64_t score);
  // The name, cut to kMostNameCharacters characters with "…" when longer; control characters dropped.
  static std::string ShownName(const std::string& name);

 protected:
  void Awake() override;

 private:
  static void Fill(const BoardTexts& texts, const LeaderboardBoardView& board);

  LeaderboardView shown;
};

}  // namespace game
