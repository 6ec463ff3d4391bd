/*
 * Writes a leaderboard view into the text widgets of two boards and reports the same view in state
 * dumps. Show keeps a copy of the view, fills both boards and activates the panel last, so the
 * texts are in place when it appears. Hide only deactivates the panel, so ReportState still dumps
 * the last view shown.
 */
#include "game/menu/LeaderboardPanel.h"

#include <cstdint>

#include "engine/ui/Utf8.h"
#include "game/play/WidgetAccess.h"

namespace game {

eng::Instance<LeaderboardPanel> LeaderboardPanel::instance{"LeaderboardPanel.instance"};

const eng::ClassInfo& LeaderboardPanel::GetClassInfo() const {
  static const eng::ClassInfo info =
      eng::ClassInfo::Make<LeaderboardPanel>("LeaderboardPanel", {{"Hide", &LeaderboardPanel::Hide}});
  return info;
}

void LeaderboardPanel::Awake() { instance.set(this); }

std::string LeaderboardPanel::GroupedScore(std::int64_t score) {
  // Unsigned, so the lowest score has a magnitude too.
  const auto magnitude =
      score < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(score) : static_cast<std::uint64_t>(score);
  const std::string digits = std::to_string(magnitude);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes before a digit when the digits left, itself included, are a multiple of three:
    // in 12345 that is at i = 2, giving 12,345. The i > 0 test keeps 123456 from starting with a
    // comma.
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return score < 0 ? "-" + grouped : grouped;
}

std::string LeaderboardPanel::ShownName(const std::string& name) {
  std::string printable = eng::Utf8::Printable(name);
  if (eng::Utf8::CountCodePoints(printable) <= kMostNameCharacters) return printable;
  // The ellipsis counts towards the limit, so a name of 20 characters keeps 15. PrefixBytes turns
  // characters into bytes, as substr could otherwise split a multi-byte character.
  return printable.substr(0, eng::Utf8::PrefixBytes(printable, kMostNameCharacters - 1)) + "\u2026";
}

void LeaderboardPanel::Fill(const BoardTexts& texts, const LeaderboardBoardView& board) {
  SetText(texts.title, board.title);
  // Runs over the widget rows, not the entries: spare rows are blanked, which clears an earlier
  // fill, and surplus entries are not drawn.
  for (std::size_t i = 0; i < texts.rows.size(); ++i) {
    const RowTexts& row = texts.rows[i];
    if (i < board.top.size()) {
      const eng::LeaderboardStore::Entry& entry = board.top[i];
      SetText(row.rank, std::to_string(entry.rank) + ".");
      SetText(row.name, ShownName(entry.player));
      SetText(row.score, GroupedScore(entry.score));
    } else {
      SetText(row.rank, "");
      SetText(row.name, i == 0 ? "No scores yet" : "");
      SetText(row.score, "");
    }
  }
  if (board.best) {
    SetText(texts.best, "Your best: " + GroupedScore(board.best->score) + "   Rank " +
                            std::to_string(board.best->rank) + " of " + std::to_string(board.entries));
  } else {
    SetText(texts.best, "Your best: no score yet");
  }
}

void LeaderboardPanel::Show(const LeaderboardView& view) {
  shown = view;
  Fill(levelBoard, view.level);
  Fill(endlessBoard, view.endless);
  SetActive(panel, true);
}

void LeaderboardPanel::Hide() { SetActive(panel, false); }

bool LeaderboardPanel::IsShown() const {
  const eng::Entity* shownPanel = panel.Get();
  // Also false while an ancestor of the panel is inactive.
  return shownPanel != nullptr && shownPanel->activeInHierarchy();
}

void LeaderboardPanel::ReportState(nlohmann::json& dump) const {
  const auto board = [](const LeaderboardBoardView& b) {
    nlohmann::json top = nlohmann::json::array();
    for (const auto& e : b.top) top.push_back({{"rank", e.rank}, {"player", e.player}, {"score", e.score}});
    nlohmann::json best = nullptr;
    if (b.best) best = {{"rank", b.best->rank}, {"score", b.best->score}};
    return nlohmann::json{{"top", top}, {"best", best}, {"entries", b.entries}};
  };
  dump["leaderboardPanel"] = {
      {"shown", IsShown()}, {"player", shown.player}, {"level", board(shown.level)}, {"endless", board(shown.endless)}};
}

}  // namespace game
