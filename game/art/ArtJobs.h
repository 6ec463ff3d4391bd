#pragma once

#include <functional>
#include <future>
#include <vector>

namespace game {

// Runs independent drawing or synthesis jobs side by side and returns their results
// in the order given. Each job must touch nothing but its own data; the results are
// then the same as running them one after another, only sooner.
template <typename T>
std::vector<T> RunSideBySide(const std::vector<std::function<T()>>& jobs) {
  std::vector<std::future<T>> running;
  running.reserve(jobs.size());
  for (const std::function<T()>& job : jobs) running.push_back(std::async(std::launch::async, job));
  std::vector<T> results;
  results.reserve(jobs.size());
  for (std::future<T>& result : running) results.push_back(result.get());
  return results;
}

// Runs independent jobs side by side and returns when all are done; each fills a part of a set of its own.
inline void RunAllSideBySide(const std::vector<std::function<void()>>& jobs) {
  std::vector<std::future<void>> running;
  running.reserve(jobs.size());
  for (const std::function<void()>& job : jobs) running.push_back(std::async(std::launch::async, job));
  for (std::future<void>& done : running) done.get();
}

// The same jobs one after another on this thread. Making an art set only records its drawings (they are painted
// when first shown), which costs less than starting a thread for each.
template <typename T>
std::vector<T> RunInTurn(const std::vector<std::function<T()>>& jobs) {
  std::vector<T> results;
  results.reserve(jobs.size());
  for (const std::function<T()>& job : jobs) results.push_back(job());
  return results;
}

inline void RunAllInTurn(const std::vector<std::function<void()>>& jobs) {
  for (const std::function<void()>& job : jobs) job();
}

}  // namespace game
