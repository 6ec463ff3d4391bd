#pragma once

#include <filesystem>

namespace eng {
class Engine;
}

namespace game {

// The analytics and leaderboard services of this game are local ones: analytics.sqlite and leaderboards.sqlite in
// the data directory (eng::AnalyticsStore, eng::LeaderboardStore). This opens both, makes them the engine's
// services (eng::AnalyticsSink and eng::LeaderboardStore), has them commit at every scene change and say on the
// console what they could not save, and leaves them to the engine, which closes them (everything saved) with
// itself. Neither store can stop the game from starting.
void InstallLocalServices(eng::Engine& engine, const std::filesystem::path& dataDir);

}  // namespace game
